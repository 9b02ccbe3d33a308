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

/// A bar with a handle that shows and sets a position from 0 to 1 of something larger, whose
/// visible part Size (0 to 1) is the handle's length. NumberOfSteps above 1 snaps Value to that
/// many evenly spaced positions. Dragging moves the handle with the pointer; pressing the bar
/// beside the handle moves one handle length towards the pointer, and again every frame while held.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  enum class Direction : std::int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<engine::RectTransform> HandleRect() const { return handleRect_; }
  void SetHandleRect(Ref<engine::RectTransform> rect);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  /// Snapped to the steps.
  float Value() const;
  /// Clamped to [0, 1]; listeners run when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Size() const { return size_; }
  /// Clamped to [0, 1].
  void SetSize(float size);
  std::int32_t NumberOfSteps() const { return numberOfSteps_; }
  /// Values below 2 mean no steps; above 11 are clamped to 11.
  void SetNumberOfSteps(std::int32_t steps);
  Multicast<void(float)>& OnValueChanged() { return onValueChanged_; }
  void SetOnValueChanged(Multicast<void(float)> listeners) { onValueChanged_ = std::move(listeners); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  static void Register(TypeBuilder<Scrollbar>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void UpdateVisuals();
  void Set(float value, bool notify);

 private:
  bool MayDrag(const PointerEventData& eventData) const;
  void StepTowardsPointer();
  int Axis() const;
  bool Reversed() const;

  Ref<engine::RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  std::int32_t numberOfSteps_ = 0;
  Multicast<void(float)> onValueChanged_;
  Vector2 offset_{0};
  bool pressedBesideHandle_ = false;
  Vector2 pressPosition_{0};
  Ref<Camera> pressCamera_;
};

}  // namespace hull::engine
