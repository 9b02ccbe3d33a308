#include <gtest/gtest.h>

#include "core/entity/Probes.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/physics/PhysicsWorld2D.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

// What the game controller does: hands the engine's frame to the entity system.
class FrameDriver final : public engine::Behaviour {
 protected:
  void FixedUpdate() override { EntityEventSystem::Instance()->Fixupdate(engine::Time::FixedDeltaTime()); }
  void Update() override {
    EntityEventSystem::Instance()->Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
  }
  void LateUpdate() override { EntityEventSystem::Instance()->LateUpdate(); }
};

class LockStepWorld final : public World, public ILockStepEntity {};

class Counter final : public Entity, public IUpdateEntity, public IFixupdateEntity, public ILogicUpdateEntity {
 public:
  std::int32_t updates = 0;
  std::int32_t fixedSteps = 0;
  std::vector<std::int32_t> logic;
  void Update(float, float) override { ++updates; }
  void FixUpdate(float) override { ++fixedSteps; }
  void LogicUpdate(std::int32_t logicFrame) override { logic.push_back(logicFrame); }

 protected:
  void OnInit() override {}
};

class EngineLoopTest : public EngineFixture {};

TEST_F(EngineLoopTest, PlainAndLockStepWorldsStepFrameByFrameThroughTheEngineLoop) {
  engine::Time::SetFixedDeltaTime(0.02f);
  auto& physics = engine::PhysicsWorld2D::Current();
  physics.SetSimulationMode(engine::SimulationMode2D::Script);
  auto body = physics.CreateBody();
  body->AddCircle(0.5f);

  ServiceEntity::CreateBaseServiceEntity();
  auto plain = MakeRef<Counter>();
  ServiceEntity::Instance()->AddChild(plain);
  auto lockStep = MakeRef<LockStepWorld>();
  lockStep->Init();
  auto stepper = MakeRef<Counter>();
  lockStep->AddChild(stepper);
  engine::GameObject::Create("Driver")->AddComponent<FrameDriver>();

  Step(1, 1.0 / 60);
  EXPECT_EQ(plain->updates, 0);  // recorded before the first late call
  EXPECT_TRUE(stepper->logic.empty());
  EXPECT_EQ(physics.StepCount(), 1);  // a lock-step world's first call always steps

  Step(59, 1.0 / 60);
  EXPECT_EQ(plain->updates, 59);
  EXPECT_EQ(plain->fixedSteps, 50);
  EXPECT_EQ(stepper->updates, 59);
  // One second of game time is 22 steps of 0.047 s; the first ran before the stepper joined.
  ASSERT_EQ(stepper->logic.size(), 21u);
  EXPECT_EQ(stepper->logic.front(), 1);
  EXPECT_EQ(stepper->logic.back(), 21);
  EXPECT_EQ(physics.StepCount(), 22);
  EXPECT_NEAR(physics.SimulatedTime(), 22 * 0.047, 1e-5);
  EXPECT_LT(body->Position().y, -1.0f);

  // Halting the lock-step world's time stops its steps, not the plain world's frames.
  lockStep->TimeScale()->ChangeTimeScale(0, true);
  Step(30, 1.0 / 60);
  EXPECT_EQ(physics.StepCount(), 22);
  EXPECT_EQ(plain->updates, 89);
  EXPECT_EQ(stepper->updates, 89);
}

}  // namespace
}  // namespace hull::test
