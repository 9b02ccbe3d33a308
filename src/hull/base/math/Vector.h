#pragma once

// Vector types are GLM's, so its operators apply. The free functions follow a left-handed game
// engine: +x right, +y up, +z forward; angles in degrees.

#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/ext/vector_int3.hpp>
#include <glm/geometric.hpp>

#include <cmath>

#include "hull/base/math/Scalar.h"

namespace hull {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

namespace math {

template <glm::length_t L>
using FloatVector = glm::vec<L, float, glm::defaultp>;

template <glm::length_t L>
float Dot(const FloatVector<L>& a, const FloatVector<L>& b) {
  return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return glm::cross(a, b);
}
template <glm::length_t L>
float SqrMagnitude(const FloatVector<L>& v) {
  return glm::dot(v, v);
}
template <glm::length_t L>
float Magnitude(const FloatVector<L>& v) {
  return std::sqrt(SqrMagnitude(v));
}
template <glm::length_t L>
float Distance(const FloatVector<L>& a, const FloatVector<L>& b) {
  return Magnitude(FloatVector<L>(a - b));
}
/// `v` scaled to length 1; a vector too short to have a direction stays zero.
template <glm::length_t L>
FloatVector<L> Normalized(const FloatVector<L>& v) {
  const float magnitude = Magnitude(v);
  return magnitude > 1e-5f ? FloatVector<L>(v / magnitude) : FloatVector<L>(0.0f);
}
/// From `a` to `b` as `t` goes from 0 to 1; `t` is clamped to that range.
template <glm::length_t L>
FloatVector<L> Lerp(const FloatVector<L>& a, const FloatVector<L>& b, float t) {
  return a + (b - a) * Clamp01(t);
}
template <glm::length_t L>
FloatVector<L> LerpUnclamped(const FloatVector<L>& a, const FloatVector<L>& b, float t) {
  return a + (b - a) * t;
}
/// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`.
template <glm::length_t L>
FloatVector<L> MoveTowards(const FloatVector<L>& current, const FloatVector<L>& target, float maxDistanceDelta) {
  const FloatVector<L> toTarget = target - current;
  const float squared = SqrMagnitude(toTarget);
  if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}
/// `v` shortened to at most `maxLength`.
template <glm::length_t L>
FloatVector<L> ClampMagnitude(const FloatVector<L>& v, float maxLength) {
  if (SqrMagnitude(v) > maxLength * maxLength) return Normalized(v) * maxLength;
  return v;
}
/// `direction` mirrored by the plane with normal `normal` (which should be of length 1).
template <glm::length_t L>
FloatVector<L> Reflect(const FloatVector<L>& direction, const FloatVector<L>& normal) {
  return -2.0f * Dot(normal, direction) * normal + direction;
}
/// `v` projected onto the line along `onNormal`; zero when `onNormal` is (nearly) zero.
template <glm::length_t L>
FloatVector<L> Project(const FloatVector<L>& v, const FloatVector<L>& onNormal) {
  const float squared = SqrMagnitude(onNormal);
  if (squared < Epsilon) return FloatVector<L>(0.0f);
  return onNormal * (Dot(v, onNormal) / squared);
}
/// The unsigned angle between two directions, in [0, 180]; 0 when either is (nearly) zero.
template <glm::length_t L>
float Angle(const FloatVector<L>& from, const FloatVector<L>& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}
/// The angle from `from` to `to`, negative when turning clockwise.
inline float SignedAngle(const Vector2& from, const Vector2& to) {
  return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}
/// The angle from `from` to `to` about `axis`, signed by the sense of the turn around it.
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

}  // namespace math
}  // namespace hull
