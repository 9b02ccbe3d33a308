#pragma once

#include "hull/engine/device/Device.h"

namespace hull::player {

/// The simulated phone of a windowed run: settings like the default device, and the desktop's
/// clipboard. Needs SDL's video system (a Window) while it is asked for the clipboard; without
/// it the clipboard is kept in memory.
class SdlDevice final : public engine::DefaultDevice {
 public:
  std::string Clipboard() override;
  void SetClipboard(const std::string& text) override;
};

}  // namespace hull::player
