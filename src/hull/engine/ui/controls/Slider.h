#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// A value between MinValue and MaxValue shown by a fill and a handle and set with the pointer:
/// pressing the track moves the value under the pointer, pressing the handle keeps the grip
/// point, and dragging follows it. The fill and handle are driven through their anchors inside
/// their parents (a filled image as fill gets its fill amount instead); the handle's parent is the
/// area the pointer is measured against (the fill's parent without a handle). OnValueChanged runs
/// after every change made by the pointer or by SetValue, with the new value.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction : std::int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<engine::RectTransform> FillRect() const { return fillRect_; }
  void SetFillRect(Ref<engine::RectTransform> rect);
  Ref<engine::RectTransform> HandleRect() const { return handleRect_; }
  void SetHandleRect(Ref<engine::RectTransform> rect);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  float MinValue() const { return minValue_; }
  /// Keeps the value inside the new range (telling the listeners when that moves it).
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  /// Values are rounded to whole numbers.
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  float Value() const { return value_; }
  /// Clamped into the range (and rounded with WholeNumbers); listeners run when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  Multicast<void(float)>& OnValueChanged() { return onValueChanged_; }
  void SetOnValueChanged(Multicast<void(float)> listeners) { onValueChanged_ = std::move(listeners); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  static void Register(TypeBuilder<Slider>& type);

 protected:
  void OnEnable() override;
  /// Places fill and handle for the current value.
  void UpdateVisuals();
  void Set(float value, bool notify);

 private:
  bool MayDrag(const PointerEventData& eventData) const;
  void UpdateDrag(const PointerEventData& eventData);
  int Axis() const;
  bool Reversed() const;

  Ref<engine::RectTransform> fillRect_;
  Ref<engine::RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Multicast<void(float)> onValueChanged_;
  Vector2 offset_{0};
};

}  // namespace hull::engine
