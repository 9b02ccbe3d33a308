/*
 * Checks tweens, which move a value over time through a getter and a setter, by stepping engine
 * frames and reading the value back. Run makes a tween on the fixture's own value, and completions
 * counts the callbacks that ran. Most tests advance in quarter seconds, so the expected values are
 * simple fractions of the way. The tests after the timing ones cover the ways a tween can end
 * early: killed, linked to a destroyed object, or stopped by an error.
 */
#include "hull/engine/motion/Tween.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::Ease;
using engine::Tweens;

class TweenTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Step();  // past the first frame
  }
  // The tween starts from what the getter returns, so a second Run goes on from wherever the first
  // left the value.
  Ref<engine::Tween> Run(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  void Quarter(int frames = 1) { Step(frames, 0.25); }

  float value = 0;
  int completions = 0;
};

TEST_F(TweenTest, RunsFromTheNextFrameLinearlyOrEasedAndCompletesOnce) {
  auto linear = Run(10, 1);
  linear->SetEase(Ease::Linear).OnComplete([this] { ++completions; });
  EXPECT_EQ(value, 0);  // nothing in the frame it was made
  Quarter();
  EXPECT_FLOAT_EQ(value, 2.5f);
  Quarter(3);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(linear->IsActive());
  EXPECT_TRUE(linear->IsComplete());
  Quarter(2);
  EXPECT_EQ(completions, 1);

  float eased = 0;
  Tweens::Value(
      0, 1, [&](float v) { eased = v; }, 1);
  Quarter(3);  // the default ease-out, t * (2 - t), at t = 0.75
  // 0.75 * (2 - 0.75) = 0.9375.
  EXPECT_FLOAT_EQ(eased, 0.9375f);
}

TEST_F(TweenTest, DelaySpeedAndUnscaledTime) {
  Run(10, 1)->SetEase(Ease::Linear).SetDelay(0.5f);
  Quarter(2);
  EXPECT_EQ(value, 0);
  // Two quarters used up the delay of 0.5, so this one is the first that moves: a quarter of 10.
  Quarter();
  EXPECT_FLOAT_EQ(value, 2.5f);

  Vector2 point(0, 0);
  auto bySpeed = Tweens::To([&] { return point; }, [&](Vector2 v) { point = v; }, {3, 4}, 2.5f);
  bySpeed->SetSpeedBased().SetEase(Ease::Linear);  // 5 units away at 2.5 a second: 2 seconds
  // One second of the two: half of the way to x = 3.
  Quarter(4);
  EXPECT_FLOAT_EQ(bySpeed->Duration(), 2);
  EXPECT_FLOAT_EQ(point.x, 1.5f);

  engine::Time::SetTimeScale(0);
  float scaled = 0;
  float unscaled = 0;
  Tweens::Value(
      0, 1, [&](float v) { scaled = v; }, 1)
      ->SetEase(Ease::Linear);
  Tweens::Value(
      0, 1, [&](float v) { unscaled = v; }, 1)
      ->SetEase(Ease::Linear)
      .SetUpdate(true);
  // With a time scale of 0 the first tween stands still, while SetUpdate(true) makes the second
  // count unscaled time.
  Quarter(2);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, KillByHandleOrTargetWithOrWithoutCompleting) {
  int target = 0;
  auto first = Run(10, 1);
  first->SetTarget(&target).OnComplete([this] { ++completions; });
  auto second = Tweens::Value(
      0, 5, [](float) {}, 1);
  second->SetTarget(&target).OnComplete([this] { ++completions; });
  auto other = Tweens::Value(
      0, 5, [](float) {}, 1);
  Quarter();
  EXPECT_TRUE(Tweens::IsTweening(&target));

  second->Kill();
  EXPECT_EQ(completions, 0);
  // Returns how many it ended: second shares the target but is already gone, and other has no
  // target.
  EXPECT_EQ(Tweens::Kill(&target, true), 1);  // the first, to its end
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens::IsTweening(&target));
  EXPECT_TRUE(other->IsActive());
  EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenTest, ATweenTiedToADestroyedObjectEndsSilently) {
  auto object = engine::GameObject::Create("Bar");
  Run(10, 1)->SetLink(object).OnComplete([this] { ++completions; });
  Quarter();
  const float before = value;
  engine::DestroyImmediate(object);
  // Two seconds, longer than the tween's one, so a tween still alive would have moved the value
  // and completed.
  Quarter(8);
  EXPECT_EQ(value, before);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::TotalActive(), 0);
  // Comes last because Run has already made its tween when SetLink throws, which would upset the
  // count above.
  EXPECT_THROW(Run(1, 1)->SetLink(nullptr), NullError);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  // Lasts 10 seconds, so within this test it can become inactive only by being killed.
  Ref<engine::Tween> victim = Tweens::Value(
      0, 1, [](float) {}, 10);
  Ref<engine::Tween> chained;
  Run(1, 0.25f)->OnUpdate([&] { victim->Kill(); }).OnComplete([&] {
    ++completions;
    chained = Run(0, 0.5f);  // back down, from the next frame
  });
  Quarter();
  EXPECT_FALSE(victim->IsActive());
  EXPECT_EQ(completions, 1);
  // Still 1 although chained was made in this frame: a new tween first moves in the next one.
  EXPECT_EQ(value, 1);
  Quarter(2);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(chained->IsActive());
}

TEST_F(TweenTest, ASetterThatThrowsKillsOnlyItsTween) {
  ExpectLog(engine::LogSeverity::Error, "A tween failed");
  Tweens::Value(
      0, 1, [](float) { throw ArgumentError("bad value"); }, 1);
  Run(10, 1)->SetEase(Ease::Linear);
  Quarter();
  // The tween made after the failing one still gets its step in the same frame.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenTest, RefusesMissingAccessorsAndBadDurations) {
  EXPECT_THROW(Tweens::To(
                   nullptr, [](float) {}, 1, 1),
               NullError);
  EXPECT_THROW(Run(1, -1), ArgumentError);
  // NaN is neither below nor above zero, so a plain test for a negative duration would let it
  // through.
  EXPECT_THROW(Run(1, NAN), ArgumentError);
}

}  // namespace
}  // namespace hull::test
