#pragma once

// Extension operations on scene objects and components: flags as integers (1 true, 0 false),
// activity, component presence, distances, facing, sibling order and copies. A missing object is a
// null or destroyed one; where an operation says nothing about it, a missing receiver throws
// (NullError or DisposedError) before anything changes. Main thread only.

#include <cstdint>
#include <string_view>

#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"

namespace hull::Helper::ExtensionMethods {

/// Fixed results for a missing object.
inline constexpr float kMissingDistance = 9999.0f;
inline constexpr float kMissingSqrMagnitude = 99999.0f;

/// 0 false, 1 true; any other value logs an error naming it and gives false.
bool NumberToBool(std::int32_t integer);
/// 1 when `b` differs from `inverse`, else 0.
std::int32_t BoolToNumber(bool b, bool inverse = false);
void FlipBool(bool& input);

/// Writes the own active flag, `NumberToBool(value)`, only when it differs. Missing: nothing.
void SetActive(const Ref<engine::Component>& target, std::int32_t value);
void SetActive(const Ref<engine::GameObject>& target, std::int32_t value);
/// The own active flag as 1 or 0; missing: 0.
std::int32_t GetActive(const Ref<engine::Component>& target);
std::int32_t GetActive(const Ref<engine::GameObject>& target);
/// Active with all its ancestors, as 1 or 0; missing: 0.
std::int32_t GetActiveInHierarchy(const Ref<engine::Component>& target);
std::int32_t GetActiveInHierarchy(const Ref<engine::GameObject>& target);
/// Ends active; an active object is first switched off. Missing: nothing.
void ReActiveGameObject(const Ref<engine::Component>& target);
void ReActiveGameObject(const Ref<engine::GameObject>& target);
/// Enables (any non-zero `isEnable`) or disables the first component whose class has that full or
/// short name, when it is a behaviour.
void SetComponentEnable(const Ref<engine::Component>& target, std::string_view typeName, std::int32_t isEnable);
void SetComponentEnable(const Ref<engine::GameObject>& target, std::string_view typeName, std::int32_t isEnable);

/// The first component of `type` on the same object, or a new one added to it.
Ref<engine::Component> GetOrAddComponent(const Ref<engine::Component>& self, const Type& type);
/// Null for a missing object or an absent type.
Ref<engine::Component> GetOrAddComponent(const Ref<engine::GameObject>& target, const Type* t);
template <class T>
Ref<T> GetOrAddComponent(const Ref<engine::Component>& self);
/// Null for a missing object.
template <class T>
Ref<T> GetOrAddComponent(const Ref<engine::GameObject>& obj);

/// Destroys (at the end of the frame) the first component of that type on the same object; gives
/// `self` back, which is among the destroyed when it is of that type.
Ref<engine::Component> TryRemoveComponent(const Ref<engine::Component>& self, const Type& type);
/// The type by full or short class name.
Ref<engine::Component> TryRemoveComponent(const Ref<engine::Component>& self, std::string_view type);
template <class T>
Ref<engine::Component> TryRemoveComponent(const Ref<engine::Component>& self);
/// Destroys every T on the object.
template <class T>
Ref<engine::Component> TryRemoveComponents(const Ref<engine::Component>& self);
/// Destroys every component of `type` on the object; T plays no part.
template <class T>
Ref<engine::Component> TryRemoveComponents(const Ref<engine::Component>& self, const Type& type);
/// Destroys the component unless it is missing.
void DestroyComponent(const Ref<engine::Component>& target);

/// From the world position to the point; missing: 9999.
float Distance(const Ref<engine::Component>& target, float x, float y, float z);
float Distance(const Ref<engine::GameObject>& target, float x, float y, float z);
float Distance(const Ref<engine::Component>& target, const Vector3& compareTarget);
float Distance(const Ref<engine::GameObject>& target, const Vector3& compareTarget);
/// The squared distance of the two world positions; either missing: 99999.
float GetSqrMagnitude(const Ref<engine::Component>& target, const Ref<engine::GameObject>& obj);
float GetSqrMagnitude(const Ref<engine::Component>& target, const Ref<engine::Component>& obj);
float GetSqrMagnitude(const Ref<engine::GameObject>& target, const Ref<engine::GameObject>& obj);
float GetSqrMagnitude(const Ref<engine::GameObject>& target, const Ref<engine::Component>& obj);

/// Turns the target's forward towards the other's world position, with world up; nothing unless
/// both are present.
void LookAt(const Ref<engine::GameObject>& target, const Ref<engine::GameObject>& lookTarget);
void LookAt(const Ref<engine::GameObject>& target, float x, float y, float z);
/// Whether `Target` lies in front of `self`: the forward direction's dot product with the direction
/// to it is positive. False at the same place.
bool CheckTargetIsFront(const Ref<engine::Transform>& self, const Ref<engine::Transform>& Target);

/// Sibling order of the target's transform; missing: nothing.
void SetAsFirstSibling(const Ref<engine::GameObject>& target);
void SetSiblingIndex(const Ref<engine::GameObject>& target, std::int32_t index);
void SetAsLastSibling(const Ref<engine::GameObject>& target);

/// A copy of the source: under a present parent with the source's local place, else at the scene
/// root with its world place. A missing source gives null.
Ref<engine::GameObject> InstantiateSelf(const Ref<engine::GameObject>& target, const Ref<engine::Transform>& parent);
Ref<engine::GameObject> InstantiateSelf(const Ref<engine::GameObject>& target, const Ref<engine::Component>& parent);
Ref<engine::GameObject> InstantiateSelf(const Ref<engine::GameObject>& target, const Ref<engine::GameObject>& parent);
/// The same with the source component's object.
Ref<engine::GameObject> InstantiateSelf(const Ref<engine::Component>& target, const Ref<engine::Component>& parent);
Ref<engine::GameObject> InstantiateSelf(const Ref<engine::Component>& target, const Ref<engine::GameObject>& parent);

namespace detail {
/// The object of a live component, or null.
Ref<engine::GameObject> ObjectOf(const Ref<engine::Component>& component);
/// Throws NullError for a null object and DisposedError for a destroyed one.
void RequireAlive(const engine::EngineObject* object, const char* what);
}  // namespace detail

template <class T>
Ref<T> GetOrAddComponent(const Ref<engine::Component>& self) {
  detail::RequireAlive(self.get(), "component");
  return GetOrAddComponent<T>(self->GameObject());
}

template <class T>
Ref<T> GetOrAddComponent(const Ref<engine::GameObject>& obj) {
  if (!engine::IsAlive(obj)) return nullptr;
  if (auto existing = obj->GetComponent<T>()) return existing;
  return obj->AddComponent<T>();
}

template <class T>
Ref<engine::Component> TryRemoveComponent(const Ref<engine::Component>& self) {
  detail::RequireAlive(self.get(), "component");
  if (auto found = self->GameObject()->GetComponent<T>()) engine::Destroy(found);
  return self;
}

template <class T>
Ref<engine::Component> TryRemoveComponents(const Ref<engine::Component>& self) {
  detail::RequireAlive(self.get(), "component");
  for (const auto& found : self->GameObject()->GetComponents<T>()) engine::Destroy(found);
  return self;
}

template <class T>
Ref<engine::Component> TryRemoveComponents(const Ref<engine::Component>& self, const Type& type) {
  detail::RequireAlive(self.get(), "component");
  for (const auto& found : self->GameObject()->GetComponents(type)) engine::Destroy(found);
  return self;
}

}  // namespace hull::Helper::ExtensionMethods
