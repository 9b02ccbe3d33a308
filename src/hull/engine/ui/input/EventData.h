#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

class Camera;
class GameObject;
class Graphic;

enum class InputButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

/// One object under the pointer. Results sort topmost first.
struct RaycastResult {
  Ref<engine::GameObject> gameObject;
  Ref<engine::Graphic> graphic;
  Ref<engine::Camera> camera;
  float distance = 0;
  std::int32_t depth = 0;
  std::int32_t sortingOrder = 0;
  std::int32_t index = 0;
  Vector2 screenPosition{0};
  Vector3 worldPosition{0};
  bool IsValid() const { return gameObject != nullptr; }
  void Clear() { *this = RaycastResult(); }
};

/// What every event carries. A handler that Uses it tells later ones that it was handled.
class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool Used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

/// The state of one pointer (a mouse button or a finger) as events see it. Positions are screen
/// pixels from the lower-left corner.
class PointerEventData : public BaseEventData {
 public:
  std::int32_t pointerId = -1;
  InputButton button = InputButton::Left;
  Vector2 position{0};
  Vector2 delta{0};
  Vector2 pressPosition{0};
  Vector2 scrollDelta{0};
  /// The object the pointer is over (the top raycast hit), and the objects it entered.
  Ref<engine::GameObject> pointerEnter;
  std::vector<Ref<engine::GameObject>> hovered;
  /// The object that took the press, the object first hit by it, the last one that took a press.
  Ref<engine::GameObject> pointerPress;
  Ref<engine::GameObject> rawPointerPress;
  Ref<engine::GameObject> lastPress;
  Ref<engine::GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  std::int32_t clickCount = 0;
  double clickTime = 0;
  bool pressed = false;

  Ref<engine::Camera> EnterEventCamera() const { return pointerCurrentRaycast.camera; }
  Ref<engine::Camera> PressEventCamera() const { return pointerPressRaycast.camera; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}  // namespace hull::engine
