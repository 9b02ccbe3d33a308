/*
 * Gives the two recycling views their item traffic: taking an item for an entry, giving items
 * back, and translating between entries, shown items and child order. The single-template view
 * only counts leaving items as parked while they stay among the content's children, and hands what
 * is left to the provider when the pass ends. The multi-template view gives each item back at
 * once, so it adds nothing to the parked counts. Both find the child of an entry by subtracting
 * itemTypeStart_. The measuring of an item's layout size and the fixed-direction variants are here
 * too.
 */
#include "hull/ui/lists/RecycleView.h"

#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"
#include "hull/ui/lists/RecycleSizeUtils.h"

namespace hull {

using engine::RectTransform;

HULL_REGISTER_TYPE(RecycleView) {
  type.Base<RecycleViewBase>();
}
HULL_REGISTER_TYPE(RecycleViewMulti) {
  type.Base<RecycleViewBase>();
}
HULL_REGISTER_TYPE(HorizontalRecycleView) {
  type.Base<RecycleView>();
}
HULL_REGISTER_TYPE(VerticalRecycleView) {
  type.Base<RecycleView>();
}
HULL_REGISTER_TYPE(HorizontalRecycleViewMulti) {
  type.Base<RecycleViewMulti>();
}
HULL_REGISTER_TYPE(VerticalRecycleViewMulti) {
  type.Base<RecycleViewMulti>();
}

namespace {

// The default of -1 marks a property that nothing answered, so a size of 0 set by a layout element
// is kept and only a negative result falls back to the rectangle. A minimum of 40 with a preferred
// size of 30 gives 40. Axis 0 is width, 1 is height.
float PreferredSize(const Ref<RectTransform>& item, int axis) {
  auto minimum = engine::LayoutUtility::GetLayoutProperty(
      *item,
      axis == 0 ? +[](const engine::ILayoutElement& e) { return e.MinWidth(); }
                : +[](const engine::ILayoutElement& e) { return e.MinHeight(); },
      -1);
  auto preferred = engine::LayoutUtility::GetLayoutProperty(
      *item,
      axis == 0 ? +[](const engine::ILayoutElement& e) { return e.PreferredWidth(); }
                : +[](const engine::ILayoutElement& e) { return e.PreferredHeight(); },
      -1);
  float size = std::max(minimum, preferred);
  if (size < 0) size = axis == 0 ? item->Rect().width : item->Rect().height;
  return size;
}

// Logs when the content's grid does not fix the count across the scroll axis.
void CheckGrid(const Ref<RectTransform>& content, engine::GridLayoutGroup::Constraint required) {
  if (!engine::IsAlive(content)) return;
  // A content without a grid passes silently, and a wrong constraint is only reported: the view
  // goes on with it.
  auto grid = content->GetComponent<engine::GridLayoutGroup>();
  if (grid && grid->GetConstraint() != required)
    engine::Log::Error("[RecycleView] unsupported GridLayoutGroup constraint");
}

}  // namespace

float RecycleSizeUtils::GetPreferredHeight(const Ref<RectTransform>& item) {
  return PreferredSize(item, 1);
}

float RecycleSizeUtils::GetPreferredWidth(const Ref<RectTransform>& item) {
  return PreferredSize(item, 0);
}

// Single template.

Ref<RectTransform> RecycleView::GetFromTempPool(std::int32_t itemIdx) {
  Ref<RectTransform> item;
  // Parked items are reused first, those at the start before those at the end. Lowering the count
  // is what turns the child back into a shown one.
  if (deletedItemTypeStart > 0) {
    item = ChildRect(0);
    --deletedItemTypeStart;
  } else if (deletedItemTypeEnd > 0) {
    item = ChildRect(ChildCount() - 1);
    --deletedItemTypeEnd;
  } else {
    item = TakeFromSource(itemIdx);
    if (!item) return nullptr;
  }
  // Children parked at the start come before the shown ones, so they count toward the place. With
  // itemTypeStart_ 10, entry 15 and 2 items still parked there, the item becomes child 7.
  item->Transform()->SetSiblingIndex(itemIdx - itemTypeStart_ + deletedItemTypeStart);
  // The data goes in before the caller measures the item, since its preferred size may depend on
  // it.
  Provide(item, itemIdx);
  return item;
}

// Nothing leaves the content here: the outermost shown children are only counted as parked. The
// caller has to move itemTypeStart_ or itemTypeEnd_ to match.
void RecycleView::ReturnToTempPool(bool fromStart, std::int32_t count) {
  if (fromStart) {
    deletedItemTypeStart += count;
  } else {
    deletedItemTypeEnd += count;
  }
}

void RecycleView::ClearTempPool() {
  if (!engine::IsAlive(m_Content)) {
    deletedItemTypeStart = deletedItemTypeEnd = 0;
    return;
  }
  auto children = m_Content->Transform()->Children();
  std::int32_t count = static_cast<std::int32_t>(children.size());
  std::int32_t atStart = std::min(deletedItemTypeStart, count);
  // The cap keeps a child from being given back from both sides: with 5 children, 4 parked at the
  // start and 3 at the end become 4 and 1.
  std::int32_t atEnd = std::min(deletedItemTypeEnd, count - atStart);
  deletedItemTypeStart = deletedItemTypeEnd = 0;
  for (std::int32_t i = atStart - 1; i >= 0; --i) GiveBack(children[static_cast<size_t>(i)]);
  for (std::int32_t i = count - 1; i >= count - atEnd; --i) GiveBack(children[static_cast<size_t>(i)]);
}

void RecycleView::ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) {
  if (auto source = dataSource.lock()) source->ProvideData(transform, index);
}

namespace {

template <class View>
std::int32_t ViewIndexOf(const View& view, const Ref<RectTransform>& content, std::int32_t parkedStart,
                         std::int32_t parkedEnd, const Ref<engine::GameObject>& go) {
  (void)view;
  if (!engine::IsAlive(content) || !go) return -1;
  auto children = content->Transform()->Children();
  std::int32_t end = static_cast<std::int32_t>(children.size()) - parkedEnd;
  // Searches only between the parked children, so the first shown item has index 0 however many
  // are parked before it.
  for (std::int32_t i = parkedStart; i < end; ++i) {
    if (children[static_cast<size_t>(i)]->GameObject() == go) return i - parkedStart;
  }
  return -1;
}

}  // namespace

Ref<engine::GameObject> RecycleView::GetItem(std::int32_t dataIndex) {
  std::int32_t child = dataIndex - itemTypeStart_;
  if (child < 0 || child >= ChildCount()) return nullptr;
  return m_Content->Transform()->GetChild(child)->GameObject();
}

std::int32_t RecycleView::GetViewIndex(const Ref<engine::GameObject>& go) {
  return ViewIndexOf(*this, m_Content, deletedItemTypeStart, deletedItemTypeEnd, go);
}

std::int32_t RecycleView::GetDataIndex(const Ref<engine::GameObject>& go) {
  std::int32_t view = GetViewIndex(go);
  return view < 0 ? -1 : itemTypeStart_ + view;
}

std::int32_t RecycleView::ViewIndexToDataIndex(std::int32_t viewIndex) {
  return viewIndex >= 0 ? itemTypeStart_ + viewIndex : -1;
}

std::int32_t RecycleView::DataIndexToViewIndex(std::int32_t dataIndex) {
  std::int32_t view = dataIndex - itemTypeStart_;
  return view < 0 ? -1 : view;
}

// Several templates.

Ref<RectTransform> RecycleViewMulti::GetFromTempPool(std::int32_t itemIdx) {
  // No sibling place is set here: NewItemAtEnd and NewItemAtStart put the item in order once it
  // has been filled.
  auto item = TakeFromSource(itemIdx);
  if (!item) return nullptr;
  Provide(item, itemIdx);
  return item;
}

void RecycleViewMulti::ReturnToTempPool(bool fromStart, std::int32_t count) {
  if (!engine::IsAlive(m_Content)) return;
  // Read once before items leave, so the indices below keep naming the same children while the
  // content shrinks.
  auto children = m_Content->Transform()->Children();
  std::int32_t total = static_cast<std::int32_t>(children.size());
  count = std::min(count, total);
  if (fromStart) {
    for (std::int32_t i = count - 1; i >= 0; --i) GiveBack(children[static_cast<size_t>(i)]);
  } else {
    for (std::int32_t i = total - 1; i >= total - count; --i) GiveBack(children[static_cast<size_t>(i)]);
  }
}

void RecycleViewMulti::ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) {
  if (auto source = dataSource.lock()) source->ProvideData(transform, index);
}

Ref<engine::GameObject> RecycleViewMulti::GetItem(std::int32_t dataIndex) {
  std::int32_t child = dataIndex - itemTypeStart_;
  if (child < 0 || child >= ChildCount()) return nullptr;
  return m_Content->Transform()->GetChild(child)->GameObject();
}

std::int32_t RecycleViewMulti::GetViewIndex(const Ref<engine::GameObject>& go) {
  return ViewIndexOf(*this, m_Content, deletedItemTypeStart, deletedItemTypeEnd, go);
}

std::int32_t RecycleViewMulti::GetDataIndex(const Ref<engine::GameObject>& go) {
  std::int32_t view = GetViewIndex(go);
  return view < 0 ? -1 : itemTypeStart_ + view;
}

std::int32_t RecycleViewMulti::ViewIndexToDataIndex(std::int32_t viewIndex) {
  return viewIndex >= 0 ? itemTypeStart_ + viewIndex : -1;
}

std::int32_t RecycleViewMulti::DataIndexToViewIndex(std::int32_t dataIndex) {
  std::int32_t view = dataIndex - itemTypeStart_;
  return view < 0 ? -1 : view;
}

// Fixed directions.

void HorizontalRecycleView::Awake() {
  // Replaces a direction set earlier. The base caches the grid spacing by direction on its first
  // layout read, so this has to come before that.
  direction = RecycleViewDirection::Horizontal;
  CheckGrid(m_Content, engine::GridLayoutGroup::Constraint::FixedRowCount);
}

void VerticalRecycleView::Awake() {
  direction = RecycleViewDirection::Vertical;
  CheckGrid(m_Content, engine::GridLayoutGroup::Constraint::FixedColumnCount);
}

void HorizontalRecycleViewMulti::Awake() {
  direction = RecycleViewDirection::Horizontal;
  CheckGrid(m_Content, engine::GridLayoutGroup::Constraint::FixedRowCount);
}

void VerticalRecycleViewMulti::Awake() {
  direction = RecycleViewDirection::Vertical;
  CheckGrid(m_Content, engine::GridLayoutGroup::Constraint::FixedColumnCount);
}

}  // namespace hull
