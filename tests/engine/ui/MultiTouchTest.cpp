/*
 * Taps two buttons with two fingers whose presses overlap, first with multi-touch on, then off.
 * Pointer 0 is the mouse and higher numbers are fingers.
 */
#include "UiFixture.h"
#include "hull/engine/ui/controls/Selectable.h"

namespace hull::test {
namespace {

using engine::EventSystem;

using MultiTouchTest = UiFixture;

TEST_F(MultiTouchTest, WithMultiTouchOffOnlyTheFirstFingerIsFollowed) {
  auto left = Add<engine::Image>("Left", {-200, 0}, {100, 100})->GameObject()->AddComponent<engine::Button>();
  auto right = Add<engine::Image>("Right", {200, 0}, {100, 100})->GameObject()->AddComponent<engine::Button>();
  std::vector<std::string> clicks;
  left->OnClick() += [&] { clicks.push_back("left"); };
  right->OnClick() += [&] { clicks.push_back("right"); };
  Draw();
  auto& events = EventSystem::Current();
  // Finger 2 presses last but lifts first, which is why "right" comes before "left". Both fingers
  // also leave, so that none is still being followed when the next taps begin.
  auto tapTogether = [&] {
    events.PointerDown(1, Screen({-200, 0}));
    events.PointerDown(2, Screen({200, 0}));
    events.PointerUp(2, Screen({200, 0}));
    events.PointerLeave(2);
    events.PointerUp(1, Screen({-200, 0}));
    events.PointerLeave(1);
  };

  tapTogether();
  EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));

  clicks.clear();
  events.SetMultiTouchEnabled(false);
  tapTogether();
  // Finger 2 went down while finger 1 was held, so its whole tap is ignored, release included.
  EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
  // Once the first finger has lifted, the next one is followed; the mouse always is.
  events.PointerDown(2, Screen({200, 0}));
  events.PointerDown(0, Screen({-200, 0}));
  events.PointerUp(0, Screen({-200, 0}));
  events.PointerUp(2, Screen({200, 0}));
  // The first "left" remains from the tap before. The mouse then clicks while finger 2 is held,
  // and finger 2 still gets its own click afterwards.
  EXPECT_EQ(clicks, (std::vector<std::string>{"left", "left", "right"}));
}

}  // namespace
}  // namespace hull::test
