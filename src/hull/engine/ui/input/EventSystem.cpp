/*
 * Finds the object under a pointer and tells it and its parents what the pointer does there.
 * Enabled raycasters register themselves with the shared EventSystem. A move, press or scroll then
 * updates that pointer's PointerEventData, raycasts through Topmost, brings the hovered objects up
 * to date in EnterAndExit and sends its own events through ExecuteEvents. The per-pointer data
 * carries a gesture from call to call: PointerDown records what was pressed and what may be
 * dragged, Drag and PointerUp act on it, and PointerUp clears it. Text and keys need no raycast
 * and go to the selected object, which is held weakly.
 */
#include "hull/engine/ui/input/EventSystem.h"

#include <algorithm>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/graphics/Graphic.h"

namespace hull::engine {

HULL_REGISTER_ENUM(InputButton, Left, Right, Middle);
HULL_REGISTER_ENUM(KeyCode, Backspace, Delete, Return, Escape, Tab, Left, Right, Up, Down, Home, End);
HULL_REGISTER_TYPE(GraphicRaycaster) {
  GraphicRaycaster::Register(type);
}

void GraphicRaycaster::Register(TypeBuilder<GraphicRaycaster>& type) {
  type.Base<Behaviour>();
}

void ExecuteEvents::Report(const Ref<GameObject>& target, const std::exception& error) {
  Log::Error("An event handler of '" + target->DebugName() + "' failed: " + error.what());
}

// Raycaster.

Ref<engine::Canvas> GraphicRaycaster::Canvas() const {
  return GetComponent<engine::Canvas>();
}

Ref<Camera> GraphicRaycaster::EventCamera() const {
  auto canvas = Canvas();
  return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() {
  EventSystem::Current().AddRaycaster(std::static_pointer_cast<GraphicRaycaster>(shared_from_this()));
}

void GraphicRaycaster::OnDisable() {
  EventSystem::Current().RemoveRaycaster(this);
}

// Walks the drawn graphics from last to first, so the one drawn on top is appended first. The
// cheap flag tests come before the rectangle test, and the graphic's own Raycast is asked last.
// Hits are added to what `results` already holds, since RaycastAll gathers several canvases in one
// list.
void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  auto canvas = Canvas();
  if (!canvas) return;
  auto camera = EventCamera();
  const auto& drawn = canvas->DrawnGraphics();
  // The index is unsigned, so it is tested before it is decremented; an empty list never enters
  // the loop.
  for (size_t i = drawn.size(); i-- > 0;) {
    auto graphic = drawn[i].lock();
    if (!engine::IsAlive(graphic) || !graphic->RaycastTarget() || graphic->Depth() < 0 ||
        !graphic->IsActiveAndEnabled())
      continue;
    auto rect = graphic->RectTransform();
    if (!rect) continue;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, camera.get(), local))
      continue;
    auto r = rect->Rect();
    Vector4 pad = graphic->RaycastPadding();
    // The padding is x left, y bottom, z right and w top, in the rectangle's local units. A
    // positive value shrinks the area that takes hits: with XMin 0 and a left padding of 10, a
    // point at local x 5 misses. A negative value widens it.
    if (local.x < r.XMin() + pad.x || local.x > r.XMax() - pad.z || local.y < r.YMin() + pad.y ||
        local.y > r.YMax() - pad.w)
      continue;
    if (!graphic->Raycast(eventData.position, camera.get())) continue;
    RaycastResult result;
    result.gameObject = graphic->GameObject();
    result.graphic = graphic;
    result.camera = camera;
    result.depth = graphic->Depth();
    result.sortingOrder = canvas->SortingOrder();
    result.screenPosition = eventData.position;
    result.worldPosition = rect->Transform()->TransformPoint(Vector3(local, 0));
    // The depth of the hit along the camera's view direction, not the straight-line distance.
    // Without a camera it is 0, so such hits tie on distance in RaycastAll.
    result.distance =
        camera ? glm::dot(result.worldPosition - camera->Transform()->Position(), camera->Transform()->Forward()) : 0;
    results.push_back(std::move(result));
  }
}

// Event system.

EventSystem& EventSystem::Current() {
  return Globals::Get<EventSystem>();
}

// Only a weak reference is stored, so being registered does not keep a raycaster alive.
void EventSystem::AddRaycaster(const Ref<GraphicRaycaster>& raycaster) {
  raycasters_.push_back(raycaster);
}

// Also drops entries whose raycaster is already gone, so expired references don't pile up.
void EventSystem::RemoveRaycaster(const GraphicRaycaster* raycaster) {
  std::erase_if(raycasters_, [raycaster](const WeakRef<GraphicRaycaster>& weak) {
    auto strong = weak.lock();
    return !strong || strong.get() == raycaster;
  });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  // The loop runs over a copy, so a change to the registered list during a raycast can't
  // invalidate it.
  auto raycasters = raycasters_;
  for (const auto& weak : raycasters) {
    auto raycaster = weak.lock();
    if (engine::IsAlive(raycaster) && raycaster->IsActiveAndEnabled()) raycaster->Raycast(eventData, results);
  }
  // Orders by canvas sorting order, then by depth, both highest first, then by nearest distance.
  // The sort is stable, so full ties keep the order in which the raycasters reported them. For
  // example, sorting order 1 with depth 0 comes before sorting order 0 with depth 9.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  // The index is the rank after sorting, so it can't be filled in earlier.
  for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<std::int32_t>(i);
}

// Creates the entry at first use. Map nodes don't move, so the reference stays valid when a
// handler feeds in another pointer and a new entry is added.
PointerEventData& EventSystem::State(std::int32_t pointerId) {
  auto& data = pointers_[pointerId];
  data.pointerId = pointerId;
  return data;
}

PointerEventData* EventSystem::Pointer(std::int32_t pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(std::int32_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && engine::IsAlive(it->second.pointerEnter);
}

// Besides returning the object, this stores the hit in the pointer's data, where PointerUp reads
// it again without a new raycast. When nothing is hit, an empty result replaces the old one.
Ref<GameObject> EventSystem::Topmost(PointerEventData& data) {
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  data.pointerCurrentRaycast = results.empty() ? RaycastResult() : results.front();
  return data.pointerCurrentRaycast.gameObject;
}

namespace {

// `object` and its parents, nearest first; empty for a missing or destroyed object. Taken before
// any handler runs, so that a handler that destroys or moves objects can't break the walk.
std::vector<Ref<GameObject>> Chain(const Ref<GameObject>& object) {
  std::vector<Ref<GameObject>> chain;
  if (!engine::IsAlive(object)) return chain;
  for (auto t = object->Transform(); engine::IsAlive(t); t = t->Parent()) chain.push_back(t->GameObject());
  return chain;
}

bool Holds(const std::vector<Ref<GameObject>>& objects, const Ref<GameObject>& object) {
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace

// Keeps data.hovered equal to the entered object and its parents while sending the exits and
// enters for the difference. There are three cases: nothing is under the pointer now, the pointer
// moved between two live objects, or there is no live old object to compare with.
void EventSystem::EnterAndExit(PointerEventData& data, const Ref<GameObject>& newEnter) {
  if (!engine::IsAlive(newEnter)) {
    // The list is taken out before any handler runs, so the handlers already see a pointer that is
    // over nothing.
    auto hovered = std::move(data.hovered);
    data.hovered.clear();
    data.pointerEnter = nullptr;
    for (const auto& object : hovered) {
      ExecuteEvents::Execute<IPointerExitHandler>(object, data, &ExecuteEvents::PointerExitHandler);
    }
    return;
  }
  if (data.pointerEnter == newEnter) return;
  const auto entered = Chain(newEnter);
  if (engine::IsAlive(data.pointerEnter)) {
    // Exits from the old object up to the first parent the two share, enters below it.
    const auto left = Chain(data.pointerEnter);
    // Stays null when the two chains share nothing; then everything old is exited and everything
    // new is entered. When moving from a child to its parent, the parent is the root: the child
    // gets an exit and the parent gets no second enter.
    Ref<GameObject> root;
    for (const auto& object : left) {
      if (Holds(entered, object)) {
        root = object;
        break;
      }
    }
    for (const auto& object : left) {
      if (object == root) break;
      ExecuteEvents::Execute<IPointerExitHandler>(object, data, &ExecuteEvents::PointerExitHandler);
      std::erase(data.hovered, object);
    }
    // Switched between the two loops, so exit handlers still see the old object in pointerEnter
    // and enter handlers see the new one.
    data.pointerEnter = newEnter;
    for (const auto& object : entered) {
      if (object == root) break;
      ExecuteEvents::Execute<IPointerEnterHandler>(object, data, &ExecuteEvents::PointerEnterHandler);
      data.hovered.push_back(object);
    }
    return;
  }
  // Nothing entered yet, or the object entered last was destroyed since: what the pointer was over
  // and no longer is gets its exit (a destroyed object none), what is new under it its enter.
  auto hovered = std::move(data.hovered);
  data.hovered.clear();
  for (const auto& object : hovered) {
    if (engine::IsAlive(object) && Holds(entered, object)) data.hovered.push_back(object);
  }
  data.pointerEnter = newEnter;
  for (const auto& object : hovered) {
    if (!Holds(data.hovered, object))
      ExecuteEvents::Execute<IPointerExitHandler>(object, data, &ExecuteEvents::PointerExitHandler);
  }
  // A snapshot, because data.hovered grows inside the loop; the test has to be against what was
  // hovered before these enters.
  const auto kept = data.hovered;
  for (const auto& object : entered) {
    if (Holds(kept, object)) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(object, data, &ExecuteEvents::PointerEnterHandler);
    data.hovered.push_back(object);
  }
}

void EventSystem::Hover(PointerEventData& data) {
  auto over = Topmost(data);
  EnterAndExit(data, over);
}

// Runs after each move, but acts only between press and release and only when a drag handler was
// found at the press.
void EventSystem::Drag(PointerEventData& data) {
  if (!data.pressed || !engine::IsAlive(data.pointerDrag)) return;
  if (!data.dragging) {
    float moved = math::Distance(data.pressPosition, data.position);
    // Measured from the press position, not from the last move, so many small steps add up: with
    // the threshold at 10, being 9 pixels away does nothing and 10 starts the drag.
    if (data.useDragThreshold && moved < dragThreshold_) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag, data, &ExecuteEvents::BeginDragHandler);
    data.dragging = true;
  }
  // When the drag belongs to another object than the press, such as a button inside a scrolling
  // list, the pressed object gets its up now and can no longer be clicked. When both are the same
  // object, the press stays and a click may still follow the drag.
  if (data.pointerPress != data.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, data, &ExecuteEvents::PointerUpHandler);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, data, &ExecuteEvents::DragHandler);
}

// Only positive ids count as fingers. With multi-touch off, the first finger down becomes the
// primary one: after finger 3 goes down, finger 5 is ignored and finger 3 is followed. Only a
// press may claim that role, so callers pass `down` as false for moves and releases.
bool EventSystem::IgnoredFinger(std::int32_t pointerId, bool down) {
  if (pointerId <= 0) return false;
  if (down && primaryFinger_ == 0 && !multiTouchEnabled_) primaryFinger_ = pointerId;
  if (primaryFinger_ == 0) return false;
  return pointerId != primaryFinger_;
}

void EventSystem::PointerMove(std::int32_t pointerId, const Vector2& position) {
  if (IgnoredFinger(pointerId, false)) return;
  auto& data = State(pointerId);
  data.Reset();
  // Must be computed before the stored position is overwritten on the next line.
  data.delta = position - data.position;
  data.position = position;
  Hover(data);
  Drag(data);
}

void EventSystem::PointerDown(std::int32_t pointerId, const Vector2& position, InputButton button) {
  if (IgnoredFinger(pointerId, true)) return;
  auto& data = State(pointerId);
  data.Reset();
  data.delta = position - data.position;
  data.position = position;
  data.button = button;
  auto over = Topmost(data);
  EnterAndExit(data, over);
  data.pressed = true;
  data.eligibleForClick = true;
  data.delta = Vector2(0);
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // Pressing elsewhere than the selection deselects it.
  auto selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  // Runs before the down handlers, so a handler that selects its own object is not undone. A press
  // inside the selected object keeps the selection, because the nearest select handler is then the
  // selection itself.
  if (selectable != selected_.lock()) SetSelectedGameObject(nullptr);
  auto pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &ExecuteEvents::PointerDownHandler);
  // An object that handles clicks but not presses still has to be remembered as pressed, or
  // PointerUp could not match it for a click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  double now = Time::UnscaledTime();
  // Repeated presses on the same object count up while each comes less than 0.3 seconds after the
  // one before. Presses at 10.0, 10.2 and 10.6 give counts of 1, 2 and 1. Unscaled time keeps this
  // independent of the game's time scale.
  if (pressed && pressed == data.lastPress && now - data.clickTime < 0.3) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = pressed;
  data.lastPress = pressed;
  data.rawPointerPress = over;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (data.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag, data,
                                                            &ExecuteEvents::InitializePotentialDragHandler);
}

bool EventSystem::PointerReleasedThisFrame(InputButton button) const {
  const auto slot = static_cast<std::size_t>(button);
  // The range check keeps a button value outside the three slots from reading past the array.
  return slot < 3 && releasedFrame_[slot] == Time::FrameCount();
}

void EventSystem::PointerUp(std::int32_t pointerId, const Vector2& position, InputButton button) {
  if (IgnoredFinger(pointerId, false)) return;
  if (pointerId == primaryFinger_) primaryFinger_ = 0;
  auto& data = State(pointerId);
  // A release at a new place is first handled as a move, so hover, drag and the stored raycast
  // match the release position before they are used below.
  if (position != data.position) PointerMove(pointerId, position);
  // Stamped with the coming frame: a release that arrives while the frame count is 41 is stored as
  // 42 and reported while the count is 42.
  if (const auto slot = static_cast<std::size_t>(button); slot < 3) releasedFrame_[slot] = Time::FrameCount() + 1;
  lastReleasePosition_ = position;
  data.Reset();
  data.button = button;
  auto over = data.pointerCurrentRaycast.gameObject;
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, data, &ExecuteEvents::PointerUpHandler);
  auto clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the release to resolve to the same object that was pressed. If a child took the
  // press but the nearest click handler is its parent, no click is sent. A click and a drop
  // exclude each other, and the click is tested first.
  if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress, data, &ExecuteEvents::PointerClickHandler);
  } else if (data.pointerDrag && data.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &ExecuteEvents::DropHandler);
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pressed = false;
  // The drop target hears of the drop before the dragged object hears that its drag ended. The
  // drag fields are cleared only afterwards, so both handlers can still read them.
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag, data, &ExecuteEvents::EndDragHandler);
  data.dragging = false;
  data.pointerDrag = nullptr;
  if (over != data.pointerEnter) {
    EnterAndExit(data, nullptr);
    EnterAndExit(data, over);
  }
}

void EventSystem::PointerLeave(std::int32_t pointerId) {
  if (IgnoredFinger(pointerId, false)) return;
  if (pointerId == primaryFinger_) primaryFinger_ = 0;
  // Looks the pointer up instead of calling State, so an unknown pointer doesn't gain an entry by
  // leaving.
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  auto& data = it->second;
  // A pointer that leaves while pressed is released at its last position first, so no press or
  // drag stays open; the exits follow.
  if (data.pressed) PointerUp(pointerId, data.position, data.button);
  EnterAndExit(data, nullptr);
  data.pointerCurrentRaycast.Clear();
}

void EventSystem::Scroll(const Vector2& position, const Vector2& delta) {
  auto& data = State(0);
  data.Reset();
  data.delta = position - data.position;
  data.position = position;
  auto over = Topmost(data);
  EnterAndExit(data, over);
  // Set only while the event is sent, so later events of this pointer don't carry an old wheel
  // step.
  data.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data, &ExecuteEvents::ScrollHandler);
  data.scrollDelta = Vector2(0);
}

Ref<GameObject> EventSystem::CurrentSelectedGameObject() const {
  auto selected = selected_.lock();
  return engine::IsAlive(selected) ? selected : nullptr;
}

// The selection is empty while the old object handles its deselection, and already names the new
// object when that one handles its selection. Selecting the current object again sends nothing.
void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected) {
  auto old = CurrentSelectedGameObject();
  if (old == selected) return;
  BaseEventData data;
  selected_.reset();
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data, &ExecuteEvents::DeselectHandler);
  selected_ = selected;
  if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, data, &ExecuteEvents::SelectHandler);
}

void EventSystem::TextInput(const std::string& utf8) {
  auto selected = CurrentSelectedGameObject();
  if (!selected) return;
  // Receivers are found by cast among the components of the selected object alone; parents are not
  // tried. The local reference keeps that object alive through the loop.
  for (const auto& component : selected->Components()) {
    if (auto* receiver = dynamic_cast<ITextReceiver*>(component.get())) receiver->OnTextInput(utf8);
  }
}

void EventSystem::KeyDown(KeyCode key) {
  auto selected = CurrentSelectedGameObject();
  if (!selected) return;
  for (const auto& component : selected->Components()) {
    if (auto* receiver = dynamic_cast<ITextReceiver*>(component.get())) receiver->OnKeyDown(key);
  }
}

}  // namespace hull::engine
