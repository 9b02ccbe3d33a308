#pragma once

#include <cstdint>

#include "hull/base/memory/Ref.h"
#include "hull/core/collections/GameAction.h"
#include "hull/core/reference/IReference.h"

namespace hull {

/// A world's time scale: a base scale times a stack of factors, forced to 0 while any zero request
/// is outstanding. Taken from the reference pool by each world. Main thread only.
class TimeScale final : public IReference {
 public:
  /// 0 while a zero request is outstanding, else the base scale times the factors.
  float CurScale() const { return isHaveZero_ > 0 ? 0.0f : baseScale_ * addProScale_; }
  /// The base scale times the factors, whatever zero requests are outstanding.
  float CurScaleWithZero() const { return baseScale_ * addProScale_; }
  /// Outstanding zero requests.
  std::int32_t ZeroCount() const { return isHaveZero_; }

  void SetTimeScale(float value);
  /// Adds `value` to the base scale, or subtracts it when `isAdd` is false.
  void ChangeBaseTimeScale(float value, bool isAdd);
  /// A value at or below 0.001 (in double precision) is a zero request: `isAdd` adds one, else one
  /// is withdrawn and the count is kept within 0 to 90. A larger value multiplies the factors, or
  /// divides them when `isAdd` is false.
  void ChangeTimeScale(float value, bool isAdd);

  /// Back to base 1, factor 1, no zero request, no listener; nobody is told.
  void Clear() override;
  /// A new scale with the same values and no listener.
  Ref<TimeScale> Clone() const;

  /// Called after each of the three changes.
  GameAction<> OnTimeScaleChange;

 private:
  float baseScale_ = 1;
  float addProScale_ = 1;
  std::int32_t isHaveZero_ = 0;
};

}  // namespace hull
