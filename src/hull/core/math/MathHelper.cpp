/*
 * Stateless vector maths in which directions and distances share one path: Difference subtracts
 * and may drop z, then the length of the result is used. Degrees become radians, and the reverse,
 * at the edges of each method that needs it.
 */
#include "hull/core/math/MathHelper.h"

#include <algorithm>
#include <cmath>

namespace hull {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

Vector3 Difference(Vector3 v1, Vector3 v2, bool clearZ) {
  Vector3 d = v2 - v1;
  if (clearZ) d.z = 0.0f;
  return d;
}

float Length(Vector3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

bool MathHelper::FloatEqual(float float0, float folat1, float unit) {
  return std::fabs(float0 - folat1) <= unit;
}

std::int32_t MathHelper::GetSign(float value) {
  return value >= 0.0f ? 1 : -1;
}

Vector3 MathHelper::GetVecBySingle(float angle) {
  float theta = angle * kDegToRad;
  return {std::sin(theta), 0.0f, std::cos(theta)};
}

Vector3 MathHelper::ToDir(Vector3 v1, Vector3 v2, bool clearZ) {
  Vector3 d = Difference(v1, v2, clearZ);
  float length = Length(d);
  if (length <= 0.00001f) return Vector3(0.0f);
  return d / length;
}

float MathHelper::ToDis(Vector3 v1, Vector3 v2, bool clearZ) {
  return Length(Difference(v1, v2, clearZ));
}

float MathHelper::ToSqrDis(Vector3 v1, Vector3 v2, bool clearZ) {
  Vector3 d = Difference(v1, v2, clearZ);
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool MathHelper::DisIsMin(Vector3 v1, Vector3 v2, float minDis, bool clearZ) {
  return ToDis(v1, v2, clearZ) < minDis;
}

Vector3 MathHelper::GetVerticalDir(Vector3 dir, Vector3 centerDir) {
  Vector3 candidate;
  if (dir.x == 0.0f) {
    candidate = {1.0f, 0.0f, 0.0f};
  } else if (dir.z == 0.0f) {
    candidate = {0.0f, 0.0f, -1.0f};
  } else {
    // The dot product with dir is -z + z = 0, hence the right angle. For dir (1, 0, 1) this gives
    // (-1, 0, 1), scaled to about (-0.707, 0, 0.707); a centerDir of (0, 0, 1) then flips it.
    candidate = {-dir.z / dir.x, 0.0f, 1.0f};
    candidate /= Length(candidate);
  }
  float dot = centerDir.x * candidate.x + centerDir.y * candidate.y + centerDir.z * candidate.z;
  return dot > 0.0f ? -candidate : candidate;
}

float MathHelper::GetAngle(Vector2 dir) {
  const Vector2 to(1.0f, 0.0f);
  float n = std::sqrt((dir.x * dir.x + dir.y * dir.y) * (to.x * to.x + to.y * to.y));
  float angle = 0.0f;
  if (n >= 1e-15f) {
    // Rounding can push the quotient just past 1, where acos gives NaN.
    float cosine = std::clamp((dir.x * to.x + dir.y * to.y) / n, -1.0f, 1.0f);
    angle = std::acos(cosine) * kRadToDeg;
  }
  if (dir.x * to.y - dir.y * to.x > 0.0f) angle = -angle;
  return angle + 90.0f;
}

Quaternion MathHelper::XLookRotation2D(Vector3 right) {
  // With x passed first, atan2 measures from +y towards +x. For (1, 0) it gives 90, negated to
  // -90, a clockwise turn.
  float degrees = -std::atan2(right.x, right.y) * kRadToDeg;
  return glm::angleAxis(degrees * kDegToRad, Vector3(0.0f, 0.0f, 1.0f));
}

}  // namespace hull
