/*
 * Scrolls a content rectangle under a view by changing its anchored position. Drag, wheel and
 * scrollbar input move the content at once, while LateUpdate adds inertia and elastic return, then
 * compares the result with the previous frame to update the scrollbars and tell listeners. These
 * paths share the cached view and content bounds, both in the view's local space, so UpdateBounds
 * has to run after anything moves and before an offset is computed. The layout callbacks size the
 * viewport and scrollbars around each other, and Rebuild fills the caches before layout and the
 * bounds after it.
 */
#include "hull/engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/controls/ScrollMotion.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"

namespace hull::engine {

HULL_REGISTER_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
HULL_REGISTER_ENUM(ScrollRect::ScrollbarVisibility, Permanent, AutoHide, AutoHideAndExpandViewport);
HULL_REGISTER_TYPE(ScrollRect) {
  ScrollRect::Register(type);
}

void ScrollRect::Register(TypeBuilder<ScrollRect>& type) {
  type.Base<Behaviour>()
      .Field("Content", &ScrollRect::content_)
      .Field("Horizontal", &ScrollRect::horizontal_)
      .Field("Vertical", &ScrollRect::vertical_)
      .Field("MovementType", &ScrollRect::movementType_)
      .Field("Elasticity", &ScrollRect::elasticity_)
      .Field("Inertia", &ScrollRect::inertia_)
      .Field("DecelerationRate", &ScrollRect::decelerationRate_)
      .Field("ScrollSensitivity", &ScrollRect::scrollSensitivity_)
      .Field("Viewport", &ScrollRect::viewport_)
      .Field("HorizontalScrollbar", &ScrollRect::horizontalScrollbar_)
      .Field("VerticalScrollbar", &ScrollRect::verticalScrollbar_)
      .Field("HorizontalScrollbarVisibility", &ScrollRect::horizontalVisibility_)
      .Field("VerticalScrollbarVisibility", &ScrollRect::verticalVisibility_)
      .Field("HorizontalScrollbarSpacing", &ScrollRect::horizontalSpacing_)
      .Field("VerticalScrollbarSpacing", &ScrollRect::verticalSpacing_);
}

namespace {

// The result is in the rectangle's own local space, the space ContentBoundsInView converts to, so
// the two can be compared directly. Depth is flat at 0.
Bounds RectBounds(const engine::RectTransform& rect) {
  auto r = rect.Rect();
  return Bounds(Vector3(r.Center(), 0), Vector3(r.width, r.height, 0));
}

bool Differs(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  // Compares the squared length, so differences shorter than 0.00001 units count as equal and
  // rounding noise does not look like movement.
  return glm::dot(d, d) >= 1e-10f;
}

}  // namespace

// Properties.

Ref<engine::RectTransform> ScrollRect::RectTransform() const {
  return GetComponent<engine::RectTransform>();
}

Ref<engine::RectTransform> ScrollRect::ViewRect() const {
  // Without a live viewport the view's own rectangle does the clipping arithmetic.
  // UpdateCachedData tests for this case, because the own rectangle must not be resized to make
  // room for scrollbars.
  if (engine::IsAlive(viewport_)) return viewport_;
  return RectTransform();
}

void ScrollRect::SetViewport(Ref<engine::RectTransform> viewport) {
  viewport_ = std::move(viewport);
  SetDirtyCaching();
}

void ScrollRect::Listen(const Ref<Scrollbar>& scrollbar, bool horizontal, bool add) {
  if (!engine::IsAlive(scrollbar)) return;
  auto self = std::static_pointer_cast<ScrollRect>(shared_from_this());
  auto listener = Delegate<void(float)>::Bind(
      self, horizontal ? &ScrollRect::SetHorizontalNormalizedPosition : &ScrollRect::SetVerticalNormalizedPosition);
  // Removing first, even when adding, keeps a repeated call from subscribing this view twice. The
  // delegate is built the same way each time so that it matches the one added earlier.
  scrollbar->OnValueChanged().Remove(listener);
  if (add) scrollbar->OnValueChanged() += listener;
}

void ScrollRect::SetHorizontalScrollbar(Ref<Scrollbar> scrollbar) {
  // The old scrollbar has to be released before the field is overwritten, or it would go on moving
  // this view. While the view is disabled nothing is subscribed here; OnEnable does it later.
  if (IsActiveAndEnabled()) Listen(horizontalScrollbar_, true, false);
  horizontalScrollbar_ = std::move(scrollbar);
  if (IsActiveAndEnabled()) Listen(horizontalScrollbar_, true, true);
  SetDirtyCaching();
}

void ScrollRect::SetVerticalScrollbar(Ref<Scrollbar> scrollbar) {
  if (IsActiveAndEnabled()) Listen(verticalScrollbar_, false, false);
  verticalScrollbar_ = std::move(scrollbar);
  if (IsActiveAndEnabled()) Listen(verticalScrollbar_, false, true);
  SetDirtyCaching();
}

void ScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
  horizontalVisibility_ = visibility;
  SetDirtyCaching();
}

void ScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) {
  verticalVisibility_ = visibility;
  SetDirtyCaching();
}

void ScrollRect::SetHorizontalScrollbarSpacing(float spacing) {
  horizontalSpacing_ = spacing;
  SetDirty();
}

void ScrollRect::SetVerticalScrollbarSpacing(float spacing) {
  verticalSpacing_ = spacing;
  SetDirty();
}

// Life.

void ScrollRect::OnEnable() {
  Listen(horizontalScrollbar_, true, true);
  Listen(verticalScrollbar_, false, true);
  // Registering brings the Rebuild calls that fill the scrollbar caches and the first bounds.
  // SetDirty alone would not do, since it returns early when there is no content.
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(std::static_pointer_cast<ScrollRect>(shared_from_this()));
  SetDirty();
}

void ScrollRect::OnDisable() {
  CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  Listen(horizontalScrollbar_, true, false);
  Listen(verticalScrollbar_, false, false);
  dragging_ = false;
  scrolling_ = false;
  // Clearing this makes the next position change or LateUpdate after enabling force a canvas
  // update if no rebuild has happened by then, so stale bounds are not used.
  hasRebuiltLayout_ = false;
  velocity_ = Vector2(0);
  // Marks the layout directly because SetDirty does nothing once the view no longer counts as
  // active.
  if (auto rect = RectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

bool ScrollRect::IsActive() const {
  // Content is part of being active: dragging and wheel input rely on this check before they
  // dereference content_.
  return IsAlive() && IsActiveAndEnabled() && engine::IsAlive(content_);
}

void ScrollRect::SetDirty() {
  if (!IsActive()) return;
  if (auto rect = RectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ScrollRect::SetDirtyCaching() {
  // Unlike SetDirty this does not ask for content, so a changed viewport or scrollbar still
  // refreshes the cached data of an empty view.
  if (!IsAlive() || !IsActiveAndEnabled()) return;
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(std::static_pointer_cast<ScrollRect>(shared_from_this()));
  if (auto rect = RectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ScrollRect::OnRectTransformDimensionsChange() {
  SetDirty();
}

Ref<engine::Transform> ScrollRect::ElementTransform() const {
  return IsAlive() ? Transform() : nullptr;
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
  if (executing == CanvasUpdate::Prelayout) UpdateCachedData();
  if (executing == CanvasUpdate::PostLayout) {
    // Order matters: the scrollbars read the fresh bounds, and the previous data is stored last,
    // so the layout's own changes are not reported as scrolling by the next LateUpdate.
    UpdateBounds();
    UpdateScrollbars(Vector2(0));
    UpdatePrevData();
    hasRebuiltLayout_ = true;
  }
}

void ScrollRect::UpdateCachedData() {
  auto own = Transform();
  auto childOfThis = [&](const Ref<engine::RectTransform>& rect) {
    // A missing rectangle passes, so a view with just one scrollbar can still expand its viewport.
    return !rect || rect->Transform()->Parent() == own;
  };
  horizontalScrollbarRect_ =
      engine::IsAlive(horizontalScrollbar_) ? horizontalScrollbar_->GetComponent<engine::RectTransform>() : nullptr;
  verticalScrollbarRect_ =
      engine::IsAlive(verticalScrollbar_) ? verticalScrollbar_->GetComponent<engine::RectTransform>() : nullptr;
  // Expansion rewrites the anchors and sizes of the viewport and bars relative to this object.
  // That works only when they are its direct children and the viewport is not this object's own
  // rectangle.
  bool allChildren = childOfThis(ViewRect()) && ViewRect() != RectTransform() &&
                     childOfThis(horizontalScrollbarRect_) && childOfThis(verticalScrollbarRect_);
  hSliderExpand_ = allChildren && horizontalScrollbarRect_ &&
                   horizontalVisibility_ == ScrollbarVisibility::AutoHideAndExpandViewport;
  vSliderExpand_ =
      allChildren && verticalScrollbarRect_ && verticalVisibility_ == ScrollbarVisibility::AutoHideAndExpandViewport;
  hSliderHeight_ = horizontalScrollbarRect_ ? horizontalScrollbarRect_->Rect().height : 0;
  vSliderWidth_ = verticalScrollbarRect_ ? verticalScrollbarRect_->Rect().width : 0;
}

// Bounds.

Bounds ScrollRect::ContentBoundsInView() const {
  if (!engine::IsAlive(content_)) return Bounds();
  auto view = ViewRect();
  auto corners = content_->GetWorldCorners();
  // The extremes start inverted so that the first corner replaces both. All corners are converted,
  // since a rotated content's bounds can come from any of them.
  Vector3 low(1e30f), high(-1e30f);
  for (const auto& corner : corners) {
    Vector3 local = view->Transform()->InverseTransformPoint(corner);
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  Bounds bounds;
  bounds.SetMinMax(low, high);
  return bounds;
}

void ScrollRect::UpdateBounds() const {
  auto view = ViewRect();
  if (!view) return;
  viewBounds_ = RectBounds(*view);
  contentBounds_ = ContentBoundsInView();
  if (!engine::IsAlive(content_)) return;
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vector3 size = contentBounds_.Size();
  Vector3 center = contentBounds_.center;
  Vector2 pivot = content_->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Example: view 0..100, content 0..60 and pivot 0 give an excess of 40; the center moves from
    // 30 to 50 and the size becomes 100, so the left edge stays at 0. With pivot 1 the right edge
    // would stay. Short content thus rests at its pivot side instead of being pulled about by
    // CalculateOffset.
    float excess = viewBounds_.Size()[axis] - size[axis];
    if (excess > 0) {
      center[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = viewBounds_.Size()[axis];
    }
  }
  contentBounds_ = Bounds(center, size);
}

void ScrollRect::EnsureLayoutHasRebuilt() const {
  // The second test keeps a call made during a layout rebuild from forcing another canvas update
  // inside it.
  if (!hasRebuiltLayout_ && !CanvasUpdateRegistry::IsRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  // A zero offset means there is nothing to pull back, which switches off clamping, the rubber
  // band and the elastic return together.
  if (movementType_ == MovementType::Unrestricted) return Vector2(0);
  return ScrollMotion::Offset(viewBounds_, contentBounds_.Min(), contentBounds_.Max(), horizontal_, vertical_, delta);
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  return ScrollMotion::RubberDelta(overStretching, viewSize);
}

ScrollMotion ScrollRect::Motion() const {
  // The values are matched by position, so their order must follow the field order of
  // ScrollMotion.
  return {movementType_ == MovementType::Elastic, inertia_, elasticity_, decelerationRate_};
}

bool ScrollRect::HorizontalScrollingNeeded() const {
  // The 0.01 margin keeps rounding from showing a scrollbar for content that just fits. Content
  // padded to the view's size by UpdateBounds counts as fitting.
  return contentBounds_.Size().x > viewBounds_.Size().x + 0.01f;
}

bool ScrollRect::VerticalScrollingNeeded() const {
  return contentBounds_.Size().y > viewBounds_.Size().y + 0.01f;
}

// Normalized position.

float ScrollRect::HorizontalNormalizedPosition() const {
  UpdateBounds();
  float content = contentBounds_.Size().x, view = viewBounds_.Size().x;
  // Content that fits has no range to divide by, so the answer is one of the two ends.
  if (content <= view || math::Approximately(content, view))
    return viewBounds_.Min().x > contentBounds_.Min().x ? 1.0f : 0.0f;
  // Example: view 0..100 and content -50..250 hide 200 units, 50 of them on the left, giving 0.25.
  // Content pulled out of bounds gives values below 0 or above 1.
  return (viewBounds_.Min().x - contentBounds_.Min().x) / (content - view);
}

float ScrollRect::VerticalNormalizedPosition() const {
  UpdateBounds();
  float content = contentBounds_.Size().y, view = viewBounds_.Size().y;
  if (content <= view || math::Approximately(content, view))
    return viewBounds_.Min().y > contentBounds_.Min().y ? 1.0f : 0.0f;
  return (viewBounds_.Min().y - contentBounds_.Min().y) / (content - view);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 1);
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, std::int32_t axis) {
  if (axis < 0 || axis > 1) throw ArgumentError("An axis is 0 (horizontal) or 1 (vertical).");
  // A NaN or infinite value is dropped here, before it could reach the content's position and
  // spoil later bounds.
  if (!engine::IsAlive(content_) || !std::isfinite(value)) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  // The inverse of the getters: with view 0..100 and content 300 long, 0.25 puts the content's
  // minimum at -50. The value is not clamped, so 1.5 goes past the end and LateUpdate brings it
  // back unless movement is unrestricted.
  float contentMin = viewBounds_.Min()[axis] - value * hidden;
  float shift = contentMin - contentBounds_.Min()[axis];
  if (std::fabs(shift) > 0.01f) {
    Vector2 position = content_->AnchoredPosition();
    position[axis] += shift;
    content_->SetAnchoredPosition(position);
    // Speed left from an earlier drag would carry the content away from the position just set. A
    // shift of 0.01 or less changes neither position nor speed.
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

// Movement.

void ScrollRect::StopMovement() {
  velocity_ = Vector2(0);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!engine::IsAlive(content_)) return;
  Vector2 current = content_->AnchoredPosition();
  // A disabled axis keeps its current position, whatever drag, wheel or inertia worked out for it.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) {
    content_->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  // Runs on the press, before a drag is certain, so touching gliding content stops it.
  velocity_ = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2(0);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *ViewRect(), eventData.position, eventData.PressEventCamera().get(), pointerStartLocalCursor_);
  // The cursor and content positions are stored as a pair; OnDrag measures from both, so they must
  // be taken at the same moment.
  contentStartPosition_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left || !IsActive()) return;
  Vector2 cursor;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), eventData.position,
                                                                eventData.PressEventCamera().get(), cursor))
    return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so the rubber band does not add
  // up. With a view of 100 and content flush at the left, a cursor move of 20 shows about 9.9; a
  // further event at the same point gets the same offset of -20 and the same result.
  Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
  // The cached bounds belong to the current position, so the offset is asked for the difference
  // from it, not for the whole drag distance.
  Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
  SetContentAnchoredPosition(Motion().DragPosition(position, offset, viewBounds_.Size()));
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 delta = ScrollMotion::WheelDelta(eventData.scrollDelta, horizontal_, vertical_);
  // Holds until the end of the next LateUpdate, where it makes the elastic return three times
  // slower, so the spring does not fight the wheel.
  if (eventData.IsScrolling()) scrolling_ = true;
  Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
  // Clamped content is stopped here. Elastic content may overshoot and is pulled back by
  // LateUpdate.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  if (!engine::IsAlive(content_)) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2(0));
  // DragVelocity divides by the frame time, so a frame of zero length must skip movement.
  if (dt > 0) {
    if (!dragging_ && ScrollMotion::MustMove(offset, velocity_)) {
      Vector2 position = Motion().FreeMove(content_->AnchoredPosition(), offset, velocity_, scrolling_, dt);
      // FreeMove applies inertia without looking at the edges, so clamped content is brought back
      // before its position is written.
      if (movementType_ == MovementType::Clamped) {
        offset = CalculateOffset(position - content_->AnchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
      // Tracks the hand during the drag, so the content carries on at that speed on release.
      // prevPosition_ still holds the last stored position at this point.
      velocity_ = ScrollMotion::DragVelocity(velocity_, content_->AnchoredPosition() - prevPosition_, dt);
    }
  }
  // Comparing bounds as well as position also catches a resized view or content that did not
  // scroll.
  if (Differs(viewBounds_.center, prevViewBounds_.center) || Differs(viewBounds_.extents, prevViewBounds_.extents) ||
      Differs(contentBounds_.center, prevContentBounds_.center) ||
      Differs(contentBounds_.extents, prevContentBounds_.extents) ||
      Differs(Vector3(content_->AnchoredPosition(), 0), Vector3(prevPosition_, 0))) {
    UpdateScrollbars(offset);
    // The copy lets a listener add or remove listeners while the call runs without disturbing it.
    auto listeners = onValueChanged_;
    listeners.InvokeIfAny(NormalizedPosition());
    // Stored after the listeners, so a position that one of them sets through
    // SetNormalizedPosition is not reported again next frame.
    UpdatePrevData();
  }
  UpdateOneScrollbarVisibility(VerticalScrollingNeeded(), vertical_, verticalVisibility_, verticalScrollbar_);
  UpdateOneScrollbarVisibility(HorizontalScrollingNeeded(), horizontal_, horizontalVisibility_, horizontalScrollbar_);
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = engine::IsAlive(content_) ? content_->AnchoredPosition() : Vector2(0);
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
  // The scrollbars follow without telling their listeners, this view among them.
  if (engine::IsAlive(horizontalScrollbar_)) {
    float content = contentBounds_.Size().x;
    // The handle shows the visible share and shrinks while content is pulled out: a view of 100
    // over content of 300 gives 0.33, and 20 units out of bounds give 80 / 300, about 0.27.
    horizontalScrollbar_->SetSize(content > 0 ? math::Clamp01((viewBounds_.Size().x - std::fabs(offset.x)) / content)
                                              : 1.0f);
    horizontalScrollbar_->SetValueWithoutNotify(HorizontalNormalizedPosition());
  }
  if (engine::IsAlive(verticalScrollbar_)) {
    float content = contentBounds_.Size().y;
    verticalScrollbar_->SetSize(content > 0 ? math::Clamp01((viewBounds_.Size().y - std::fabs(offset.y)) / content)
                                            : 1.0f);
    verticalScrollbar_->SetValueWithoutNotify(VerticalNormalizedPosition());
  }
}

void ScrollRect::UpdateOneScrollbarVisibility(bool needed, bool axisEnabled, ScrollbarVisibility visibility,
                                              const Ref<Scrollbar>& scrollbar) {
  if (!engine::IsAlive(scrollbar)) return;
  // A permanent bar follows whether its axis may scroll; the two hiding modes look only at whether
  // the content overflows.
  bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
  auto object = scrollbar->GameObject();
  if (object->ActiveSelf() != show) object->SetActive(show);
}

// Layout of the viewport and the scrollbars.

void ScrollRect::SetLayoutHorizontal() {
  UpdateCachedData();
  if (!hSliderExpand_ && !vSliderExpand_) return;
  auto view = ViewRect();
  // Each pass starts from a viewport filling the whole view. Otherwise space reserved last time
  // would make the content look too large and keep a bar that is no longer needed.
  view->SetAnchorMin(Vector2(0));
  view->SetAnchorMax(Vector2(1));
  view->SetSizeDelta(Vector2(0));
  view->SetAnchoredPosition(Vector2(0));
  auto measure = [&] {
    // Content is laid out again after each viewport change, since a narrower view can make it
    // taller, for instance when text wraps. The bounds stay unpadded here, which the overflow
    // tests allow.
    if (engine::IsAlive(content_)) LayoutRebuilder::ForceRebuildLayoutImmediate(content_);
    viewBounds_ = RectBounds(*view);
    contentBounds_ = ContentBoundsInView();
  };
  measure();
  if (vSliderExpand_ && VerticalScrollingNeeded()) {
    // A bar 20 wide with a spacing of -3 takes 17 units off the stretched viewport's width.
    view->SetSizeDelta({-(vSliderWidth_ + verticalSpacing_), view->SizeDelta().y});
    measure();
  }
  if (hSliderExpand_ && HorizontalScrollingNeeded()) {
    view->SetSizeDelta({view->SizeDelta().x, -(hSliderHeight_ + horizontalSpacing_)});
    measure();
  }
  // Less height may now need the vertical scrollbar after all.
  if (vSliderExpand_ && VerticalScrollingNeeded() && view->SizeDelta().x == 0 && view->SizeDelta().y < 0) {
    // Example: content 95 high fits a view of 100, but not the 83 left above a horizontal bar that
    // takes 17. The zero width delta tells that no room was reserved yet. SetLayoutVertical
    // refreshes the bounds afterwards.
    view->SetSizeDelta({-(vSliderWidth_ + verticalSpacing_), view->SizeDelta().y});
  }
}

void ScrollRect::SetLayoutVertical() {
  // The bars are laid out from the overflow measured in the horizontal pass, then the bounds are
  // taken again for the final viewport.
  UpdateScrollbarLayout();
  if (auto view = ViewRect()) viewBounds_ = RectBounds(*view);
  contentBounds_ = ContentBoundsInView();
}

void ScrollRect::UpdateScrollbarLayout() {
  if (vSliderExpand_ && horizontalScrollbarRect_) {
    auto& bar = horizontalScrollbarRect_;
    bar->SetAnchorMin({0, bar->AnchorMin().y});
    bar->SetAnchorMax({1, bar->AnchorMax().y});
    bar->SetAnchoredPosition({0, bar->AnchoredPosition().y});
    // The bar stretches across the view and stops short by the room the vertical bar takes, so the
    // two do not overlap in the corner. Without vertical overflow it gets the full width.
    bar->SetSizeDelta({VerticalScrollingNeeded() ? -(vSliderWidth_ + verticalSpacing_) : 0, bar->SizeDelta().y});
  }
  if (hSliderExpand_ && verticalScrollbarRect_) {
    auto& bar = verticalScrollbarRect_;
    bar->SetAnchorMin({bar->AnchorMin().x, 0});
    bar->SetAnchorMax({bar->AnchorMax().x, 1});
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, 0});
    // The same rule for the vertical bar: its height gives way to the horizontal bar when the
    // content is too wide.
    bar->SetSizeDelta({bar->SizeDelta().x, HorizontalScrollingNeeded() ? -(hSliderHeight_ + horizontalSpacing_) : 0});
  }
}

}  // namespace hull::engine
