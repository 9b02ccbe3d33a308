#pragma once

// Rotations are GLM quaternions (constructed as Quaternion(w, x, y, z)) and matrices GLM's, so its
// operators apply: `rotation * vector` rotates, `a * b` applies b first. Angles are in degrees.

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/gtc/quaternion.hpp>

#include "hull/base/math/Vector.h"

namespace hull {

using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace math {

/// The rotation by `z` about the forward axis, then `x` about the right axis, then `y` about up.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& angles) {
  return Euler(angles.x, angles.y, angles.z);
}
/// The Euler angles of `rotation` as Euler takes them, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
/// The rotation by `angle` about `axis`; identity for a zero axis.
Quaternion AngleAxis(float angle, const Vector3& axis);
/// The rotation that turns the forward axis to `forward` with its up axis as close to `up` as it
/// can; identity for a zero `forward`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
/// From `a` to `b` along the shorter arc as `t` goes from 0 to 1; `t` is clamped to that range.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& rotation);
float Dot(const Quaternion& a, const Quaternion& b);
/// The angle between two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
inline Vector3 Rotate(const Quaternion& rotation, const Vector3& v) {
  return rotation * v;
}

}  // namespace math
}  // namespace hull
