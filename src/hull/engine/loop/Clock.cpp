#include "hull/engine/loop/Clock.h"

#include <chrono>
#include <cmath>

#include "hull/base/error/Error.h"

namespace hull::engine {

double SteadyClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ManualClock::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) throw ArgumentError("A clock can only move forward.");
  now_ += seconds;
}

}  // namespace hull::engine
