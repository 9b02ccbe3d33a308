/*
 * Keeps both screen requests in one global-store record that the accessors read and write
 * directly; nothing here acts on them.
 */
#include "hull/engine/device/Screen.h"

#include "hull/base/globals/Globals.h"

namespace hull::engine {
namespace {
struct ScreenSettings {
  std::int32_t sleepTimeout = Screen::SystemSetting;
  bool fullScreen = false;
};
ScreenSettings& Settings() {
  return Globals::Get<ScreenSettings>();
}
}  // namespace

std::int32_t Screen::SleepTimeout() {
  return Settings().sleepTimeout;
}
// Stores the number as given, so the negative constants pass through unchanged.
void Screen::SetSleepTimeout(std::int32_t seconds) {
  Settings().sleepTimeout = seconds;
}
bool Screen::FullScreen() {
  return Settings().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
  Settings().fullScreen = fullScreen;
}

}  // namespace hull::engine
