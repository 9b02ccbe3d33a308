/*
 * Checks that the component is alive, then hands enabling to ObjectLifetime and routines to the
 * RoutineScheduler.
 */
#include "hull/engine/scene/Behaviour.h"

#include "hull/base/error/Error.h"
#include "hull/engine/scene/ObjectLifetime.h"

namespace hull::engine {

bool Behaviour::Enabled() const {
  CheckAlive();
  return enabled_;
}

void Behaviour::SetEnabled(bool enabled) {
  CheckAlive();
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ObjectLifetime::TreeChanged();
  ObjectLifetime::Refresh(*this);
}

// Answers from the hook state rather than from enabled_, so a component enabled on an inactive
// object gives false.
bool Behaviour::IsActiveAndEnabled() const {
  CheckAlive();
  return onEnableCalled_;
}

Ref<Coroutine> Behaviour::StartCoroutine(Routine routine) {
  CheckAlive();
  auto object = GameObject();
  if (!ObjectLifetime::IsLive(*object)) {
    throw InvalidOperationError("A routine can't start on '" + object->Name() +
                                "': the object is not active in a scene.");
  }
  return RoutineScheduler::Instance().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Ref<Coroutine>& routine) {
  CheckAlive();
  // Passing `this` makes the scheduler ignore a routine that belongs to another component.
  if (routine) RoutineScheduler::Instance().Stop(*routine, this);
}

void Behaviour::StopAllCoroutines() {
  CheckAlive();
  RoutineScheduler::Instance().StopAll(*this);
}

}  // namespace hull::engine
