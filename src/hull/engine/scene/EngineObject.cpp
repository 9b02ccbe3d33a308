/*
 * Gives engine objects their id, name and life check, and passes destruction to ObjectLifetime,
 * either queued for a game time or at once.
 */
#include "hull/engine/scene/EngineObject.h"

#include "hull/base/error/Error.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/scene/Transform.h"

namespace hull::engine {

EngineObject::EngineObject() : instanceId_(ObjectLifetime::Instance().NextInstanceId()) {}

const std::string& EngineObject::Name() const {
  CheckAlive();
  return name_;
}

void EngineObject::SetName(std::string name) {
  CheckAlive();
  name_ = std::move(name);
}

void EngineObject::CheckAlive() const {
  if (!alive_) throw DisposedError("The object '" + DebugName() + "' has been destroyed.");
}

void Destroy(const Ref<EngineObject>& object, float delay) {
  if (!IsAlive(object)) return;
  if (dynamic_cast<const Transform*>(object.get())) {
    throw InvalidOperationError("A transform can't be destroyed; destroy its object instead.");
  }
  // A negative delay counts as zero. At game time 10, a delay of 2.5 queues the object for 12.5.
  double at = Time::GameTime() + (delay > 0 ? delay : 0);
  ObjectLifetime::Instance().QueueDestroy(object, at);
}

void DestroyImmediate(const Ref<EngineObject>& object) {
  if (!IsAlive(object)) return;
  // The caller's handle may be a field that the destruction itself clears; this copy keeps the
  // object in memory until DestroyNow returns.
  Ref<EngineObject> keep = object;
  ObjectLifetime::DestroyNow(*keep);
}

}  // namespace hull::engine
