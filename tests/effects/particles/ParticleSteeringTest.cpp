#include <gtest/gtest.h>

#include <vector>

#include "hull/effects/particles/ParticleSteering.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

constexpr float kFrame = 0.125f;

class ParticleSteeringTest : public EngineFixture {
 protected:
  // A paused system (so only the steering moves velocities) with a steering towards (10, 0, 3).
  void Make(bool destroyOnArrival) {
    auto object = engine::GameObject::Create("Sparks");
    object->SetActive(false);
    system = object->AddComponent<engine::ParticleSystem>();
    system->emission.enabled = false;
    steering = object->AddComponent<ParticleSteering>();
    steering->target = engine::GameObject::Create("Goal")->Transform();
    steering->target->SetPosition({10, 0, 3});
    steering->destroyOnArrival = destroyOnArrival;
    object->SetActive(true);
    system->Pause();
  }
  static engine::Particle At(Vector3 position, Vector3 velocity, float age) {
    engine::Particle particle;
    particle.position = position;
    particle.velocity = velocity;
    particle.startLifetime = 1;
    particle.remainingLifetime = 1 - age;
    return particle;
  }
  std::vector<engine::Particle> Frame(const std::vector<engine::Particle>& particles) {
    system->SetParticles(particles);
    Step(1, kFrame);
    std::vector<engine::Particle> out(static_cast<size_t>(system->ParticleCount()));
    system->GetParticles(out);
    return out;
  }

  Ref<engine::ParticleSystem> system;
  Ref<ParticleSteering> steering;
};

TEST_F(ParticleSteeringTest, PullsParticlesTowardsTheTargetInThePlaneAndEndsThoseThatArrive) {
  Make(true);
  auto out = Frame({
      At({0, 0, 0}, {1, 0, 5}, 0.5f),      // old: fully steered, 1 + 150 * 0.125 towards +x
      At({10, -10, 0}, {0, 19, 0}, 0.5f),  // capped at the maximum speed
      At({10, 5, 0}, {0, 0, 0}, 0.02f),    // barely past the start: a fraction of the way
      At({3, 4, 0}, {3, 4, 7}, 0.005f),    // too young: keeps x and y, loses z
      At({9, 0, -50}, {1, 1, 1}, 0.5f),    // exactly at the arrival distance (z ignored): ends
  });
  ASSERT_EQ(out.size(), 4u);
  EXPECT_NEAR(out[0].velocity.x, 19.75f, 1e-3f);
  EXPECT_NEAR(out[0].velocity.y, 0, 1e-5f);
  EXPECT_EQ(out[0].velocity.z, 0.0f);
  EXPECT_NEAR(out[1].velocity.y, 20, 1e-4f);
  EXPECT_NEAR(out[1].velocity.x, 0, 1e-5f);
  // t = (0.02 - 0.01) / 0.99 * 100 * 0.125; the desired velocity is 18.75 straight down.
  const float t = (0.02f - 0.01f) / 0.99f * 100 * kFrame;
  EXPECT_NEAR(out[2].velocity.y, -18.75f * t, 1e-3f);
  EXPECT_EQ(out[3].velocity, Vector3(3, 4, 0));
  // The system's own state is untouched: positions and lifetimes go back as they were.
  EXPECT_EQ(out[0].position, Vector3(0, 0, 0));
  EXPECT_NEAR(out[0].remainingLifetime, 0.5f, 1e-6f);
}

TEST_F(ParticleSteeringTest, WithoutDestroyOnArrivalParticlesAtTheTargetKeepBeingSteered) {
  Make(false);
  auto out = Frame({At({10, 0, 0}, {2, 0, 1}, 0.5f), At({9.5f, 0, 0}, {0, 0, 0}, 0.5f)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].velocity, Vector3(2, 0, 0));  // on the target: no direction, only z goes
  EXPECT_NEAR(out[1].velocity.x, 18.75f, 1e-3f);
}

TEST_F(ParticleSteeringTest, DoesNothingWithoutATargetAndKeepsTheBufferOfTheStart) {
  Make(true);
  steering->target = nullptr;
  auto out = Frame({At({9, 0, 0}, {0, 0, 4}, 0.5f)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].velocity, Vector3(0, 0, 4));

  // A system that may hold more later is still read only as far as the buffer made at start.
  steering->target = engine::GameObject::Create("Far")->Transform();
  steering->target->SetPosition({100, 0, 0});
  system->main.maxParticles = 1001;
  std::vector<engine::Particle> many(1001, At({0, 0, 0}, {0, 0, 0}, 0.5f));
  EXPECT_EQ(Frame(many).size(), 1000u);
}

}  // namespace
}  // namespace hull::test
