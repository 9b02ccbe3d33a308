/*
 * Holds a value between two limits and shows it as a fraction of that range, through a fill, a
 * handle or both. Setters and drags end in Set, which limits and optionally rounds the value, then
 * redraws and notifies if it changed. Dragging runs the other way: UpdateDrag turns the pointer
 * position into a fraction of the parent rectangle, and SetNormalizedValue turns that into a
 * value. OnPointerDown sets the grip offset that later drag events rely on.
 */
#include "hull/engine/ui/controls/Slider.h"

#include <cmath>

#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/graphics/Image.h"

namespace hull::engine {

HULL_REGISTER_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
HULL_REGISTER_TYPE(Slider) {
  Slider::Register(type);
}

void Slider::Register(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Field("FillRect", &Slider::fillRect_)
      .Field("HandleRect", &Slider::handleRect_)
      .Field("Direction", &Slider::direction_)
      .Field("MinValue", &Slider::minValue_)
      .Field("MaxValue", &Slider::maxValue_)
      .Field("WholeNumbers", &Slider::wholeNumbers_)
      .Field("Value", &Slider::value_);
}

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::SetFillRect(Ref<engine::RectTransform> rect) {
  fillRect_ = std::move(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(Ref<engine::RectTransform> rect) {
  handleRect_ = std::move(rect);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  // The limit must be stored first, since Set clamps against it: value 5 with a new minimum of 8
  // becomes 8 and listeners hear of it.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Needed even when the value stays the same, because its fraction moves: 5 in 0 to 10 is 0.5,
  // but in 0 to 20 it is 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::NormalizedValue() const {
  // Equal limits leave no range to divide by, so the slider shows its start.
  if (math::Approximately(minValue_, maxValue_)) return 0;
  return math::InverseLerp(minValue_, maxValue_, value_);
}

// Interpolates from minimum to maximum, so it also works when the minimum is the larger one. With
// limits 0 and 5, 0.3 gives 1.5, which whole numbers round to 2.
void Slider::SetNormalizedValue(float value) {
  SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(value));
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) value = minValue_;
  // The limits may be given in either order; clamping needs them sorted. A value that isn't finite
  // has already been replaced by minValue_.
  float low = std::fmin(minValue_, maxValue_), high = std::fmax(minValue_, maxValue_);
  float next = std::fmin(std::fmax(value, low), high);
  if (wholeNumbers_) next = std::round(next);
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) {
    // Listeners run from a copy, so they can add or remove listeners during the call.
    auto listeners = onValueChanged_;
    listeners.InvokeIfAny(value_);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // The registered fields point straight at the members, so a value written through them hasn't
  // passed the clamp. This applies it without notifying; the redraw below covers the case where
  // Set finds nothing to change.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float normalized = NormalizedValue();
  if (engine::IsAlive(fillRect_)) {
    Vector2 low(0), high(1);
    // A Filled image shows the fraction itself and keeps anchors across the whole parent. Other
    // fills are resized by anchors: 0.3 spans 0 to 0.3, or 0.7 to 1 when reversed.
    auto image = fillRect_->GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
      image->SetFillAmount(normalized);
    } else if (Reversed()) {
      low[axis] = 1 - normalized;
    } else {
      high[axis] = normalized;
    }
    fillRect_->SetAnchorMin(low);
    fillRect_->SetAnchorMax(high);
  }
  if (engine::IsAlive(handleRect_)) {
    Vector2 low(0), high(1);
    // Both anchors meet at one point on the axis, so the handle's length there comes from its own
    // size and not from the value.
    low[axis] = high[axis] = Reversed() ? 1 - normalized : normalized;
    handleRect_->SetAnchorMin(low);
    handleRect_->SetAnchorMax(high);
  }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return IsActiveAndEnabled() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  // Reset on each press, or the grip from an earlier one would shift a press on the track.
  offset_ = Vector2(0);
  auto camera = eventData.PressEventCamera();
  Vector2 local;
  if (engine::IsAlive(handleRect_) &&
      RectTransformUtility::RectangleContainsScreenPoint(*handleRect_, eventData.position, camera.get()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect_, eventData.position, camera.get(), local)) {
    offset_ = local - handleRect_->Rect().Center();  // keeps the grip point under the pointer
  } else {
    UpdateDrag(eventData);  // a press on the track moves the value there
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Lets the drag begin with the first movement instead of after the threshold distance.
  eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
  // Tested on every event, so a slider that stops being interactable in mid-drag stops following
  // the pointer.
  if (!MayDrag(eventData)) return;
  UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  Ref<engine::RectTransform> area;
  // The handle's parent is the preferred track and the fill's parent the fallback. With neither
  // there is nothing to measure against, and the value stays.
  if (engine::IsAlive(handleRect_)) area = handleRect_->ParentRect();
  if (!area && engine::IsAlive(fillRect_)) area = fillRect_->ParentRect();
  if (!area) return;
  int axis = Axis();
  auto r = area->Rect();
  float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                eventData.PressEventCamera().get(), local))
    return;
  // Moves the origin to the rectangle's lower-left corner. In a track 200 wide starting at -100, a
  // local x of -40 becomes 60, and with no grip offset the fraction is 0.3.
  local -= Vector2(r.x, r.y);
  float fraction = math::Clamp01((local - offset_)[axis] / length);
  // Reversed sliders count from the far end, matching the flip in UpdateVisuals.
  SetNormalizedValue(Reversed() ? 1 - fraction : fraction);
}

}  // namespace hull::engine
