/*
 * Turns a stored 0 to 1 position into handle anchors, and pointer input back into that position.
 * Value setters, paging and dragging all end in Set, which clamps, compares the snapped result
 * with the previous one, and only on a difference redraws and tells listeners. A press records its
 * point and camera; Update then keeps paging from that record until release, the start of a drag
 * or disabling ends it. OnBeginDrag must run before OnDrag, because it stores the grip offset that
 * OnDrag subtracts. UpdateVisuals and OnDrag are inverse mappings, so a change to one needs the
 * same change in the other.
 */
#include "hull/engine/ui/controls/Scrollbar.h"

#include <cmath>

#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

HULL_REGISTER_ENUM(Scrollbar::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
HULL_REGISTER_TYPE(Scrollbar) {
  Scrollbar::Register(type);
}

void Scrollbar::Register(TypeBuilder<Scrollbar>& type) {
  type.Base<Selectable>()
      .Field("HandleRect", &Scrollbar::handleRect_)
      .Field("Direction", &Scrollbar::direction_)
      .Field("Value", &Scrollbar::value_)
      .Field("Size", &Scrollbar::size_)
      .Field("NumberOfSteps", &Scrollbar::numberOfSteps_);
}

int Scrollbar::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::SetHandleRect(Ref<engine::RectTransform> rect) {
  handleRect_ = std::move(rect);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

// N steps make N - 1 intervals. With 5 steps a stored 0.6 gives round(2.4) / 4 = 0.5. One step or
// none returns the stored value, which also keeps the divisor from being 0.
float Scrollbar::Value() const {
  if (numberOfSteps_ <= 1) return value_;
  float steps = static_cast<float>(numberOfSteps_ - 1);
  return std::round(value_ * steps) / steps;
}

void Scrollbar::SetValue(float value) {
  Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Scrollbar::SetSize(float size) {
  // A NaN or infinite size becomes 1, a handle that fills the whole bar.
  float next = std::isfinite(size) ? math::Clamp01(size) : 1.0f;
  if (next == size_) return;
  size_ = next;
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(std::int32_t steps) {
  numberOfSteps_ = steps < 0 ? 0 : (steps > 11 ? 11 : steps);
  Set(value_, true);
  UpdateVisuals();
}

// Stores the clamped but unsnapped value, while the change test uses snapped ones. With 5 steps,
// going from 0.5 to 0.6 is stored but neither redraws nor notifies, since both read as 0.5. NaN
// and infinity become 0.
void Scrollbar::Set(float value, bool notify) {
  float before = Value();
  value_ = std::isfinite(value) ? math::Clamp01(value) : 0.0f;
  if (Value() == before) return;
  UpdateVisuals();
  if (notify) {
    // Invoking a copy keeps the running list unaffected when a listener adds or removes listeners.
    auto listeners = onValueChanged_;
    listeners.InvokeIfAny(Value());
  }
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::OnDisable() {
  // Without this a press held while the bar is disabled would go on paging once it is enabled
  // again.
  pressedBesideHandle_ = false;
  Selectable::OnDisable();
}

void Scrollbar::UpdateVisuals() {
  if (!engine::IsAlive(handleRect_)) return;
  int axis = Axis();
  Vector2 low(0), high(1);
  // The handle can travel only the part it doesn't cover. Value 0.25 with size 0.2 gives a
  // movement of 0.2: anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float movement = math::Clamp01(Value()) * (1 - size_);
  if (Reversed()) {
    low[axis] = 1 - movement - size_;
    high[axis] = 1 - movement;
  } else {
    low[axis] = movement;
    high[axis] = movement + size_;
  }
  handleRect_->SetAnchorMin(low);
  handleRect_->SetAnchorMax(high);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
  return IsActiveAndEnabled() && IsInteractable() && eventData.button == InputButton::Left;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  pressedBesideHandle_ = true;
  pressPosition_ = eventData.position;
  pressCamera_ = eventData.PressEventCamera();
  // The first step happens at once; Update repeats it on later frames.
  StepTowardsPointer();
}

void Scrollbar::OnPointerUp(PointerEventData& eventData) {
  pressedBesideHandle_ = false;
  Selectable::OnPointerUp(eventData);
}

void Scrollbar::Update() {
  Selectable::Update();
  if (pressedBesideHandle_) StepTowardsPointer();
}

// Does nothing once the handle covers the press point, so holding beside it stops there and a
// press on the handle itself never pages. The point is the one recorded at the press and doesn't
// follow the pointer.
void Scrollbar::StepTowardsPointer() {
  if (!engine::IsAlive(handleRect_)) return;
  if (RectTransformUtility::RectangleContainsScreenPoint(*handleRect_, pressPosition_, pressCamera_.get())) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect_, pressPosition_, pressCamera_.get(),
                                                                local))
    return;
  // With snapping, a page is one interval, for example 0.25 for 5 steps; otherwise it equals the
  // handle's size.
  float page = numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : size_;
  // The local point is measured from the handle's pivot, so its sign tells the side pressed.
  // Reversed bars flip the change because their value grows against the axis.
  float change = local[Axis()] < 0 ? -page : page;
  SetValue(value_ + (Reversed() ? -change : change));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  pressedBesideHandle_ = false;
  if (!MayDrag(eventData) || !engine::IsAlive(handleRect_)) return;
  // Stays zero when the press was outside the handle, which then centres on the pointer. The grip
  // is taken from the press position, as the pointer may have moved since.
  offset_ = Vector2(0);
  auto camera = eventData.PressEventCamera();
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(*handleRect_, eventData.pressPosition, camera.get()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect_, eventData.pressPosition, camera.get(),
                                                               local)) {
    offset_ = local - handleRect_->Rect().Center();
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!MayDrag(eventData) || !engine::IsAlive(handleRect_)) return;
  auto area = handleRect_->ParentRect();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                eventData.PressEventCamera().get(), local))
    return;
  auto r = area->Rect();
  // Where the lower-left corner of the handle's anchor span would be, from the area's corner.
  Vector2 span = Vector2(handleRect_->Rect().width, handleRect_->Rect().height) - handleRect_->SizeDelta();
  Vector2 corner = local - offset_ - Vector2(r.x, r.y) - span * 0.5f;
  int axis = Axis();
  // Distance the handle can travel: an area 200 wide with size 0.2 leaves 160, so a corner at 40
  // gives 0.25. A handle that fills the area leaves 0, and returning then avoids dividing by it.
  // Set clamps fractions outside 0 to 1.
  float remaining = (axis == 0 ? r.width : r.height) * (1 - size_);
  if (remaining <= 0) return;
  float fraction = corner[axis] / remaining;
  SetValue(Reversed() ? 1 - fraction : fraction);
}

}  // namespace hull::engine
