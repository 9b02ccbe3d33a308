/*
 * Scrolls a content rectangle that holds only the entries near the viewport, the range from
 * itemTypeStart_ up to but not including itemTypeEnd_. Input, inertia, scrollbars and scroll
 * routines move the content, then UpdateBounds measures it and may run a recycling pass that adds
 * or removes whole lines at either edge. Each change of lines shifts the content so that the items
 * already shown stay where they are, and marks the layout to be rebuilt before the next
 * measurement. Since the content is only a window on the list, limits and scrollbar values come
 * from EstimateList, which extends the placed lines to the full count. A negative totalCount means
 * an unbounded list, which has no such estimate.
 */
#include "hull/ui/lists/RecycleViewBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/controls/Scrollbar.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"
#include "hull/ui/lists/RecycleSizeUtils.h"

namespace hull {

using engine::RectTransform;

HULL_REGISTER_ENUM(RecycleViewDirection, Vertical, Horizontal);
HULL_REGISTER_ENUM(RecycleViewBase::MovementType, Unrestricted, Elastic, Clamped);
HULL_REGISTER_ENUM(RecycleViewBase::ScrollbarVisibility, Permanent, AutoHide, AutoHideAndExpandViewport);

// The fields are registered by member pointer, so a value written through the registry does not
// pass through the setters below and marks nothing dirty by itself.
void RecycleViewBase::Register(TypeBuilder<RecycleViewBase>& type) {
  type.Base<engine::Behaviour>()
      .Field("totalCount", &RecycleViewBase::totalCount)
      .Field("threshold", &RecycleViewBase::threshold)
      .Field("reverseDirection", &RecycleViewBase::reverseDirection)
      .Field("direction", &RecycleViewBase::direction)
      .Field("m_Content", &RecycleViewBase::m_Content)
      .Field("m_Horizontal", &RecycleViewBase::m_Horizontal)
      .Field("m_Vertical", &RecycleViewBase::m_Vertical)
      .Field("m_MovementType", &RecycleViewBase::m_MovementType)
      .Field("m_Elasticity", &RecycleViewBase::m_Elasticity)
      .Field("m_Inertia", &RecycleViewBase::m_Inertia)
      .Field("m_DecelerationRate", &RecycleViewBase::m_DecelerationRate)
      .Field("m_ScrollSensitivity", &RecycleViewBase::m_ScrollSensitivity)
      .Field("m_Viewport", &RecycleViewBase::m_Viewport)
      .Field("m_HorizontalScrollbar", &RecycleViewBase::m_HorizontalScrollbar)
      .Field("m_VerticalScrollbar", &RecycleViewBase::m_VerticalScrollbar)
      .Field("m_HorizontalScrollbarVisibility", &RecycleViewBase::m_HorizontalScrollbarVisibility)
      .Field("m_VerticalScrollbarVisibility", &RecycleViewBase::m_VerticalScrollbarVisibility)
      .Field("m_HorizontalScrollbarSpacing", &RecycleViewBase::m_HorizontalScrollbarSpacing)
      .Field("m_VerticalScrollbarSpacing", &RecycleViewBase::m_VerticalScrollbarSpacing);
}

HULL_REGISTER_TYPE(RecycleViewBase) {
  RecycleViewBase::Register(type);
}

namespace {

// The rectangle in its own local space, with no depth. For the viewport this is the space in which
// the content and item bounds are expressed as well, so they can be compared directly.
Bounds RectBounds(const RectTransform& rect) {
  auto r = rect.Rect();
  return Bounds(Vector3(r.Center(), 0), Vector3(r.width, r.height, 0));
}

bool Differs(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  // Compares the squared distance, so vectors count as different from a distance of 0.00001
  // upward.
  return glm::dot(d, d) >= 1e-10f;
}

// Going through the world corners takes the scale and rotation of the objects in between into
// account. The result is the axis-aligned box around the four corners in the space of `view`.
Bounds BoundsIn(const RectTransform& rect, const RectTransform& view) {
  auto corners = rect.GetWorldCorners();
  auto viewTransform = view.Transform();
  Vector3 low(1e30f), high(-1e30f);
  for (const auto& corner : corners) {
    Vector3 local = viewTransform->InverseTransformPoint(corner);
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  Bounds bounds;
  bounds.SetMinMax(low, high);
  return bounds;
}

}  // namespace

// Along the scroll axis the code below works in "u", a coordinate that grows in the direction in
// which entry indices grow: downward (-y) in a vertical list, rightward (+x) in a horizontal one.
namespace {

// In a vertical view whose top is at y 0 and bottom at y -300, Start is 0 and End is 300. Shift
// turns a distance along u back into a movement of the content, which is downward for a positive u
// in a vertical list.
struct Axis {
  bool vertical;
  float Start(const Bounds& b) const { return vertical ? -b.Max().y : b.Min().x; }
  float End(const Bounds& b) const { return vertical ? -b.Min().y : b.Max().x; }
  Vector2 Shift(float u) const { return vertical ? Vector2(0, -u) : Vector2(u, 0); }
  int Index() const { return vertical ? 1 : 0; }
};

}  // namespace

bool RecycleViewBase::EquleZero(float value) {
  return std::fabs(value) <= 0.0001f;
}

// Properties.

Ref<RectTransform> RecycleViewBase::rectTransform() const {
  return GetComponent<RectTransform>();
}

Ref<RectTransform> RecycleViewBase::viewRect() const {
  if (engine::IsAlive(m_Viewport)) return m_Viewport;
  return rectTransform();
}

// The cached data depends on whether the viewport is a direct child, so the change asks for a
// rebuild that reads it again.
void RecycleViewBase::SetViewport(Ref<RectTransform> value) {
  m_Viewport = std::move(value);
  SetDirtyCaching();
}

void RecycleViewBase::Listen(const Ref<engine::Scrollbar>& scrollbar, bool horizontalBar, bool add) {
  if (!engine::IsAlive(scrollbar)) return;
  auto self = std::static_pointer_cast<RecycleViewBase>(shared_from_this());
  // The delegate is tied to the shared pointer of this view, so the view must be owned by one when
  // this runs.
  auto listener = Delegate<void(float)>::Bind(self, horizontalBar ? &RecycleViewBase::SetHorizontalNormalizedPosition
                                                                  : &RecycleViewBase::SetVerticalNormalizedPosition);
  // Removing first keeps one registration per scrollbar even when the view is enabled or the bar
  // is assigned again.
  scrollbar->OnValueChanged().Remove(listener);
  if (add) scrollbar->OnValueChanged() += listener;
}

void RecycleViewBase::SetHorizontalScrollbar(Ref<engine::Scrollbar> value) {
  // The old bar is released before it is replaced, as afterwards there is no handle left to unhook
  // it. An inactive view skips both steps: OnEnable hooks the bar it finds then, and OnDisable has
  // already released the old one.
  if (IsActiveAndEnabled()) Listen(m_HorizontalScrollbar, true, false);
  m_HorizontalScrollbar = std::move(value);
  if (IsActiveAndEnabled()) Listen(m_HorizontalScrollbar, true, true);
  SetDirtyCaching();
}

void RecycleViewBase::SetVerticalScrollbar(Ref<engine::Scrollbar> value) {
  if (IsActiveAndEnabled()) Listen(m_VerticalScrollbar, false, false);
  m_VerticalScrollbar = std::move(value);
  if (IsActiveAndEnabled()) Listen(m_VerticalScrollbar, false, true);
  SetDirtyCaching();
}

void RecycleViewBase::SetHorizontalScrollbarVisibility(ScrollbarVisibility value) {
  m_HorizontalScrollbarVisibility = value;
  SetDirtyCaching();
}

void RecycleViewBase::SetVerticalScrollbarVisibility(ScrollbarVisibility value) {
  m_VerticalScrollbarVisibility = value;
  SetDirtyCaching();
}

void RecycleViewBase::SetHorizontalScrollbarSpacing(float value) {
  m_HorizontalScrollbarSpacing = value;
  // Spacing is not part of the cached data, so a plain layout request is enough here, unlike in
  // the setters above.
  SetDirty();
}

void RecycleViewBase::SetVerticalScrollbarSpacing(float value) {
  m_VerticalScrollbarSpacing = value;
  SetDirty();
}

// Life.

void RecycleViewBase::OnEnable() {
  Listen(m_HorizontalScrollbar, true, true);
  Listen(m_VerticalScrollbar, false, true);
  // The registration is what makes Rebuild run with its Prelayout and PostLayout stages, where the
  // cached data and the bounds are set up.
  engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(
      std::static_pointer_cast<RecycleViewBase>(shared_from_this()));
  SetDirty();
}

void RecycleViewBase::OnDisable() {
  engine::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  Listen(m_HorizontalScrollbar, true, false);
  Listen(m_VerticalScrollbar, false, false);
  m_Dragging = false;
  m_Scrolling = false;
  // Clearing the flag makes the next use after enabling force a layout before it measures
  // anything.
  m_HasRebuiltLayout = false;
  m_Velocity = Vector2(0);
  if (auto rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// Stricter than the check in SetDirtyCaching: a view without a content is not active here, while
// it may still ask for its cached data to be rebuilt.
bool RecycleViewBase::IsActive() const {
  return IsAlive() && IsActiveAndEnabled() && engine::IsAlive(m_Content);
}

void RecycleViewBase::SetDirty() {
  if (!IsActive()) return;
  if (auto rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void RecycleViewBase::SetDirtyCaching() {
  if (!IsAlive() || !IsActiveAndEnabled()) return;
  engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(
      std::static_pointer_cast<RecycleViewBase>(shared_from_this()));
  if (auto rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void RecycleViewBase::OnRectTransformDimensionsChange() {
  SetDirty();
}

Ref<engine::Transform> RecycleViewBase::ElementTransform() const {
  return IsAlive() ? Transform() : nullptr;
}

void RecycleViewBase::Rebuild(engine::CanvasUpdate executing) {
  if (executing == engine::CanvasUpdate::Prelayout) UpdateCachedData();
  if (executing == engine::CanvasUpdate::PostLayout) {
    // Measures only. Adding or removing items at this point would change the layout that has just
    // been computed.
    UpdateBounds(false);
    UpdateScrollbars(Vector2(0));
    // Taking the current state as the previous one keeps LateUpdate from reporting a mere layout
    // change as a scroll.
    UpdatePrevData();
    m_HasRebuiltLayout = true;
  }
}

// Refreshes the scrollbar rectangles and decides whether the viewport may be resized to make room
// for the bars. That needs a separate viewport and bars that are direct children of this object,
// because the layout code positions them relative to it; a missing bar does not count against the
// others.
void RecycleViewBase::UpdateCachedData() {
  auto own = Transform();
  auto childOfThis = [&](const Ref<RectTransform>& rect) { return !rect || rect->Transform()->Parent() == own; };
  m_HorizontalScrollbarRect =
      engine::IsAlive(m_HorizontalScrollbar) ? m_HorizontalScrollbar->GetComponent<RectTransform>() : nullptr;
  m_VerticalScrollbarRect =
      engine::IsAlive(m_VerticalScrollbar) ? m_VerticalScrollbar->GetComponent<RectTransform>() : nullptr;
  bool allChildren = childOfThis(viewRect()) && viewRect() != rectTransform() &&
                     childOfThis(m_HorizontalScrollbarRect) && childOfThis(m_VerticalScrollbarRect);
  m_HSliderExpand = allChildren && m_HorizontalScrollbarRect &&
                    m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  m_VSliderExpand = allChildren && m_VerticalScrollbarRect &&
                    m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  m_HSliderHeight = m_HorizontalScrollbarRect ? m_HorizontalScrollbarRect->Rect().height : 0;
  m_VSliderWidth = m_VerticalScrollbarRect ? m_VerticalScrollbarRect->Rect().width : 0;
}

// Layout reading.

void RecycleViewBase::ReadContentLayout() {
  // Spacing and padding are read once and kept for the life of the view, so later changes to the
  // layout group are not picked up. The scroll direction must be settled before the first call,
  // since it selects the grid spacing that is stored.
  if (m_ContentSpaceInit || !engine::IsAlive(m_Content)) return;
  m_ContentSpaceInit = true;
  if (auto group = m_Content->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) {
    m_ContentSpacing = group->Spacing();
    auto padding = group->Padding();
    m_ContentLeftPadding = static_cast<float>(padding.left);
    m_ContentRightPadding = static_cast<float>(padding.right);
    m_ContentTopPadding = static_cast<float>(padding.top);
    m_ContentBottomPadding = static_cast<float>(padding.bottom);
  }
  m_GridLayout = m_Content->GetComponent<engine::GridLayoutGroup>();
  if (m_GridLayout) {
    m_ContentSpacing = GetAbsDimension(m_GridLayout->Spacing());
    auto padding = m_GridLayout->Padding();
    m_ContentLeftPadding = static_cast<float>(padding.left);
    m_ContentRightPadding = static_cast<float>(padding.right);
    m_ContentTopPadding = static_cast<float>(padding.top);
    m_ContentBottomPadding = static_cast<float>(padding.bottom);
  }
}

float RecycleViewBase::contentSpacing() {
  ReadContentLayout();
  return m_ContentSpacing;
}

std::int32_t RecycleViewBase::contentConstraintCount() {
  // Found once and then cached, including the fallback of 1 for a content that is missing at the
  // first call. The result is at least 1, so callers can divide by it.
  if (m_ContentConstraintCountInit) return m_ContentConstraintCount;
  m_ContentConstraintCountInit = true;
  m_ContentConstraintCount = 1;
  if (!engine::IsAlive(m_Content)) return m_ContentConstraintCount;
  if (auto grid = m_Content->GetComponent<engine::GridLayoutGroup>()) {
    if (grid->GetConstraint() == engine::GridLayoutGroup::Constraint::Flexible) {
      engine::Log::Warning("[RecycleView] Flexible not supported yet");
    }
    m_ContentConstraintCount = std::max<std::int32_t>(1, grid->ConstraintCount());
  }
  return m_ContentConstraintCount;
}

std::int32_t RecycleViewBase::StartLine() {
  return static_cast<std::int32_t>(
      std::ceil(static_cast<float>(itemTypeStart_) / static_cast<float>(contentConstraintCount())));
}

std::int32_t RecycleViewBase::CurrentLines() {
  return static_cast<std::int32_t>(
      std::ceil(static_cast<float>(itemTypeEnd_ - itemTypeStart_) / static_cast<float>(contentConstraintCount())));
}

std::int32_t RecycleViewBase::TotalLines() {
  return static_cast<std::int32_t>(
      std::ceil(static_cast<float>(totalCount) / static_cast<float>(contentConstraintCount())));
}

// Geometry of the scroll axis.

float RecycleViewBase::GetSize(const Ref<RectTransform>& item, bool includeSpacing) {
  ReadContentLayout();
  bool vert = direction == RecycleViewDirection::Vertical;
  float size = includeSpacing ? m_ContentSpacing : 0;
  if (m_GridLayout) {
    size += vert ? m_GridLayout->CellSize().y : m_GridLayout->CellSize().x;
  } else {
    size += vert ? RecycleSizeUtils::GetPreferredHeight(item) : RecycleSizeUtils::GetPreferredWidth(item);
  }
  auto scale = m_Content->Transform()->LocalScale();
  return size * (vert ? scale.y : scale.x);
}

// Positive values mean moving the content toward later entries: up in a vertical list, left in a
// horizontal one. GetVector is the inverse, so 5 in a horizontal list becomes (-5, 0) and comes
// back as 5.
float RecycleViewBase::GetDimension(Vector2 vector) {
  return direction == RecycleViewDirection::Horizontal ? -vector.x : vector.y;
}

// Without the sign change of GetDimension, for sizes and spacings, which have no direction.
float RecycleViewBase::GetAbsDimension(Vector2 vector) {
  return direction == RecycleViewDirection::Horizontal ? vector.x : vector.y;
}

Vector2 RecycleViewBase::GetVector(float value) {
  return direction == RecycleViewDirection::Horizontal ? Vector2(-value, 0) : Vector2(0, value);
}

float RecycleViewBase::ViewExtent() const {
  auto view = viewRect();
  if (!view) return 0;
  auto size = view->Rect().Size();
  return direction == RecycleViewDirection::Vertical ? size.y : size.x;
}

// Children and pools.

std::int32_t RecycleViewBase::ChildCount() const {
  return engine::IsAlive(m_Content) ? m_Content->Transform()->ChildCount() : 0;
}

// Parked items sit at the two ends of the child order, so what remains is the continuous run of
// shown items between them.
std::int32_t RecycleViewBase::UnparkedCount() const {
  return ChildCount() - deletedItemTypeStart - deletedItemTypeEnd;
}

// Does not check its argument: the content must be alive and the index below ChildCount().
Ref<RectTransform> RecycleViewBase::ChildRect(std::int32_t childIndex) const {
  return m_Content->Transform()->GetChild(childIndex)->GetComponent<RectTransform>();
}

Ref<RectTransform> RecycleViewBase::TakeFromSource(std::int32_t itemIdx) {
  // Without a source the game code forgot to give the list one. A source with no item to give (its
  // template destroyed, or an item callback that gave none, which the source reports) is quiet here.
  // Either way the view grows no further.
  auto source = prefabSource.lock();
  if (!source) {
    engine::Log::Error("The recycling list '" + DebugName() + "' has no item source.");
    return nullptr;
  }
  auto object = source->GetObject(itemIdx);
  if (!engine::IsAlive(object)) return nullptr;
  object->Transform()->SetParent(m_Content->Transform(), false);
  // Pooled items come back inactive, so the item is switched on after it has been moved into the
  // content.
  object->SetActive(true);
  auto rect = object->GetComponent<RectTransform>();
  if (!rect) throw NullError("The item '" + object->Name() + "' has no rectangle.");
  return rect;
}

void RecycleViewBase::GiveBack(const Ref<engine::Transform>& item) {
  if (auto source = prefabSource.lock()) source->ReturnObject(item);
  // An item the provider left in the content would be met again as an entry: take it out.
  if (engine::IsAlive(item) && engine::IsAlive(m_Content) && item->Parent() == m_Content->Transform()) {
    item->SetParent(nullptr, false);
  }
}

// Hands the item to the listeners first and then fills it, so a listener must not expect the
// entry's data to be in place yet.
void RecycleViewBase::Provide(const Ref<RectTransform>& item, std::int32_t itemIdx) {
  if (auto* event = ProvideEvent(); event && !event->Empty()) {
    // The copy lets a listener add or remove handlers during the call without disturbing the list
    // being run.
    auto listeners = *event;
    listeners.Invoke(itemIdx, item->GameObject());
  }
  ProvideData(item->Transform(), itemIdx);
}

void RecycleViewBase::ProvideData(const Ref<engine::Transform>&, std::int32_t) {}

// Must follow each change of the children: with the flag cleared, EnsureLayoutHasRebuilt forces a
// layout before the bounds are read again.
void RecycleViewBase::MarkLayoutChanged() {
  m_HasRebuiltLayout = false;
  if (engine::IsAlive(m_Content)) engine::LayoutRebuilder::MarkLayoutForRebuild(m_Content);
}

// Moves the content together with the two remembered positions. Without that, a correction made
// for recycling would look like movement to the drag velocity and would make the content jump at
// the next drag event.
void RecycleViewBase::ShiftContent(Vector2 shift) {
  m_Content->SetAnchoredPosition(m_Content->AnchoredPosition() + shift);
  m_PrevPosition += shift;
  m_ContentStartPosition += shift;
}

namespace {

// The content pivot's place along the scroll axis, as a fraction of the content from its start edge.
float PivotFromStart(const RectTransform& content, bool vertical) {
  auto pivot = content.Pivot();
  return vertical ? 1 - pivot.y : pivot.x;
}

}  // namespace

// Adding and removing lines. Each keeps the edge on the other side of the change in place, so the
// items already shown do not move, whatever the pivot.

float RecycleViewBase::NewItemAtEnd(bool includeSpacing) {
  if (totalCount >= 0 && itemTypeEnd_ >= totalCount) return -1;
  std::int32_t perLine = contentConstraintCount();
  // Completes a partial line first: with 3 per line, 7 shown items ask for 2 more, and 6 ask for a
  // full line of 3.
  std::int32_t count = perLine - (UnparkedCount() % perLine);
  float size = 0;
  bool added = false;
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = GetFromTempPool(itemTypeEnd_);
    if (!item) break;
    // The last place before the items parked at the end, which have to stay outermost.
    item->Transform()->SetSiblingIndex(ChildCount() - deletedItemTypeEnd - 1);
    size = std::max(size, GetSize(item, includeSpacing));
    ++itemTypeEnd_;
    added = true;
    if (totalCount >= 0 && itemTypeEnd_ >= totalCount) break;
  }
  if (!added) return -1;
  // Keeps the pruning distance above one line, at 1.5 times the largest seen. Otherwise a line
  // just added could be removed and added again as the view moves slightly.
  threshold = std::max(threshold, size * 1.5f);
  MarkLayoutChanged();
  if (size > 0) {
    Axis axis{direction == RecycleViewDirection::Vertical};
    // The layout grows the content around its pivot, which would push the start edge back by the
    // pivot's share. Moving the content forward by that share cancels it: a centred pivot and a
    // line of 100 need a shift of 50.
    ShiftContent(axis.Shift(PivotFromStart(*m_Content, axis.vertical) * size));
  }
  return size;
}

float RecycleViewBase::NewItemAtStart(bool includeSpacing) {
  std::int32_t perLine = contentConstraintCount();
  // Only whole lines are added at the start, so with a known count there must be a full line of
  // entries before itemTypeStart_. An unbounded list goes on into negative indices.
  if (totalCount >= 0 && itemTypeStart_ - perLine < 0) return -1;
  float size = 0;
  bool added = false;
  for (std::int32_t i = 0; i < perLine; ++i) {
    // Lowered before the item is fetched, because the place in the child order is computed from
    // it. If no item comes, the step is undone below.
    --itemTypeStart_;
    auto item = GetFromTempPool(itemTypeStart_);
    if (!item) {
      ++itemTypeStart_;
      break;
    }
    // Each item goes in front of the previous one, so fetching entries 5, 4 and 3 leaves them in
    // the order 3, 4, 5.
    item->Transform()->SetSiblingIndex(deletedItemTypeStart);
    size = std::max(size, GetSize(item, includeSpacing));
    added = true;
  }
  if (!added) return -1;
  threshold = std::max(threshold, size * 1.5f);
  MarkLayoutChanged();
  if (size > 0) {
    Axis axis{direction == RecycleViewDirection::Vertical};
    // The mirror of the shift in NewItemAtEnd: here the end edge has to stay, so the content moves
    // back by the part of the new line that lies past the pivot.
    ShiftContent(axis.Shift(-(1 - PivotFromStart(*m_Content, axis.vertical)) * size));
  }
  return size;
}

float RecycleViewBase::DeleteItemAtEnd() {
  std::int32_t perLine = contentConstraintCount();
  bool moving = m_Dragging || glm::dot(m_Velocity, m_Velocity) > 0.00001f * 0.00001f;
  // While the content is dragged or still has speed, nothing is removed at the end as long as the
  // first line of a bounded list is present. The 0 returned ends the caller's pruning loop.
  if (moving && totalCount >= 0 && itemTypeStart_ < perLine) return 0;
  std::int32_t unparked = UnparkedCount();
  if (unparked <= 0) return 0;
  float size = 0;
  for (std::int32_t i = 0; i < perLine; ++i) {
    // Points at the outermost shown item on each turn in both kinds of view: returning an item
    // either raises the parked count or shortens the child list.
    auto child = ChildRect(ChildCount() - deletedItemTypeEnd - 1);
    // Measured before the item is returned, as the provider may destroy or move it.
    size = std::max(size, GetSize(child, true));
    ReturnToTempPool(false, 1);
    --itemTypeEnd_;
    --unparked;
    // Stops at a line boundary, so a partial last line goes alone: with 3 per line and
    // itemTypeEnd_ 8, entries 7 and 6 are removed and the end becomes 6.
    if (unparked == 0 || itemTypeEnd_ % perLine == 0) break;
  }
  MarkLayoutChanged();
  if (size > 0) {
    Axis axis{direction == RecycleViewDirection::Vertical};
    // The content shrinks toward its pivot, so the start edge would move forward; this takes the
    // movement back.
    ShiftContent(axis.Shift(-PivotFromStart(*m_Content, axis.vertical) * size));
  }
  return size;
}

float RecycleViewBase::DeleteItemAtStart() {
  std::int32_t perLine = contentConstraintCount();
  bool moving = m_Dragging || glm::dot(m_Velocity, m_Velocity) > 0.00001f * 0.00001f;
  // The counterpart of the check in DeleteItemAtEnd: a moving view keeps its first lines once the
  // placed range reaches into the last line of a bounded list.
  if (moving && totalCount >= 0 && itemTypeEnd_ >= totalCount - perLine) return 0;
  std::int32_t unparked = UnparkedCount();
  if (unparked <= 0) return 0;
  float size = 0;
  for (std::int32_t i = 0; i < perLine; ++i) {
    // The first child after those parked at the start. Where items are returned at once this stays
    // child 0, and the next item moves up into it.
    auto child = ChildRect(deletedItemTypeStart);
    size = std::max(size, GetSize(child, true));
    ReturnToTempPool(true, 1);
    ++itemTypeStart_;
    --unparked;
    if (unparked == 0) break;
  }
  MarkLayoutChanged();
  if (size > 0) {
    Axis axis{direction == RecycleViewDirection::Vertical};
    ShiftContent(axis.Shift((1 - PivotFromStart(*m_Content, axis.vertical)) * size));
  }
  return size;
}

// The recycling pass.

namespace {

// Whole lines of `step` in `gap`, bounded so that no index can overflow.
std::int64_t WholeLines(float gap, float step) {
  // Written as a negation so that a step that is not a number is rejected along with zero and
  // negative ones. A gap of 950 with a step of 100 gives 9 lines.
  if (!(step > 0)) return 0;
  double lines = std::floor(static_cast<double>(gap) / static_cast<double>(step));
  if (!std::isfinite(lines)) return 0;
  return static_cast<std::int64_t>(std::clamp(lines, 0.0, static_cast<double>(1 << 24)));
}

}  // namespace

bool RecycleViewBase::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
  return RecyclePass(viewBounds, contentBounds, true);
}

// One pass brings the placed range in line with the viewport: skip over a large gap, fill both
// edges, then prune both edges. The bounds are those measured before the pass, and no layout runs
// in between, so each loop keeps its own sum of what it has added or removed.
bool RecycleViewBase::RecyclePass(const Bounds& viewBounds, const Bounds& contentBounds, bool topUpLastLine) {
  Axis axis{direction == RecycleViewDirection::Vertical};
  std::int32_t perLine = contentConstraintCount();
  float spacing = contentSpacing();
  float startPad = axis.vertical ? m_ContentTopPadding : m_ContentLeftPadding;
  float endPad = axis.vertical ? m_ContentBottomPadding : m_ContentRightPadding;
  float viewSize = viewBounds.Size()[axis.Index()];
  float viewStart = axis.Start(viewBounds), viewEnd = axis.End(viewBounds);
  float contentStart = axis.Start(contentBounds), contentEnd = axis.End(contentBounds);
  float contentSize = contentEnd - contentStart;
  float pivot = PivotFromStart(*m_Content, axis.vertical);
  bool changed = false;

  // Far jumps: give every item back and skip whole lines arithmetically.
  bool hasItems = itemTypeEnd_ > itemTypeStart_ && UnparkedCount() > 0;
  // A jump counts as far when the empty gap between the view and the content is larger than the
  // view itself. Smaller gaps are closed line by line in the fill loops.
  if (hasItems && (viewStart - contentEnd > viewSize || contentStart - viewEnd > viewSize)) {
    std::int32_t lines0 = CurrentLines();
    // The average line without spacing, taken from the placed lines: a content of 1090 with 10
    // lines and a spacing of 10 gives 100, hence a step of 110. There is at least one line here,
    // because hasItems holds.
    float element = (contentSize - spacing * static_cast<float>(lines0 - 1)) / static_cast<float>(lines0);
    float step = element + spacing;
    std::int32_t previousCount = itemTypeEnd_ - itemTypeStart_;
    if (viewStart - contentEnd > viewSize) {
      float gap = viewStart - contentEnd;
      // Everything leaves before the range moves. In the single-template view the items are now
      // parked, and the fill loops below take them again for the new entries.
      ReturnToTempPool(true, UnparkedCount());
      itemTypeStart_ = itemTypeEnd_;
      std::int64_t lines = WholeLines(gap, step);
      if (totalCount >= 0) {
        std::int64_t maxStart = std::max<std::int64_t>(0, totalCount - previousCount);
        // Leaves room for as many entries as were shown before. With 100 entries, 10 of them shown
        // and the range starting at 50, a skip of 54 lines of one entry is cut to 40, so the range
        // starts at 90. The result may be negative, which moves the start back a little.
        if (itemTypeStart_ + lines * perLine > maxStart) lines = (maxStart - itemTypeStart_) / perLine;
      }
      itemTypeStart_ += static_cast<std::int32_t>(lines) * perLine;
      if (totalCount >= 0) itemTypeStart_ = std::max(0, itemTypeStart_);
      itemTypeEnd_ = itemTypeStart_;
      float skipped = static_cast<float>(lines) * step;
      // An emptied content collapses onto its pivot. The shift carries that point to the old end
      // edge plus the skipped distance, which is where the next line has to begin.
      ShiftContent(axis.Shift(skipped + (1 - pivot) * contentSize));
      contentStart = contentEnd = contentEnd + skipped;
    } else {
      float gap = contentStart - viewEnd;
      ReturnToTempPool(false, UnparkedCount());
      itemTypeEnd_ = itemTypeStart_;
      std::int64_t lines = WholeLines(gap, step);
      // Stops at the first line: with one entry per line and a start of 40, a skip of 54 lines
      // becomes 40.
      if (totalCount >= 0 && itemTypeStart_ - lines * perLine < 0) lines = itemTypeStart_ / perLine;
      itemTypeStart_ -= static_cast<std::int32_t>(lines) * perLine;
      if (totalCount >= 0) itemTypeStart_ = std::max(0, itemTypeStart_);
      itemTypeEnd_ = itemTypeStart_;
      float skipped = static_cast<float>(lines) * step;
      // Here the pivot has to reach the old start edge less the skipped distance, so it crosses
      // its own share of the content as well.
      ShiftContent(axis.Shift(-(skipped + pivot * contentSize)));
      contentStart = contentEnd = contentStart - skipped;
    }
    changed = true;
  }

  // Fill at the end, then at the start.
  if (viewEnd > contentEnd - endPad) {
    float added = 0;
    for (;;) {
      float size = NewItemAtEnd(true);
      // Ends the loop when the data or the provider runs out, and also for items without a size,
      // which could never close the gap.
      if (size <= 0) break;
      added += size;
      changed = true;
      if (!(viewEnd > contentEnd - endPad + added)) break;
    }
  } else if (topUpLastLine && itemTypeEnd_ % perLine != 0 && (itemTypeEnd_ < totalCount || totalCount < 0)) {
    if (NewItemAtEnd(true) >= 0) changed = true;
  }
  if (viewStart < contentStart + startPad) {
    float added = 0;
    for (;;) {
      float size = NewItemAtStart(true);
      if (size <= 0) break;
      added += size;
      changed = true;
      if (!(viewStart < contentStart + startPad - added)) break;
    }
  }

  // Prune at the end, then at the start.
  if (viewEnd < contentEnd - threshold - endPad) {
    float removed = 0;
    for (;;) {
      float size = DeleteItemAtEnd();
      if (size <= 0) break;
      removed += size;
      changed = true;
      if (!(viewEnd < contentEnd - threshold - endPad - removed)) break;
    }
  }
  if (viewStart > contentStart + threshold + startPad) {
    float removed = 0;
    for (;;) {
      float size = DeleteItemAtStart();
      if (size <= 0) break;
      removed += size;
      changed = true;
      if (!(viewStart > contentStart + threshold + startPad + removed)) break;
    }
  }

  // Items still parked go to the provider only now, after the fill loops have had their chance to
  // reuse them. UpdateBounds uses the result to decide whether the layout must run again.
  if (changed) ClearTempPool();
  return changed;
}

// Refilling.

void RecycleViewBase::RefillCells(std::int32_t startItem, float contentOffset) {
  if (!engine::IsAlive(m_Content)) return;
  std::int32_t perLine = contentConstraintCount();
  if (totalCount >= 0) startItem = std::clamp(startItem, 0, totalCount);
  itemTypeStart_ = reverseDirection ? totalCount - startItem : startItem;
  // Rounds down to the start of a line, since a range that began inside a line would put entries
  // in the wrong columns: with 3 per line, entry 7 starts the range at 6.
  if (totalCount >= 0) itemTypeStart_ = std::max(0, itemTypeStart_ / perLine * perLine);
  itemTypeEnd_ = itemTypeStart_;

  // The old counts are dropped first so that each child is returned exactly once by the call
  // below.
  deletedItemTypeStart = deletedItemTypeEnd = 0;
  ReturnToTempPool(reverseDirection, ChildCount());

  float sizeToFill = ViewExtent() + std::fabs(contentOffset);
  float sizeFilled = 0;
  bool first = true;
  while (sizeFilled < sizeToFill) {
    // The first line is measured without spacing, because n lines have only n - 1 gaps between
    // them.
    float size = reverseDirection ? NewItemAtStart(!first) : NewItemAtEnd(!first);
    if (size <= 0) break;
    first = false;
    sizeFilled += size;
  }
  // If the entries ran out before the view was full, the rest is filled from the other side.
  // Starting at entry 95 of 100 in a view that holds 10 places 95 to 99 and then goes back from
  // 94.
  while (sizeFilled < sizeToFill) {
    float size = reverseDirection ? NewItemAtEnd(!first) : NewItemAtStart(!first);
    if (size <= 0) break;
    first = false;
    sizeFilled += size;
  }

  if (auto view = viewRect()) m_ViewBounds = RectBounds(*view);
  m_ContentBounds = GetBounds();
  Vector2 position = m_Content->AnchoredPosition();
  if (direction == RecycleViewDirection::Vertical) {
    position.y = -contentOffset;
  } else {
    position.x = contentOffset;
  }
  m_Content->SetAnchoredPosition(position);
  m_ContentStartPosition = position;
  // Parked items that were not reused must leave before the forced layout, or they would be laid
  // out as part of the content.
  ClearTempPool();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content);
  engine::Canvas::ForceUpdateCanvases();
  m_HasRebuiltLayout = true;
  UpdateBounds(false);
  UpdateScrollbars(Vector2(0));
  StopMovement();
  // Makes the new state the reference for LateUpdate, so the refill itself is not taken for a
  // scroll.
  UpdatePrevData();
}

// Like RefillCells, but fills from the end of the range toward its start, and `endItem` counts
// from the opposite end: with 20 entries and no reversal, 0 puts the last entry at the end of the
// range.
void RecycleViewBase::RefillCellsFromEnd(std::int32_t endItem, bool alignStart) {
  if (!engine::IsAlive(m_Content)) return;
  std::int32_t perLine = contentConstraintCount();
  if (totalCount >= 0) endItem = std::clamp(endItem, 0, totalCount);
  itemTypeEnd_ = reverseDirection ? endItem : totalCount - endItem;
  itemTypeStart_ = itemTypeEnd_;
  if (totalCount >= 0) itemTypeStart_ = std::max(0, itemTypeStart_ / perLine * perLine);

  deletedItemTypeStart = deletedItemTypeEnd = 0;
  ReturnToTempPool(!reverseDirection, ChildCount());

  float sizeToFill = ViewExtent();
  float sizeFilled = 0;
  bool first = true;
  // The range ends inside a line, so that line is placed first on its own. With 20 entries and 3
  // per line the start is rounded to 18; entries 18 and 19 are added, and the loop below continues
  // with whole lines before 18.
  if (itemTypeStart_ < itemTypeEnd_) {
    itemTypeEnd_ = itemTypeStart_;
    float size = reverseDirection ? NewItemAtStart(!first) : NewItemAtEnd(!first);
    if (size >= 0) {
      first = false;
      sizeFilled += size;
    }
  }
  while (sizeFilled < sizeToFill) {
    float size = reverseDirection ? NewItemAtEnd(!first) : NewItemAtStart(!first);
    if (size <= 0) break;
    first = false;
    sizeFilled += size;
  }
  while (sizeFilled < sizeToFill) {
    float size = reverseDirection ? NewItemAtStart(!first) : NewItemAtEnd(!first);
    if (size <= 0) break;
    first = false;
    sizeFilled += size;
  }

  // Whole lines usually overshoot the view. A fill of 550 in a view of 500 moves the content by 50
  // so that the last line ends at the view's edge; with `alignStart`, or when the view is not
  // filled, the content stays at 0.
  float distance = (alignStart || sizeFilled < sizeToFill) ? 0 : sizeFilled - sizeToFill;
  if (reverseDirection) distance = -distance;
  Vector2 position = m_Content->AnchoredPosition();
  if (direction == RecycleViewDirection::Vertical) {
    position.y = distance;
  } else {
    position.x = -distance;
  }
  m_Content->SetAnchoredPosition(position);
  m_ContentStartPosition = position;
  ClearTempPool();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content);
  engine::Canvas::ForceUpdateCanvases();
  m_HasRebuiltLayout = true;
  UpdateBounds(false);
  UpdateScrollbars(Vector2(0));
  StopMovement();
  UpdatePrevData();
}

// Fills the items already placed with current data, in child order from itemTypeStart_, without
// raising the provide event. Use it when entries changed but the position should stay;
// UpdateBounds then adds or removes lines as the new count requires.
void RecycleViewBase::RefreshCells() {
  if (!IsActiveAndEnabled() || !engine::IsAlive(m_Content)) return;
  itemTypeEnd_ = itemTypeStart_;
  std::int32_t i = 0;
  while (i < ChildCount()) {
    auto child = m_Content->Transform()->GetChild(i);
    if (itemTypeEnd_ < totalCount || totalCount < 0) {
      ProvideData(child, itemTypeEnd_);
      ++itemTypeEnd_;
      ++i;
    } else {
      // The index stays where it is: GiveBack takes the child out of the content, so the next one
      // moves into this place. That removal is also what lets the loop end.
      GiveBack(child);
    }
  }
  MarkLayoutChanged();
  EnsureLayoutHasRebuilt();
  UpdateBounds(true);
  UpdateScrollbars(Vector2(0));
}

// Also sets totalCount to 0, so a caller that wants to show entries again has to set the count
// before refilling.
void RecycleViewBase::ClearCells() {
  itemTypeStart_ = itemTypeEnd_ = 0;
  totalCount = 0;
  deletedItemTypeStart = deletedItemTypeEnd = 0;
  if (!engine::IsAlive(m_Content)) return;
  auto children = m_Content->Transform()->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) GiveBack(*it);
  MarkLayoutChanged();
}

// First and last visible entries.

std::int32_t RecycleViewBase::GetFirstItem(float& offset) {
  auto view = viewRect();
  Bounds viewBounds = RectBounds(*view);
  Bounds content = GetBounds();
  bool horizontalList = direction == RecycleViewDirection::Horizontal;
  offset = horizontalList ? content.Min().x - viewBounds.Min().x : viewBounds.Max().y - content.Max().y;
  std::int32_t skipped = 0;
  std::int32_t count = ChildCount();
  if (itemTypeEnd_ > itemTypeStart_ && count > 0) {
    std::int32_t perLine = contentConstraintCount();
    float size = GetSize(ChildRect(0), false);
    // With lines of 100, a spacing of 10 and an initial offset of -150, the first line is skipped
    // and leaves -50; the second then ends at 60, inside the view, and is the result.
    while (offset + size <= 0 && skipped + perLine < count) {
      offset += size;
      skipped += perLine;
      size = GetSize(ChildRect(skipped), true);
    }
  }
  return itemTypeStart_ + skipped;
}

// The same walk from the end edge. The distance is measured as positive inward while walking and
// changes sign before it is returned.
std::int32_t RecycleViewBase::GetLastItem(float& offset) {
  auto view = viewRect();
  Bounds viewBounds = RectBounds(*view);
  Bounds content = GetBounds();
  bool horizontalList = direction == RecycleViewDirection::Horizontal;
  offset = horizontalList ? viewBounds.Max().x - content.Max().x : content.Min().y - viewBounds.Min().y;
  std::int32_t skipped = 0;
  std::int32_t count = ChildCount();
  if (itemTypeEnd_ > itemTypeStart_ && count > 0) {
    std::int32_t perLine = contentConstraintCount();
    float size = GetSize(ChildRect(count - 1), false);
    while (offset + size <= 0 && skipped + perLine < count) {
      offset += size;
      skipped += perLine;
      size = GetSize(ChildRect(count - 1 - skipped), true);
    }
  }
  offset = -offset;
  return itemTypeEnd_ - 1 - skipped;
}

// Scrolling to a cell.

bool RecycleViewBase::CheckIndex(std::int32_t index) {
  if (totalCount >= 0 && (index < 0 || index >= totalCount)) {
    engine::Log::Error("invalid index " + std::to_string(index));
    return false;
  }
  return true;
}

// The index is checked first, so an invalid call leaves a scroll in progress running. A valid one
// stops the earlier routine, as two of them would both push the content. Without a positive speed
// the cells are refilled at the index right away.
void RecycleViewBase::StartScroll(std::int32_t index, float speed, bool center) {
  if (!CheckIndex(index)) return;
  StopAllCoroutines();
  if (!(speed > 0)) {
    RefillCells(index, 0);
    return;
  }
  StartCoroutine(ScrollRoutine(index, speed, center));
}

void RecycleViewBase::ScrollToCell(std::int32_t index, float speed) {
  StartScroll(index, speed, false);
}

void RecycleViewBase::ScrollToCellCenter(std::int32_t index, float speed) {
  StartScroll(index, speed, true);
}

void RecycleViewBase::ScrollToCellWithinTime(std::int32_t index, float time) {
  if (!CheckIndex(index)) return;
  StopAllCoroutines();
  if (!(time > 0) || CurrentLines() <= 0) {
    RefillCells(index, 0);
    return;
  }
  // The distance to the target is worked out only to choose a speed; the routine itself finds the
  // target from the items it meets.
  float offset = 0;
  std::int32_t current = reverseDirection ? GetLastItem(offset) : GetFirstItem(offset);
  std::int32_t perLine = contentConstraintCount();
  std::int32_t targetLine = index / perLine;
  std::int32_t currentLine = current / perLine;
  float spacing = contentSpacing();
  float lineGap = static_cast<float>(currentLine - targetLine - 1);
  float distance;
  if (targetLine == currentLine) {
    distance = offset;
  } else if (auto helper = sizeHelper.lock()) {
    distance = GetDimension(helper->GetItemsSize(current) - helper->GetItemsSize(index)) + spacing * lineGap + offset;
  } else {
    // Without a size helper the distance rests on the average size of the placed lines, so with
    // items of uneven size the scroll takes about the given time, not exactly that long.
    Bounds content = GetBounds();
    float contentSize = content.Size()[direction == RecycleViewDirection::Vertical ? 1 : 0];
    std::int32_t lines = CurrentLines();
    float element = (contentSize - spacing * static_cast<float>(lines - 1)) / static_cast<float>(lines);
    distance = element * static_cast<float>(currentLine - targetLine) + spacing * lineGap - offset;
  }
  // Nothing to cover: done at once (a speed of 0 would never arrive).
  if (EquleZero(distance) || !std::isfinite(distance)) {
    StopMovement();
    return;
  }
  // The sign is dropped because the routine chooses its direction each frame. A distance of 1200
  // in 0.5 seconds gives a speed of 2400.
  StartCoroutine(ScrollRoutine(index, std::fabs(distance) / time, false));
}

// Moves the content a step per frame until entry `index` is in place. While the entry is not among
// the placed items it runs at full speed toward it, and the recycling in UpdateBounds brings the
// entry in; after that the remaining offset is measured from its rectangle.
engine::Routine RecycleViewBase::ScrollRoutine(std::int32_t index, float speed, bool center) {
  bool vert = direction == RecycleViewDirection::Vertical;
  bool needMoving = true;
  while (needMoving) {
    co_await engine::WaitForNextFrame{};
    // A drag pauses the routine without ending it: it carries on once the pointer is released.
    if (m_Dragging) continue;
    float maxMove = engine::Time::DeltaTime() * speed;
    float move = 0;
    if (index < itemTypeStart_) {
      move = -maxMove;
    } else if (index >= itemTypeEnd_) {
      move = maxMove;
    } else {
      // Measured afresh, as the items were recycled and laid out again since the last step.
      m_ViewBounds = RectBounds(*viewRect());
      Bounds item = GetBounds4Item(index);
      float offset;
      if (center) {
        offset = vert ? m_ViewBounds.center.y - item.center.y : item.center.x - m_ViewBounds.center.x;
      } else if (vert) {
        offset = reverseDirection ? m_ViewBounds.Min().y - item.Min().y : m_ViewBounds.Max().y - item.Max().y;
      } else {
        offset = reverseDirection ? item.Max().x - m_ViewBounds.Max().x : item.Min().x - m_ViewBounds.Min().x;
      }
      if (totalCount >= 0) {
        if (offset > 0 && itemTypeEnd_ == totalCount && !reverseDirection) {
          Bounds last = GetBounds4Item(totalCount - 1);
          // The last entry is already wholly inside the view at this edge, so the target cannot
          // come closer to the start without leaving empty space behind the list.
          if (vert ? last.Min().y > m_ViewBounds.Min().y : last.Max().x < m_ViewBounds.Max().x) break;
        } else if (offset < 0 && itemTypeStart_ == 0 && reverseDirection) {
          Bounds firstItem = GetBounds4Item(0);
          if (vert ? firstItem.Max().y < m_ViewBounds.Max().y : firstItem.Min().x > m_ViewBounds.Min().x) break;
        }
      }
      // The last step covers exactly what is left, so the scroll does not run past the target.
      if (std::fabs(offset) < maxMove) {
        needMoving = false;
        move = offset;
      } else {
        move = offset >= 0 ? maxMove : -maxMove;
      }
    }
    if (!center) {
      if (!EquleZero(move)) {
        ShiftContent(GetVector(move));
        UpdateBounds(true);
      }
    } else {
      Vector2 shift = GetVector(move);
      // Entries near either end cannot reach the middle. The shift is cut back to what the list's
      // limits allow, and when nothing remains the routine ends.
      shift += CalculateOffset(shift);
      if (EquleZero(vert ? shift.y : shift.x)) break;
      ShiftContent(shift);
      UpdateBounds(true);
    }
  }
  // Stale speed would carry the content away from the target in the next LateUpdate.
  StopMovement();
  UpdatePrevData();
}

void RecycleViewBase::ScrollToMin() {
  if (!engine::IsAlive(m_Content)) return;
  auto content = m_Content->GetWorldCorners();
  auto view = viewRect()->GetWorldCorners();
  Vector2 position = m_Content->AnchoredPosition();
  if (direction == RecycleViewDirection::Horizontal) {
    position.x = std::max(0.0f, view[0].x - content[0].x);
  } else {
    position.y = -std::max(0.0f, content[1].y - view[1].y);
  }
  // Written directly, without recycling or updating the remembered position, so the next
  // LateUpdate sees the difference and reports it.
  m_Content->SetAnchoredPosition(position);
}

// Bounds.

Bounds RecycleViewBase::GetBounds() const {
  if (!engine::IsAlive(m_Content)) return Bounds();
  auto view = viewRect();
  if (!view) return Bounds();
  return BoundsIn(*m_Content, *view);
}

// An entry that is not placed gives default bounds, so callers check the range first. Items are
// found by their distance from itemTypeStart_, which requires that none are parked before them.
Bounds RecycleViewBase::GetBounds4Item(std::int32_t index) const {
  if (!engine::IsAlive(m_Content)) return Bounds();
  std::int32_t child = index - itemTypeStart_;
  if (child < 0 || child >= ChildCount()) return Bounds();
  auto rect = ChildRect(child);
  if (!rect) return Bounds();
  return BoundsIn(*rect, *viewRect());
}

// Measures the view and the content and, when asked, lets a recycling pass change the items in
// between. Callers pass true after they have moved the content, and false when they need only
// current numbers.
void RecycleViewBase::UpdateBounds(bool updateItems) {
  auto view = viewRect();
  if (!view) return;
  m_ViewBounds = RectBounds(*view);
  m_ContentBounds = GetBounds();
  if (!engine::IsAlive(m_Content)) return;
  if (updateItems && UpdateItems(m_ViewBounds, m_ContentBounds)) {
    // New items have no positions until the layout has run, so the content is measured again only
    // after it.
    EnsureLayoutHasRebuilt();
    m_ContentBounds = GetBounds();
  }
  Vector3 size = m_ContentBounds.Size();
  Vector3 center = m_ContentBounds.center;
  Vector2 pivot = m_Content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = m_ViewBounds.Size()[axis] - size[axis];
    if (excess > 0) {
      // A content smaller than the view is widened to the view's size, growing away from its
      // pivot. For a content of 300 in a view of 500 with a top pivot, the centre moves down by
      // 100 and the top edge stays. A short list therefore leaves no room to scroll.
      center[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = m_ViewBounds.Size()[axis];
    }
  }
  m_ContentBounds = Bounds(center, size);
}

void RecycleViewBase::EnsureLayoutHasRebuilt() {
  // Does nothing during a layout rebuild, where forcing another would nest one inside the other.
  if (!m_HasRebuiltLayout && !engine::CanvasUpdateRegistry::IsRebuildingLayout()) {
    engine::Canvas::ForceUpdateCanvases();
    // The forced rebuild laid the content out; no need to force another until it changes.
    m_HasRebuiltLayout = true;
  }
}

// Extends the placed lines to the whole list. `start` receives the view-space coordinate where the
// first line would begin, `total` the length of all lines. The result is false for an unbounded or
// empty list, and callers must then not rely on an estimate.
bool RecycleViewBase::EstimateList(float& start, float& total) const {
  // The line counts and spacing are read through methods that fill caches on first use and so are
  // not const.
  auto* self = const_cast<RecycleViewBase*>(this);
  if (totalCount < 0 || itemTypeEnd_ <= itemTypeStart_) return false;
  std::int32_t current = self->CurrentLines();
  if (current <= 0) return false;
  bool vert = direction == RecycleViewDirection::Vertical;
  Bounds content = GetBounds();
  float spacing = self->contentSpacing();
  std::int32_t lines = self->TotalLines();
  std::int32_t startLine = self->StartLine();
  float contentEdge = vert ? content.Max().y : content.Min().x;
  float before;
  if (auto helper = sizeHelper.lock()) {
    total = self->GetAbsDimension(helper->GetItemsSize(lines)) + spacing * static_cast<float>(lines - 1);
    before = self->GetAbsDimension(helper->GetItemsSize(startLine)) + spacing * static_cast<float>(startLine);
  } else {
    float contentSize = content.Size()[vert ? 1 : 0];
    // Ten placed lines measuring 1090 with a spacing of 10 average 100. A list of 50 such lines
    // then has a length of 5490, and if the first placed line is number 5, the list begins 550
    // before the content's edge.
    float element = (contentSize - spacing * static_cast<float>(current - 1)) / static_cast<float>(current);
    total = element * static_cast<float>(lines) + spacing * static_cast<float>(lines - 1);
    before = (element + spacing) * static_cast<float>(startLine);
  }
  start = vert ? contentEdge + before : contentEdge - before;
  return std::isfinite(start) && std::isfinite(total);
}

// Limits.

Vector2 RecycleViewBase::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0);
  if (totalCount < 0 || m_MovementType == MovementType::Unrestricted) return offset;
  Vector3 low = m_ContentBounds.Min(), high = m_ContentBounds.Max();
  bool vert = direction == RecycleViewDirection::Vertical;
  float start = 0, total = 0;
  if ((vert ? m_Vertical : m_Horizontal) && EstimateList(start, total)) {
    int axis = vert ? 1 : 0;
    // A list shorter than the view keeps the view-sized bounds it was given.
    if (total > high[axis] - low[axis]) {
      if (vert) {
        high.y = start;
        low.y = start - total;
      } else {
        low.x = start;
        high.x = start + total;
      }
    }
  }
  return engine::ScrollMotion::Offset(m_ViewBounds, low, high, m_Horizontal, m_Vertical, delta);
}

float RecycleViewBase::RubberDelta(float overStretching, float viewSize) {
  return engine::ScrollMotion::RubberDelta(overStretching, viewSize);
}

engine::ScrollMotion RecycleViewBase::Motion() const {
  return {m_MovementType == MovementType::Elastic, m_Inertia, m_Elasticity, m_DecelerationRate};
}

// Normalized positions.

float RecycleViewBase::horizontalNormalizedPosition() {
  UpdateBounds(false);
  if (totalCount <= 0 || itemTypeEnd_ <= itemTypeStart_) return 0.5f;
  float start = m_ContentBounds.Min().x, total = m_ContentBounds.Size().x;
  if (direction == RecycleViewDirection::Horizontal && !EstimateList(start, total)) return 0.5f;
  float view = m_ViewBounds.Size().x;
  // A list no longer than the view would divide by zero or a negative number below, so it reports
  // one of the two ends.
  if (total <= view) return m_ViewBounds.Min().x > start ? 1.0f : 0.0f;
  return (m_ViewBounds.Min().x - start) / (total - view);
}

float RecycleViewBase::verticalNormalizedPosition() {
  UpdateBounds(false);
  if (totalCount <= 0 || itemTypeEnd_ <= itemTypeStart_) return 0.5f;
  float start = m_ContentBounds.Max().y, total = m_ContentBounds.Size().y;
  if (direction == RecycleViewDirection::Vertical && !EstimateList(start, total)) return 0.5f;
  float view = m_ViewBounds.Size().y;
  if (total <= view) return start > m_ViewBounds.Max().y ? 1.0f : 0.0f;
  // Counts from the top: 0 shows the first entry, and the value grows as the content moves up. A
  // start at 300, a view top at 0, a total of 1000 and a view of 400 give 0.5.
  return (start - m_ViewBounds.Max().y) / (total - view);
}

Vector2 RecycleViewBase::normalizedPosition() {
  float x = horizontalNormalizedPosition();
  return {x, verticalNormalizedPosition()};
}

void RecycleViewBase::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void RecycleViewBase::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 0);
}

void RecycleViewBase::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 1);
}

// Solves the formulas of the two getters for the content position. The layout and the bounds are
// brought up to date first, since the target is worked out relative to where the content is now.
void RecycleViewBase::SetNormalizedPosition(float value, std::int32_t axis) {
  if (axis < 0 || axis > 1) throw ArgumentError("An axis is 0 (horizontal) or 1 (vertical).");
  if (totalCount <= 0 || itemTypeEnd_ <= itemTypeStart_ || !engine::IsAlive(m_Content) || !std::isfinite(value)) {
    return;
  }
  EnsureLayoutHasRebuilt();
  UpdateBounds(false);
  bool scrollAxis = (direction == RecycleViewDirection::Vertical) == (axis == 1);
  float start = axis == 0 ? m_ContentBounds.Min().x : m_ContentBounds.Max().y;
  float total = m_ContentBounds.Size()[axis];
  if (scrollAxis && !EstimateList(start, total)) return;
  float view = m_ViewBounds.Size()[axis];
  if (total < view) return;
  Vector2 position = m_Content->AnchoredPosition();
  float old = position[axis];
  // For a vertical list at its start, with a total of 1000 and a view of 400, a value of 0.5 moves
  // the content up by 300.
  float moved = axis == 0 ? old + (m_ViewBounds.Min().x - value * (total - view) - start)
                          : old - (start - value * (total - view) - m_ViewBounds.Max().y);
  // Ignores tiny differences, so a value that matches the current position does not trigger a
  // recycling pass or stop the inertia.
  if (std::fabs(moved - old) > 0.01f) {
    position[axis] = moved;
    m_Content->SetAnchoredPosition(position);
    m_Velocity[axis] = 0;
    UpdateBounds(true);
  }
}

// Movement.

void RecycleViewBase::StopMovement() {
  m_Velocity = Vector2(0);
}

void RecycleViewBase::SetContentAnchoredPosition(Vector2 position) {
  if (!engine::IsAlive(m_Content)) return;
  Vector2 current = m_Content->AnchoredPosition();
  // An axis that is switched off keeps its present coordinate, whatever the caller computed for
  // it.
  if (!m_Horizontal) position.x = current.x;
  if (!m_Vertical) position.y = current.y;
  Vector2 d = position - current;
  // The squared length is compared, so moves of less than about 0.03 units are dropped.
  if (glm::dot(d, d) > 0.001f) {
    m_Content->SetAnchoredPosition(position);
    UpdateBounds(true);
  }
}

void RecycleViewBase::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left) return;
  // Pressing the pointer stops a content that is still gliding, even if no drag follows.
  m_Velocity = Vector2(0);
}

void RecycleViewBase::OnBeginDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left || !IsActive()) return;
  UpdateBounds(false);
  // Stands as the starting point if the conversion below yields none.
  m_PointerStartLocalCursor = Vector2(0);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *viewRect(), eventData.position, eventData.PressEventCamera().get(), m_PointerStartLocalCursor);
  m_ContentStartPosition = m_Content->AnchoredPosition();
  m_Dragging = true;
}

void RecycleViewBase::OnEndDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left) return;
  m_Dragging = false;
}

void RecycleViewBase::OnDrag(engine::PointerEventData& eventData) {
  if (!m_Dragging || eventData.button != engine::InputButton::Left || !IsActive()) return;
  Vector2 cursor;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                                        eventData.PressEventCamera().get(), cursor)) {
    return;
  }
  UpdateBounds(false);
  // Computed from the start of the drag, not from the last event, so rounding does not build up.
  // It holds across recycling because ShiftContent moves the start position too.
  Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
  Vector2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
  SetContentAnchoredPosition(Motion().DragPosition(position, offset, m_ViewBounds.Size()));
}

void RecycleViewBase::OnScroll(engine::PointerEventData& eventData) {
  if (!IsActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds(false);
  Vector2 delta = engine::ScrollMotion::WheelDelta(eventData.scrollDelta, m_Horizontal, m_Vertical);
  // Tells LateUpdate that this frame's movement comes from the wheel; it clears the flag again
  // when it ends.
  if (eventData.IsScrolling()) m_Scrolling = true;
  Vector2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
  // Only the clamped mode is held to the limits here. In elastic mode the overshoot is left for
  // LateUpdate to bring back.
  if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds(false);
}

// Runs each frame after input: it applies inertia or the return to the limits, derives the speed
// of a drag, and updates scrollbars and listeners if something has moved. Unscaled time keeps this
// going when game time is slowed or paused.
void RecycleViewBase::LateUpdate() {
  if (!engine::IsAlive(m_Content)) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds(false);
  float dt = engine::Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2(0));
  // Without elapsed time there is no speed to compute, so movement waits for the next frame.
  if (dt > 0) {
    if (!m_Dragging && engine::ScrollMotion::MustMove(offset, m_Velocity)) {
      Vector2 position = Motion().FreeMove(m_Content->AnchoredPosition(), offset, m_Velocity, m_Scrolling, dt);
      if (m_MovementType == MovementType::Clamped) {
        // The free movement may pass a limit within this frame, so the clamped mode is corrected
        // against the new position before it is applied.
        offset = CalculateOffset(position - m_Content->AnchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia) {
      // The speed is tracked during the drag so that the content can glide on after release.
      // Shifts made by recycling do not count, as they move m_PrevPosition as well.
      m_Velocity = engine::ScrollMotion::DragVelocity(m_Velocity, m_Content->AnchoredPosition() - m_PrevPosition, dt);
    }
  }
  if (Differs(m_ViewBounds.center, m_PrevViewBounds.center) ||
      Differs(m_ViewBounds.extents, m_PrevViewBounds.extents) ||
      Differs(m_ContentBounds.center, m_PrevContentBounds.center) ||
      Differs(m_ContentBounds.extents, m_PrevContentBounds.extents) ||
      Differs(Vector3(m_Content->AnchoredPosition(), 0), Vector3(m_PrevPosition, 0))) {
    UpdateScrollbars(offset);
    if (!m_OnValueChanged.Empty()) {
      // Listeners run from a copy, so a handler may unsubscribe during the call.
      auto listeners = m_OnValueChanged;
      listeners.Invoke(normalizedPosition());
    }
    UpdatePrevData();
  }
  UpdateScrollbarVisibility();
  m_Scrolling = false;
}

void RecycleViewBase::UpdatePrevData() {
  m_PrevPosition = engine::IsAlive(m_Content) ? m_Content->AnchoredPosition() : Vector2(0);
  m_PrevViewBounds = m_ViewBounds;
  m_PrevContentBounds = m_ContentBounds;
}

// Scrollbars.

void RecycleViewBase::UpdateScrollbars(Vector2 offset) {
  // Set without notifying: the view is one of the scrollbar's listeners.
  for (int axis = 0; axis < 2; ++axis) {
    auto& bar = axis == 0 ? m_HorizontalScrollbar : m_VerticalScrollbar;
    if (!engine::IsAlive(bar)) continue;
    float start = 0, total = m_ContentBounds.Size()[axis];
    bool scrollAxis = (direction == RecycleViewDirection::Vertical) == (axis == 1);
    bool known = totalCount > 0 && (scrollAxis ? EstimateList(start, total) : total > 0);
    float view = m_ViewBounds.Size()[axis];
    // The handle shows the visible share of the whole list and shrinks while the content is pulled
    // past a limit: a view of 400, a total of 1000 and an offset of 50 give 0.35. Where the length
    // is not known, the handle fills the bar.
    bar->SetSize(known && total > 0 ? math::Clamp01((view - std::fabs(offset[axis])) / total) : 1.0f);
    bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
  }
}

bool RecycleViewBase::HorizontalScrollingNeeded() const {
  float start = 0, total = m_ContentBounds.Size().x;
  // Without an estimate, as for an unbounded or empty list, `total` stays the size of the placed
  // content. The 0.01 in the comparison absorbs rounding, which could otherwise make the bar
  // flicker.
  if (direction == RecycleViewDirection::Horizontal) EstimateList(start, total);
  return total > m_ViewBounds.Size().x + 0.01f;
}

bool RecycleViewBase::VerticalScrollingNeeded() const {
  float start = 0, total = m_ContentBounds.Size().y;
  if (direction == RecycleViewDirection::Vertical) EstimateList(start, total);
  return total > m_ViewBounds.Size().y + 0.01f;
}

void RecycleViewBase::UpdateScrollbarVisibility() {
  auto apply = [](bool needed, bool axisEnabled, ScrollbarVisibility visibility, const Ref<engine::Scrollbar>& bar) {
    if (!engine::IsAlive(bar)) return;
    // A permanent bar follows only whether its axis is enabled; in the other two modes it appears
    // when the list is longer than the view.
    bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
    auto object = bar->GameObject();
    if (object->ActiveSelf() != show) object->SetActive(show);
  };
  apply(VerticalScrollingNeeded(), m_Vertical, m_VerticalScrollbarVisibility, m_VerticalScrollbar);
  apply(HorizontalScrollingNeeded(), m_Horizontal, m_HorizontalScrollbarVisibility, m_HorizontalScrollbar);
}

// Layout of the viewport and the scrollbars.

void RecycleViewBase::SetLayoutHorizontal() {
  UpdateCachedData();
  if (!m_HSliderExpand && !m_VSliderExpand) return;
  auto view = viewRect();
  view->SetAnchorMin(Vector2(0));
  view->SetAnchorMax(Vector2(1));
  view->SetSizeDelta(Vector2(0));
  view->SetAnchoredPosition(Vector2(0));
  auto measure = [&] {
    if (engine::IsAlive(m_Content)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content);
    m_ViewBounds = RectBounds(*view);
    m_ContentBounds = GetBounds();
  };
  measure();
  if (m_VSliderExpand && VerticalScrollingNeeded()) {
    view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
    measure();
  }
  if (m_HSliderExpand && HorizontalScrollingNeeded()) {
    view->SetSizeDelta({view->SizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
    measure();
  }
  // The strip for the horizontal bar lowers the viewport, which may make the vertical bar
  // necessary after all. The width is taken off only if the first check did not already do so.
  if (m_VSliderExpand && VerticalScrollingNeeded() && view->SizeDelta().x == 0 && view->SizeDelta().y < 0) {
    view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
  }
}

// Stretches each bar along its edge and shortens it by the strip of the other one when that is
// needed, so the two do not overlap in the corner. It relies on the expand flags and sizes cached
// by SetLayoutHorizontal.
void RecycleViewBase::SetLayoutVertical() {
  if (m_VSliderExpand && m_HorizontalScrollbarRect) {
    auto& bar = m_HorizontalScrollbarRect;
    bar->SetAnchorMin({0, bar->AnchorMin().y});
    bar->SetAnchorMax({1, bar->AnchorMax().y});
    bar->SetAnchoredPosition({0, bar->AnchoredPosition().y});
    bar->SetSizeDelta(
        {VerticalScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0, bar->SizeDelta().y});
  }
  if (m_HSliderExpand && m_VerticalScrollbarRect) {
    auto& bar = m_VerticalScrollbarRect;
    bar->SetAnchorMin({bar->AnchorMin().x, 0});
    bar->SetAnchorMax({bar->AnchorMax().x, 1});
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, 0});
    bar->SetSizeDelta(
        {bar->SizeDelta().x, HorizontalScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0});
  }
  // The viewport may have been resized since the last measurement, so both bounds are read again
  // for what follows the layout.
  if (auto view = viewRect()) m_ViewBounds = RectBounds(*view);
  m_ContentBounds = GetBounds();
}

}  // namespace hull
