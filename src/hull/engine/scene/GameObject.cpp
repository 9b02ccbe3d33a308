/*
 * Implements scene objects as a list of components with a parent chain, along with the shared
 * tables of layer and tag names. Components join through Attach, the transform first. Lookups hand
 * a test function and an opaque argument to the Find and Collect helpers, which skip destroyed
 * components. Changes to activity or components are reported to ObjectLifetime, which brings the
 * affected behaviours up to date. Messages find methods by name through reflection, and the static
 * searches walk the loaded scenes for active objects.
 */
#include "hull/engine/scene/GameObject.h"

#include <array>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/scene/Scene.h"

namespace hull::engine {
namespace {

struct NameTables {
  // The position in the array is the layer number: "Water" is 4 and "UI" is 5.
  std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                "MainCamera", "Player",  "GameController"};
};
NameTables& Tables() {
  return Globals::Get<NameTables>();
}

// Splits at the first slash: "a/b/c" returns "a" and leaves "b/c" in rest, while "a" leaves rest
// empty. Both views point into the caller's text, which has to outlive them.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    rest = {};
    return path;
  }
  rest = path.substr(slash + 1);
  return path.substr(0, slash);
}

}  // namespace

GameObject::GameObject() {
  name_ = "GameObject";
}

Ref<GameObject> GameObject::Create(std::string name) {
  auto scene = SceneManager::ActiveScene();
  auto object = MakeRef<GameObject>();
  object->name_ = std::move(name);
  // The transform has to be attached before any other component, because Transform() takes the
  // front of the list.
  object->Attach(MakeRef<engine::Transform>());
  object->scene_ = scene;
  scene->roots_.push_back(object);
  return object;
}

Ref<engine::Transform> GameObject::Transform() const {
  CheckAlive();
  // The unchecked cast relies on the first component being the transform. Anything that reorders
  // or removes the front of components_ breaks it.
  return std::static_pointer_cast<engine::Transform>(components_.front());
}

Ref<engine::Scene> GameObject::Scene() const {
  CheckAlive();
  return scene_.lock();
}

bool GameObject::IsAsset() const {
  CheckAlive();
  return asset_;
}

const std::string& GameObject::Tag() const {
  CheckAlive();
  return tag_;
}

// The tag must already be in the table: "Player" is accepted from the start, a game's own tag only
// after Tags::Add. The comparison is exact, including case.
void GameObject::SetTag(std::string tag) {
  CheckAlive();
  if (!Tags::IsDefined(tag)) throw ArgumentError("Tag '" + tag + "' is not defined.");
  tag_ = std::move(tag);
}

bool GameObject::CompareTag(std::string_view tag) const {
  CheckAlive();
  return tag_ == tag;
}

std::int32_t GameObject::Layer() const {
  CheckAlive();
  return layer_;
}

void GameObject::SetLayer(std::int32_t layer) {
  CheckAlive();
  // The range matches the 32 slots of the layer name table.
  if (layer < 0 || layer > 31) throw ArgumentError("A layer must lie between 0 and 31.");
  layer_ = layer;
}

bool GameObject::ActiveSelf() const {
  CheckAlive();
  return activeSelf_;
}

// Looks only at the activeSelf_ flags from here up to the root. It doesn't ask for a scene, so an
// asset can answer true as well.
bool GameObject::ActiveInHierarchy() const {
  CheckAlive();
  for (const GameObject* node = this; node;) {
    if (!node->activeSelf_) return false;
    auto parent = node->parent_.lock();
    node = parent.get();
  }
  return true;
}

void GameObject::SetActive(bool active) {
  CheckAlive();
  if (activeSelf_ == active) return;
  // The state in the hierarchy is taken before and after the change. Under an inactive parent both
  // are false, so the flag changes but the behaviours need no refresh. Assets and objects outside
  // a scene are not refreshed either.
  bool before = ActiveInHierarchy();
  activeSelf_ = active;
  ObjectLifetime::TreeChanged();
  if (before != ActiveInHierarchy() && !asset_ && !scene_.expired()) ObjectLifetime::RefreshTree(*this);
}

Ref<Component> GameObject::Attach(Ref<Component> component) {
  // The back link and the list entry come before Refresh, so the component can already reach its
  // object, and be found on it, when its behaviour is brought up to date.
  component->gameObject_ = std::static_pointer_cast<GameObject>(shared_from_this());
  components_.push_back(component);
  ObjectLifetime::TreeChanged();
  if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) ObjectLifetime::Refresh(*behaviour);
  return component;
}

Ref<Component> GameObject::AddComponent(const Type& type) {
  CheckAlive();
  if (!type.IsAssignableTo(Type::Of<Component>()) || !type.CanCreate()) {
    throw ArgumentError("'" + type.FullName() + "' is not a component that can be added.");
  }
  // Type descriptors are compared by address. A second transform is refused because Transform()
  // and the parent chain assume one per object.
  if (&type == &Type::Of<engine::Transform>()) throw ArgumentError("An object has exactly one transform.");
  auto component = std::dynamic_pointer_cast<Component>(type.CreateInstance());
  if (!component) throw ArgumentError("'" + type.FullName() + "' is not a component that can be added.");
  return Attach(std::move(component));
}

// Casts the opaque argument back to a Type without a check, so this test may only be paired with a
// Type pointer, as GetComponent does.
bool GameObject::IsOfType(const Component& component, const void* type) {
  return static_cast<const hull::Type*>(type)->IsInstance(component);
}

// Returns the first match in the order of attachment. The test runs while components_ is being
// walked, so it must not add or remove components.
Ref<Component> GameObject::FindComponent(ComponentTest test, const void* argument) const {
  CheckAlive();
  for (const auto& component : components_) {
    if (component->IsAlive() && test(*component, argument)) return component;
  }
  return nullptr;
}

// Appends without clearing `out`, which lets CollectInChildren and CollectInParent gather several
// objects into one list.
void GameObject::CollectComponents(ComponentTest test, const void* argument, std::vector<Ref<Component>>& out) const {
  CheckAlive();
  for (const auto& component : components_) {
    if (component->IsAlive() && test(*component, argument)) out.push_back(component);
  }
}

Ref<Component> GameObject::FindInChildren(ComponentTest test, const void* argument, bool includeInactive) const {
  CheckAlive();
  for (const auto& node : ObjectLifetime::Tree(*this)) {
    if (!includeInactive && !node->ActiveInHierarchy()) continue;
    if (auto found = node->FindComponent(test, argument)) return found;
  }
  return nullptr;
}

void GameObject::CollectInChildren(ComponentTest test, const void* argument, bool includeInactive,
                                   std::vector<Ref<Component>>& out) const {
  CheckAlive();
  for (const auto& node : ObjectLifetime::Tree(*this)) {
    if (includeInactive || node->ActiveInHierarchy()) node->CollectComponents(test, argument, out);
  }
}

Ref<Component> GameObject::FindInParent(ComponentTest test, const void* argument, bool includeInactive) const {
  CheckAlive();
  // Starts with the object itself. Skipping an inactive object still moves on to its parent, so an
  // inactive child of an active parent finds the parent's component.
  for (auto node = std::static_pointer_cast<const GameObject>(shared_from_this()); node; node = node->parent_.lock()) {
    if (!includeInactive && !node->ActiveInHierarchy()) continue;
    if (auto found = node->FindComponent(test, argument)) return found;
  }
  return nullptr;
}

void GameObject::CollectInParent(ComponentTest test, const void* argument, bool includeInactive,
                                 std::vector<Ref<Component>>& out) const {
  CheckAlive();
  for (auto node = std::static_pointer_cast<const GameObject>(shared_from_this()); node; node = node->parent_.lock()) {
    if (includeInactive || node->ActiveInHierarchy()) node->CollectComponents(test, argument, out);
  }
}

Ref<Component> GameObject::GetComponent(const Type& type) const {
  return FindComponent(&IsOfType, &type);
}

// Accepts the full or the short type name. When types share a short name, the component attached
// first wins.
Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
  CheckAlive();
  for (const auto& component : components_) {
    if (!component->IsAlive()) continue;
    const Type& type = Type::Of(*component);
    if (type.FullName() == typeName || type.Name() == typeName) return component;
  }
  return nullptr;
}

std::vector<Ref<Component>> GameObject::GetComponents(const Type& type) const {
  std::vector<Ref<Component>> out;
  CollectComponents(&IsOfType, &type, out);
  return out;
}

Ref<Component> GameObject::GetComponentInChildren(const Type& type, bool includeInactive) const {
  return FindInChildren(&IsOfType, &type, includeInactive);
}

Ref<Component> GameObject::GetComponentInParent(const Type& type, bool includeInactive) const {
  return FindInParent(&IsOfType, &type, includeInactive);
}

std::vector<Ref<Component>> GameObject::Components() const {
  CheckAlive();
  return components_;
}

// Calls the named method on the components that have it and tells whether one was called. An
// argument is dropped for a method that takes none: with one argument, methods of arity 1 and 0
// run and one of arity 2 is skipped. Without an argument only arity 0 runs.
bool GameObject::MessageOne(std::string_view method, std::span<const std::any> arguments) {
  bool received = false;
  // Walks a copy, because a called method may add components and make the list reallocate. Those
  // added meanwhile don't get this message, and those destroyed meanwhile are skipped by the
  // IsAlive test.
  auto components = components_;
  for (const auto& component : components) {
    if (!component->IsAlive()) continue;
    const Type& type = Type::Of(*component);
    const MethodInfo* info = type.FindMethod(method);
    if (!info) continue;
    // The method expects a pointer to the class that declares it, which may be a base at another
    // address than the component.
    void* self = info->DeclaringType->Adjust(*component);
    if (!self) continue;
    if (info->Arity == static_cast<int>(arguments.size())) {
      info->Invoke(self, arguments);
    } else if (info->Arity == 0) {
      info->Invoke(self, {});
    } else {
      continue;
    }
    received = true;
  }
  return received;
}

void GameObject::Message(std::string_view method, std::span<const std::any> arguments, SendMessageOptions options,
                         bool broadcast) {
  CheckAlive();
  bool received = false;
  if (broadcast) {
    for (const auto& node : ObjectLifetime::Tree(*this)) {
      // MessageOne stands to the left of || so that it runs for the remaining objects too; the
      // other way round, the first receiver would end the broadcast. IsAlive goes first because an
      // earlier receiver may have destroyed the node, and ActiveInHierarchy would then throw.
      if (node->IsAlive() && node->ActiveInHierarchy()) received = node->MessageOne(method, arguments) || received;
    }
  } else if (ActiveInHierarchy()) {
    received = MessageOne(method, arguments);
  }
  // An inactive object receives nothing, so with RequireReceiver it is logged here just like one
  // without the method.
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Log::Error("Message '" + std::string(method) + "' has no receiver on '" + DebugName() + "'.");
  }
}

void GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
  Message(method, {}, options, false);
}

void GameObject::SendMessage(std::string_view method, std::any argument, SendMessageOptions options) {
  // The span points at the by-value parameter, which lives until Message has returned.
  Message(method, std::span<const std::any>(&argument, 1), options, false);
}

void GameObject::BroadcastMessage(std::string_view method, SendMessageOptions options) {
  Message(method, {}, options, true);
}

void GameObject::BroadcastMessage(std::string_view method, std::any argument, SendMessageOptions options) {
  Message(method, std::span<const std::any>(&argument, 1), options, true);
}

namespace {
std::vector<Ref<Scene>> LoadedScenes() {
  std::vector<Ref<Scene>> scenes;
  for (std::int32_t i = 0; i < SceneManager::SceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i));
  // Kept objects have a scene of their own; it goes last, so searches that stop at the first match
  // prefer the other scenes.
  scenes.push_back(SceneManager::DontDestroyOnLoadScene());
  return scenes;
}

// Returns the first active object that `match` accepts, going scene by scene and root by root. A
// match that returns false throughout turns it into a visit of all active objects, as
// FindGameObjectsWithTag does.
template <class F>
Ref<GameObject> FirstActive(F&& match) {
  for (const auto& scene : LoadedScenes()) {
    for (const auto& root : scene->GetRootGameObjects()) {
      for (const auto& node : ObjectLifetime::Tree(*root)) {
        if (node->ActiveInHierarchy() && match(*node)) return node;
      }
    }
  }
  return nullptr;
}
}  // namespace

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  // With a leading slash the first name must be that of a root: "/A/B" looks for B under roots
  // named A. If one such root has no active B, the next root with that name is tried.
  if (nameOrPath.front() == '/') {
    std::string_view rest;
    std::string_view rootName = FirstSegment(nameOrPath.substr(1), rest);
    for (const auto& scene : LoadedScenes()) {
      for (const auto& root : scene->GetRootGameObjects()) {
        if (root->name_ != rootName) continue;
        auto found = root->Transform()->Find(rest);
        if (found && found->GameObject()->ActiveInHierarchy()) return found->GameObject();
      }
    }
    return nullptr;
  }
  std::string_view rest;
  std::string_view first = FirstSegment(nameOrPath, rest);
  Ref<GameObject> result;
  // Without the slash, the first name may match at any depth, but that object has to be active as
  // well. The target is captured in `result`, because FirstActive returns the object that matched
  // the first name and not the one at the end of the path.
  FirstActive([&](GameObject& node) {
    if (node.name_ != first) return false;
    auto found = node.Transform()->Find(rest);
    if (!found || !found->GameObject()->ActiveInHierarchy()) return false;
    result = found->GameObject();
    return true;
  });
  return result;
}

// An undefined tag is not an error here; it simply matches nothing and gives null.
Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  return FirstActive([&](GameObject& node) { return node.tag_ == tag; });
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> out;
  FirstActive([&](GameObject& node) {
    if (node.tag_ == tag) out.push_back(std::static_pointer_cast<GameObject>(node.shared_from_this()));
    return false;
  });
  return out;
}

void DontDestroyOnLoad(const Ref<EngineObject>& object) {
  Require(object, "The object to keep is missing.");
  object->CheckAlive();
  Ref<GameObject> target = As<GameObject>(object);
  // A component stands for its object. Whatever is neither a component nor a scene object leaves
  // target null.
  if (auto component = As<Component>(object)) target = component->GameObject();
  if (!target) return;  // assets are kept anyway
  // The whole tree moves, since scenes list roots: keeping a child also keeps its root and all
  // that hangs below it.
  auto root = target->Transform()->Root()->GameObject();
  if (root->IsAsset()) return;
  SceneManager::MoveGameObjectToScene(root, SceneManager::DontDestroyOnLoadScene());
}

// An unknown or empty name gives -1. If two layers share a name, the lower number is returned.
std::int32_t Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& layers = Tables().layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i] == name) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Unlike SetLayerName, a number out of range gives an empty string instead of an error.
std::string Layers::LayerToName(std::int32_t layer) {
  if (layer < 0 || layer > 31) return {};
  return Tables().layers[static_cast<size_t>(layer)];
}

void Layers::SetLayerName(std::int32_t layer, std::string name) {
  if (layer < 0 || layer > 31) throw ArgumentError("A layer must lie between 0 and 31.");
  Tables().layers[static_cast<size_t>(layer)] = std::move(name);
}

bool Tags::IsDefined(std::string_view tag) {
  for (const auto& known : Tables().tags) {
    if (known == tag) return true;
  }
  return false;
}

void Tags::Add(std::string tag) {
  if (tag.empty()) throw ArgumentError("A tag can't be empty.");
  // Adding a tag that is already defined does nothing, so this never puts duplicates into the
  // table.
  if (!IsDefined(tag)) Tables().tags.push_back(std::move(tag));
}

}  // namespace hull::engine
