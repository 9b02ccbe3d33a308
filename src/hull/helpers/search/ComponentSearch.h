#pragma once

// Extension operations that search components: of a type, or implementing an interface, on a node,
// its descendants or its ancestors, optionally through a filter and an action; single lookups,
// lookups on a node found by name, and the components of a node's peers.
//
// A collection that finds nothing gives no list (an empty optional), never an empty one, except
// PeerComponets. "The walks" below visit every node whatever its activity: the descendant walk
// takes the children in order, each child's components before its subtree; the ancestor walk goes
// from the parent up to the root. "The engine's lists" hold active objects only (unless `all`):
// the subtree with the node first, or the node and its ancestors, nearest first.
//
// An interface is a polymorphic class outside the engine's object tree (not derived from
// hull::Object); an interface search for any other T finds nothing at once. Exceptions thrown by a
// filter or an action reach the caller. Main thread only.

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"
#include "hull/helpers/scene/SceneExtensions.h"
#include "hull/helpers/transform/TransformExtensions.h"

namespace hull::Helper::ExtensionMethods {

template <class T>
inline constexpr bool IsInterfaceType = std::is_class_v<T>&& std::is_polymorphic_v<T> && !std::is_base_of_v<Object, T>;

template <class T>
using ComponentFilter = Delegate<bool(Ref<T>)>;
template <class T>
using ComponentAction = Delegate<void(Ref<T>)>;
/// A list that may be absent.
template <class T>
using FoundList = std::optional<std::vector<Ref<T>>>;

namespace detail {

inline const Ref<engine::Transform>& RequireNode(const Ref<engine::Transform>& node) {
  if (!node) throw NullError("The transform is missing.");
  node->CheckAlive();
  return node;
}
inline Ref<engine::Transform> NodeOf(const Ref<engine::GameObject>& obj) {
  if (!obj) throw NullError("The scene object is missing.");
  obj->CheckAlive();
  return obj->Transform();
}
template <class T>
FoundList<T> NullIfEmpty(std::vector<Ref<T>> list) {
  if (list.empty()) return std::nullopt;
  return FoundList<T>(std::move(list));
}
template <class T>
Ref<T> FirstOf(const Ref<engine::Transform>& node) {
  return node->GameObject()->template GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Implementing(const std::vector<Ref<engine::Component>>& components) {
  std::vector<Ref<T>> out;
  for (const auto& component : components) {
    if (auto found = std::dynamic_pointer_cast<T>(component)) out.push_back(std::move(found));
  }
  return out;
}

// Appends the live T components of `node`'s object that pass the filter; the action runs for every
// live one, passed or not.
template <class T>
void CollectOn(const Ref<engine::Transform>& node, std::vector<Ref<T>>& list, const ComponentFilter<T>& filter,
               const ComponentAction<T>& doSomething) {
  for (const auto& component : node->GameObject()->template GetComponents<T>()) {
    const auto* object = dynamic_cast<const engine::EngineObject*>(component.get());
    if (!engine::IsAlive(object)) continue;
    if (!filter || filter(component)) list.push_back(component);
    if (doSomething) doSomething(component);
  }
}

template <class T>
void FindComponentInChildrenLoop(const Ref<engine::Transform>& t, std::vector<Ref<T>>& list,
                                 const ComponentFilter<T>& filter, const ComponentAction<T>& doSomething) {
  const std::int32_t count = t->ChildCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const auto child = t->GetChild(i);
    CollectOn(child, list, filter, doSomething);
    if (child->ChildCount() > 0) FindComponentInChildrenLoop(child, list, filter, doSomething);
  }
}

template <class T>
void FindComponentInParentLoop(const Ref<engine::Transform>& t, std::vector<Ref<T>>& list,
                               const ComponentFilter<T>& filter, const ComponentAction<T>& doSomething) {
  for (auto parent = t->Parent(); engine::IsAlive(parent); parent = parent->Parent()) {
    CollectOn(parent, list, filter, doSomething);
  }
}

template <class T>
void FACICIOLoop(const Ref<engine::Transform>& t, std::vector<Ref<T>>& list) {
  const std::int32_t count = t->ChildCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const auto child = t->GetChild(i);
    if (auto first = FirstOf<T>(child)) list.push_back(std::move(first));
    if (child->ChildCount() > 0) FACICIOLoop(child, list);
  }
}

// The components an interface collection examines. With `includeSelf` every component of the node
// itself comes first (not only its first one, which is always the Transform).
inline std::vector<Ref<engine::Component>> InterfaceCandidates(const Ref<engine::Transform>& node, bool includeSelf,
                                                               bool upwards) {
  std::vector<Ref<engine::Component>> comps;
  if (includeSelf) comps = node->GameObject()->Components();
  if (upwards) {
    FindComponentInParentLoop<engine::Component>(node, comps, nullptr, nullptr);
  } else {
    FindComponentInChildrenLoop<engine::Component>(node, comps, nullptr, nullptr);
  }
  return comps;
}

template <class T>
FoundList<T> FilterInterfaces(const std::vector<Ref<engine::Component>>& comps, const ComponentFilter<T>& filter,
                              const ComponentAction<T>& doSomething) {
  std::vector<Ref<T>> out;
  for (const auto& component : comps) {
    auto found = std::dynamic_pointer_cast<T>(component);
    if (!found || (filter && !filter(found))) continue;
    out.push_back(found);
    if (doSomething) doSomething(found);
  }
  return NullIfEmpty(std::move(out));
}

}  // namespace detail

// Component collections.

/// The descendant walk's T components; with `incudeSelf` the node's own first T comes first, past
/// the filter and without the action.
template <class T>
FoundList<T> FindComponentListInChildren(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                         const ComponentFilter<T>& filter = nullptr,
                                         const ComponentAction<T>& doSomething = nullptr) {
  detail::RequireNode(tran);
  std::vector<Ref<T>> list;
  if (incudeSelf) {
    if (auto own = detail::FirstOf<T>(tran)) list.push_back(std::move(own));
  }
  detail::FindComponentInChildrenLoop<T>(tran, list, filter, doSomething);
  return detail::NullIfEmpty(std::move(list));
}
template <class T>
FoundList<T> FindComponentListInChildren(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                         const ComponentFilter<T>& filter = nullptr,
                                         const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInChildren<T>(detail::NodeOf(obj), incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindComponentsInChildren(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                      const ComponentFilter<T>& filter = nullptr,
                                      const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInChildren<T>(tran, incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindComponentsInChildren(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                      const ComponentFilter<T>& filter = nullptr,
                                      const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInChildren<T>(obj, incudeSelf, filter, doSomething);
}

/// The ancestor walk's T components; `incudeSelf` as for the children.
template <class T>
FoundList<T> FindComponentListInParent(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                       const ComponentFilter<T>& filter = nullptr,
                                       const ComponentAction<T>& doSomething = nullptr) {
  detail::RequireNode(tran);
  std::vector<Ref<T>> list;
  if (incudeSelf) {
    if (auto own = detail::FirstOf<T>(tran)) list.push_back(std::move(own));
  }
  detail::FindComponentInParentLoop<T>(tran, list, filter, doSomething);
  return detail::NullIfEmpty(std::move(list));
}
template <class T>
FoundList<T> FindComponentListInParent(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                       const ComponentFilter<T>& filter = nullptr,
                                       const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInParent<T>(detail::NodeOf(obj), incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindComponentsInParent(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                    const ComponentFilter<T>& filter = nullptr,
                                    const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInParent<T>(tran, incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindComponentsInParent(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                    const ComponentFilter<T>& filter = nullptr,
                                    const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInParent<T>(obj, incudeSelf, filter, doSomething);
}

/// The children collection from the root of the node's tree, the root's first T included.
template <class T>
FoundList<T> FindAllComponentList(const Ref<engine::Transform>& tran, const ComponentFilter<T>& filter = nullptr,
                                  const ComponentAction<T>& doSomething = nullptr) {
  return FindComponentListInChildren<T>(detail::RequireNode(tran)->Root(), true, filter, doSomething);
}
template <class T>
FoundList<T> FindAllComponentList(const Ref<engine::GameObject>& obj, const ComponentFilter<T>& filter = nullptr,
                                  const ComponentAction<T>& doSomething = nullptr) {
  return FindAllComponentList<T>(detail::NodeOf(obj), filter, doSomething);
}
template <class T>
FoundList<T> FindAllComponents(const Ref<engine::Transform>& tran, const ComponentFilter<T>& filter = nullptr,
                               const ComponentAction<T>& doSomething = nullptr) {
  return FindAllComponentList<T>(tran, filter, doSomething);
}
template <class T>
FoundList<T> FindAllComponents(const Ref<engine::GameObject>& obj, const ComponentFilter<T>& filter = nullptr,
                               const ComponentAction<T>& doSomething = nullptr) {
  return FindAllComponentList<T>(obj, filter, doSomething);
}

/// The first T of each descendant, in walk order; the node itself gives nothing.
template <class T>
FoundList<T> FindAllComponentsInChildrenInOrder(const Ref<engine::Transform>& tran) {
  std::vector<Ref<T>> list;
  detail::FACICIOLoop<T>(detail::RequireNode(tran), list);
  return detail::NullIfEmpty(std::move(list));
}
template <class T>
FoundList<T> FindAllComponentsInChildrenInOrder(const Ref<engine::GameObject>& obj) {
  return FindAllComponentsInChildrenInOrder<T>(detail::NodeOf(obj));
}
/// The first T of the root, then of each of its descendants.
template <class T>
FoundList<T> FindAllComponentsInOrder(const Ref<engine::Transform>& tran) {
  const auto root = detail::RequireNode(tran)->Root();
  std::vector<Ref<T>> list;
  if (auto first = detail::FirstOf<T>(root)) list.push_back(std::move(first));
  detail::FACICIOLoop<T>(root, list);
  return detail::NullIfEmpty(std::move(list));
}
template <class T>
FoundList<T> FindAllComponentsInOrder(const Ref<engine::GameObject>& obj) {
  return FindAllComponentsInOrder<T>(detail::NodeOf(obj));
}

// Single components.

/// The node's own first T, else the first of the engine's subtree list, else null.
template <class T>
Ref<T> FindComponent(const Ref<engine::Transform>& obj) {
  const auto& node = detail::RequireNode(obj);
  if (auto own = detail::FirstOf<T>(node)) return own;
  return node->GameObject()->template GetComponentInChildren<T>();
}
template <class T>
Ref<T> FindComponent(const Ref<engine::GameObject>& obj) {
  return FindComponent<T>(detail::NodeOf(obj));
}
/// Own, else the subtree list, else the engine's ancestor list, else null.
template <class T>
Ref<T> FindComponentIncParent(const Ref<engine::Transform>& obj) {
  if (auto found = FindComponent<T>(obj)) return found;
  return obj->GameObject()->template GetComponentInParent<T>();
}
template <class T>
Ref<T> FindComponentIncludeParentAndChild(const Ref<engine::GameObject>& obj) {
  return FindComponentIncParent<T>(detail::NodeOf(obj));
}
/// Own, else the subtree list, else a new T on the node's own object.
template <class T>
Ref<T> FindOrCreateComponent(const Ref<engine::Transform>& obj) {
  if (auto found = FindComponent<T>(obj)) return found;
  return obj->GameObject()->template AddComponent<T>();
}
template <class T>
Ref<T> FindOrCreateComponent(const Ref<engine::GameObject>& obj) {
  return FindOrCreateComponent<T>(detail::NodeOf(obj));
}
/// Own, else the subtree list, else the ancestor list, else a new T on the node's own object.
template <class T>
Ref<T> FindOrCreateComponentIncParent(const Ref<engine::Transform>& obj) {
  if (auto found = FindComponentIncParent<T>(obj)) return found;
  return obj->GameObject()->template AddComponent<T>();
}
template <class T>
Ref<T> FindOrCreateComponentIncParent(const Ref<engine::GameObject>& obj) {
  return FindOrCreateComponentIncParent<T>(detail::NodeOf(obj));
}

// Lookups on a node found by name (exact, ordinal). No such node: null, and nothing is added.

namespace detail {
inline Ref<engine::Transform> NamedIn(const std::vector<Ref<engine::Transform>>& nodes, std::string_view name) {
  for (const auto& node : nodes) {
    if (node->Name() == name) return node;
  }
  return nullptr;
}
inline Ref<engine::Transform> NamedBelow(const Ref<engine::Component>& self, std::string_view name) {
  RequireAlive(self.get(), "component");
  return NamedIn(self->GameObject()->GetComponentsInChildren<engine::Transform>(), name);
}
inline Ref<engine::Transform> NamedAbove(const Ref<engine::Component>& self, std::string_view name) {
  RequireAlive(self.get(), "component");
  return NamedIn(self->GameObject()->GetComponentsInParent<engine::Transform>(), name);
}
inline Ref<engine::Transform> NamedPeer(const Ref<engine::Component>& self, std::string_view name) {
  RequireAlive(self.get(), "component");
  return FindPeer(self->Transform(), name);
}
template <class T>
Ref<T> FirstOrAdd(const Ref<engine::Transform>& node) {
  if (!node) return nullptr;
  if (auto found = FirstOf<T>(node)) return found;
  return node->GameObject()->template AddComponent<T>();
}
}  // namespace detail

/// The first T of the first node of the engine's subtree list of `self` (itself first) with that
/// name; null when that node has none.
template <class T>
Ref<T> GetComponentInChildren(const Ref<engine::Component>& self, std::string_view name) {
  const auto node = detail::NamedBelow(self, name);
  return node ? detail::FirstOf<T>(node) : nullptr;
}
/// The same over `self` and its ancestors.
template <class T>
Ref<T> GetComponentInParent(const Ref<engine::Component>& self, std::string_view name) {
  const auto node = detail::NamedAbove(self, name);
  return node ? detail::FirstOf<T>(node) : nullptr;
}
/// The first T of the parent's child at that name or path. Throws InvalidOperationError for a node
/// without parent.
template <class T>
Ref<T> GetComponentInPeer(const Ref<engine::Component>& self, std::string_view name) {
  const auto node = detail::NamedPeer(self, name);
  return node ? detail::FirstOf<T>(node) : nullptr;
}
/// As the lookups above; a named node without a T gets a new one, which is returned.
template <class T>
Ref<T> GetOrAddComponentInChildren(const Ref<engine::Component>& self, std::string_view name) {
  return detail::FirstOrAdd<T>(detail::NamedBelow(self, name));
}
template <class T>
Ref<T> GetOrAddComponentInParent(const Ref<engine::Component>& self, std::string_view name) {
  return detail::FirstOrAdd<T>(detail::NamedAbove(self, name));
}
template <class T>
Ref<T> GetOrAddComponentInPeer(const Ref<engine::Component>& self, std::string_view name) {
  return detail::FirstOrAdd<T>(detail::NamedPeer(self, name));
}

/// The first T of each of `FindPeers(self, includeSrc)`, peers without one skipped; may be empty.
template <class T>
std::vector<Ref<T>> PeerComponets(const Ref<engine::Transform>& self, bool includeSrc = false) {
  std::vector<Ref<T>> out;
  for (const auto& peer : FindPeers(self, includeSrc)) {
    if (auto first = detail::FirstOf<T>(peer)) out.push_back(std::move(first));
  }
  return out;
}

// Interface searches.

/// The first component of the node's own object that implements T; a missing object gives null.
template <class T>
Ref<T> GetInterface(const Ref<engine::Transform>& tran) {
  if constexpr (!IsInterfaceType<T>) {
    return nullptr;
  } else {
    return detail::RequireNode(tran)->GameObject()->template GetComponent<T>();
  }
}
template <class T>
Ref<T> GetInterface(const Ref<engine::GameObject>& obj) {
  if (!engine::IsAlive(obj)) return nullptr;
  return GetInterface<T>(obj->Transform());
}
/// Every component of the node's own object that implements T.
template <class T>
FoundList<T> GetInterfacesList(const Ref<engine::Transform>& tran) {
  if constexpr (!IsInterfaceType<T>) {
    return std::nullopt;
  } else {
    return detail::NullIfEmpty(detail::RequireNode(tran)->GameObject()->template GetComponents<T>());
  }
}
template <class T>
FoundList<T> GetInterfacesList(const Ref<engine::GameObject>& obj) {
  return GetInterfacesList<T>(detail::NodeOf(obj));
}
template <class T>
FoundList<T> GetInterfaces(const Ref<engine::Transform>& tran) {
  return GetInterfacesList<T>(tran);
}
template <class T>
FoundList<T> GetInterfaces(const Ref<engine::GameObject>& obj) {
  return GetInterfacesList<T>(obj);
}
/// The first implementer in the engine's subtree list (active objects only).
template <class T>
Ref<T> GetInterfaceInChlidren(const Ref<engine::Transform>& tran) {
  if constexpr (!IsInterfaceType<T>) {
    return nullptr;
  } else {
    return detail::RequireNode(tran)->GameObject()->template GetComponentInChildren<T>();
  }
}
template <class T>
Ref<T> GetInterfaceInChlidren(const Ref<engine::GameObject>& obj) {
  return GetInterfaceInChlidren<T>(detail::NodeOf(obj));
}
/// The first implementer in the engine's ancestor list.
template <class T>
Ref<T> GetInterfaceInParent(const Ref<engine::Transform>& tran) {
  if constexpr (!IsInterfaceType<T>) {
    return nullptr;
  } else {
    return detail::RequireNode(tran)->GameObject()->template GetComponentInParent<T>();
  }
}
template <class T>
Ref<T> GetInterfaceInParent(const Ref<engine::GameObject>& obj) {
  return GetInterfaceInParent<T>(detail::NodeOf(obj));
}
/// The implementers in the engine's subtree list, inactive objects too when `all`.
template <class T>
FoundList<T> GetInterfaceListInChlidren(const Ref<engine::Transform>& tran, bool all = false) {
  if constexpr (!IsInterfaceType<T>) {
    return std::nullopt;
  } else {
    return detail::NullIfEmpty(detail::RequireNode(tran)->GameObject()->template GetComponentsInChildren<T>(all));
  }
}
template <class T>
FoundList<T> GetInterfaceListInChildren(const Ref<engine::GameObject>& obj, bool all = false) {
  return GetInterfaceListInChlidren<T>(detail::NodeOf(obj), all);
}
template <class T>
FoundList<T> GetInterfacesInChlidren(const Ref<engine::Transform>& tran, bool all = false) {
  return GetInterfaceListInChlidren<T>(tran, all);
}
template <class T>
FoundList<T> GetInterfacesInChildren(const Ref<engine::GameObject>& self, bool all = false) {
  return GetInterfaceListInChildren<T>(self, all);
}
/// The implementers in the engine's ancestor list.
template <class T>
FoundList<T> GetInterfaceListInParent(const Ref<engine::Transform>& tran) {
  if constexpr (!IsInterfaceType<T>) {
    return std::nullopt;
  } else {
    return detail::NullIfEmpty(detail::RequireNode(tran)->GameObject()->template GetComponentsInParent<T>());
  }
}
template <class T>
FoundList<T> GetInterfaceListInParent(const Ref<engine::GameObject>& obj) {
  return GetInterfaceListInParent<T>(detail::NodeOf(obj));
}
template <class T>
FoundList<T> GetInterfacesInParent(const Ref<engine::Transform>& tran) {
  return GetInterfaceListInParent<T>(tran);
}
template <class T>
FoundList<T> GetInterfacesInParent(const Ref<engine::GameObject>& obj) {
  return GetInterfaceListInParent<T>(obj);
}

/// The implementers among the walk's components: with `incudeSelf`, every component of the node
/// itself first. The filter decides membership; the action runs only for members.
template <class T>
FoundList<T> FindInterfaceListInChildren(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                         const ComponentFilter<T>& filter = nullptr,
                                         const ComponentAction<T>& doSomething = nullptr) {
  if constexpr (!IsInterfaceType<T>) {
    return std::nullopt;
  } else {
    const auto comps = detail::InterfaceCandidates(detail::RequireNode(tran), incudeSelf, false);
    return detail::FilterInterfaces<T>(comps, filter, doSomething);
  }
}
template <class T>
FoundList<T> FindInterfaceListInChildren(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                         const ComponentFilter<T>& filter = nullptr,
                                         const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInChildren<T>(detail::NodeOf(obj), incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindInterfacesInChildren(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                      const ComponentFilter<T>& filter = nullptr,
                                      const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInChildren<T>(tran, incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindInterfacesInChildren(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                      const ComponentFilter<T>& filter = nullptr,
                                      const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInChildren<T>(obj, incudeSelf, filter, doSomething);
}
/// The same over the ancestor walk.
template <class T>
FoundList<T> FindInterfaceListInParent(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                       const ComponentFilter<T>& filter = nullptr,
                                       const ComponentAction<T>& doSomething = nullptr) {
  if constexpr (!IsInterfaceType<T>) {
    return std::nullopt;
  } else {
    const auto comps = detail::InterfaceCandidates(detail::RequireNode(tran), incudeSelf, true);
    return detail::FilterInterfaces<T>(comps, filter, doSomething);
  }
}
template <class T>
FoundList<T> FindInterfaceListInParent(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                       const ComponentFilter<T>& filter = nullptr,
                                       const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInParent<T>(detail::NodeOf(obj), incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindInterfacesInParent(const Ref<engine::Transform>& tran, bool incudeSelf = false,
                                    const ComponentFilter<T>& filter = nullptr,
                                    const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInParent<T>(tran, incudeSelf, filter, doSomething);
}
template <class T>
FoundList<T> FindInterfacesInParent(const Ref<engine::GameObject>& obj, bool incudeSelf = false,
                                    const ComponentFilter<T>& filter = nullptr,
                                    const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInParent<T>(obj, incudeSelf, filter, doSomething);
}
/// The same over the whole tree of the node: every component of the root, then the walk from it.
template <class T>
FoundList<T> FindAllInterfaceList(const Ref<engine::Transform>& tran, const ComponentFilter<T>& filter = nullptr,
                                  const ComponentAction<T>& doSomething = nullptr) {
  return FindInterfaceListInChildren<T>(detail::RequireNode(tran)->Root(), true, filter, doSomething);
}
template <class T>
FoundList<T> FindAllInterfaceList(const Ref<engine::GameObject>& obj, const ComponentFilter<T>& filter = nullptr,
                                  const ComponentAction<T>& doSomething = nullptr) {
  return FindAllInterfaceList<T>(detail::NodeOf(obj), filter, doSomething);
}
template <class T>
FoundList<T> FindAllInterfaces(const Ref<engine::Transform>& tran, const ComponentFilter<T>& filter = nullptr,
                               const ComponentAction<T>& doSomething = nullptr) {
  return FindAllInterfaceList<T>(tran, filter, doSomething);
}
template <class T>
FoundList<T> FindAllInterfaces(const Ref<engine::GameObject>& obj, const ComponentFilter<T>& filter = nullptr,
                               const ComponentAction<T>& doSomething = nullptr) {
  return FindAllInterfaceList<T>(obj, filter, doSomething);
}

/// The first implementer among the walk's components (every component of the node itself first
/// with `incudeSelf`), or null.
template <class T>
Ref<T> FindInterfaceInChildren(const Ref<engine::Transform>& tran, bool incudeSelf = false) {
  const auto list = FindInterfaceListInChildren<T>(tran, incudeSelf);
  return list ? list->front() : nullptr;
}
template <class T>
Ref<T> FindInterfaceInChildren(const Ref<engine::GameObject>& obj, bool incudeSelf = false) {
  return FindInterfaceInChildren<T>(detail::NodeOf(obj), incudeSelf);
}
template <class T>
Ref<T> FindInterfaceInParent(const Ref<engine::Transform>& tran, bool incudeSelf = false) {
  const auto list = FindInterfaceListInParent<T>(tran, incudeSelf);
  return list ? list->front() : nullptr;
}
template <class T>
Ref<T> FindInterfaceInParent(const Ref<engine::GameObject>& obj, bool incudeSelf = false) {
  return FindInterfaceInParent<T>(detail::NodeOf(obj), incudeSelf);
}

}  // namespace hull::Helper::ExtensionMethods
