#pragma once

#include <utility>

#include "hull/base/math/Vector.h"

namespace hull::Helper {

/// Ballistic flights with y up. "Horizontal" is the x and z plane; a distance between two points is
/// the length of their difference with y set to 0. Gravities are signed accelerations where the
/// text says so and magnitudes elsewhere; nothing guards against a zero divisor.
class ParabolaHelper {
 public:
  ParabolaHelper() = delete;

  /// The launch velocity from `from` to `to` over an apex `heightOff` above the target (never
  /// below `from`), the flight `rangeOff` longer. `gravity` is signed, negative downwards.
  static Vector3 GetParabolaInitVelocity(const Vector3& from, const Vector3& to, float gravity, float heightOff,
                                         float rangeOff);
  /// The downward gravity that brings a body thrown up at `ySpeed` back to its height while it covers
  /// the horizontal distance at `speed` with acceleration `aSpeed`.
  static float GetParabolaGravity(const Vector3& from, const Vector3& to, float speed, float aSpeed, float ySpeed);
  /// For a positive `gravity` and `ySpeed`: the horizontal speed that covers the distance in the time
  /// of the flight, and the vertical speed on arrival when `from` is higher, else `ySpeed`.
  static std::pair<float, float> GetParabolaGravity(const Vector3& from, const Vector3& to, float gravity,
                                                    float ySpeed);
  /// The vertical launch speed that reaches `to`'s height when the distance is covered at `xSpeed`
  /// under a downward gravity of magnitude `gravity`.
  static float GetParabolaGravity(float gravity, float xSpeed, const Vector3& from, const Vector3& to);
  /// The gravity that returns a body thrown up at `ySpeed` after `time`.
  static float GetParabolaGravity(float time, float ySpeed);
  /// The position after `time`; the vertical term is (velocity.y + gravity · time) · time.
  static Vector3 GetParabolaNextPosition(const Vector3& position, const Vector3& velocity, float gravity, float time);
};

}  // namespace hull::Helper
