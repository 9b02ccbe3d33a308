#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hull {

/// Float comparison and directions, distances and angles in the horizontal (xz) and 2D (xy) planes.
/// Angles are in degrees.
class MathHelper {
 public:
  MathHelper() = delete;

  /// True when the two differ by at most `unit`.
  static bool FloatEqual(float float0, float folat1, float unit = 0.001f);
  /// 1 for zero and above, -1 below zero.
  static std::int32_t GetSign(float value);
  static std::int64_t Min(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
  static std::int64_t Max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
  /// The horizontal unit vector at `angle` degrees from +z towards +x.
  static glm::vec3 GetVecBySingle(float angle);
  static glm::vec3 ToNoY(glm::vec3 vector3) { return {vector3.x, 0.0f, vector3.z}; }
  static glm::vec3 ToNoZ(glm::vec3 vector3) { return {vector3.x, vector3.y, 0.0f}; }
  /// The unit vector from `v1` to `v2`, the zero vector when they are at most 0.00001 apart. With
  /// `clearZ` the z difference counts as 0 (so do the next three).
  static glm::vec3 ToDir(glm::vec3 v1, glm::vec3 v2, bool clearZ = false);
  static float ToDis(glm::vec3 v1, glm::vec3 v2, bool clearZ = false);
  static float ToSqrDis(glm::vec3 v1, glm::vec3 v2, bool clearZ = false);
  /// True when the distance is strictly below `minDis`.
  static bool DisIsMin(glm::vec3 v1, glm::vec3 v2, float minDis, bool clearZ = false);
  /// A horizontal unit vector at right angles to `dir`, on the side away from `centerDir`.
  static glm::vec3 GetVerticalDir(glm::vec3 dir, glm::vec3 centerDir);
  /// 90 plus the counter-clockwise angle of `dir` from +x: (1, 0) is 90, (0, 1) 180, (0, -1) 0,
  /// (-1, -1) -45; the zero vector 90.
  static float GetAngle(glm::vec2 dir);
  /// The rotation about +z that turns +y onto the direction of `right` in the xy plane.
  static glm::quat XLookRotation2D(glm::vec3 right);
};

}  // namespace hull
