#pragma once

#include <cstdint>

namespace hull {

/// Lock-step step lengths and conversions for the game code.
class LockStepHelper {
 public:
  LockStepHelper() = delete;

  /// Seconds per logic step: the float nearest 0.047 until changed. Read at each use; reset with
  /// the global store.
  static float FrameLen();
  static void SetFrameLen(float seconds);

  /// `time / FrameLen` in single precision, rounded to the nearest integer, halves to even.
  /// Throws OverflowError when the result is not finite or does not fit 32 bits.
  static std::int32_t TimeToStep(float time);
  /// The same in double precision.
  static std::int32_t TimeToStep(double time);
};

}  // namespace hull
