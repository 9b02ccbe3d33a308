#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hull/base/math/Vector.h"

namespace hull {

/// A seeded pseudo-random generator of 64-bit words (xoshiro256**). The same seed gives the same
/// sequence on every platform, because every draw below maps the words itself.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed);
  std::uint64_t Next();
  /// Uniform in [0, bound); 0 for a bound of 0. Unbiased.
  std::uint64_t Below(std::uint64_t bound);
  /// Uniform in [0, 1), with 53 random bits.
  double NextDouble();

 private:
  std::array<std::uint64_t, 4> state_;
};

/// The one shared generator behind every random choice of the system and the game. It is seeded
/// from the clock on first use; `SetSeed` makes the following draws repeatable. Main thread only.
class RandomHelper {
 public:
  RandomHelper() = delete;

  static void SetSeed(std::int32_t seed);
  /// In [0, 2147483647).
  static std::int32_t GetRandom();
  /// In [0, maxValue); 0 when maxValue is 0. Throws ArgumentError for a negative maxValue.
  static std::int32_t GetRandom(std::int32_t maxValue);
  /// In [minValue, maxValue); minValue when they are equal. Throws ArgumentError when minValue is
  /// above maxValue.
  static std::int32_t GetRandom(std::int32_t minValue, std::int32_t maxValue);
  /// In [lower, upper); lower when they are equal. Throws ArgumentError when lower is above upper.
  static std::int32_t RandomNumber(std::int32_t lower, std::int32_t upper);
  /// lower + (upper - lower) × u, u in [0, 1).
  static double RandomNumber(double lower, double upper);
  /// The same, from the float difference, in double precision, rounded to float.
  static float RandomNumber(float lower, float upper);
  /// In [0, 1).
  static double GetRandomDouble();
  /// In [-1, 1).
  static float GetRandomS();
  /// 1 when a draw in [0, 1) is above 0.5, else -1.
  static std::int32_t GetRandomSign();
  static void GetRandomBytes(std::span<std::uint8_t> buffer);
  /// Eight random bytes read as a little-endian integer.
  static std::uint64_t RandUInt64();
  static std::int64_t RandInt64();
  /// Three capital letters, each from A to Y.
  static std::string RandomLetter();
  /// An id drawn by weight from rows {id, weight}: the first row whose running weight passes a draw
  /// in [0, total); the first id when every weight is 0. Throws IndexError for an empty table.
  static std::int32_t RandomByWeight(std::span<const std::array<std::int32_t, 2>> ids);
  /// The same from texts "id|weight". Throws IndexError for a text of fewer than two parts and
  /// FormatError for a part that is not an integer.
  static std::int32_t RandomByWeight(std::span<const std::string> strs);
  /// Components from GetRandomS, drawn in the order x, y, z.
  static Vector3 RandomVec3();
  static Vector3 RandomVec3OutY();
  static Vector3 RandomVec3OutZ();
  /// (GetRandomS, GetRandomDouble, 0).
  static Vector3 RandomUpVec3OutZ();
  static Vector2 RandomVec2();
};

}  // namespace hull
