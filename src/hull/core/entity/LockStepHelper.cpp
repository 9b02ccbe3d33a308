/*
 * Turns a time into a whole number of logic steps: both overloads divide by the shared step
 * length, then pass the quotient through one rounding and range check.
 */
#include "hull/core/entity/LockStepHelper.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
struct LockStepSettings {
  float frameLen = 0.047f;
};

std::int32_t RoundToStep(double quotient) {
  // Halves go to the even neighbour in the default rounding mode.
  const double rounded = std::nearbyint(quotient);
  // Must precede the cast, because converting an out-of-range double to an integer is undefined.
  // The bounds are inclusive since the value is already whole.
  if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) {
    throw OverflowError("The step count does not fit a 32-bit integer.");
  }
  return static_cast<std::int32_t>(rounded);
}
}  // namespace

float LockStepHelper::FrameLen() {
  return Globals::Get<LockStepSettings>().frameLen;
}

void LockStepHelper::SetFrameLen(float seconds) {
  Globals::Get<LockStepSettings>().frameLen = seconds;
}

std::int32_t LockStepHelper::TimeToStep(float time) {
  // Rounded to float before widening, so results near a half can differ from the double overload.
  const float quotient = time / FrameLen();
  return RoundToStep(static_cast<double>(quotient));
}

std::int32_t LockStepHelper::TimeToStep(double time) {
  return RoundToStep(time / static_cast<double>(FrameLen()));
}

}  // namespace hull
