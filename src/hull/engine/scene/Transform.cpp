/*
 * Stores position, rotation and scale relative to the parent and works out world values by
 * climbing the parents on every call, with nothing cached. World setters convert through the
 * parent and store local values again. The tree itself lives in the game objects: a weak link to
 * the parent, owning lists of children, and the scene's list of roots. SetParent and
 * SetSiblingIndex edit those lists and report the change through ObjectLifetime, so both sides of
 * a link must change together.
 */
#include "hull/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "hull/base/error/Error.h"
#include "hull/base/math/Quaternion.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/scene/Scene.h"

namespace hull::engine {
namespace {

// The rotation that turns +z onto `direction` (unit length) by the shortest arc.
glm::quat FromForward(const glm::vec3& direction) {
  const glm::vec3 forward(0, 0, 1);
  float cosine = glm::dot(forward, direction);
  // For opposite directions the cross product and 1 + cosine both approach zero, leaving nothing
  // to normalize, so a half turn about y is used.
  if (cosine < -0.999999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  glm::vec3 axis = glm::cross(forward, direction);
  // Normalizing (1 + cos, axis * sin) gives the half-angle form of the rotation. For direction (1,
  // 0, 0) the cosine is 0 and the axis (0, 1, 0), giving (0.707, 0, 0.707, 0), a quarter turn
  // about y.
  return glm::normalize(glm::quat(1 + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

glm::vec3 Transform::LocalPosition() const {
  CheckAlive();
  return localPosition_;
}
void Transform::SetLocalPosition(const glm::vec3& position) {
  CheckAlive();
  localPosition_ = position;
}
glm::quat Transform::LocalRotation() const {
  CheckAlive();
  return localRotation_;
}
void Transform::SetLocalRotation(const glm::quat& rotation) {
  CheckAlive();
  // The matrix and the inverse rotations expect unit length, so every setter of the rotation
  // normalizes.
  localRotation_ = glm::normalize(rotation);
}
glm::vec3 Transform::LocalScale() const {
  CheckAlive();
  return localScale_;
}
void Transform::SetLocalScale(const glm::vec3& scale) {
  CheckAlive();
  localScale_ = scale;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  CheckAlive();
  // Applied right to left: scale, then rotate, then move. Under a parent at x = 10 with scale 2, a
  // child at local x = 1 lands at world x = 12.
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  auto parent = Parent();
  return parent ? parent->LocalToWorldMatrix() * local : local;
}

// Needs a nonzero scale on each axis all the way up, since a flattened axis can't be inverted.
glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
  CheckAlive();
  auto parent = Parent();
  // Goes through the parent's matrix, because an object's own rotation and scale don't move its
  // origin.
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
  CheckAlive();
  auto parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
  CheckAlive();
  auto parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  CheckAlive();
  auto parent = Parent();
  // Solves parent * local = rotation for local. If the parent already has the wanted rotation,
  // local becomes the identity.
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

// The order doesn't matter, as each setter depends on the parent and not on the other value.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
  CheckAlive();
  auto parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 direction = target - Position();
  float length = glm::length(direction);
  // Written as a negation so that a NaN length also returns. A target at the object's own position
  // leaves the rotation alone.
  if (!(length > 1e-6f)) return;
  direction /= length;
  glm::vec3 side = glm::cross(up, direction);
  // When `up` is parallel to the direction, as when looking straight up, it can't fix the roll, so
  // the shortest arc is taken.
  if (glm::length(side) < 1e-6f) {
    SetRotation(FromForward(direction));
  } else {
    // The left-handed form turns +z towards the target, which matches Forward.
    SetRotation(glm::quatLookAtLH(direction, up));
  }
}

void Transform::LookAt(const Ref<engine::Transform>& target, const glm::vec3& up) {
  Require(target, "The target is missing.");
  LookAt(target->Position(), up);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1));
}
// Uses the rotation only, so scale and position have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
  return Rotation() * direction;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(Rotation()) * direction;
}

// Null for a root object.
Ref<Transform> Transform::Parent() const {
  auto parent = GameObject()->parent_.lock();
  return parent ? parent->Transform() : nullptr;
}

void Transform::SetParent(const Ref<engine::Transform>& parent, bool worldPositionStays) {
  auto self = GameObject();
  Ref<engine::GameObject> target;
  if (parent) {
    target = parent->GameObject();
    // Starts at the new parent itself, so putting an object under itself is caught on the first
    // step.
    for (auto node = target; node; node = node->parent_.lock()) {
      if (node == self) throw ArgumentError("An object can't be put under itself or one of its descendants.");
    }
    if (target->asset_ != self->asset_) {
      throw InvalidOperationError("An asset and an object of a scene can't be joined; copy it with Instantiate.");
    }
  }
  auto oldParent = self->parent_.lock();
  // An unchanged parent returns before anything is touched: sibling order stays and no hook runs.
  if (oldParent == target) return;
  ObjectLifetime::TreeChanged();
  glm::vec3 position{}, scale{};
  glm::quat rotation{};
  if (worldPositionStays) {
    // Must be read before the links change, since these getters climb through the current parent.
    position = Position();
    rotation = Rotation();
    scale = LossyScale();
  }
  bool wasActive = self->ActiveInHierarchy();
  auto oldScene = self->scene_.lock();
  // An object detached from its parent stays in its scene and becomes its last root.
  auto newScene = target ? target->scene_.lock() : oldScene;

  if (oldParent) {
    std::erase(oldParent->children_, self);
  } else if (oldScene) {
    std::erase(oldScene->roots_, self);
  }
  if (target) {
    target->children_.push_back(self);
    self->parent_ = target;
  } else {
    self->parent_.reset();
    if (newScene) newScene->roots_.push_back(self);
  }
  if (newScene != oldScene) {
    for (const auto& node : ObjectLifetime::Tree(*self)) node->scene_ = newScene;
  }
  if (worldPositionStays) {
    auto newParent = Parent();
    localRotation_ = glm::normalize(newParent ? glm::inverse(newParent->Rotation()) * rotation : rotation);
    glm::vec3 parentScale = newParent ? newParent->LossyScale() : glm::vec3(1);
    // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. A
    // parent axis of 0 can't be divided by, so the world value is stored as it is.
    for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
    localPosition_ = newParent ? newParent->InverseTransformPoint(position) : position;
  }
  // Hooks run only if the move switched the object on or off, for instance by going under an
  // inactive parent, and after the new pose is set so they see it. Assets run none.
  if (wasActive != self->ActiveInHierarchy() && !self->asset_) ObjectLifetime::RefreshTree(*self);
  for (const auto& component : self->Components()) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->OnTransformParentChanged();
  }
}

Ref<Transform> Transform::Root() const {
  auto node = GameObject();
  while (auto parent = node->parent_.lock()) node = parent;
  return node->Transform();
}

// An object counts as a child of itself, and indirect ancestors match too.
bool Transform::IsChildOf(const Ref<engine::Transform>& ancestor) const {
  if (!ancestor) return false;
  auto target = ancestor->GameObject();
  for (auto node = GameObject(); node; node = node->parent_.lock()) {
    if (node == target) return true;
  }
  return false;
}

std::int32_t Transform::ChildCount() const {
  return static_cast<std::int32_t>(GameObject()->children_.size());
}

Ref<Transform> Transform::GetChild(std::int32_t index) const {
  auto self = GameObject();
  if (index < 0 || static_cast<size_t>(index) >= self->children_.size()) {
    throw IndexError("Child index " + std::to_string(index) + " is out of range.");
  }
  return self->children_[static_cast<size_t>(index)]->Transform();
}

std::vector<Ref<Transform>> Transform::Children() const {
  std::vector<Ref<Transform>> out;
  for (const auto& child : GameObject()->children_) out.push_back(child->Transform());
  return out;
}

// Follows the first child matching each segment and never backtracks: with two children "a", of
// which only the second has a "b", "a/b" gives null. An empty path returns this transform.
Ref<Transform> Transform::Find(std::string_view path) const {
  auto node = GameObject();
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Skips empty segments, so "a//b" and "/a/b" act like "a/b".
    if (segment.empty()) continue;
    Ref<engine::GameObject> next;
    for (const auto& child : node->children_) {
      if (child->name_ == segment) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return node->Transform();
}

void Transform::DetachChildren() {
  // Children returns a copy, which the loop needs because SetParent removes each child from the
  // real list.
  for (const auto& child : Children()) child->SetParent(nullptr, true);
}

// Points into the parent's or the scene's own list, so use it at once and don't keep it. Null when
// the object has neither.
std::vector<Ref<GameObject>>* Transform::SiblingList() const {
  auto self = GameObject();
  if (auto parent = self->parent_.lock()) return &parent->children_;
  if (auto scene = self->scene_.lock()) return &scene->roots_;
  return nullptr;
}

// Gives 0 also for an object in no list, so 0 alone doesn't prove that it has siblings.
std::int32_t Transform::SiblingIndex() const {
  auto self = GameObject();
  auto* siblings = SiblingList();
  if (!siblings) return 0;
  auto found = std::find(siblings->begin(), siblings->end(), self);
  return found == siblings->end() ? 0 : static_cast<std::int32_t>(found - siblings->begin());
}

void Transform::SetSiblingIndex(std::int32_t index) {
  auto self = GameObject();
  auto* siblings = SiblingList();
  if (!siblings) return;
  auto found = std::find(siblings->begin(), siblings->end(), self);
  if (found == siblings->end()) return;
  siblings->erase(found);
  // The limit is the size after the removal, so the index is the final place. In [A, B, C], moving
  // A to 1 gives [B, A, C], and moving it to 5 is cut to 2 and gives [B, C, A].
  auto place = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(siblings->size()));
  siblings->insert(siblings->begin() + place, self);
  ObjectLifetime::TreeChanged();
}

void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to land at the end.
  SetSiblingIndex(INT32_MAX);
}

// The angles are derived from the quaternion, so they may differ from those last set while
// describing the same rotation.
glm::vec3 Transform::LocalEulerAngles() const {
  return math::EulerAngles(LocalRotation());
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(math::Euler(degrees));
}

glm::vec3 Transform::EulerAngles() const {
  return math::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(math::Euler(degrees));
}

}  // namespace hull::engine
