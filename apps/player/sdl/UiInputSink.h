#pragma once

#include "sdl/Input.h"

namespace hull::player {

/// Hands the window's input to the toolkit's current event system. The mouse is pointer 0 whatever
/// its button (left, right and middle are told apart by the button); the first finger down is
/// pointer 1, the next 2, and so on. A finger that lifts also leaves, since nothing hovers without
/// it. Paste types the device's clipboard; copy, cut and select-all have no key in the toolkit and
/// are dropped. Main thread only.
class UiInputSink final : public IInputSink {
 public:
  void OnPointer(const PointerInput& input) override;
  void OnText(std::string_view text) override;
  void OnEditKey(EditKey key) override;
};

}  // namespace hull::player
