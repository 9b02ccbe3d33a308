/*
 * Keeps zero requests as a count apart from the multiplied factors, so withdrawing one restores
 * the scale beneath without dividing by zero. Changes are stored before listeners are called, so
 * they read the new scale.
 */
#include "hull/core/entity/TimeScale.h"

#include <algorithm>

namespace hull {

void TimeScale::SetTimeScale(float value) {
  baseScale_ = value;
  OnTimeScaleChange.InvokeIfAny();
}

void TimeScale::ChangeBaseTimeScale(float value, bool isAdd) {
  baseScale_ = isAdd ? baseScale_ + value : baseScale_ - value;
  OnTimeScaleChange.InvokeIfAny();
}

void TimeScale::ChangeTimeScale(float value, bool isAdd) {
  // With base 1 and factor 2, adding 0 makes the current scale 0; removing 0 brings back 2.
  if (static_cast<double>(value) <= 0.001) {
    if (isAdd) {
      // No upper bound, but the count wraps rather than overflowing.
      isHaveZero_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(isHaveZero_) + 1u);
    } else {
      // Widened to 64 bits so the subtraction cannot overflow.
      isHaveZero_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{isHaveZero_} - 1, 0, 90));
    }
  } else if (isAdd) {
    addProScale_ *= value;
  } else {
    addProScale_ /= value;
  }
  OnTimeScaleChange.InvokeIfAny();
}

void TimeScale::Clear() {
  OnTimeScaleChange.Clear();
  isHaveZero_ = 0;
  baseScale_ = 1;
  addProScale_ = 1;
}

Ref<TimeScale> TimeScale::Clone() const {
  auto copy = MakeRef<TimeScale>();
  copy->baseScale_ = baseScale_;
  copy->addProScale_ = addProScale_;
  copy->isHaveZero_ = isHaveZero_;
  return copy;
}

}  // namespace hull
