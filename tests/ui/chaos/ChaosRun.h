#pragma once

#include <cstdint>
#include <cstdlib>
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

}  // namespace hull::test
