#pragma once

// Scalar helpers of a game engine's maths, in single precision. Angles are in degrees.

#include <cstdint>
#include <limits>

namespace hull::math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

template <class T>
constexpr T Clamp(T value, T min, T max) {
  return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

/// From `a` to `b` as `t` goes from 0 to 1; `t` is clamped to that range.
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Where `value` lies from `a` (0) to `b` (1), clamped; 0 when `a` equals `b`.
float InverseLerp(float a, float b, float value);
/// `t` wrapped into [0, length).
float Repeat(float t, float length);
/// `t` bounced back and forth between 0 and `length`.
float PingPong(float t, float length);
/// True when `a` and `b` differ by less than a millionth of the larger, or by a few of the smallest floats.
bool Approximately(float a, float b);
/// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
  return value >= 0.0f ? 1.0f : -1.0f;
}
/// `current` moved towards `target` by at most `maxDelta` (a negative one moves away).
float MoveTowards(float current, float target, float maxDelta);
/// The shortest difference from angle `current` to angle `target`, in (-180, 180].
float DeltaAngle(float current, float target);
/// Eases `current` towards `target` like a critically damped spring that takes about `smoothTime`
/// seconds; `velocity` carries the speed from one call to the next. `deltaTime` is the step in seconds
/// and `maxSpeed` caps the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

/// The nearest integer, halves to even. Throws OverflowError for NaN or outside the 32-bit range.
std::int32_t RoundToInt(float value);
/// Throws OverflowError for NaN or outside the 32-bit range.
std::int32_t FloorToInt(float value);
std::int32_t CeilToInt(float value);
/// The whole part, towards zero. Throws OverflowError for NaN or outside the 32-bit range.
std::int32_t TruncateToInt(float value);

}  // namespace hull::math
