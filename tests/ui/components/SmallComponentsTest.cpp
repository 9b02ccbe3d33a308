/*
 * Tests two small components: one that shows, hides or disables a button as a game function opens
 * and closes, and one that breaks an idle animation loop with random picks. The first is observed
 * through the bridge's hooks, which the fixture records as strings in the order they fire. The
 * second is observed through the name of the animation playing and its public timer. Both are
 * assembled on inactive objects, because activation is what registers the one and starts the
 * other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/engine/motion/SkeletonAnimation.h"
#include "hull/ui/components/GameFuncState.h"
#include "hull/ui/components/RangePaySkeletonGraphic.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/language/BridgeHotFix.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

class GameFuncStateTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    BridgeHotFix::ChnageGameFunc() += [this](std::int32_t id, IGameFuncState* state, bool add) {
      heard.push_back((add ? "add " : "remove ") + std::to_string(id));
      last = state;
    };
    BridgeHotFix::ShowTip() += [this](const std::string& tip) { heard.push_back("tip " + tip); };
    BridgeHotFix::GetLanguage() = [](std::int32_t id) { return "text " + std::to_string(id); };
  }
  Ref<GameFuncState> Make(std::int32_t style) {
    auto image = Add<engine::Image>("Func", {0, 0}, {100, 40});
    auto object = image->GameObject();
    // Kept inactive until the id and style are set; otherwise the registration heard on activation
    // could not carry id 7.
    object->SetActive(false);
    auto button = object->AddComponent<ButtonEx>();
    button->SetTargetGraphic(image);
    auto state = object->AddComponent<GameFuncState>();
    state->GameFuncID = 7;
    state->StyleType = style;
    state->OnValidate();
    object->SetActive(true);
    return state;
  }
  void Click() {
    // Pointer hits are found among what was last drawn, so a click needs a fresh draw after the
    // button changes.
    Draw();
    engine::EventSystem::Current().PointerDown(0, Screen({0, 0}));
    engine::EventSystem::Current().PointerUp(0, Screen({0, 0}));
  }
  Strings heard;
  IGameFuncState* last = nullptr;
};

TEST_F(GameFuncStateTest, ALockedButtonTipsWhenClickedAndAnUnpaidOneIsHiddenUntilItOpens) {
  auto state = Make(1);
  // Nothing here assigns the button, so this shows that the component found the one on its own
  // object.
  ASSERT_TRUE(state->Btn);
  EXPECT_EQ(heard, Strings{"add 7"});
  EXPECT_EQ(last, state.get());

  state->SyncState(false, false);
  EXPECT_FALSE(state->Btn->Interactable());
  EXPECT_TRUE(state->GameObject()->ActiveSelf());
  Click();
  EXPECT_EQ(heard, (Strings{"add 7", "tip text 105"}));

  // Closed and unpaid: hidden, not merely disabled; opening brings it back, registered again.
  state->SyncState(false, true);
  EXPECT_FALSE(state->GameObject()->ActiveSelf());
  state->SyncState(true, false);
  EXPECT_TRUE(state->GameObject()->ActiveSelf());
  EXPECT_TRUE(state->Btn->Interactable());
  heard.clear();
  Click();
  EXPECT_TRUE(heard.empty());

  engine::DestroyImmediate(state->GameObject());
  // The list was emptied before the last click, so destruction is heard exactly once.
  EXPECT_EQ(heard, (Strings{"remove 7"}));
}

TEST_F(GameFuncStateTest, StyleZeroShowsAndHidesAndOtherStylesOnlyHideWhenUnpaid) {
  struct Case {
    std::int32_t style;
    bool isOpen, closeIsNoPay, shown;
  };
  // Style 0 ignores the payment flag here and follows isOpen. Style 2 stays visible when merely
  // closed and disappears only when closed and unpaid, as in the fourth case.
  for (const auto& c : {Case{0, false, false, false}, Case{0, true, false, true}, Case{2, false, false, true},
                        Case{2, false, true, false}, Case{2, true, false, true}}) {
    auto state = Make(c.style);
    if (c.isOpen) state->SyncState(false, true);  // hidden first: opening must show it again
    state->SyncState(c.isOpen, c.closeIsNoPay);
    EXPECT_EQ(state->GameObject()->ActiveSelf(), c.shown) << c.style << c.isOpen << c.closeIsNoPay;
    EXPECT_EQ(state->IsOpen, c.isOpen);
  }
}

class RangePayTest : public UiFixture {
 protected:
  Ref<RangePaySkeletonGraphic> Make(bool withGraphic = true) {
    // A fixed seed makes the random picks and waiting times repeat from run to run.
    RandomHelper::SetSeed(3);
    object = engine::GameObject::Create("Hero");
    object->SetActive(false);
    auto data = MakeRef<engine::SkeletonDataAsset>();
    data->animations = {{"idle", 1}, {"wave", 0.5f}, {"jump", 0.5f}};
    graphic = object->AddComponent<engine::SkeletonGraphic>();
    graphic->SetSkeletonData(data);
    auto pay = object->AddComponent<RangePaySkeletonGraphic>();
    // Skipping this call leaves the component without its graphic, although one sits on the same
    // object.
    if (withGraphic) pay->OnValidate();
    pay->LoopName = "idle";
    pay->RangeName = {"wave", "jump"};
    object->SetActive(true);
    return pay;
  }
  // Reads track 0 and needs an animation to be playing there.
  std::string Playing() { return graphic->AnimationState().GetCurrent(0)->AnimationName(); }

  Ref<engine::GameObject> object;
  Ref<engine::SkeletonGraphic> graphic;
};

TEST_F(RangePayTest, TheFirstFramePicksARandomAnimationThatReturnsToTheIdleLoop) {
  auto pay = Make();
  EXPECT_EQ(Playing(), "idle");
  Step(1, 0.1);
  EXPECT_TRUE(pay->inRange);
  EXPECT_TRUE(Playing() == "wave" || Playing() == "jump");
  // The second part of runTime is the random wait, from 5 up to but not including 10 seconds; the
  // first part counts down.
  EXPECT_GE(pay->runTime.y, 5);
  EXPECT_LT(pay->runTime.y, 10);
  float left = pay->runTime.x;
  // Six steps of 0.1 s outlast the picks, which take 0.5 s each.
  Step(6, 0.1);  // the pick completes once: back to idle, and the timer runs again
  EXPECT_FALSE(pay->inRange);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_LT(pay->runTime.x, left);

  // A looping pick keeps playing after it completes while the timer runs again.
  pay->RangeIsLoop = true;
  // Leaves less than one step on the timer, so the next frame makes a pick without waiting
  // seconds.
  pay->runTime.x = 0.05f;
  Step(1, 0.1);
  std::string picked = Playing();
  Step(6, 0.1);
  EXPECT_FALSE(pay->inRange);
  EXPECT_EQ(Playing(), picked);
}

TEST_F(RangePayTest, SetRangeArmsTheTimerAndAnEmptyRangeChangesNothing) {
  auto pay = Make();
  pay->SetRange("idle", {});
  EXPECT_GE(pay->runTime.x, 5);
  // Twenty seconds exceed the longest wait of 10, so the timer must run out at least once; the
  // positive rest checked below shows it was armed again.
  Step(20, 1);
  EXPECT_FALSE(pay->inRange);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_GT(pay->runTime.x, 0);
}

TEST_F(RangePayTest, WithoutItsGraphicItSwitchesItselfOff) {
  // Declared before the object is built, since the error is logged while Make activates it.
  ExpectLog(engine::LogSeverity::Error, "RangePaySkeletonGraphic 空啊");
  auto pay = Make(false);
  EXPECT_FALSE(pay->Enabled());
}

}  // namespace
}  // namespace hull::test
