#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "hull/engine/scene/Component.h"

namespace hull::engine {

/// Place, turn and size of a scene object, and its place in the tree. Local values are relative to
/// the parent; world values to the scene. Axes are left-handed: forward is +z, up +y, right +x. The
/// children and the sibling order belong to the scene object; every scene object has exactly one.
class Transform final : public Component {
 public:
  glm::vec3 LocalPosition() const;
  void SetLocalPosition(const glm::vec3& position);
  glm::quat LocalRotation() const;
  void SetLocalRotation(const glm::quat& rotation);
  glm::vec3 LocalScale() const;
  void SetLocalScale(const glm::vec3& scale);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  /// The rotations as Euler angles in degrees, each in [0, 360), as math::Euler takes them.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// The world scale, exact for unrotated parents, approximate under rotated, unevenly scaled ones.
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  /// Turns so that Forward points at `target` (a world position), with Up as near `up` as it can.
  /// Nothing happens when the target is at this position.
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
  void LookAt(const Ref<engine::Transform>& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

  /// The parent, or null at the scene root.
  Ref<engine::Transform> Parent() const;
  /// Moves under `parent` (null: to the root of its scene), last in the sibling order. With
  /// `worldPositionStays` the world place, turn and size stay and the local ones change; otherwise
  /// the local ones stay. Throws ArgumentError when `parent` is this or below it, and
  /// InvalidOperationError when one side is an asset and the other is in a scene.
  void SetParent(const Ref<engine::Transform>& parent, bool worldPositionStays = true);
  /// The top of this tree (this at the root).
  Ref<engine::Transform> Root() const;
  bool IsChildOf(const Ref<engine::Transform>& ancestor) const;

  std::int32_t ChildCount() const;
  /// Throws IndexError outside [0, ChildCount).
  Ref<engine::Transform> GetChild(std::int32_t index) const;
  std::vector<Ref<engine::Transform>> Children() const;
  /// The descendant at `path` ("a/b": child a, then its child b; the first match at each step,
  /// active or not), or null. An empty path is this.
  Ref<engine::Transform> Find(std::string_view path) const;
  /// Moves every child to the root of the scene, keeping its world place.
  void DetachChildren();

  /// Place among the parent's children (or the scene's roots).
  std::int32_t SiblingIndex() const;
  /// Clamped into range: a negative index is first, one past the end is last.
  void SetSiblingIndex(std::int32_t index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

 private:
  friend class engine::GameObject;
  friend class ObjectLifetime;
  friend class AssetReader;
  std::vector<Ref<engine::GameObject>>* SiblingList() const;
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
};

}  // namespace hull::engine
