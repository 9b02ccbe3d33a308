#pragma once

#include <cstdint>

namespace hull::engine {

/// The frame clock as game code reads it. Seconds. Scaled values follow the time scale; unscaled
/// ones follow real time between frames. Inside a fixed step, DeltaTime and GameTime give the fixed
/// step's values. Main thread only.
class Time {
 public:
  /// Scaled length of this frame, at most MaximumDeltaTime times the time scale.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// Scaled time since the loop started, as of this frame.
  static double GameTime();
  static double UnscaledTime();
  /// Real time since the loop started, read now (not at the frame's start).
  static double RealtimeSinceStartup();

  static float TimeScale();
  /// Throws ArgumentError for a negative or non-finite scale.
  static void SetTimeScale(float scale);

  static float FixedDeltaTime();
  /// Throws ArgumentError unless the step is positive and finite.
  static void SetFixedDeltaTime(float step);
  /// Scaled time of the last fixed step.
  static double FixedTime();

  /// The longest real frame the loop lets game time advance by; longer frames are cut, which also
  /// bounds the number of fixed steps one frame catches up. Throws ArgumentError unless positive.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  /// Frames begun so far: 1 during the first frame.
  static std::int64_t FrameCount();
  /// Whether a fixed step is running now.
  static bool InFixedStep();
};

}  // namespace hull::engine
