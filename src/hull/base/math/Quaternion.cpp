#include "hull/base/math/Quaternion.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace hull::math {

namespace {

float WrapDegrees(float angle) {
  angle = Repeat(angle, 360.0f);
  return angle >= 360.0f ? 0.0f : angle;
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
  const Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1.0f, 0.0f, 0.0f));
  const Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0.0f, 1.0f, 0.0f));
  const Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& rotation) {
  // For R = Ry * Rx * Rz: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int column) { return m[column][row]; };
  const float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sinX) < 0.9999999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: only y + z or y - z is known, so z is taken as 0.
    y = sinX > 0.0f ? std::atan2(at(0, 1), at(0, 0)) : std::atan2(-at(0, 1), at(0, 0));
  }
  return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quaternion AngleAxis(float angle, const Vector3& axis) {
  const Vector3 unit = Normalized(axis);
  if (unit == Vector3(0.0f)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(angle * Deg2Rad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalized(forward);
  if (f == Vector3(0.0f)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  const Vector3 right = Normalized(Cross(up, f));
  if (right == Vector3(0.0f)) {
    // `up` is parallel to `forward`: turn the forward axis onto `forward` by the shortest way.
    const Vector3 z(0.0f, 0.0f, 1.0f);
    const Vector3 axis = Cross(z, f);
    if (axis == Vector3(0.0f))
      return Dot(z, f) > 0.0f ? Quaternion(1.0f, 0.0f, 0.0f, 0.0f) : Quaternion(0.0f, 0.0f, 1.0f, 0.0f);
    return AngleAxis(Angle(z, f), axis);
  }
  const Vector3 trueUp = Cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

Quaternion Inverse(const Quaternion& rotation) {
  return glm::inverse(rotation);
}

float Dot(const Quaternion& a, const Quaternion& b) {
  return glm::dot(a, b);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 0.000001f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

}  // namespace hull::math
