#pragma once

// What the window hands on of the user's input, in the screen's own pixels: from the lower-left
// corner, y up, whatever the window's size. The user-interface toolkit's pointer events are fed
// from here.

#include <cstdint>
#include <string_view>

#include "hull/base/math/Vector.h"

namespace hull::player {

enum class PointerPhase : std::uint8_t { Down, Move, Up, Scroll };

/// The mouse's pointers are -1 (left button), -2 (right) and -3 (middle); a finger's is its
/// index, 0 for the first finger down. A move of the mouse with no button held has pointer -1.
struct PointerInput {
  PointerPhase phase = PointerPhase::Move;
  std::int32_t pointerId = -1;
  Vector2 position{0};
  /// Scroll only: steps of the wheel, positive up and right.
  Vector2 scroll{0};
  bool isTouch = false;
};

/// Keys that edit text.
enum class EditKey : std::uint8_t {
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Enter,
  Escape,
  Copy,
  Cut,
  Paste,
  SelectAll
};

/// Receives input on the main thread, between frames.
class IInputSink {
 public:
  virtual ~IInputSink() = default;
  virtual void OnPointer(const PointerInput& input) = 0;
  /// Typed or composed text, UTF-8.
  virtual void OnText(std::string_view text) = 0;
  virtual void OnEditKey(EditKey key) = 0;
};

}  // namespace hull::player
