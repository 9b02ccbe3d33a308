#pragma once

#include <cstdint>
#include <string>

#include "hull/base/math/Quaternion.h"
#include "hull/base/math/Vector.h"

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
  static Vector3 GetVecBySingle(float angle);
  static Vector3 ToNoY(Vector3 vector3) { return {vector3.x, 0.0f, vector3.z}; }
  static Vector3 ToNoZ(Vector3 vector3) { return {vector3.x, vector3.y, 0.0f}; }
  /// The unit vector from `v1` to `v2`, the zero vector when they are at most 0.00001 apart. With
  /// `clearZ` the z difference counts as 0 (so do the next three).
  static Vector3 ToDir(Vector3 v1, Vector3 v2, bool clearZ = false);
  static float ToDis(Vector3 v1, Vector3 v2, bool clearZ = false);
  static float ToSqrDis(Vector3 v1, Vector3 v2, bool clearZ = false);
  /// True when the distance is strictly below `minDis`.
  static bool DisIsMin(Vector3 v1, Vector3 v2, float minDis, bool clearZ = false);
  /// A horizontal unit vector at right angles to `dir`, on the side away from `centerDir`.
  static Vector3 GetVerticalDir(Vector3 dir, Vector3 centerDir);
  /// 90 plus the counter-clockwise angle of `dir` from +x: (1, 0) is 90, (0, 1) 180, (0, -1) 0,
  /// (-1, -1) -45; the zero vector 90.
  static float GetAngle(Vector2 dir);
  /// The rotation about +z that turns +y onto the direction of `right` in the xy plane.
  static Quaternion XLookRotation2D(Vector3 right);

  /// A size for people: "1023 Bytes", "1.50 KB", "2.00 MB" ... "1.00 EB" (two decimals, units of
  /// 1024). Negative sizes are given in bytes. Defined with the strings helpers.
  static std::string GetByteLengthString(std::int64_t byteLength);
};

}  // namespace hull
