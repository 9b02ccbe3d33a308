#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/Component.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

class Scene;
class Transform;

/// An object of a scene: a name, a tag, a layer, an active flag, one Transform and an ordered list
/// of components. A scene holds its root objects and every object holds its children and its
/// components; children refer to their parent weakly.
///
/// An object is either in a scene, where its components receive their hooks, or part of an asset
/// (an object template), where nothing runs; Instantiate copies a template into a scene. Any hook may
/// add, remove, destroy or move what a walk of this object is visiting, this object included.
class GameObject final : public EngineObject {
 public:
  /// A new active object with only a Transform, at the root of the active scene.
  static Ref<GameObject> Create(std::string name = "GameObject");

  Ref<engine::Transform> Transform() const;
  /// The scene it is in; null for an asset.
  Ref<engine::Scene> Scene() const;
  bool IsAsset() const;

  const std::string& Tag() const;
  /// Throws ArgumentError for a tag that Tags does not define.
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const;
  std::int32_t Layer() const;
  /// Throws ArgumentError outside 0 to 31.
  void SetLayer(std::int32_t layer);

  bool ActiveSelf() const;
  /// Active, and so are all its ancestors.
  bool ActiveInHierarchy() const;
  /// Switching runs Awake, OnEnable or OnDisable on the components of every object whose activity in
  /// the hierarchy changes, parents before children; deactivation stops their routines.
  void SetActive(bool active);

  /// Adds a component; in a scene on an active object its Awake and OnEnable run before this returns
  /// and its Start before its first update. Throws ArgumentError for a type that is not a creatable
  /// component, or a Transform.
  template <class T>
  Ref<T> AddComponent();
  Ref<Component> AddComponent(const Type& type);

  /// The first component that is a T (a class, a base or an interface), or null.
  template <class T>
  Ref<T> GetComponent() const;
  Ref<Component> GetComponent(const Type& type) const;
  /// The first component whose class has this full ("engine.Transform") or short name, or null.
  Ref<Component> GetComponent(std::string_view typeName) const;
  template <class T>
  bool TryGetComponent(Ref<T>& component) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  std::vector<Ref<Component>> GetComponents(const Type& type) const;
  /// This object, then its descendants depth first; inactive objects only when asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  Ref<Component> GetComponentInChildren(const Type& type, bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object, then its ancestors upwards.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  Ref<Component> GetComponentInParent(const Type& type, bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;
  /// Every component, the Transform first.
  std::vector<Ref<Component>> Components() const;

  /// Calls the method registered under `method` (HULL_REGISTER_TYPE(...).Method) on every component
  /// of this active object that has one, in component order: with `argument` when the method takes
  /// one, without when it takes none. What a method throws reaches the caller. With RequireReceiver,
  /// finding no method is logged as an error.
  void SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view method, std::any argument,
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  /// The same on this object and every active descendant, parents first.
  void BroadcastMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view method, std::any argument,
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  /// The first active object in a loaded scene with this name, or, for a path "a/b" ("/a/b": from a
  /// root), the object at that path; null when there is none.
  static Ref<GameObject> Find(std::string_view nameOrPath);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  /// For the engine's own use: made by Create or by asset loading.
  GameObject();

 private:
  friend class engine::Transform;
  friend class engine::Scene;
  friend class Component;
  friend class ObjectLifetime;
  friend class SceneManager;
  friend class AssetReader;
  using ComponentTest = bool (*)(const Component& component, const void* argument);
  template <class T>
  static bool IsA(const Component& component, const void*) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;
    } else {
      return dynamic_cast<const T*>(&component) != nullptr;
    }
  }
  static bool IsOfType(const Component& component, const void* type);
  Ref<Component> Attach(Ref<Component> component);
  Ref<Component> FindComponent(ComponentTest test, const void* argument) const;
  void CollectComponents(ComponentTest test, const void* argument, std::vector<Ref<Component>>& out) const;
  Ref<Component> FindInChildren(ComponentTest test, const void* argument, bool includeInactive) const;
  void CollectInChildren(ComponentTest test, const void* argument, bool includeInactive,
                         std::vector<Ref<Component>>& out) const;
  Ref<Component> FindInParent(ComponentTest test, const void* argument, bool includeInactive) const;
  void CollectInParent(ComponentTest test, const void* argument, bool includeInactive,
                       std::vector<Ref<Component>>& out) const;
  template <class T>
  static std::vector<Ref<T>> CastAll(const std::vector<Ref<Component>>& components);
  void Message(std::string_view method, std::span<const std::any> arguments, SendMessageOptions options,
               bool broadcast);
  bool MessageOne(std::string_view method, std::span<const std::any> arguments);

  std::vector<Ref<Component>> components_;  // [0] is the Transform
  std::vector<Ref<GameObject>> children_;
  WeakRef<GameObject> parent_;
  WeakRef<engine::Scene> scene_;  // set on roots and children alike; empty for assets
  std::string tag_ = "Untagged";
  std::int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool asset_ = false;
};

/// Copies `original` with its children and their components (with their registered fields and
/// enabled flags; other state is not copied). The copy goes to the root of the active scene with the
/// original's world place, or under `parent` with the original's local place (its world place with
/// `worldPositionStays`). References between objects and components inside the copied tree point
/// into the copy; others stay as they are. The top copy is named after the original with "(Clone)"
/// appended. The copy is live when this returns: Awake and OnEnable have run where it is active.
/// Throws NullError for a missing original, DisposedError for a destroyed one.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent = nullptr,
                            bool worldPositionStays = false);
/// The same at a world position and rotation.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const glm::vec3& position, const glm::quat& rotation,
                            const Ref<Transform>& parent = nullptr);
/// Copies the component's whole object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original,
                                                            const Ref<Transform>& parent = nullptr,
                                                            bool worldPositionStays = false);

/// Keeps a scene object (its whole tree) when a scene is loaded in place of the others.
void DontDestroyOnLoad(const Ref<EngineObject>& object);

/// The names of the 32 layers; unnamed ones are empty. Default names: 0 "Default",
/// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
class Layers {
 public:
  /// The layer of this name, or -1.
  static std::int32_t NameToLayer(std::string_view name);
  /// The name, or empty; empty too outside 0 to 31.
  static std::string LayerToName(std::int32_t layer);
  /// Throws ArgumentError outside 0 to 31.
  static void SetLayerName(std::int32_t layer, std::string name);
};

/// The tags objects may carry: "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera",
/// "Player", "GameController", and those added.
class Tags {
 public:
  static bool IsDefined(std::string_view tag);
  /// Throws ArgumentError for an empty tag.
  static void Add(std::string tag);
};

}  // namespace hull::engine

#include "hull/engine/scene/Transform.h"

namespace hull::engine {

// Templates of GameObject and Component.

template <class T>
Ref<T> GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component class");
  static_assert(!std::is_same_v<T, engine::Transform>, "every object has exactly one Transform");
  CheckAlive();
  return std::static_pointer_cast<T>(Attach(MakeRef<T>()));
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  return std::dynamic_pointer_cast<T>(FindComponent(&IsA<T>, nullptr));
}

template <class T>
bool GameObject::TryGetComponent(Ref<T>& component) const {
  component = GetComponent<T>();
  return component != nullptr;
}

template <class T>
std::vector<Ref<T>> GameObject::CastAll(const std::vector<Ref<Component>>& components) {
  std::vector<Ref<T>> out;
  out.reserve(components.size());
  for (const auto& component : components) out.push_back(std::dynamic_pointer_cast<T>(component));
  return out;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<Component>> found;
  CollectComponents(&IsA<T>, nullptr, found);
  return CastAll<T>(found);
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  return std::dynamic_pointer_cast<T>(FindInChildren(&IsA<T>, nullptr, includeInactive));
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<Component>> found;
  CollectInChildren(&IsA<T>, nullptr, includeInactive, found);
  return CastAll<T>(found);
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  return std::dynamic_pointer_cast<T>(FindInParent(&IsA<T>, nullptr, includeInactive));
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<Ref<Component>> found;
  CollectInParent(&IsA<T>, nullptr, includeInactive, found);
  return CastAll<T>(found);
}

template <class T>
Ref<T> Component::GetComponent() const {
  return GameObject()->template GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(Ref<T>& component) const {
  return GameObject()->TryGetComponent(component);
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return GameObject()->template GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return GameObject()->template GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return GameObject()->template GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return GameObject()->template GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInParent(bool includeInactive) const {
  return GameObject()->template GetComponentsInParent<T>(includeInactive);
}

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent,
                                                            bool worldPositionStays) {
  Require(original, "The object to copy is missing.");
  original->CheckAlive();
  auto source = original->GameObject();
  auto components = source->Components();
  size_t index = 0;
  while (index < components.size() && components[index] != original) ++index;
  auto copy = Instantiate(source, parent, worldPositionStays);
  auto copies = copy->Components();
  return index < copies.size() ? std::dynamic_pointer_cast<T>(copies[index]) : nullptr;
}

}  // namespace hull::engine
