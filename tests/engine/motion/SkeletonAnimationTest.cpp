/*
 * Checks when animation tracks report completion and end, first on a bare AnimationState driven by
 * Update, then on a SkeletonGraphic driven by engine frames. Both use the same small skeleton,
 * whose idle lasts 1 second and wave half a second. The event handlers record what they get, and
 * one of them changes the track from inside its own event.
 */
#include "hull/engine/motion/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::AnimationState;
using engine::TrackEntry;

Ref<engine::SkeletonDataAsset> Skeleton() {
  auto data = engine::ScriptableObject::CreateInstance<engine::SkeletonDataAsset>();
  data->animations = {{"idle", 1.0f}, {"wave", 0.5f}};
  return data;
}

TEST(AnimationStateTest, LoopingAnimationsCompleteEveryLapAndOthersOnce) {
  AnimationState state(Skeleton());
  std::vector<std::string> completed;
  state.Complete += [&](const Ref<TrackEntry>& entry) { completed.push_back(entry->AnimationName()); };
  auto idle = state.SetAnimation(0, "idle", true);
  auto wave = state.SetAnimation(1, "wave", false);
  // 0.75 is past the end of wave at 0.5 but short of idle's first lap.
  state.Update(0.75f);
  EXPECT_EQ(completed, (std::vector<std::string>{"wave"}));
  // Idle goes from 0.75 to 2.25, crossing 1 and 2, which leaves 0.25 in the lap.
  state.Update(1.5f);  // idle passes the ends of two laps in one step
  EXPECT_EQ(completed, (std::vector<std::string>{"wave", "idle", "idle"}));
  EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.25f);
  EXPECT_FLOAT_EQ(wave->AnimationTime(), 0.5f);  // held at the end
  EXPECT_EQ(state.GetCurrent(1), wave);
  EXPECT_THROW(state.SetAnimation(0, "jump", true), ArgumentError);
  EXPECT_THROW(state.SetAnimation(-1, "idle", true), ArgumentError);
}

TEST(AnimationStateTest, ACompletionMayReplaceTheAnimationThatCompleted) {
  AnimationState state(Skeleton());
  Ref<TrackEntry> ended;
  state.End += [&](const Ref<TrackEntry>& entry) { ended = entry; };
  auto wave = state.SetAnimation(0, "wave", true);
  int calls = 0;
  state.Complete += [&](const Ref<TrackEntry>&) {
    ++calls;
    state.SetAnimation(0, "idle", true);  // back to the idle loop, as a random pick does
  };
  state.Update(1.25f);  // two laps of the wave in one step: the replacement stops the second
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ended, wave);
  EXPECT_TRUE(wave->Ended());
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
  // The new entry starts at zero: time left over from the step is not carried into it.
  EXPECT_EQ(state.GetCurrent(0)->TrackTime(), 0);
}

class SkeletonGraphicTest : public EngineFixture {};

TEST_F(SkeletonGraphicTest, PlaysOnInScaledTimeEveryFrame) {
  auto object = engine::GameObject::Create("Hero");
  auto graphic = object->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonData(Skeleton());
  auto entry = graphic->AnimationState().SetAnimation(0, "wave", false);
  bool done = false;
  entry->Complete += [&](const Ref<TrackEntry>&) { done = true; };
  Step();  // the first frame: Start
  Step(2, 0.25);
  EXPECT_TRUE(done);
  // The entry was set before the first frame, so that frame's 1/60 second counts too, on top of
  // two steps of 0.25.
  EXPECT_NEAR(entry->TrackTime(), 0.5f + 1.0f / 60, 1e-5f);
}

}  // namespace
}  // namespace hull::test
