/*
 * Steps 2D physics worlds by hand and through the engine loop, and checks motion, step counts and
 * errors. Most tests call the step functions directly on a local world or on the shared
 * PhysicsWorld2D::Current(); the loop test needs EngineFixture so that Step can advance frames.
 * Body handles outlive both Destroy and their world, so they are also probed after each of these.
 */
#include "hull/engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/engine/loop/Time.h"
#include "support/EngineFixture.h"

namespace hull::engine {

TEST(PhysicsWorld2DTest, AFallingBallComesToRestOnTheGround) {
  PhysicsWorld2D world;
  auto ground = world.CreateBody({.type = BodyType2D::Static});
  // The box sizes act as half extents: 0.5 here puts the ground's top at y 0.5, not 0.25.
  ground->AddBox({10, 0.5f});
  auto ball = world.CreateBody({.position = {0, 5}});
  ball->AddCircle(0.5f);
  for (int i = 0; i < 300; ++i) world.FixedStep(1.0f / 60);
  EXPECT_NEAR(ball->Position().y, 1.0f, 0.05f);  // ground top at 0.5, plus the radius
  EXPECT_NEAR(ball->Velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(world.StepCount(), 300);
  EXPECT_EQ(world.BodyCount(), 2);
}

TEST(PhysicsWorld2DTest, ScriptModeStepsOnlyThroughSimulate) {
  PhysicsWorld2D world;
  // Without gravity the velocity stays (1, 0), so the distance moved equals the time simulated.
  auto body = world.CreateBody({.velocity = {1, 0}, .gravityScale = 0});
  EXPECT_FALSE(world.Simulate(0.5f));  // the engine steps this world
  world.SetSimulationMode(SimulationMode2D::Script);
  world.FixedStep(0.5f);
  // In Script mode FixedStep is ignored, so the body has not moved at all.
  EXPECT_EQ(body->Position().x, 0.0f);
  EXPECT_TRUE(world.Simulate(0.047f));
  EXPECT_TRUE(world.Simulate(0.047f));
  EXPECT_NEAR(body->Position().x, 0.094f, 1e-5f);
  EXPECT_NEAR(world.SimulatedTime(), 0.094, 1e-6);
  EXPECT_THROW(world.Simulate(0), ArgumentError);
  EXPECT_THROW(world.Simulate(-1), ArgumentError);
}

TEST(PhysicsWorld2DTest, TheEnginesFixedStepReachesTheCurrentWorld) {
  PhysicsWorld2D::OnFixedStep(0.02f);  // no world yet: nothing is made
  auto body = PhysicsWorld2D::Current().CreateBody({.gravityScale = 0});
  body->SetVelocity({0, 2});
  PhysicsWorld2D::OnFixedStep(0.5f);
  EXPECT_NEAR(body->Position().y, 1.0f, 1e-5f);
  // One step, not two: the call made before Current() left nothing behind.
  EXPECT_EQ(PhysicsWorld2D::Current().StepCount(), 1);
}

TEST(PhysicsWorld2DTest, DestroyedBodiesAndBodiesOfAGoneWorldTestAsMissing) {
  auto world = std::make_unique<PhysicsWorld2D>();
  auto first = world->CreateBody();
  auto second = world->CreateBody();
  first->Destroy();
  EXPECT_FALSE(*first);
  EXPECT_THROW(first->Position(), DisposedError);
  EXPECT_EQ(world->BodyCount(), 1);
  EXPECT_THROW(second->AddCircle(0), ArgumentError);
  world.reset();
  EXPECT_FALSE(second->IsAlive());
  EXPECT_THROW(second->SetVelocity({1, 1}), DisposedError);
}

}  // namespace hull::engine

namespace hull::engine {
class PhysicsLoopTest : public test::EngineFixture {};

TEST_F(PhysicsLoopTest, TheLoopStepsTheWorldAtEveryFixedStepUnlessAScriptDoes) {
  auto& world = PhysicsWorld2D::Current();
  Time::SetFixedDeltaTime(0.02f);
  // Frame length and fixed step are equal, so five frames give five fixed steps.
  Step(5, 0.02);
  EXPECT_EQ(world.StepCount(), 5);
  world.SetSimulationMode(SimulationMode2D::Script);
  Step(5, 0.02);
  EXPECT_EQ(world.StepCount(), 5);
}
}  // namespace hull::engine
