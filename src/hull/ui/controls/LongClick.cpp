/*
 * Turns pointer events into short clicks, long presses and clicks outside an area. For LongClick,
 * pointer down starts a hold, Update measures it and fires the long-press callback, and the click
 * event compares the measured time with TriggerTime. InAreaClick needs no handlers: it polls the
 * event system each frame for a release. RaycastTargetLit accepts hits without drawing anything.
 */
#include "hull/ui/controls/LongClick.h"

#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/input/ExecuteEvents.h"
#include "hull/engine/ui/rect/RectTransform.h"

HULL_REGISTER_TYPE(hull::LongClick) {
  type.Base<hull::engine::Behaviour>()
      .Field("ClickType", &hull::LongClick::ClickType)
      .Field("TriggerTime", &hull::LongClick::TriggerTime)
      .Field("ClickInterval", &hull::LongClick::ClickInterval)
      .Field("DownInfo", &hull::LongClick::DownInfo);
}
HULL_REGISTER_TYPE(hull::InAreaClick) {
  type.Base<hull::engine::Behaviour>()
      .Field("TectTr", &hull::InAreaClick::TectTr)
      .Field("HideOBJ", &hull::InAreaClick::HideOBJ)
      .Field("DisableAutoClose", &hull::InAreaClick::DisableAutoClose);
}
HULL_REGISTER_TYPE(hull::RaycastTargetLit) {
  type.Base<hull::engine::Graphic>();
}

namespace hull {

void LongClick::Init(Delegate<void()> onClick, Delegate<void(Vector3)> onLongPress) {
  _onClick = std::move(onClick);
  _onLongPress = std::move(onLongPress);
}

// isStartPress is left alone, so a pointer still held starts counting again and fires anew after
// another TriggerTime.
void LongClick::ClearTime() {
  onTouchTime = 0;
  onTouchOneTime = 0;
  isTriggerPress = false;
}

float LongClick::GetClickInterval() const {
  return ClickType == 2 ? DownInfo.Evaluate(onTouchTime) : ClickInterval;
}

Vector3 LongClick::PointerPosition() const {
  auto* pointer = engine::EventSystem::Current().Pointer(pointerId_);
  // A pointer the event system no longer knows gives the zero vector.
  return pointer ? Vector3(pointer->position, 0) : Vector3(0);
}

void LongClick::Update() {
  if (!isStartPress) return;
  const float delta = engine::Time::DeltaTime();
  onTouchTime += delta;
  if (onTouchTime < TriggerTime) return;
  if (!isTriggerPress) {
    isTriggerPress = true;
    const auto call = _onLongPress;
    if (call) call(PointerPosition());
    // The firing frame does not count towards the first repeat interval.
    return;
  }
  if (ClickType <= 0) return;
  curTime = GetClickInterval();
  onTouchOneTime += delta;
  // The comparison is strict and at most one call is made per frame. With TriggerTime 0.5,
  // ClickInterval 0.25 and frames of 0.25, the calls come at 0.5, 1.0 and 1.5, because 0.25 > 0.25
  // fails.
  if (onTouchOneTime > curTime) {
    // Time beyond the interval is dropped, not carried into the next one.
    onTouchOneTime = 0;
    const auto call = _onLongPress;
    if (call) call(PointerPosition());
  }
}

void LongClick::OnPointerEnter(engine::PointerEventData&) {}

void LongClick::OnPointerExit(engine::PointerEventData&) {
  isStartPress = false;
  isTriggerPress = false;
  onTouchTime = 0;
  onTouchOneTime = 0;
}

void LongClick::OnPointerDown(engine::PointerEventData& eventData) {
  pointerId_ = eventData.pointerId;
  onTouchTime = 0;
  onTouchOneTime = 0;
  isStartPress = true;
  isTriggerPress = false;
  isDrag = false;  // a drag of an earlier press must not cancel this one's click
}

void LongClick::OnPointerUp(engine::PointerEventData&) {
  // onTouchTime is kept, because OnPointerClick still needs it to judge how long the hold was.
  isStartPress = false;
}

void LongClick::OnPointerClick(engine::PointerEventData&) {
  // With a TriggerTime of 0 this is false even for an instant release, so no click is reported.
  // isDrag matters when ClearTime has set the time back during a hold: the release after such a
  // drag is still not a click.
  if (onTouchTime < TriggerTime && !isDrag) {
    const auto call = _onClick;
    if (call) call();
  }
  isDrag = false;
}

void LongClick::OnBeginDrag(engine::PointerEventData& eventData) {
  // A drag begun early stays with this object.
  if (onTouchTime < TriggerTime) return;
  // Hand the drag to the first other object under the pointer that takes drags.
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Current().RaycastAll(eventData, hits);
  auto self = GameObject();
  for (const auto& hit : hits) {
    auto handler = engine::ExecuteEvents::GetEventHandler<engine::IDragHandler>(hit.gameObject);
    // Skipping this object keeps the drag from being handed back to itself.
    if (!handler || handler == self) continue;
    // Later drag events follow pointerDrag. The begin event has already been sent to this object,
    // so the new handler gets its own call below.
    eventData.pointerDrag = handler;
    engine::ExecuteEvents::Execute<engine::IBeginDragHandler>(handler, eventData,
                                                              &engine::ExecuteEvents::BeginDragHandler);
    return;
  }
}

void LongClick::OnDrag(engine::PointerEventData&) {
  // Movement before the long press fires is not recorded, so it does not suppress a click.
  if (isTriggerPress) isDrag = true;
}

void InAreaClick::Update() {
  auto& events = engine::EventSystem::Current();
  if (!events.PointerReleasedThisFrame(engine::InputButton::Left)) return;
  if (!engine::IsAlive(TectTr)) TectTr = GetComponent<engine::RectTransform>();
  if (TectTr) {
    auto canvas = TectTr->GetComponentInParent<engine::Canvas>();
    // An overlay canvas is laid out directly in screen points, so its hit test takes no camera.
    auto camera =
        canvas && canvas->RenderMode() != engine::RenderMode::ScreenSpaceOverlay ? canvas->WorldCamera() : nullptr;
    if (engine::RectTransformUtility::RectangleContainsScreenPoint(*TectTr, events.LastReleasePosition(), camera.get()))
      return;
  }
  // A copy, so listeners may change OnClickOtherArea while it is being raised.
  const auto listeners = OnClickOtherArea;
  listeners.InvokeIfAny();
  if (!DisableAutoClose) {
    // Without a HideOBJ this deactivates the component's own object, and Update stops until it is
    // activated again.
    auto hide = engine::IsAlive(HideOBJ) ? HideOBJ : GameObject();
    hide->SetActive(false);
  }
}

bool RaycastTargetLit::Raycast(const Vector2&, const engine::Camera*) {
  return true;
}

}  // namespace hull
