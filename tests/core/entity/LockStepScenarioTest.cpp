#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/entity/LockStepHelper.h"
#include "hull/core/entity/World.h"
#include "hull/engine/physics/PhysicsWorld2D.h"
#include "hull/helpers/lockstep/LockStepRefreshValue.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using Game::Helper::LockStepRefreshValue;

class LockStepWorld final : public World, public ILockStepEntity {};

// Fixed-width, byte-order-free state hashing: every value goes in as its integer bit pattern.
class StateHash {
 public:
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  void Add(std::int32_t value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A small game on the logic steps alone: crates and balls tumbling in a walled pit, each kicked by
// a seeded random impulse when its cool-down runs out, the cool-downs shortened as the game goes.
// The game keeps its own positions with plain single-precision arithmetic; the physics bodies take
// the same kicks but only show the game, so their state stays out of the hash.
class Pit final : public Entity, public IBeforeLogicEntity, public ILogicUpdateEntity, public IRenderUpdateEntity {
 public:
  struct Piece {
    glm::vec2 position;
    glm::vec2 velocity{0.0f, 0.0f};
  };
  std::vector<Ref<engine::PhysicsBody2D>> bodies;
  std::vector<Piece> pieces;
  std::vector<LockStepRefreshValue> coolDowns;
  StateHash hash;
  std::int32_t steps = 0;
  std::int32_t befores = 0;
  std::int32_t renders = 0;

  void BeforeLogicUpdate(std::int32_t logicCount) override {
    befores += 1;
    hash.Add(logicCount);
  }
  void LogicUpdate(std::int32_t logicFrame) override {
    ++steps;
    hash.Add(logicFrame);
    const float dt = LockStepHelper::FrameLen();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      auto& coolDown = coolDowns[i];
      Piece& piece = pieces[i];
      coolDown.Update();
      if (coolDown.CurValue() <= 0) {
        const float kick = static_cast<float>(Next() % 2001) / 100.0f - 10.0f;
        const glm::vec2 impulse(kick, 12.0f + kick * 0.25f);
        piece.velocity += impulse;
        bodies[i]->SetVelocity(bodies[i]->Velocity() + impulse);
        if (coolDown.BaseValue() > 8) coolDown.DelValue(0.05f);
        coolDown.Refresh();
        hash.Add(kick);
      }
      // Products and sums that a compiler allowed to fuse them would round differently.
      piece.velocity.y = piece.velocity.y * 0.995f - 9.81f * dt;
      piece.velocity.x = piece.velocity.x * 0.99f;
      piece.position += piece.velocity * dt;
      if (piece.position.y < 0.5f) {
        piece.position.y = 0.5f + (0.5f - piece.position.y) * 0.5f;
        piece.velocity.y = -piece.velocity.y * 0.5f;
      }
      if (piece.position.x < -9.5f || piece.position.x > 9.5f) {
        piece.position.x = piece.position.x < 0.0f ? -19.0f - piece.position.x : 19.0f - piece.position.x;
        piece.velocity.x = -piece.velocity.x * 0.8f;
      }
      hash.Add(coolDown.CurValue());
      hash.Add(coolDown.GetPro(0.5f));
      hash.Add(piece.position.x);
      hash.Add(piece.position.y);
      hash.Add(piece.velocity.x);
      hash.Add(piece.velocity.y);
    }
  }
  void RenderUpdate(float fixInterpolation) override {
    ++renders;
    hash.Add(fixInterpolation);
  }

 protected:
  void OnInit() override {}

 private:
  std::uint32_t Next() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_ >> 8;
  }
  std::uint32_t seed_ = 20240601u;
};

class LockStepScenarioTest : public EngineFixture {};

// The same steps, from the same start, must give the same state on every processor the game ships
// for: a mismatch here means a peer in a lock-step match would fall out of step. The physics world
// steps with the logic but is not part of that state: its maths library's trigonometry, and a
// prebuilt physics library's fused multiply-adds, differ between processors. The hash is the one
// both the x86-64 and the 64-bit Arm build give.
TEST_F(LockStepScenarioTest, TenThousandStepsGiveTheSameStateHashOnEveryArchitecture) {
  constexpr std::int32_t kSteps = 10000;
  auto& physics = engine::PhysicsWorld2D::Current();
  physics.SetSimulationMode(engine::SimulationMode2D::Script);

  auto ground = physics.CreateBody({.type = engine::BodyType2D::Static});
  ground->AddBox({20.0f, 0.5f});
  auto left = physics.CreateBody({.type = engine::BodyType2D::Static, .position = {-10.0f, 10.0f}});
  left->AddBox({0.5f, 10.0f});
  auto right = physics.CreateBody({.type = engine::BodyType2D::Static, .position = {10.0f, 10.0f}});
  right->AddBox({0.5f, 10.0f});

  auto world = MakeRef<LockStepWorld>();
  world->Init();
  auto game = MakeRef<Pit>();
  for (std::int32_t i = 0; i < 12; ++i) {
    auto body =
        physics.CreateBody({.position = {-7.5f + 1.3f * static_cast<float>(i), 2.0f + 0.9f * static_cast<float>(i)},
                            .angle = 0.1f * static_cast<float>(i)});
    if (i % 2 == 0) {
      body->AddBox({0.4f, 0.3f}, {.density = 1.5f, .friction = 0.4f, .restitution = 0.2f});
    } else {
      body->AddCircle(0.35f, {.density = 0.8f, .friction = 0.1f, .restitution = 0.5f});
    }
    game->bodies.push_back(body);
    game->pieces.push_back({body->Position()});
    game->coolDowns.emplace_back(0.5f + 0.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 3));
  }
  world->AddChild(game);

  // Uneven frames, as a phone gives them; the world steps whenever a step falls due.
  auto events = EntityEventSystem::Instance();
  std::uint32_t frameSeed = 7;
  for (std::int32_t frame = 0; game->steps < kSteps && frame < 10 * kSteps; ++frame) {
    frameSeed = frameSeed * 1103515245u + 12345u;
    const float frameTime = (10.0f + static_cast<float>((frameSeed >> 16) % 40)) / 1000.0f;
    events->Update(frameTime, frameTime);
    events->LateUpdate();
  }
  ASSERT_EQ(game->steps, kSteps);

  StateHash final = game->hash;
  final.Add(game->befores);
  final.Add(game->renders);
  final.Add(static_cast<std::uint64_t>(physics.StepCount()));
  std::printf("lock-step state hash after %d steps: %016llx\n", kSteps, static_cast<unsigned long long>(final.Value()));
  EXPECT_EQ(final.Value(), 0xaf39b97fadfc659aull) << std::hex << final.Value();
}

}  // namespace
}  // namespace hull::test
