/*
 * Passes each pointer, text and edit-key call straight on to the event system that is current at
 * that moment and keeps nothing in between. Pointer ids are shifted by one to make room for the
 * mouse, and edit keys become key-down events without a matching key-up.
 */
#include "sdl/UiInputSink.h"

#include <string>

#include "hull/engine/device/Device.h"
#include "hull/engine/ui/input/EventSystem.h"

namespace hull::player {
namespace {

constexpr std::int32_t kMousePointer = 0;

// Reads the ids that Window gives the mouse buttons: -2 is right and -3 is middle. Any other
// value, -1 included, counts as left.
engine::InputButton ButtonOf(std::int32_t mousePointer) {
  switch (mousePointer) {
    case -2:
      return engine::InputButton::Right;
    case -3:
      return engine::InputButton::Middle;
    default:
      return engine::InputButton::Left;
  }
}

}  // namespace

void UiInputSink::OnPointer(const PointerInput& input) {
  auto& events = engine::EventSystem::Current();
  const bool finger = input.isTouch || input.pointerId >= 0;
  // Finger index 0 becomes pointer 1 and index 1 becomes pointer 2, which leaves 0 for the mouse.
  // The mouse ids -1, -2 and -3 all end up as 0, so changing buttons does not look like a second
  // pointer.
  const std::int32_t id = finger ? input.pointerId + 1 : kMousePointer;
  const engine::InputButton button = finger ? engine::InputButton::Left : ButtonOf(input.pointerId);
  switch (input.phase) {
    case PointerPhase::Move:
      events.PointerMove(id, input.position);
      break;
    case PointerPhase::Down:
      events.PointerDown(id, input.position, button);
      break;
    case PointerPhase::Up:
      events.PointerUp(id, input.position, button);
      // Comes after PointerUp, so that the release is reported before the pointer goes. The mouse
      // skips this because it still hovers after a release.
      if (finger) events.PointerLeave(id);
      break;
    case PointerPhase::Scroll:
      events.Scroll(input.position, input.scroll);
      break;
  }
}

void UiInputSink::OnText(std::string_view text) {
  if (!text.empty()) engine::EventSystem::Current().TextInput(std::string(text));
}

void UiInputSink::OnEditKey(EditKey key) {
  auto& events = engine::EventSystem::Current();
  switch (key) {
    case EditKey::Backspace:
      return events.KeyDown(engine::KeyCode::Backspace);
    case EditKey::Delete:
      return events.KeyDown(engine::KeyCode::Delete);
    case EditKey::Left:
      return events.KeyDown(engine::KeyCode::Left);
    case EditKey::Right:
      return events.KeyDown(engine::KeyCode::Right);
    case EditKey::Home:
      return events.KeyDown(engine::KeyCode::Home);
    case EditKey::End:
      return events.KeyDown(engine::KeyCode::End);
    case EditKey::Enter:
      return events.KeyDown(engine::KeyCode::Return);
    case EditKey::Escape:
      return events.KeyDown(engine::KeyCode::Escape);
    case EditKey::Paste: {
      const std::string pasted = engine::Device::Current().Clipboard();
      // Pasted text takes the same way as typed text, and an empty clipboard sends nothing.
      if (!pasted.empty()) events.TextInput(pasted);
      return;
    }
    // These are listed by name instead of under a default, so a compiler's switch warning can
    // point out a key added to EditKey later.
    case EditKey::Copy:
    case EditKey::Cut:
    case EditKey::SelectAll:
      return;
  }
}

}  // namespace hull::player
