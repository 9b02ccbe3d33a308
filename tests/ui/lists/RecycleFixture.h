#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/ui/lists/RecycleView.h"

namespace hull::test {

/// An item provider that pools what it gets back and sizes each entry's row by `size`.
class RowSource : public IRecycleItemSource, public IRecycleDataSource, public IRecycleMultiDataSource {
 public:
  Ref<engine::GameObject> GetObject(std::int32_t index) override {
    requested.push_back(index);
    if (!pool.empty()) {
      auto item = pool.front();
      pool.pop_front();
      return item;
    }
    ++created;
    auto item = engine::GameObject::Create("Row");
    item->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 10});
    item->AddComponent<engine::LayoutElement>();
    return item;
  }

  void ReturnObject(const Ref<engine::Transform>& trans) override {
    ++returned;
    if (destroyOnReturn) {
      engine::Destroy(trans->GameObject());  // at the end of the frame: the view must not meet it again
      return;
    }
    trans->GameObject()->SetActive(false);
    trans->SetParent(shelf->Transform(), false);
    pool.push_back(trans->GameObject());
  }

  void ProvideData(const Ref<engine::Transform>& transform, std::int32_t idx) override {
    provided.push_back(idx);
    transform->GameObject()->SetName("Row " + std::to_string(idx));
    float s = size(idx);
    auto element = transform->GameObject()->GetComponent<engine::LayoutElement>();
    element->SetPreferredHeight(s);
    element->SetPreferredWidth(s);
  }

  std::function<float(std::int32_t)> size = [](std::int32_t) { return 50.0f; };
  Ref<engine::GameObject> shelf = engine::GameObject::Create("Shelf");
  std::deque<Ref<engine::GameObject>> pool;
  bool destroyOnReturn = false;
  std::int32_t created = 0;
  std::int32_t returned = 0;
  std::vector<std::int32_t> requested;
  std::vector<std::int32_t> provided;
};

/// A recycling view `viewSize` large at the centre of the canvas, with an image behind it for the
/// pointer, over a content laid out by a vertical or horizontal group (or a grid) that fits its
/// items. The content is anchored at the start edge of the scroll axis with pivot `pivot`.
class RecycleFixture : public UiFixture {
 protected:
  template <class View = RecycleView>
  Ref<View> MakeView(bool verticalList, Vector2 viewSize = {200, 200}, float pivot = -1, float spacing = 0,
                     std::int32_t gridPerLine = 0) {
    auto background = Add<engine::Image>("List", {0, 0}, viewSize);
    auto object = background->GameObject();
    object->SetActive(false);
    auto view = object->AddComponent<View>();
    auto contentObject = engine::GameObject::Create("Content");
    contentObject->Transform()->SetParent(object->Transform(), false);
    content = contentObject->AddComponent<engine::RectTransform>();
    if (verticalList) {
      content->SetAnchorMin({0, 1});
      content->SetAnchorMax({1, 1});
      content->SetPivot({0.5f, pivot < 0 ? 1 : pivot});
    } else {
      content->SetAnchorMin({0, 0});
      content->SetAnchorMax({0, 1});
      content->SetPivot({pivot < 0 ? 0 : pivot, 0.5f});
    }
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    if (gridPerLine > 0) {
      auto grid = contentObject->AddComponent<engine::GridLayoutGroup>();
      grid->SetCellSize({50, 50});
      grid->SetSpacing({spacing, spacing});
      grid->SetConstraint(verticalList ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                       : engine::GridLayoutGroup::Constraint::FixedRowCount);
      grid->SetConstraintCount(gridPerLine);
      if (!verticalList) grid->SetStartAxis(engine::GridLayoutGroup::Axis::Vertical);
    } else if (verticalList) {
      auto group = contentObject->AddComponent<engine::VerticalLayoutGroup>();
      group->SetSpacing(spacing);
      group->SetChildForceExpandHeight(false);
    } else {
      auto group = contentObject->AddComponent<engine::HorizontalLayoutGroup>();
      group->SetSpacing(spacing);
      group->SetChildForceExpandWidth(false);
    }
    auto fitter = contentObject->AddComponent<engine::ContentSizeFitter>();
    if (verticalList) {
      fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    } else {
      fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    view->SetContent(content);
    view->direction = verticalList ? RecycleViewDirection::Vertical : RecycleViewDirection::Horizontal;
    view->SetHorizontal(!verticalList);
    view->SetVertical(verticalList);
    view->prefabSource = source;
    if constexpr (std::is_base_of_v<RecycleView, View>) {
      view->dataSource = std::static_pointer_cast<IRecycleDataSource>(source);
    } else {
      view->dataSource = std::static_pointer_cast<IRecycleMultiDataSource>(source);
    }
    object->SetActive(true);
    viewRect = background;
    return view;
  }

  engine::EventSystem& Events() { return engine::EventSystem::Current(); }

  /// Drags from the view's centre by `delta` in `steps` moves, a frame after each, then releases.
  void Drag(Vector2 delta, int steps = 4, bool release = true) {
    Draw();  // raycasts hit what was drawn
    Events().PointerDown(0, Screen({0, 0}));
    for (int i = 1; i <= steps; ++i) {
      Events().PointerMove(0, Screen(delta * (static_cast<float>(i) / static_cast<float>(steps))));
      Step();
    }
    if (release) Events().PointerUp(0, Screen(delta));
  }

  /// The canvas position of each item's start edge (top, or left), by entry.
  std::vector<std::pair<std::int32_t, float>> Edges(const RecycleViewBase& view, bool verticalList) {
    std::vector<std::pair<std::int32_t, float>> out;
    auto children = content->Transform()->Children();
    for (size_t i = 0; i < children.size(); ++i) {
      auto corners = children[i]->GetComponent<engine::RectTransform>()->GetWorldCorners();
      out.emplace_back(view.itemTypeStart() + static_cast<std::int32_t>(i), verticalList ? corners[1].y : corners[0].x);
    }
    return out;
  }

  /// Each item is named after the entry it shows, in order, and its rows follow one another.
  void ExpectContiguous(const RecycleViewBase& view, bool verticalList) {
    auto edges = Edges(view, verticalList);
    ASSERT_EQ(static_cast<std::int32_t>(edges.size()), view.itemTypeEnd() - view.itemTypeStart());
    for (size_t i = 0; i < edges.size(); ++i) {
      EXPECT_EQ(content->Transform()->GetChild(static_cast<std::int32_t>(i))->GameObject()->Name(),
                "Row " + std::to_string(edges[i].first));
      if (i == 0) continue;
      float step = source->size(edges[i - 1].first);
      EXPECT_NEAR(verticalList ? edges[i - 1].second - edges[i].second : edges[i].second - edges[i - 1].second, step,
                  1e-3f);
    }
  }

  Ref<RowSource> source = MakeRef<RowSource>();
  Ref<engine::RectTransform> content;
  Ref<engine::Image> viewRect;
};

}  // namespace hull::test
