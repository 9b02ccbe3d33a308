#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/motion/AnimationCurve.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/input/EventHandlers.h"

namespace hull::engine {
class RectTransform;
}

namespace hull {

/// Tells a short click from a long press: after TriggerTime seconds held it calls the long-press
/// callback with the pointer's screen position, once (ClickType 0 or less), again every
/// ClickInterval (1), or at intervals read from DownInfo by the hold time (2). A click after a
/// hold shorter than TriggerTime, without a drag after a long press, calls the click callback.
/// Leaving the object ends the hold. A drag begun after a long hold goes to the first other drag
/// handler under the pointer.
class LongClick : public engine::Behaviour,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler {
 public:
  std::int32_t ClickType = 0;
  float TriggerTime = 0;
  float ClickInterval = 0;
  engine::AnimationCurve DownInfo;
  bool isStartPress = false;
  bool isTriggerPress = false;
  bool isDrag = false;
  float onTouchTime = 0;
  float onTouchOneTime = 0;
  float curTime = 0;

  void Init(Delegate<void()> onClick, Delegate<void(Vector3)> onLongPress);
  /// Both times to 0 and not fired; the hold itself goes on.
  void ClearTime();
  /// The repeat interval now: DownInfo at the hold time for ClickType 2, else ClickInterval.
  float GetClickInterval() const;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  Vector3 PointerPosition() const;

  Delegate<void(Vector3)> _onLongPress;
  Delegate<void()> _onClick;
  std::int32_t pointerId_ = 0;
};

/// Reacts to a release of the primary pointer button outside TectTr: raises OnClickOtherArea and,
/// unless DisableAutoClose, hides HideOBJ.
class InAreaClick : public engine::Behaviour {
 public:
  /// The area; its own rectangle when unset.
  Ref<engine::RectTransform> TectTr;
  /// What to hide; its own object when unset.
  Ref<engine::GameObject> HideOBJ;
  bool DisableAutoClose = false;
  Multicast<void()> OnClickOtherArea;

 protected:
  void Update() override;
};

/// Draws nothing and takes every pointer hit over its rectangle.
class RaycastTargetLit : public engine::Graphic {
 public:
  bool Raycast(const Vector2& screenPoint, const engine::Camera* eventCamera) override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vertices) override { vertices.Clear(); }
};

}  // namespace hull
