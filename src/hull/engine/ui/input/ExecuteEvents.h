/*
 * Delivers an event by casting an object's components to a handler interface and calling a small
 * adapter function on each match. Handlers does the search that the rest is built on: Execute
 * calls what it finds, GetEventHandler climbs the parents until it finds something, and
 * ExecuteHierarchy joins the two. Nothing is cached, so a change of components or of their enabled
 * state counts from the next call.
 */
#pragma once

#include <vector>

#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/input/EventHandlers.h"

namespace hull::engine {

/// Sends events to the handlers of objects. What a handler throws is logged and the others still
/// run.
class ExecuteEvents {
 public:
  // A plain function pointer, so the adapters below fit but a capturing lambda does not.
  template <class H>
  using EventFunction = void (*)(H& handler, BaseEventData& eventData);

  /// Calls `function` on every enabled H of `target`; true when there was one.
  template <class H>
  static bool Execute(const Ref<GameObject>& target, BaseEventData& eventData, EventFunction<H> function);
  /// Execute on the first of `root` and its parents that has an H; that object, or null.
  template <class H>
  static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, BaseEventData& eventData,
                                          EventFunction<H> function);
  /// The first of `root` and its parents with an enabled H, or null.
  template <class H>
  static Ref<GameObject> GetEventHandler(const Ref<GameObject>& root);
  template <class H>
  static bool CanHandleEvent(const Ref<GameObject>& target);

  // These adapters give the differently named interface methods one common signature, so that
  // Execute can call them alike.
  static void PointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(Pointer(d)); }
  static void PointerExitHandler(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(Pointer(d)); }
  static void PointerDownHandler(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(Pointer(d)); }
  static void PointerUpHandler(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(Pointer(d)); }
  static void PointerClickHandler(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(Pointer(d)); }
  static void InitializePotentialDragHandler(IInitializePotentialDragHandler& h, BaseEventData& d) {
    h.OnInitializePotentialDrag(Pointer(d));
  }
  static void BeginDragHandler(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(Pointer(d)); }
  static void DragHandler(IDragHandler& h, BaseEventData& d) { h.OnDrag(Pointer(d)); }
  static void EndDragHandler(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(Pointer(d)); }
  static void DropHandler(IDropHandler& h, BaseEventData& d) { h.OnDrop(Pointer(d)); }
  static void ScrollHandler(IScrollHandler& h, BaseEventData& d) { h.OnScroll(Pointer(d)); }
  static void SelectHandler(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
  static void DeselectHandler(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }

 private:
  // The cast is unchecked: whoever passes one of the pointer adapters must pass a PointerEventData
  // as the event data. Selection events use the base type and skip this.
  static PointerEventData& Pointer(BaseEventData& data) { return static_cast<PointerEventData&>(data); }
  static void Report(const Ref<GameObject>& target, const std::exception& error);
  template <class H>
  static std::vector<std::pair<Ref<Component>, H*>> Handlers(const GameObject& target);
};

// An inactive object yields nothing, whatever its components are. A component that is a Behaviour
// must also be enabled, while other components count as they are. Each raw handler pointer travels
// with a reference to its component, which keeps it valid while the list is in use.
template <class H>
std::vector<std::pair<Ref<Component>, H*>> ExecuteEvents::Handlers(const GameObject& target) {
  std::vector<std::pair<Ref<Component>, H*>> out;
  if (!target.IsAlive() || !target.ActiveInHierarchy()) return out;
  for (const auto& component : target.Components()) {
    auto* handler = dynamic_cast<H*>(component.get());
    if (!handler) continue;
    auto behaviour = As<Behaviour>(component);
    if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
    out.emplace_back(component, handler);
  }
  return out;
}

template <class H>
bool ExecuteEvents::Execute(const Ref<GameObject>& target, BaseEventData& eventData, EventFunction<H> function) {
  if (!engine::IsAlive(target)) return false;
  // The list is complete before the first call, so a handler that adds or removes components
  // doesn't disturb the loop.
  auto handlers = Handlers<H>(*target);
  for (auto& [holder, handler] : handlers) {
    // An earlier handler may have destroyed this component; the reference keeps its memory, but it
    // must not be called any more.
    if (!holder->IsAlive()) continue;
    try {
      function(*handler, eventData);
    } catch (const std::exception& error) {
      Report(target, error);
    }
  }
  // Tells whether handlers were found, not whether they succeeded: one that threw still counts.
  return !handlers.empty();
}

template <class H>
Ref<GameObject> ExecuteEvents::GetEventHandler(const Ref<GameObject>& root) {
  if (!engine::IsAlive(root)) return nullptr;
  auto transform = root->Transform();
  while (transform) {
    auto object = transform->GameObject();
    // An object whose only handler is disabled is passed over, and the search goes on with its
    // parent.
    if (!Handlers<H>(*object).empty()) return object;
    transform = transform->Parent();
  }
  return nullptr;
}

template <class H>
bool ExecuteEvents::CanHandleEvent(const Ref<GameObject>& target) {
  return engine::IsAlive(target) && !Handlers<H>(*target).empty();
}

template <class H>
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& root, BaseEventData& eventData,
                                                EventFunction<H> function) {
  auto handler = GetEventHandler<H>(root);
  if (handler) Execute<H>(handler, eventData, function);
  // Returned even if the handler threw, so the event counts as taken and does not climb further.
  return handler;
}

}  // namespace hull::engine
