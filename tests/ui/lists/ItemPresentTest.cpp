#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RecycleFixture.h"
#include "hull/engine/motion/Tween.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/ui/language/BridgeHotFix.h"
#include "hull/ui/lists/ItemPresentLoop.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

Strings Entries(int count) {
  Strings out;
  for (int i = 0; i < count; ++i) out.push_back("entry " + std::to_string(i));
  return out;
}

float Unequal(std::int32_t index) {
  return 40.0f + static_cast<float>(((index % 3) + 3) % 3) * 10.0f;
}

/// A recycling presenter over the fixture's view, with an item template of 100 x 50 whose rows
/// the render callback sizes by `size` and records.
class PresenterFixture : public RecycleFixture {
 protected:
  struct Rendered {
    std::int32_t index;
    std::string data;  // "" without data
  };

  Ref<engine::GameObject> Template(const std::string& name = "Row") {
    auto item = engine::GameObject::Create(name);
    item->SetActive(false);
    item->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
    item->AddComponent<engine::LayoutElement>();
    return item;
  }

  RenderListItem Recorder() {
    return [this](std::int32_t index, const Ref<engine::GameObject>& item, const std::any& data) {
      rendered.push_back({index, data.has_value() ? std::any_cast<std::string>(data) : ""});
      items.insert(item.get());
      float s = size(index);
      auto element = item->GetComponent<engine::LayoutElement>();
      element->SetPreferredHeight(s);
      element->SetPreferredWidth(s);
    };
  }

  template <class P>
  Ref<P> MakePresenter(bool verticalList, Vector2 viewSize = {200, 200}, std::int32_t gridPerLine = 0,
                       float pivot = -1) {
    auto present = MakeView<P>(verticalList, viewSize, pivot, 0, gridPerLine);
    present->DefaultElement = Template();
    present->Init(Recorder(), nullptr);
    present->SetInertia(false);
    return present;
  }

  /// Each item is named after its entry and was last rendered with that entry's data.
  template <class P>
  void ExpectNamedInOrder(const P& present, bool withData) {
    auto children = content->Transform()->Children();
    ASSERT_EQ(static_cast<std::int32_t>(children.size()), present.itemTypeEnd() - present.itemTypeStart());
    for (size_t i = 0; i < children.size(); ++i) {
      std::int32_t entry = present.itemTypeStart() + static_cast<std::int32_t>(i);
      EXPECT_EQ(children[i]->GameObject()->Name(), "ListItem_" + std::to_string(entry));
    }
    for (auto it = rendered.rbegin(); it != rendered.rend(); ++it) {
      EXPECT_EQ(it->data, withData ? "entry " + std::to_string(it->index) : "") << it->index;
    }
  }

  std::function<float(std::int32_t)> size = [](std::int32_t) { return 50.0f; };
  std::vector<Rendered> rendered;
  std::set<const engine::GameObject*> items;
};

class ItemPresentLoopTest : public PresenterFixture {};

TEST_F(ItemPresentLoopTest, AVerticalListOfUnequalRowsRendersItsDataAndReusesItsItemsWhileDragged) {
  size = Unequal;
  auto present = MakePresenter<ItemPresent_Loop>(true);
  present->SetData(Entries(1000), 10);
  EXPECT_EQ(present->itemTypeStart(), 10);
  ExpectNamedInOrder(*present, true);
  Drag({0, 40});
  for (int round = 0; round < 6; ++round) {
    float sign = round < 3 ? 1.0f : -1.0f;
    std::int32_t before = present->itemTypeStart();
    Drag(Vector2(0, 200) * sign);
    ExpectNamedInOrder(*present, true);
    if (round < 3) {
      EXPECT_GT(present->itemTypeStart(), before);
    } else {
      EXPECT_LT(present->itemTypeStart(), before);
    }
  }
  // Some 24 rows went by; a handful of items showed them all, each on screen or parked.
  EXPECT_LE(items.size(), 12u);
  EXPECT_EQ(present->pool.size() + static_cast<size_t>(content->Transform()->ChildCount()), items.size());
  for (const auto& parked : present->pool) {
    EXPECT_FALSE(parked->GameObject()->ActiveSelf());
    EXPECT_EQ(parked->Parent(), viewRect->Transform());
  }

  // The count form drops the data.
  rendered.clear();
  present->SetData(30, 0);
  EXPECT_EQ(present->itemTypeStart(), 0);
  ExpectNamedInOrder(*present, false);
  EXPECT_FALSE(present->haveData);
}

// A list whose item template was destroyed shows what it has and grows no further.
TEST_F(ItemPresentLoopTest, AListWhoseTemplateIsGoneShowsWhatItHasAndGrowsNoFurther) {
  auto present = MakePresenter<ItemPresent_Loop>(true);
  present->SetData(Entries(1000), 0);
  const std::int32_t shown = content->Transform()->ChildCount();
  ASSERT_GT(shown, 0);
  engine::DestroyImmediate(present->DefaultElement);
  Drag({0, 400});  // reuses the items it has
  ExpectNamedInOrder(*present, true);
  present->SetData(Entries(1000), 500);
  EXPECT_LE(content->Transform()->ChildCount(), shown);

  auto empty = MakePresenter<ItemPresent_Loop>(true);
  engine::DestroyImmediate(empty->DefaultElement);
  empty->SetData(Entries(10), 0);
  EXPECT_EQ(empty->itemTypeEnd() - empty->itemTypeStart(), 0);
}

// The mistakes of game code that a destroyed template is not: each fill that meets one logs an error
// naming the list, and the list shows what it has.
TEST_F(ItemPresentLoopTest, AListWithNoItemSourceOrAnEmptyItemCallbackSaysSo) {
  auto sourceless = MakeView(true);
  sourceless->GameObject()->SetName("Sourceless");
  sourceless->prefabSource.reset();
  sourceless->totalCount = 10;
  ExpectLog(engine::LogSeverity::Error, "The recycling list 'Sourceless' has no item source.");
  sourceless->RefillCells(0);
  EXPECT_EQ(sourceless->itemTypeEnd() - sourceless->itemTypeStart(), 0);
  EXPECT_EQ(content->Transform()->ChildCount(), 0);

  auto present = MakeView<ItemPresent_Loop>(true);
  present->GameObject()->SetName("Inventory");
  present->DefaultElement = Template();
  std::int32_t given = 0;
  present->Init(Recorder(), [&](std::int32_t) -> Ref<engine::GameObject> {
    if (given == 2) return nullptr;
    ++given;
    return engine::Instantiate(present->DefaultElement);
  });
  present->SetInertia(false);
  ExpectLog(engine::LogSeverity::Error, "The item callback of the list 'Inventory' gave no item for entry 2.");
  present->SetData(Entries(100), 0);
  EXPECT_EQ(present->itemTypeEnd() - present->itemTypeStart(), 2);
  ExpectNamedInOrder(*present, true);
}

TEST_F(ItemPresentLoopTest, AHorizontalUnboundedListRunsIntoNegativeEntriesWithoutData) {
  auto present = MakePresenter<ItemPresent_Loop>(false);
  present->SetMovementType(RecycleViewBase::MovementType::Elastic);
  present->SetData(-1, 0);
  EXPECT_EQ(present->direction, RecycleViewDirection::Horizontal);
  Drag({300, 0});
  EXPECT_LT(present->itemTypeStart(), 0);
  ExpectNamedInOrder(*present, false);
  Drag({-600, 0});
  Drag({-600, 0});
  EXPECT_GT(present->itemTypeEnd(), 8);
  ExpectNamedInOrder(*present, false);
}

TEST_F(ItemPresentLoopTest, AReverseListStartsAtItsLastEntry) {
  auto present = MakeView<ItemPresent_Loop>(true, {200, 200}, 0);
  content->SetAnchorMin({0, 0});
  content->SetAnchorMax({1, 0});
  present->DefaultElement = Template();
  present->Init(Recorder(), nullptr);
  present->reverseDirection = true;
  present->SetInertia(false);
  present->SetData(Entries(20), 0);
  EXPECT_EQ(present->itemTypeEnd(), 20);
  EXPECT_EQ(present->itemTypeStart(), 16);
  ExpectNamedInOrder(*present, true);
  Drag({0, -150});
  EXPECT_LT(present->itemTypeStart(), 16);
  ExpectNamedInOrder(*present, true);
}

TEST_F(ItemPresentLoopTest, OpeningClipsPlayOncePerEntryUntilTheNextSetData) {
  auto present = MakePresenter<ItemPresent_Loop>(true);
  present->DefaultElement->AddComponent<PanelComData>();  // panel data without a clip controller
  present->OpenAni = "Open";
  present->SetData(Entries(100), 0);
  EXPECT_EQ(present->payAni, (std::set<std::int32_t>{0, 1, 2, 3}));
  Drag({0, 400});
  std::int32_t reached = present->itemTypeEnd();
  EXPECT_GT(reached, 8);
  Drag({0, -400});
  EXPECT_EQ(present->itemTypeStart(), 0);
  // Entries seen again kept their mark; each was played once.
  EXPECT_EQ(static_cast<std::int32_t>(present->payAni.size()), reached);
  EXPECT_EQ(*present->payAni.rbegin(), reached - 1);
  present->SetData(Entries(100), 50);
  EXPECT_EQ(present->payAni, (std::set<std::int32_t>{50, 51, 52, 53}));

  present->OpenAni = "Null";
  present->SetData(Entries(100), 0);
  EXPECT_TRUE(present->payAni.empty());
}

TEST_F(ItemPresentLoopTest, ItemsMadeByTheCallbackAreDestroyedWhenReturnedAndARefreshEnds) {
  auto present = MakePresenter<ItemPresent_Loop>(true);
  size = [](std::int32_t) { return 25.0f; };
  std::int32_t made = 0;
  auto shape = Template("Made");
  present->getListItem = [&](std::int32_t) {
    ++made;
    auto item = engine::Instantiate(shape);
    item->SetActive(true);
    return item;
  };
  present->SetData(Entries(8), 0);
  ASSERT_EQ(content->Transform()->ChildCount(), 8);
  EXPECT_EQ(made, 8);
  present->totalCount = 5;
  present->RefreshCells();
  EXPECT_EQ(content->Transform()->ChildCount(), 5);
  EXPECT_TRUE(present->pool.empty());
  Step();

  auto empty = Template("Empty");
  present->NoDataState = empty;
  present->Clear();
  EXPECT_EQ(content->Transform()->ChildCount(), 0);
  EXPECT_TRUE(empty->ActiveSelf());
  present->SetData(Entries(3), 0);
  EXPECT_FALSE(empty->ActiveSelf());
}

TEST_F(ItemPresentLoopTest, AVerticalGridTopsUpItsLastLineButAHorizontalOneDoesNot) {
  for (bool verticalList : {true, false}) {
    SCOPED_TRACE(verticalList ? "vertical" : "horizontal");
    auto present =
        MakePresenter<ItemPresent_Grid>(verticalList, verticalList ? Vector2(150, 100) : Vector2(100, 150), 3);
    present->SetData(Entries(4), 0);
    EXPECT_EQ(present->itemTypeEnd(), 4);
    // The count alone changes nothing on screen.
    present->SetData(10);
    EXPECT_EQ(present->itemTypeEnd(), 4);
    EXPECT_EQ(content->Transform()->ChildCount(), 4);
    // Pulled past its start, the view's end stays inside the content: only a top-up adds items.
    Drag(verticalList ? Vector2(0, -40) : Vector2(40, 0), 4, true);
    EXPECT_EQ(present->itemTypeStart(), 0);
    EXPECT_EQ(present->itemTypeEnd(), verticalList ? 6 : 4);
    EXPECT_EQ(present->objName, "Row");
    viewRect->GameObject()->SetActive(false);
    rendered.clear();
  }
}

TEST_F(ItemPresentLoopTest, AGridRendersBeforeNamingAndScrollsToItsEnd) {
  auto present = MakePresenter<ItemPresent_Grid>(true, {150, 100}, 3);
  present->onRenderCom = [](std::int32_t, const Ref<engine::GameObject>& item, const std::any&) {
    item->SetName("renamed");
  };
  present->SetMovementType(RecycleViewBase::MovementType::Clamped);
  present->SetData(Entries(10), 4);
  EXPECT_EQ(present->itemTypeStart(), 3);
  Drag({0, 300});
  Step();
  EXPECT_EQ(present->itemTypeEnd(), 10);
  auto last = content->Transform()->GetChild(content->Transform()->ChildCount() - 1);
  EXPECT_EQ(last->GameObject()->Name(), "ListItem_9");
}

TEST_F(ItemPresentLoopTest, TheRevealEffectFadesItemsInOneByOneAndSaysWhenItEnds) {
  auto present = MakePresenter<ItemPresent_Loop>(true);
  auto effect = present->GameObject()->AddComponent<ItemPresentItemEffect>();
  effect->ItemTempTime = 0.1f;
  int ended = 0;
  effect->OnPlayEnd = [&] { ++ended; };
  present->SetData(Entries(100), 0);
  auto alpha = [&](std::int32_t entry) {
    return present->GetItem(entry)->GetComponent<engine::CanvasGroup>()->Alpha();
  };
  EXPECT_EQ(alpha(0), 0);
  Step(1, 0.01);
  EXPECT_EQ(alpha(0), 1);
  EXPECT_EQ(alpha(1), 0);
  Step(6, 0.05);  // 0.3 s: three more
  EXPECT_EQ(alpha(3), 1);
  EXPECT_EQ(ended, 1);
  Step(10, 0.05);
  EXPECT_EQ(ended, 1);
  // Items placed behind the reveal come in shown.
  Drag({0, 100});
  EXPECT_EQ(alpha(present->itemTypeEnd() - 1), 0);
  EXPECT_EQ(alpha(present->itemTypeStart()), 1);
}

// The plain list.

class ItemPresentTest : public PresenterFixture {
 protected:
  void SetUp() override {
    PresenterFixture::SetUp();
    auto scrollObject = Rect("Scroll", {0, 0}, {200, 200})->GameObject();
    scrollObject->SetActive(false);
    scroll = scrollObject->AddComponent<engine::ScrollRect>();
    auto list = Rect("List", {0, 0}, {200, 0}, scrollObject);
    list->SetAnchorMin({0, 1});
    list->SetAnchorMax({1, 1});
    list->SetPivot({0.5f, 1});
    list->SetAnchoredPosition({0, 0});
    list->SetSizeDelta({0, 0});
    auto group = list->GameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    list->GameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(list);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    present = scrollObject->AddComponent<ItemPresent>();
    present->ScrollRect = scroll;
    present->LayoutGroup = list;
    present->DefaultItem = Template();
    present->Init(Recorder());
    present->NoDataState = Template("Empty");
    scrollObject->SetActive(true);
  }

  std::vector<std::int32_t> Indices() const {
    std::vector<std::int32_t> out;
    for (const auto& r : rendered) out.push_back(r.index);
    return out;
  }

  Ref<engine::ScrollRect> scroll;
  Ref<ItemPresent> present;
};

TEST_F(ItemPresentTest, NoEntriesShowTheEmptyStateAndLaterItemsComeFromThePool) {
  present->SetData(0);
  EXPECT_TRUE(present->allShowCom.empty());
  EXPECT_TRUE(present->NoDataState->ActiveSelf());
  present->SetData(Entries(2));
  auto first = present->allShowCom;
  EXPECT_FALSE(present->NoDataState->ActiveSelf());
  present->SetData(Entries(3));
  ASSERT_EQ(present->allShowCom.size(), 3u);
  EXPECT_EQ(present->allShowCom[0], first[1]);  // the pool gives back in the order it took
  EXPECT_EQ(present->allShowCom[1], first[0]);
  EXPECT_EQ(present->GetItem(2)->Name(), "ListItem_2");
  EXPECT_EQ(std::any_cast<std::string>(present->GetObject(1)), "entry 1");
  EXPECT_EQ(present->GetAllItem<engine::LayoutElement>().size(), 3u);

  // The count form drops the earlier data.
  rendered.clear();
  present->SetData(2);
  EXPECT_FALSE(present->GetObject(0).has_value());
  ASSERT_EQ(rendered.size(), 2u);
  EXPECT_EQ(rendered[1].data, "");
  rendered.clear();
  present->Refresh();
  EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_THROW(present->GetItem(2), ArgumentError);
}

TEST_F(ItemPresentTest, DataSetWhileInactiveRendersOnceWhenEnabled) {
  present->GameObject()->SetActive(false);
  present->SetData(Entries(3));
  EXPECT_TRUE(rendered.empty());
  present->GameObject()->SetActive(true);
  EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0, 1, 2}));
  present->GameObject()->SetActive(false);
  present->GameObject()->SetActive(true);
  EXPECT_EQ(rendered.size(), 3u);
}

TEST_F(ItemPresentTest, AnIntervalRevealsItemsOneByOneAndNewDataStopsTheReveal) {
  std::vector<std::int32_t> sounds;
  BridgeHotFix::Play2DSound() += [&](std::int32_t id) { sounds.push_back(id); };
  present->ItemSound = 7;
  present->ItemIntervalTime = 0.1f;
  present->SetData(Entries(3));
  ASSERT_EQ(present->allShowCom.size(), 3u);
  EXPECT_FALSE(present->allShowCom[0]->ActiveSelf());
  Step(5, 0.021);  // 0.105 s
  EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(present->allShowCom[0]->ActiveSelf());
  EXPECT_FALSE(present->allShowCom[1]->ActiveSelf());
  Step(5, 0.021);
  EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0, 1}));

  // Clearing stops what is left; new data starts afresh.
  present->Clear();
  Step(20, 0.021);
  EXPECT_EQ(rendered.size(), 2u);
  present->SetData(Entries(2));
  present->SetData(Entries(1));
  Step(20, 0.021);
  EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0, 1, 0}));
  EXPECT_EQ(sounds, (std::vector<std::int32_t>{7, 7, 7}));

  present->ItemIntervalTime = 0;
  present->SetData(Entries(3));
  EXPECT_EQ(rendered.size(), 6u);
}

TEST_F(ItemPresentTest, ARenderCallbackThatSetsNewDataEndsTheOldRender) {
  bool again = true;
  present->onRenderCom = [&](std::int32_t index, const Ref<engine::GameObject>&, const std::any&) {
    rendered.push_back({index, ""});
    if (index == 1 && again) {
      again = false;
      present->SetData(Entries(2));
    }
  };
  present->SetData(Entries(4));
  EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0, 1, 0, 1}));
  EXPECT_EQ(present->allShowCom.size(), 2u);
}

TEST_F(ItemPresentTest, ScrollingToACellGoesToTheEndsAtOnceAndTweensBetween) {
  present->SetData(Entries(10));
  Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  // Already at the start: set at once, no tween.
  present->ScrollToCellCenter(0, 1);
  Step();
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);
  present->ScrollToCellCenter(9, 0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // not before the late pass
  Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);

  // Item 5 (centre 300 from the top of a 545 list) over a whole range of 1 s.
  present->ScrollToCellCenter(5, 1);
  Step();
  float target = 1 - (300.0f - 100) / (545 - 200);
  EXPECT_GT(engine::Tweens::TotalActive(), 0);
  Step(60, 0.02);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), target, 1e-3f);
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);

  // A tween ends with the list's object.
  present->ScrollToCellCenter(0, 5);
  Step();
  EXPECT_GT(engine::Tweens::TotalActive(), 0);
  engine::Destroy(present->GameObject());
  Step(3);
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

TEST_F(ItemPresentTest, ViewsHandOutTheirExportedPresenters) {
  auto root = Rect("Panel", {0, 0}, {10, 10})->GameObject();
  auto table = root->AddComponent<PanelComData>();
  ExportInfo exported;
  exported.Target = present->GameObject();
  exported.ComGroup.push_back(present);
  table->ComGroup.push_back(exported);
  auto view = MakeRef<UIBase>();
  view->Init(root);
  auto found = view->GetItemPresent("Scroll", [&](std::int32_t, const Ref<engine::GameObject>&, const std::any&) {
    rendered.push_back({-1, ""});
  });
  ASSERT_EQ(found, present);
  present->SetData(2);
  EXPECT_EQ(rendered.size(), 2u);
  EXPECT_EQ(present->DefaultElementSize(), Vector2(100, 50));
  EXPECT_EQ(present->ItemSpacing(), 5);
}

}  // namespace
}  // namespace hull::test
