#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"

namespace hull::engine {

/// Root of the engine's objects: scene objects, components and assets. Held by Ref. Destroying one
/// ends its logical life at once (DestroyImmediate) or at the end of the frame (Destroy); memory goes
/// with the last handle. A destroyed object tests as missing (IsAlive, or the free IsAlive for a
/// possibly null handle) and every other member throws DisposedError. Main thread only.
class EngineObject : public hull::Object, public std::enable_shared_from_this<EngineObject> {
 public:
  EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  ~EngineObject() override = default;

  /// The scene object's name for a component. Throws DisposedError when destroyed.
  virtual const std::string& Name() const;
  virtual void SetName(std::string name);

  bool IsAlive() const { return alive_; }
  /// Unique among the objects made since the global store was last reset; readable when destroyed.
  std::int32_t InstanceId() const { return instanceId_; }

  /// Throws DisposedError naming the object when it has been destroyed.
  void CheckAlive() const;
  /// The name for messages: readable when destroyed.
  virtual const std::string& DebugName() const { return name_; }

 protected:
  /// Ends the logical life; after this every checked member throws.
  void MarkDestroyed() { alive_ = false; }
  std::string name_;

 private:
  friend class ObjectLifetime;
  std::int32_t instanceId_;
  bool alive_ = true;
  bool destroying_ = false;  // its OnDisable and OnDestroy are running
};

/// Whether `object` is there and not destroyed.
inline bool IsAlive(const EngineObject* object) {
  return object && object->IsAlive();
}
template <class T>
bool IsAlive(const Ref<T>& object) {
  return object && object->IsAlive();
}
template <class T>
bool IsAlive(const WeakRef<T>& object) {
  auto strong = object.lock();
  return strong && strong->IsAlive();
}

/// Destroys a scene object (with its children and components), a component or an asset at the end
/// of the frame, or `delay` seconds of scaled time later. A missing object is ignored. The object
/// works as before until then. Throws InvalidOperationError for a transform.
void Destroy(const Ref<EngineObject>& object, float delay = 0);
/// Destroys now: OnDisable and OnDestroy run before this returns. A missing object is ignored.
void DestroyImmediate(const Ref<EngineObject>& object);

}  // namespace hull::engine
