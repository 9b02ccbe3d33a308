#include <gtest/gtest.h>

#include <vector>

#include "hull/engine/particles/ParticleSystem.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

constexpr double kFrame = 0.125;

class ParticleSystemTest : public EngineFixture {
 protected:
  // A looping emitter of 8 particles a second (one a frame of Step) that leave straight along +z
  // at 2 units a second and live five frames.
  Ref<engine::ParticleSystem> Make(const std::string& name = "Sparks") {
    auto object = engine::GameObject::Create(name);
    object->SetActive(false);
    auto system = object->AddComponent<engine::ParticleSystem>();
    system->main.startLifetime = 0.625f;
    system->main.startSpeed = 2;
    system->emission.rateOverTime = 8;
    system->shape.enabled = false;
    object->SetActive(true);
    return system;
  }
  std::vector<engine::Particle> Live(const engine::ParticleSystem& system) {
    std::vector<engine::Particle> out(static_cast<size_t>(system.ParticleCount()));
    system.GetParticles(out);
    return out;
  }
};

TEST_F(ParticleSystemTest, EmitsMovesAgesAndEndsParticles) {
  auto system = Make();
  EXPECT_TRUE(system->IsPlaying());  // plays on awake
  Step(1, kFrame);
  ASSERT_EQ(system->ParticleCount(), 1);
  Step(2, kFrame);
  auto live = Live(*system);
  ASSERT_EQ(live.size(), 3u);
  // The oldest is two frames old: it moved 2 units/s for 0.25 s along +z and has 0.375 s left.
  EXPECT_NEAR(live[0].position.z, 0.5f, 1e-4f);
  EXPECT_NEAR(live[0].remainingLifetime, 0.375f, 1e-4f);
  EXPECT_NEAR(live[0].NormalizedAge(), 0.4f, 1e-4f);
  EXPECT_EQ(live[0].velocity, Vector3(0, 0, 2));
  Step(5, kFrame);  // each particle lives five frames: emission and death balance out
  EXPECT_EQ(system->ParticleCount(), 5);

  // Stopping emission lets the live ones age out; the system plays until the last is gone.
  system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());
  Step(4, kFrame);
  EXPECT_EQ(system->ParticleCount(), 1);
  EXPECT_TRUE(system->IsPlaying());
  Step(1, kFrame);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTest, DurationMaximumPauseAndParticlesWrittenBack) {
  auto system = Make();
  system->main.loop = false;
  system->main.duration = 0.375f;
  system->main.maxParticles = 2;
  Step(5, kFrame);
  EXPECT_EQ(system->ParticleCount(), 2);  // three were due, two fit
  EXPECT_FALSE(system->IsEmitting());     // the duration ran out

  system->Pause();
  auto before = Live(*system);
  Step(3, kFrame);
  EXPECT_EQ(Live(*system)[0].remainingLifetime, before[0].remainingLifetime);
  system->Play();
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_FALSE(system->IsEmitting());  // resuming does not restart the duration

  // Written-back particles replace the live ones; ended ones are dropped, the rest cut to the maximum.
  std::vector<engine::Particle> edited(3);
  for (auto& particle : edited) particle.remainingLifetime = particle.startLifetime = 1;
  edited[0].remainingLifetime = -1;
  edited[1].velocity = Vector3(1, 0, 0);
  system->SetParticles(edited);
  auto live = Live(*system);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].velocity, Vector3(1, 0, 0));
  Step(1, 0.25);
  EXPECT_NEAR(Live(*system)[0].position.x, 0.25f, 1e-5f);

  // A stopped system starts over when played.
  system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(system->IsStopped());
  EXPECT_EQ(system->ParticleCount(), 0);
  system->Play();
  EXPECT_TRUE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayStopAndClearAndShapesPlaceParticles) {
  auto parent = Make("Parent");
  auto child = Make("Child");
  child->Transform()->SetParent(parent->Transform());
  Step(3, kFrame);
  ASSERT_GT(child->ParticleCount(), 0);
  parent->Clear();
  EXPECT_EQ(child->ParticleCount(), 0);
  parent->Stop(false);
  EXPECT_TRUE(child->IsEmitting());
  parent->Stop();
  EXPECT_FALSE(child->IsEmitting());

  // An edge shape places particles along x within the radius and sends them up.
  auto edge = Make("Edge");
  edge->shape.enabled = true;
  edge->shape.shapeType = engine::ParticleSystemShapeType::SingleSidedEdge;
  edge->shape.radius = 0.5f;
  edge->Emit(20);
  for (const auto& particle : Live(*edge)) {
    EXPECT_LE(std::abs(particle.position.x), 0.5f);
    EXPECT_EQ(particle.position.y, 0.0f);
    EXPECT_EQ(particle.velocity, Vector3(0, 2, 0));
  }
  // World space particles start where the object is.
  auto world = Make("World");
  world->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  world->Transform()->SetPosition({5, 6, 7});
  world->Emit(1);
  EXPECT_EQ(Live(*world)[0].position, Vector3(5, 6, 7));
}

}  // namespace
}  // namespace hull::test
