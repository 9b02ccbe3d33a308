/*
 * Wraps scene object and component calls so that a missing receiver has a defined result. Most
 * component overloads reduce to the owning object through ObjectOf and leave the work, and the
 * check for a missing object, to the GameObject overload. Two policies exist side by side:
 * tolerant operations do nothing or return null, 0 or a fixed number, while those that start with
 * RequireAlive throw before touching the scene. Keep to the policy of an operation when adding an
 * overload to it.
 */
#include "hull/helpers/scene/SceneExtensions.h"

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::Helper::ExtensionMethods {

namespace detail {

// Turns both a null and a destroyed component into a null object, so the object overloads need
// only their own check.
Ref<engine::GameObject> ObjectOf(const Ref<engine::Component>& component) {
  return engine::IsAlive(component) ? component->GameObject() : nullptr;
}

void RequireAlive(const engine::EngineObject* object, const char* what) {
  // The null test must come first, because CheckAlive is called through the pointer. The name in
  // `what` is used only in this message.
  if (object == nullptr) throw NullError(Format("The {0} is missing.", what));
  object->CheckAlive();
}

}  // namespace detail

namespace {

float SqrDistance(const Ref<engine::GameObject>& a, const Ref<engine::GameObject>& b) {
  // The fixed result is not an upper bound: objects more than about 316.23 units apart have a
  // larger squared distance than 99999.
  if (!engine::IsAlive(a) || !engine::IsAlive(b)) return kMissingSqrMagnitude;
  return math::SqrMagnitude(Vector3(a->Transform()->Position() - b->Transform()->Position()));
}

// Null here makes InstantiateSelf place the copy at the scene root.
Ref<engine::Transform> TransformOf(const Ref<engine::GameObject>& object) {
  return engine::IsAlive(object) ? object->Transform() : nullptr;
}

}  // namespace

bool NumberToBool(std::int32_t integer) {
  if (integer == 0) return false;
  if (integer == 1) return true;
  // The error is logged, not thrown, and the caller goes on with false: SetActive with 2 logs and
  // then switches the object off.
  engine::Log::Error(Format("输入的值不为0或1，其值为：{0}", integer));
  return false;
}

std::int32_t BoolToNumber(bool b, bool inverse) {
  // With `inverse` set the result is flipped: true gives 0 and false gives 1.
  return b != inverse ? 1 : 0;
}

void FlipBool(bool& input) {
  input = !input;
}

void SetActive(const Ref<engine::Component>& target, std::int32_t value) {
  SetActive(detail::ObjectOf(target), value);
}

void SetActive(const Ref<engine::GameObject>& target, std::int32_t value) {
  // Checked before the number is converted, so an invalid value for a missing object logs nothing.
  if (!engine::IsAlive(target)) return;
  const bool active = NumberToBool(value);
  // Compares the object's own flag, not its state in the hierarchy, so an object that is on under
  // an inactive parent is not written again.
  if (target->ActiveSelf() != active) target->SetActive(active);
}

std::int32_t GetActive(const Ref<engine::Component>& target) {
  return GetActive(detail::ObjectOf(target));
}

std::int32_t GetActive(const Ref<engine::GameObject>& target) {
  return engine::IsAlive(target) && target->ActiveSelf() ? 1 : 0;
}

std::int32_t GetActiveInHierarchy(const Ref<engine::Component>& target) {
  return GetActiveInHierarchy(detail::ObjectOf(target));
}

// Differs from GetActive when an ancestor is off: an object with its own flag set gives 1 there
// and 0 here.
std::int32_t GetActiveInHierarchy(const Ref<engine::GameObject>& target) {
  return engine::IsAlive(target) && target->ActiveInHierarchy() ? 1 : 0;
}

void ReActiveGameObject(const Ref<engine::Component>& target) {
  ReActiveGameObject(detail::ObjectOf(target));
}

void ReActiveGameObject(const Ref<engine::GameObject>& target) {
  if (!engine::IsAlive(target)) return;
  // Calls SetActive on the object directly, so an active object really goes off and on again; an
  // inactive one is only switched on.
  if (target->ActiveSelf()) target->SetActive(false);
  target->SetActive(true);
}

void SetComponentEnable(const Ref<engine::Component>& target, std::string_view typeName, std::int32_t isEnable) {
  detail::RequireAlive(target.get(), "component");
  SetComponentEnable(target->GameObject(), typeName, isEnable);
}

void SetComponentEnable(const Ref<engine::GameObject>& target, std::string_view typeName, std::int32_t isEnable) {
  detail::RequireAlive(target.get(), "scene object");
  // Any non-zero number enables, so 2 enables here although NumberToBool would make it false. A
  // component that is not a Behaviour is left alone without an error.
  if (auto behaviour = As<engine::Behaviour>(target->GetComponent(typeName))) behaviour->SetEnabled(isEnable != 0);
}

Ref<engine::Component> GetOrAddComponent(const Ref<engine::Component>& self, const Type& type) {
  detail::RequireAlive(self.get(), "component");
  // Passing the address selects the pointer overload. `type` is a reference, so the null type
  // handled there can't come from here.
  return GetOrAddComponent(self->GameObject(), &type);
}

Ref<engine::Component> GetOrAddComponent(const Ref<engine::GameObject>& target, const Type* t) {
  if (!engine::IsAlive(target) || t == nullptr) return nullptr;
  // Looking before adding means that an object which already has the component doesn't get a
  // second one.
  if (auto existing = target->GetComponent(*t)) return existing;
  return target->AddComponent(*t);
}

Ref<engine::Component> TryRemoveComponent(const Ref<engine::Component>& self, const Type& type) {
  detail::RequireAlive(self.get(), "component");
  // Having no such component is not an error. If there are several, only the one GetComponent
  // returns is destroyed.
  if (auto found = self->GameObject()->GetComponent(type)) engine::Destroy(found);
  return self;
}

Ref<engine::Component> TryRemoveComponent(const Ref<engine::Component>& self, std::string_view type) {
  detail::RequireAlive(self.get(), "component");
  if (auto found = self->GameObject()->GetComponent(type)) engine::Destroy(found);
  return self;
}

void DestroyComponent(const Ref<engine::Component>& target) {
  // Tolerates a missing component, unlike TryRemoveComponent, which throws for one.
  if (engine::IsAlive(target)) engine::Destroy(target);
}

float Distance(const Ref<engine::Component>& target, float x, float y, float z) {
  return Distance(detail::ObjectOf(target), Vector3(x, y, z));
}

float Distance(const Ref<engine::GameObject>& target, float x, float y, float z) {
  return Distance(target, Vector3(x, y, z));
}

float Distance(const Ref<engine::Component>& target, const Vector3& compareTarget) {
  return Distance(detail::ObjectOf(target), compareTarget);
}

float Distance(const Ref<engine::GameObject>& target, const Vector3& compareTarget) {
  // The other Distance overloads all end here, so this is the one place that decides the result
  // for a missing object.
  if (!engine::IsAlive(target)) return kMissingDistance;
  return math::Distance(target->Transform()->Position(), compareTarget);
}

float GetSqrMagnitude(const Ref<engine::Component>& target, const Ref<engine::GameObject>& obj) {
  return SqrDistance(detail::ObjectOf(target), obj);
}

float GetSqrMagnitude(const Ref<engine::Component>& target, const Ref<engine::Component>& obj) {
  return SqrDistance(detail::ObjectOf(target), detail::ObjectOf(obj));
}

float GetSqrMagnitude(const Ref<engine::GameObject>& target, const Ref<engine::GameObject>& obj) {
  // The overloads differ only in how they reach the two objects, and the order of the two doesn't
  // affect the result.
  return SqrDistance(target, obj);
}

float GetSqrMagnitude(const Ref<engine::GameObject>& target, const Ref<engine::Component>& obj) {
  return SqrDistance(target, detail::ObjectOf(obj));
}

void LookAt(const Ref<engine::GameObject>& target, const Ref<engine::GameObject>& lookTarget) {
  // Both are tested because the position of the second is read as well.
  if (!engine::IsAlive(target) || !engine::IsAlive(lookTarget)) return;
  target->Transform()->LookAt(lookTarget->Transform()->Position());
}

void LookAt(const Ref<engine::GameObject>& target, float x, float y, float z) {
  if (!engine::IsAlive(target)) return;
  target->Transform()->LookAt(Vector3(x, y, z));
}

bool CheckTargetIsFront(const Ref<engine::Transform>& self, const Ref<engine::Transform>& Target) {
  detail::RequireAlive(self.get(), "transform");
  detail::RequireAlive(Target.get(), "target transform");
  const Vector3 d = Target->Position() - self->Position();
  // Normalizing doesn't change the sign, so this is a half-space test without a distance limit.
  // With forward (0,0,1), an offset of (3,0,4) gives 0.8 and true, while (5,0,0), exactly
  // sideways, gives 0 and false.
  return math::Dot(self->Forward(), math::Normalized(d)) > 0.0f;
}

void SetAsFirstSibling(const Ref<engine::GameObject>& target) {
  if (engine::IsAlive(target)) target->Transform()->SetAsFirstSibling();
}

void SetSiblingIndex(const Ref<engine::GameObject>& target, std::int32_t index) {
  // The index is passed on unchanged; no range is checked here.
  if (engine::IsAlive(target)) target->Transform()->SetSiblingIndex(index);
}

void SetAsLastSibling(const Ref<engine::GameObject>& target) {
  if (engine::IsAlive(target)) target->Transform()->SetAsLastSibling();
}

Ref<engine::GameObject> InstantiateSelf(const Ref<engine::GameObject>& target, const Ref<engine::Transform>& parent) {
  if (!engine::IsAlive(target)) return nullptr;
  // A destroyed parent counts as none, so the copy is still made, at the root. The false asks for
  // the local place to be kept instead of the world place.
  if (engine::IsAlive(parent)) return engine::Instantiate(target, parent, false);
  return engine::Instantiate(target);
}

Ref<engine::GameObject> InstantiateSelf(const Ref<engine::GameObject>& target, const Ref<engine::Component>& parent) {
  // The conditional has the type of a Transform reference even when it is null, which selects the
  // overload above; a bare nullptr would fit several overloads.
  return InstantiateSelf(target, engine::IsAlive(parent) ? parent->Transform() : nullptr);
}

Ref<engine::GameObject> InstantiateSelf(const Ref<engine::GameObject>& target, const Ref<engine::GameObject>& parent) {
  return InstantiateSelf(target, TransformOf(parent));
}

Ref<engine::GameObject> InstantiateSelf(const Ref<engine::Component>& target, const Ref<engine::Component>& parent) {
  // A missing source component becomes a null object, for which the object overload returns null.
  return InstantiateSelf(detail::ObjectOf(target), parent);
}

Ref<engine::GameObject> InstantiateSelf(const Ref<engine::Component>& target, const Ref<engine::GameObject>& parent) {
  return InstantiateSelf(detail::ObjectOf(target), parent);
}

}  // namespace hull::Helper::ExtensionMethods
