/*
 * Gives game code a static view of the clock values held by the Loop singleton and keeps no state
 * of its own. Getters read the loop's Clockwork record; setters check their argument and then
 * write it through MutableTimes.
 */
#include "hull/engine/loop/Time.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/engine/loop/Loop.h"

namespace hull::engine {
namespace {
const Loop::Clockwork& Times() {
  return Loop::Instance().Times();
}
}  // namespace

float Time::DeltaTime() {
  const auto& times = Times();
  return times.inFixedStep ? times.fixedDeltaTime : times.deltaTime;
}

float Time::UnscaledDeltaTime() {
  return Times().unscaledDeltaTime;
}

double Time::GameTime() {
  const auto& times = Times();
  return times.inFixedStep ? times.fixedTime : times.gameTime;
}

double Time::UnscaledTime() {
  return Times().unscaledTime;
}

double Time::RealtimeSinceStartup() {
  auto& loop = Loop::Instance();
  // Before the loop has started there is no start reading to subtract, so the answer is 0.
  if (!loop.Times().started) return 0;
  // The clock is read on each call, so two calls within one frame can differ.
  return loop.Clock().Now() - loop.Times().startReal;
}

float Time::TimeScale() {
  return Times().timeScale;
}

void Time::SetTimeScale(float scale) {
  // NaN would pass the `< 0` test, so isfinite has to catch it. Zero is allowed.
  if (!std::isfinite(scale) || scale < 0) throw ArgumentError("The time scale must be zero or more.");
  Loop::Instance().MutableTimes().timeScale = scale;
}

float Time::FixedDeltaTime() {
  return Times().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float step) {
  // Unlike the time scale, a step of zero is refused.
  if (!std::isfinite(step) || step <= 0) throw ArgumentError("The fixed step must be more than zero.");
  Loop::Instance().MutableTimes().fixedDeltaTime = step;
}

double Time::FixedTime() {
  return Times().fixedTime;
}

float Time::MaximumDeltaTime() {
  return Times().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) throw ArgumentError("The longest frame must be more than zero.");
  Loop::Instance().MutableTimes().maximumDeltaTime = seconds;
}

std::int64_t Time::FrameCount() {
  return Times().frameCount;
}

bool Time::InFixedStep() {
  return Times().inFixedStep;
}

}  // namespace hull::engine
