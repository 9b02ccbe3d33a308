#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace hull::test {

/// Events in a random run: HULL_CHAOS_EVENTS when set (for longer hunts), else `normal`.
inline int ChaosEvents(int normal) {
  const char* events = std::getenv("HULL_CHAOS_EVENTS");
  return events ? std::stoi(events) : normal;
}

/// The seeds to run: HULL_CHAOS_SEED alone when set (to replay a failure), else a fixed few.
inline std::vector<std::uint32_t> ChaosSeeds() {
  if (const char* seed = std::getenv("HULL_CHAOS_SEED")) return {static_cast<std::uint32_t>(std::stoul(seed))};
  return {1, 2, 3};
}

/// The random source of a run: the standard engine, seeded by the run, with the draws the runs use.
struct ChaosRandom : std::mt19937 {
  template <class T>
  T Pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(*this)];
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(*this); }
  float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(*this); }
};

}  // namespace hull::test
