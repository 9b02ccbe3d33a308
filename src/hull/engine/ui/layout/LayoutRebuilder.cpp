/*
 * Runs UI layout for a tree of rectangles and decides which tree has to run. Marking a rectangle
 * climbs through the groups above it and queues one rebuilder for the root it reaches; Rebuild
 * later runs the passes on that root, and LayoutComplete takes the rebuilder out of the pending
 * map. The size lookups at the end link the passes: they read what the layout elements of one
 * object hold after a calculation and reduce it to a single value.
 */
#include "hull/engine/ui/layout/LayoutRebuilder.h"

#include <unordered_map>

#include "hull/base/globals/Globals.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {
namespace {

struct RebuilderPool {
  // Holds at most one waiting rebuilder per root, so repeated marks share it until LayoutComplete
  // removes it. The raw pointer serves only as a lookup key and is never dereferenced.
  std::unordered_map<const RectTransform*, Ref<LayoutRebuilder>> pending;
};

template <class I>
bool HasEnabled(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (!dynamic_cast<I*>(component.get())) continue;
    auto behaviour = As<Behaviour>(component);
    // A component that is not a Behaviour has no enabled state to ask about, so it counts as
    // enabled.
    if (!behaviour || behaviour->IsActiveAndEnabled()) return true;
  }
  return false;
}

template <class I>
std::vector<std::pair<Ref<Component>, I*>> Enabled(const GameObject& object) {
  // The Ref beside each pointer keeps the component alive while callbacks run, and working on a
  // copy keeps the caller's loop valid if a callback adds or removes components.
  std::vector<std::pair<Ref<Component>, I*>> out;
  for (const auto& component : object.Components()) {
    auto* item = dynamic_cast<I*>(component.get());
    if (!item) continue;
    auto behaviour = As<Behaviour>(component);
    if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
    out.emplace_back(component, item);
  }
  return out;
}

// Children come first so that a group finds their sizes ready when its own turn comes. Without an
// enabled group the descent stops, and only this object's own elements are calculated.
void Calculate(const RectTransform& rect, bool horizontal) {
  auto object = rect.GameObject();
  if (!object->ActiveInHierarchy()) return;
  if (HasEnabled<ILayoutGroup>(*object)) {
    for (const auto& child : rect.Transform()->Children()) {
      if (auto childRect = child->GetComponent<RectTransform>()) Calculate(*childRect, horizontal);
    }
  }
  for (auto& [holder, element] : Enabled<ILayoutElement>(*object)) {
    if (horizontal) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

// The descent ends at an object with no enabled controller. A layout nested below such an object
// is a root of its own and needs its own mark.
void Control(const RectTransform& rect, bool horizontal) {
  auto object = rect.GameObject();
  if (!object->ActiveInHierarchy()) return;
  auto controllers = Enabled<ILayoutController>(*object);
  if (controllers.empty()) return;
  // Self-sizing first, so that groups lay children into the final size.
  for (auto& [holder, controller] : controllers) {
    if (!dynamic_cast<ILayoutSelfController*>(controller)) continue;
    if (horizontal) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  }
  for (auto& [holder, controller] : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(controller)) continue;
    if (horizontal) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  }
  for (const auto& child : rect.Transform()->Children()) {
    if (auto childRect = child->GetComponent<RectTransform>()) Control(*childRect, horizontal);
  }
}

// Widths are set before any height is calculated, because a height can depend on the width, as
// with wrapped text. With both Calculate passes first, such heights would be measured against the
// old widths.
void RunLayout(const RectTransform& rect) {
  Calculate(rect, true);
  Control(rect, true);
  Calculate(rect, false);
  Control(rect, false);
}

}  // namespace

// Climbs only while the direct parent has an enabled group. For a label inside group B inside
// group A inside a plain canvas object, root moves from the label to B to A and stops there, so A
// is queued. If the label's parent has no group, root stays the label, which is queued only if it
// has a controller itself.
void LayoutRebuilder::MarkLayoutForRebuild(const Ref<RectTransform>& rect) {
  if (!engine::IsAlive(rect) || !rect->GameObject()->ActiveInHierarchy()) return;
  Ref<RectTransform> root = rect;
  while (true) {
    auto parent = root->ParentRect();
    if (!parent || !HasEnabled<ILayoutGroup>(*parent->GameObject())) break;
    root = parent;
  }
  if (root == rect && !HasEnabled<ILayoutController>(*rect->GameObject())) return;
  auto& pool = Globals::Get<RebuilderPool>();
  auto& rebuilder = pool.pending[root.get()];
  if (!rebuilder) rebuilder = MakeRef<LayoutRebuilder>(root);
  if (!CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(rebuilder) &&
      !CanvasUpdateRegistry::IsRebuildingLayout()) {
    return;  // queued already
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect) {
  if (!engine::IsAlive(rect)) return;
  RunLayout(*rect);
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
  if (executing != CanvasUpdate::Layout) return;
  auto root = root_.lock();
  if (engine::IsAlive(root)) RunLayout(*root);
}

void LayoutRebuilder::LayoutComplete() {
  auto* pool = Globals::TryGet<RebuilderPool>();
  auto root = root_.lock();
  if (pool) {
    // Searches by rebuilder and not by key, because the root may be destroyed by now and root_
    // could no longer supply the key. The loop must end right after erase, which invalidates the
    // iterator.
    for (auto it = pool->pending.begin(); it != pool->pending.end(); ++it) {
      if (it->second.get() == this) {
        pool->pending.erase(it);
        break;
      }
    }
  }
}

Ref<engine::Transform> LayoutRebuilder::ElementTransform() const {
  auto root = root_.lock();
  return engine::IsAlive(root) ? root->Transform() : nullptr;
}

bool LayoutRebuilder::IsDestroyed() const {
  return !engine::IsAlive(root_.lock());
}

// Priority is compared before size. Two elements of priority 0 with 80 and 120 give 120; a third
// of priority 1 with 50 then replaces that with 50, whatever order the components are in.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float fallback) {
  float best = fallback;
  std::int32_t bestPriority = INT32_MIN;
  for (const auto& component : rect.GameObject()->Components()) {
    auto* element = dynamic_cast<ILayoutElement*>(component.get());
    if (!element) continue;
    auto behaviour = As<Behaviour>(component);
    if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
    if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component.get()); ignorer && ignorer->IgnoreLayout()) continue;
    float value = property(*element);
    if (value < 0) continue;
    std::int32_t priority = element->LayoutPriority();
    if (priority > bestPriority) {
      best = value;
      bestPriority = priority;
    } else if (priority == bestPriority && value > best) {
      best = value;
    }
  }
  return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                   : GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float preferred = axis == 0 ? GetLayoutProperty(
                                    rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                              : GetLayoutProperty(
                                    rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
  // The two values can come from different components, so the preferred one may be the lower:
  // preferred 40 and minimum 60 give 60.
  float minimum = GetMinSize(rect, axis);
  return preferred > minimum ? preferred : minimum;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                   : GetLayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

}  // namespace hull::engine
