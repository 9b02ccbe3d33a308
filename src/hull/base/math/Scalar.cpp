/*
 * Implements the scalar helpers that need more than a one-line formula: wrapping, easing, tolerant
 * comparison and rounding to integers. Angle differences and the back-and-forth motion both build
 * on Repeat. The integer conversions pick a whole number in double precision, then share one range
 * check that throws.
 */
#include "hull/base/math/Scalar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "hull/base/error/Error.h"

namespace hull::math {

namespace {

std::int32_t ToInt(double whole, float original) {
  // Both bounds are exact in a double.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
    throw OverflowError(fmt::format("The value {} does not fit a 32-bit integer.", original));
  }
  return static_cast<std::int32_t>(whole);
}

}  // namespace

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  // Floor rather than truncation wraps negatives upwards: -30 with length 360 gives 330.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For t 5 and length 3, the wrapped 5 gives 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
  // The second term keeps the tolerance above zero, without which two zeros would fail the strict
  // comparison.
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) by a polynomial.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Limiting the distance shifts the working target, so the overshoot test needs the original one.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

std::int32_t RoundToInt(float value) {
  const double v = value;
  double whole = std::floor(v);
  const double fraction = v - whole;
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5, floored to -3, gives -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return ToInt(whole, value);
}

std::int32_t FloorToInt(float value) {
  return ToInt(std::floor(static_cast<double>(value)), value);
}

std::int32_t CeilToInt(float value) {
  return ToInt(std::ceil(static_cast<double>(value)), value);
}

std::int32_t TruncateToInt(float value) {
  return ToInt(std::trunc(static_cast<double>(value)), value);
}

}  // namespace hull::math
