#include <benchmark/benchmark.h>

#include <vector>

#include "hull/base/globals/Globals.h"
#include "hull/core/entity/World.h"

namespace {

constexpr int kEntities = 100000;

// A typical update entity: it keeps a little state and moves it each frame.
class Mover final : public hull::Entity, public hull::IUpdateEntity {
 public:
  void Update(float delayTime, float) override { position += speed * delayTime; }
  float position = 0;
  float speed = 1;

 protected:
  void OnInit() override {}
};

void EntityFrame_Subject(benchmark::State& state) {
  {
    auto world = hull::MakeRef<hull::World>();
    world->Init();
    for (int i = 0; i < kEntities; ++i) world->AddChild<Mover>();
    auto events = hull::EntityEventSystem::Instance();
    events->LateUpdate();
    for (auto _ : state) {
      events->Update(0.016f, 0.016f);
      events->LateUpdate();
    }
    state.counters["target"] = 3.0;
  }
  hull::Globals::Reset();
}

// The same entities, made the same way, called through a plain vector: what is left is the cost of
// the dispatch itself.
void EntityFrame_Baseline(benchmark::State& state) {
  {
    auto world = hull::MakeRef<hull::World>();
    world->Init();
    std::vector<hull::IUpdateEntity*> movers;
    for (int i = 0; i < kEntities; ++i) movers.push_back(world->AddChild<Mover>().get());
    for (auto _ : state) {
      for (auto* mover : movers) mover->Update(0.016f, 0.016f);
      benchmark::ClobberMemory();
    }
  }
  hull::Globals::Reset();
}

}  // namespace

BENCHMARK(EntityFrame_Subject)->Name("EntityFrame/Subject");
BENCHMARK(EntityFrame_Baseline)->Name("EntityFrame/Baseline");
