/*
 * Checks the helpers that read animators and clip players and the one that resets an audio source.
 * Each test builds its own game objects on the engine fixture and moves time by hand, so playback
 * positions are exact. Null components, unknown clip names and an animator without a controller
 * are passed in as well, to pin the fallback values.
 */
#include "hull/helpers/animation/AnimationExtensions.h"

#include <gtest/gtest.h>

#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::Helper::ExtensionMethods {
namespace {

using engine::AnimationClip;

class AnimationExtensionsTest : public test::EngineFixture {
 protected:
  // Idle lasts 2 seconds and loops, while Hit gives only a length and relies on the defaults,
  // which the tests expect to mean no looping.
  Ref<engine::Animator> MakeAnimator() {
    auto animator = engine::GameObject::Create("hero")->AddComponent<engine::Animator>();
    auto controller = MakeRef<engine::RuntimeAnimatorController>();
    controller->animationClips = {AnimationClip::Create("Idle", 2.0f, 30, true), AnimationClip::Create("Hit", 0.5f)};
    animator->SetController(controller);
    return animator;
  }
};

TEST_F(AnimationExtensionsTest, AnimatorQueries) {
  auto animator = MakeAnimator();
  EXPECT_FALSE(GetCurPlayingAnimName(animator));
  animator->Play("Idle", 0, 1.25f);
  EXPECT_EQ(GetCrossFadeProgress(animator), 1);
  animator->CrossFade("Hit", 0.5f);
  // No time has passed since the fade began. The expected 0.25 is the fractional part of the 1.25
  // at which Idle was started, not the elapsed share of the fade.
  EXPECT_FLOAT_EQ(GetCrossFadeProgress(animator), 0.25f);
  EXPECT_EQ(GetAnimationClipLength(animator, "Hit"), 0.5f);
  // An unknown name, an empty name and a null animator all give length 0 instead of an error.
  EXPECT_EQ(GetAnimationClipLength(animator, "Run"), 0);
  EXPECT_EQ(GetAnimationClipLength(animator, ""), 0);
  EXPECT_EQ(GetAnimationClipLength(nullptr, "Hit"), 0);
  EXPECT_TRUE(IstAnimationClipLooping(animator, "Idle"));
  EXPECT_FALSE(IstAnimationClipLooping(animator, "Hit"));
  EXPECT_EQ(GetAnimationClip(animator, "Hit")->Name(), "Hit");
  EXPECT_EQ(GetAnimationClip(animator, ""), nullptr);
  const std::vector<std::string> names{"Run", "Idle"};
  // One matching name in the list is enough, and the answer is the number 1 or 0.
  EXPECT_EQ(IsCurClipName(animator, 0, names), 1);
  EXPECT_EQ(IsCurClipName(animator, 0, std::vector<std::string>{"Hit"}), 0);
  // Idle remains the current clip because the fade to Hit has been started but not advanced.
  EXPECT_EQ(GetCurPlayingAnimName(animator), "Idle");

  auto bare = engine::GameObject::Create("statue")->AddComponent<engine::Animator>();
  EXPECT_EQ(GetAnimationClipLength(bare, "Idle"), 0);
  // The log expectation is registered before the lookup that reports the missing controller. The
  // message ends with the name of the game object.
  ExpectLog(engine::LogSeverity::Error, "当前模型没有控制器:statue");
  EXPECT_EQ(GetAnimationClip(bare, "Idle"), nullptr);
  EXPECT_FALSE(IstAnimationClipLooping(bare, "Idle"));
}

TEST_F(AnimationExtensionsTest, ClipPlayerFrames) {
  auto player = engine::GameObject::Create("door")->AddComponent<engine::Animation>();
  player->AddClip(AnimationClip::Create("Swing", 1.0f, 32, true));
  player->AddClip(AnimationClip::Create("Open", 1.0f, 10));
  EXPECT_FALSE(GetCurrentPlayingAnimationName(player));
  EXPECT_FALSE(GetCurrentPlayingAnimationName(nullptr));
  // -1 stands for no playing clip, which keeps it apart from frame 0.
  EXPECT_EQ(GetAnimationCurrentFrame(player), -1);
  player->Play("Swing");
  // 1.5 seconds into a looping clip of 1 second leaves 0.5 seconds, and 0.5 * 32 frames per second
  // is frame 16.
  player->Advance(1.5f);
  EXPECT_EQ(GetCurrentPlayingAnimationName(player), "Swing");
  EXPECT_EQ(GetAnimationCurrentFrame(player), 16) << "the second loop counts from 0 again";
  EXPECT_FLOAT_EQ(GetAnimationClipTotalFrame(player->Find("Open")->clip), 10);
  EXPECT_TRUE(IsLooping(player->Find("Swing")->clip));
  EXPECT_FALSE(IsLooping(nullptr));
}

TEST_F(AnimationExtensionsTest, ResetGivesTheSoundPlayerItsDefaults) {
  auto source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
  // Every value set here differs from the default expected below, so a property that Reset forgot
  // would show. A property added to Reset needs a line in both halves.
  source->SetClip(engine::AudioClip::Create("bell", 1));
  source->SetMute(true);
  source->SetPlayOnAwake(false);
  source->SetLoop(true);
  source->SetPriority(3);
  source->SetVolume(0.2f);
  source->SetPitch(2);
  source->SetPanStereo(0.5f);
  source->SetSpatialBlend(1);
  source->SetReverbZoneMix(0);
  source->SetDopplerLevel(3);
  source->SetSpread(90);
  source->SetMaxDistance(20);
  Reset(source);
  EXPECT_EQ(source->Clip(), nullptr);
  EXPECT_FALSE(source->Mute());
  EXPECT_TRUE(source->PlayOnAwake());
  EXPECT_FALSE(source->Loop());
  EXPECT_EQ(source->Priority(), 128);
  EXPECT_EQ(source->Volume(), 1);
  EXPECT_EQ(source->Pitch(), 1);
  EXPECT_EQ(source->PanStereo(), 0);
  EXPECT_EQ(source->SpatialBlend(), 0);
  EXPECT_EQ(source->ReverbZoneMix(), 1);
  EXPECT_EQ(source->DopplerLevel(), 1);
  EXPECT_EQ(source->Spread(), 0);
  EXPECT_EQ(source->MaxDistance(), 500);
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
