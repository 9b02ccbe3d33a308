#pragma once

#include <cstdint>

namespace hull::engine {

/// What the game asks of the phone's screen: whether it may dim and sleep, and whether the game
/// covers it whole. The host reads these; the simulated phone has nothing to dim. Kept in the
/// global store, so each run starts with the defaults. Main thread only.
class Screen {
 public:
  Screen() = delete;

  /// The screen never dims or sleeps while the game runs.
  static constexpr std::int32_t NeverSleep = -1;
  /// The phone's own setting decides.
  static constexpr std::int32_t SystemSetting = -2;

  /// Seconds of no input before the screen dims, or NeverSleep or SystemSetting (the default).
  static std::int32_t SleepTimeout();
  static void SetSleepTimeout(std::int32_t seconds);
  /// Whether the game covers the whole screen, without the system's bars; false by default.
  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);
};

}  // namespace hull::engine
