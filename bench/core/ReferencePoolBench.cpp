/*
 * Compares taking a Record from ReferencePool and giving it back with making and dropping one
 * through std::make_shared. Each side keeps 1,000 other records alive for the whole run, and
 * filling that list is not timed.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hull/core/reference/ReferencePool.h"

namespace {

// A typical pooled record: a few fields that its Clear resets.
struct Record final : hull::IReference {
  std::int32_t id = 0;
  float value = 0;
  std::string name;
  hull::Ref<hull::Object> sender;
  void Clear() override {
    id = 0;
    value = 0;
    name.clear();
    // Lets go of the sender, so that a record waiting for reuse does not keep it alive.
    sender.reset();
  }
};

constexpr int kHeld = 1000;

void ReferencePoolAcquireRelease_Subject(benchmark::State& state) {
  std::vector<hull::Ref<Record>> held;
  for (int i = 0; i < kHeld; ++i) held.push_back(hull::ReferencePool::Acquire<Record>());
  // Comes after the held records are acquired, since those calls could otherwise use up the spare
  // one before the loop starts.
  hull::ReferencePool::Add<Record>(1);
  for (auto _ : state) {
    auto record = hull::ReferencePool::Acquire<Record>();
    record->id = 7;
    benchmark::DoNotOptimize(record.get());
    hull::ReferencePool::Release(std::move(record));
  }
  state.counters["target"] = 1.2;
}

void ReferencePoolAcquireRelease_Baseline(benchmark::State& state) {
  std::vector<hull::Ref<Record>> held;
  for (int i = 0; i < kHeld; ++i) held.push_back(std::make_shared<Record>());
  for (auto _ : state) {
    // The record dies at the end of each round, so freeing it is timed along with making it.
    auto record = std::make_shared<Record>();
    record->id = 7;
    benchmark::DoNotOptimize(record.get());
  }
}

}  // namespace

BENCHMARK(ReferencePoolAcquireRelease_Subject)->Name("ReferencePoolAcquireRelease/Subject");
BENCHMARK(ReferencePoolAcquireRelease_Baseline)->Name("ReferencePoolAcquireRelease/Baseline");
