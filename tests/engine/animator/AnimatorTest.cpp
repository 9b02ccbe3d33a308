/*
 * Checks the two ways of playing clips: an Animator that plays and cross-fades the states of a
 * controller, and an Animation that holds its own named clips. Time comes either from whole frames
 * through Step or from direct calls to Advance, which make the expected times exact.
 */
#include "hull/engine/animator/Animator.h"

#include <gtest/gtest.h>

#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::engine {
namespace {

class AnimatorTest : public test::EngineFixture {
 protected:
  Ref<RuntimeAnimatorController> Controller() {
    auto controller = MakeRef<RuntimeAnimatorController>();
    controller->animationClips = {AnimationClip::Create("Idle", 1.0f, 30, true), AnimationClip::Create("Jump", 0.5f)};
    return controller;
  }
};

TEST_F(AnimatorTest, PlaysAndCrossFadesStatesByFrames) {
  auto animator = GameObject::Create("hero")->AddComponent<Animator>();
  // Three different errors: no controller yet, a state name the controller lacks, and a state
  // query before anything has played.
  EXPECT_THROW(animator->Play("Idle"), InvalidOperationError);
  animator->SetController(Controller());
  EXPECT_THROW(animator->Play("Run"), ArgumentError);
  EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(0), IndexError);
  animator->Play("Idle");
  // 30 frames of 0.05 s are 1.5 s, so the looping 1 s clip stands at 1.5: whole loops are counted,
  // not wrapped. The tolerance of 0.06 allows for one frame more or less.
  Step(30, 0.05);
  const auto idle = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(idle.IsName("Idle"));
  EXPECT_NEAR(idle.normalizedTime, 1.5f, 0.06f);
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);

  animator->CrossFade("Jump", 0.2f);
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_NE(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
  // 0.25 s outlasts the 0.2 s fade, so Jump moves from next to current and the next state's hash
  // returns to 0.
  animator->Advance(0.25f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
  animator->Advance(5);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1) << "a clip that does not loop holds";
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).front().clip->Name(), "Jump");
}

TEST_F(AnimatorTest, ClipPlayersPlayOneStateAtATime) {
  auto player = GameObject::Create("door")->AddComponent<Animation>();
  player->AddClip(AnimationClip::Create("Open", 1.0f));
  // The second argument names the state, so this clip is played and found as "Loop" and not as
  // "Spin".
  player->AddClip(AnimationClip::Create("Spin", 2.0f, 30, true), "Loop");
  EXPECT_FALSE(player->Play("Missing"));
  EXPECT_TRUE(player->Play("Loop"));
  player->Advance(3);
  EXPECT_FLOAT_EQ(player->Find("Loop")->NormalizedTime(), 1.5f);
  EXPECT_TRUE(player->Play("Open"));
  EXPECT_FALSE(player->Find("Loop")->isPlaying);
  // Open lasts 1 s and does not loop, so 2 s run past its end and nothing is left playing.
  player->Advance(2);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_THROW(player->AddClip(nullptr), NullError);
}

}  // namespace
}  // namespace hull::engine
