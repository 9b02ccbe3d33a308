/*
 * Counts down a duration held in whole logic steps and reports what remains as a fraction. The
 * constructors convert seconds through TimeToStep; after that only integers are stored, and both
 * Update and DelValue subtract through the same wrapping helper.
 */
#include "hull/helpers/lockstep/LockStepRefreshValue.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/core/entity/LockStepHelper.h"

namespace hull::Game::Helper {
namespace {

std::int32_t WrappingSubtract(std::int32_t a, std::int64_t b) {
  // Subtracts in 64 bits and keeps the low 32, because signed overflow in 32 bits is undefined:
  // -2147483648 minus 1 becomes 2147483647.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) - b));
}

}  // namespace

LockStepRefreshValue::LockStepRefreshValue(float value, bool bol)
    : _baseValue(LockStepHelper::TimeToStep(value)), _curValue(bol ? _baseValue : 0) {}

LockStepRefreshValue::LockStepRefreshValue(float value, float startValue)
    : _baseValue(LockStepHelper::TimeToStep(value)), _curValue(LockStepHelper::TimeToStep(startValue)) {}

void LockStepRefreshValue::Update() {
  _curValue = WrappingSubtract(_curValue, 1);
}

void LockStepRefreshValue::DelValue(float basePro) {
  const float product = static_cast<float>(_baseValue) * basePro;
  const double rounded = std::nearbyint(static_cast<double>(product));
  // Tested before the cast, since converting a NaN or an out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 2147483647.0) {
    throw OverflowError("The steps to remove do not fit a 32-bit integer.");
  }
  _curValue = WrappingSubtract(_curValue, static_cast<std::int64_t>(rounded));
}

void LockStepRefreshValue::Refresh() {
  _curValue = _baseValue;
}

float LockStepRefreshValue::GetPro(float fixInterpolation) const {
  // With 4 of 10 steps left and an interpolation of 0.5 this gives 0.35.
  return (static_cast<float>(_curValue) - fixInterpolation) / static_cast<float>(_baseValue);
}

}  // namespace hull::Game::Helper
