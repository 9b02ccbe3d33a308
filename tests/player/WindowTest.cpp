/*
 * Checks how raw SDL events turn into engine input. The tests fill in SDL_Event structs by hand
 * and pass them through Feed straight to Window::Translate, so SDL's own event queue takes no
 * part. Pointer, text and edit-key results land in the fixture's RecordingSink in arrival order,
 * while focus changes show in the shared engine loop and a close request in the window itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hull/engine/loop/Loop.h"
#include "sdl/Window.h"

namespace hull::player {
namespace {

struct RecordingSink final : IInputSink {
  std::vector<PointerInput> pointers;
  std::string text;
  std::vector<EditKey> keys;
  void OnPointer(const PointerInput& input) override { pointers.push_back(input); }
  void OnText(std::string_view typed) override { text += typed; }
  void OnEditKey(EditKey key) override { keys.push_back(key); }
};

// SDL's dummy video driver gives a real window without a display.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video part starts, so it has to be set before Window::Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = Window::Open(WindowOptions{90, 160, "test"});
  }
  void TearDown() override {
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
  }
  void Feed(SDL_Event event) { window->Translate(event, engine::Loop::Instance(), &sink); }

  std::unique_ptr<Window> window;
  RecordingSink sink;
};

// SDL counts y from the top, so the expected y is the window height of 160 minus the event's: 20
// becomes 140 and 40 becomes 120.
TEST_F(WindowTest, MouseAndWheelArriveInScreenPixelsWithYUp) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 20;
  Feed(down);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.state = SDL_BUTTON_LMASK;
  move.motion.x = 30;
  move.motion.y = 40;
  Feed(move);
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  // The right button never went down here; its release still has to arrive, under its own id of -2
  // where the left button has -1.
  up.button.button = SDL_BUTTON_RIGHT;
  Feed(up);
  SDL_Event touchMouse = down;  // SDL's mouse copy of a touch is not a second pointer
  touchMouse.button.which = SDL_TOUCH_MOUSEID;
  Feed(touchMouse);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  // A flipped wheel reports its values with the opposite sign, so 1.5 is expected as -1.5.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Feed(wheel);

  ASSERT_EQ(sink.pointers.size(), 4u);
  EXPECT_EQ(sink.pointers[0].phase, PointerPhase::Down);
  EXPECT_EQ(sink.pointers[0].pointerId, -1);
  EXPECT_EQ(sink.pointers[0].position, Vector2(10, 140));
  EXPECT_EQ(sink.pointers[1].phase, PointerPhase::Move);
  EXPECT_EQ(sink.pointers[1].position, Vector2(30, 120));
  EXPECT_EQ(sink.pointers[2].phase, PointerPhase::Up);
  EXPECT_EQ(sink.pointers[2].pointerId, -2);
  EXPECT_EQ(sink.pointers[3].phase, PointerPhase::Scroll);
  EXPECT_EQ(sink.pointers[3].scroll, Vector2(0, -1.5f));
}

TEST_F(WindowTest, FingersGetSmallIndicesThatAreReused) {
  auto finger = [&](Uint32 type, SDL_FingerID id) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    Feed(event);
  };
  // Finger 7001 takes index 0 and 9002 takes 1. Lifting 7001 is still reported as 0 and then frees
  // that index, so 4003 gets 0 rather than 2.
  finger(SDL_FINGERDOWN, 7001);
  finger(SDL_FINGERDOWN, 9002);
  finger(SDL_FINGERUP, 7001);
  finger(SDL_FINGERMOTION, 5555);  // never went down: ignored
  finger(SDL_FINGERDOWN, 4003);
  ASSERT_EQ(sink.pointers.size(), 4u);
  EXPECT_EQ(sink.pointers[0].pointerId, 0);
  EXPECT_EQ(sink.pointers[1].pointerId, 1);
  EXPECT_EQ(sink.pointers[2].pointerId, 0);
  EXPECT_EQ(sink.pointers[3].pointerId, 0);
  EXPECT_TRUE(sink.pointers[0].isTouch);
  // Finger coordinates are fractions of the window: 0.5 * 90 = 45 across and (1 - 0.25) * 160 =
  // 120 up.
  EXPECT_NEAR(sink.pointers[0].position.x, 45, 1);
  EXPECT_NEAR(sink.pointers[0].position.y, 120, 1);
}

TEST_F(WindowTest, TextKeysFocusAndCloseReachTheirReceivers) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "한中");
  Feed(text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  Feed(key);
  key.key.keysym.sym = SDLK_v;
  key.key.keysym.mod = KMOD_LCTRL;
  Feed(key);
  key.key.keysym.mod = KMOD_NONE;
  Feed(key);  // a plain "v" arrives as text, not as a key
  EXPECT_EQ(sink.text, "한中");
  EXPECT_EQ(sink.keys, (std::vector<EditKey>{EditKey::Backspace, EditKey::Paste}));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  EXPECT_TRUE(engine::Loop::Instance().Paused());
  // The loop is shared by the whole process, so regaining focus also leaves it running for later
  // tests.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Feed(focus);
  EXPECT_FALSE(engine::Loop::Instance().Paused());

  EXPECT_FALSE(window->CloseRequested());
  focus.window.event = SDL_WINDOWEVENT_CLOSE;
  Feed(focus);
  EXPECT_TRUE(window->CloseRequested());
}

TEST_F(WindowTest, FullScreenIsRecordedAndTheWindowStaysAWindow) {
  window->SetFullScreen(true);
  EXPECT_TRUE(window->FullScreen());
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit too, so the mask catches both kinds of full
  // screen.
  EXPECT_EQ(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_FULLSCREEN, 0u);
}

}  // namespace
}  // namespace hull::player
