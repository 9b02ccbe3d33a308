/*
 * Checks the frame loop against a clock the tests move by hand: fixed steps, time scaling, phase
 * order, frame rate and failing listeners. Step runs a number of frames with a given time between
 * them, and the components or listeners note what they saw. Exact counts are possible because no
 * real time is involved.
 */
#include "hull/engine/loop/Loop.h"

#include <gtest/gtest.h>

#include "engine/scene/Probe.h"
#include "hull/base/error/Error.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Time;

class LoopTest : public EngineFixture {};

// Counts its fixed steps and frames, and what the clock said in them.
class Counter : public engine::Behaviour {
 public:
  int fixedSteps = 0;
  int frames = 0;
  float lastDelta = 0;
  float lastFixedDelta = 0;

 protected:
  void FixedUpdate() override {
    ++fixedSteps;
    // Inside a fixed step DeltaTime must report the fixed step length, not the frame's, so the two
    // are stored apart.
    lastFixedDelta = Time::DeltaTime();
  }
  void Update() override {
    ++frames;
    lastDelta = Time::DeltaTime();
  }
};

TEST_F(LoopTest, FixedStepsCatchUpWithGameTime) {
  auto counter = GameObject::Create()->AddComponent<Counter>();
  Time::SetFixedDeltaTime(0.02f);
  Step(60, 1.0 / 60);
  EXPECT_EQ(counter->frames, 60);
  // 60 frames of 1/60 s make one second of game time, which holds 50 steps of 0.02 s.
  EXPECT_EQ(counter->fixedSteps, 50);
  EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(counter->lastDelta, 1.0f / 60);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 60);
}

TEST_F(LoopTest, ALongFrameIsCutSoThatCatchingUpIsBounded) {
  auto counter = GameObject::Create()->AddComponent<Counter>();
  Time::SetFixedDeltaTime(0.02f);
  Time::SetMaximumDeltaTime(0.1f);
  Step(1, 5.0);
  // The 5 s frame counts as 0.1 s of game time, so 5 steps run and not 250. Unscaled and real time
  // still keep the full 5 s.
  EXPECT_EQ(counter->fixedSteps, 5);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
  EXPECT_NEAR(Time::UnscaledTime(), 5.0, 1e-9);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.0, 1e-9);
  EXPECT_NEAR(Time::GameTime(), 0.1, 1e-6);
}

TEST_F(LoopTest, TheTimeScaleScalesGameTimeAndFixedSteps) {
  auto counter = GameObject::Create()->AddComponent<Counter>();
  Time::SetFixedDeltaTime(0.02f);
  Time::SetTimeScale(0.5f);
  Step(60, 1.0 / 60);
  // One second at half speed is 0.5 s of game time, or 25 steps.
  EXPECT_EQ(counter->fixedSteps, 25);
  EXPECT_NEAR(Time::GameTime(), 0.5, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
  // At scale zero game time stands still and no further fixed steps run, while unscaled time goes
  // on.
  Time::SetTimeScale(0);
  Step(10);
  EXPECT_EQ(counter->fixedSteps, 25);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
  EXPECT_GT(Time::UnscaledDeltaTime(), 0);
  EXPECT_THROW(Time::SetTimeScale(-1), ArgumentError);
  EXPECT_THROW(Time::SetFixedDeltaTime(0), ArgumentError);
}

TEST_F(LoopTest, PhasesRunInOrderAndPostedWorkRunsFirst) {
  std::vector<std::string> order;
  auto probe = GameObject::Create("A")->AddComponent<Probe>();
  Probe::Take();
  engine::MainThread::Post([&] {
    order.push_back("posted");
    EXPECT_TRUE(Loop().InFrame());
  });
  Loop().AfterFixedStep +=
      [&](float step) { order.push_back("physics " + std::to_string(static_cast<int>(step * 1000))); };
  Loop().Render += [&] {
    order.push_back("render");
    EXPECT_EQ(Loop().Phase(), FramePhase::Render);
  };
  probe->On("FixedUpdate", [&] { order.push_back("fixed"); });
  probe->On("Update", [&] { order.push_back("update"); });
  probe->On("LateUpdate", [&] { order.push_back("late"); });
  Time::SetFixedDeltaTime(0.02f);
  // A frame as long as the fixed step, so exactly one fixed step is due and each phase appears
  // once.
  Step(1, 0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "fixed", "physics 20", "update", "late", "render"}));
  EXPECT_FALSE(Loop().InFrame());
}

TEST_F(LoopTest, AFrameCantRunInsideAFrame) {
  Loop().Render += [&] { EXPECT_THROW(Loop().RunFrame(), InvalidOperationError); };
  Step();
}

TEST_F(LoopTest, SleepTimeKeepsTheTargetRate) {
  EXPECT_EQ(Loop().SleepTime(), 0) << "uncapped by default";
  Loop().SetTargetFrameRate(50);
  // Starts a frame without moving the clock, so the sleep time is measured from here. At 50 frames
  // a second a frame lasts 20 ms; after 5 ms, 15 ms remain.
  Step(1, 0.0);
  Clock().Advance(0.005);
  EXPECT_NEAR(Loop().SleepTime(), 0.015, 1e-9);
  Clock().Advance(0.1);
  EXPECT_EQ(Loop().SleepTime(), 0) << "a late frame starts at once";
  // An override of 0 lifts the cap although the target is still 50, and -1 removes the override so
  // that the target applies again.
  Loop().SetFrameRateOverride(0);
  EXPECT_EQ(Loop().EffectiveFrameRate(), 0);
  Step(1, 0.0);
  EXPECT_EQ(Loop().SleepTime(), 0);
  Loop().SetFrameRateOverride(-1);
  EXPECT_EQ(Loop().EffectiveFrameRate(), 50);
}

TEST_F(LoopTest, AListenerThatThrowsIsLogged) {
  Loop().Render += [] { throw std::runtime_error("no screen"); };
  // The expected log is announced before the frame runs. The exception must end up in that log and
  // not escape from Step.
  ExpectLog(engine::LogSeverity::Error, "A render listener failed: no screen");
  Step();
}

}  // namespace
}  // namespace hull::test
