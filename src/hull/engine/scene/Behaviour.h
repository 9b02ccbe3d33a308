#pragma once

#include <cstdint>

#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/Component.h"

namespace hull::engine {

/// A component with behaviour: it can be switched on and off, receives the engine's hooks and runs
/// routines. Game components derive from it and override the hooks they need.
///
/// In a scene, on an object active in the hierarchy: Awake once, first; OnEnable whenever it becomes
/// enabled and active; Start once, before its first FixedUpdate or Update (at the next of those
/// passes, so a component added during Update starts in the next frame); Update and LateUpdate once
/// a frame and FixedUpdate once a fixed step while enabled; OnDisable when it stops being enabled and
/// active; OnDestroy when destroyed, if it was awake. Components of assets receive nothing. What a
/// hook throws is logged with the object's name and the engine goes on. Destructors call no hooks.
class Behaviour : public Component {
 public:
  bool Enabled() const;
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy of a scene.
  bool IsActiveAndEnabled() const;

  /// Starts `routine` on this component; its first step runs before this returns. Throws
  /// InvalidOperationError when the object is not active in a scene.
  Ref<Coroutine> StartCoroutine(Routine routine);
  /// Ends a routine of this component; a missing or ended one is ignored.
  void StopCoroutine(const Ref<Coroutine>& routine);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  /// The object was put under another parent (not called for its descendants).
  virtual void OnTransformParentChanged() {}

 private:
  friend class ObjectLifetime;
  friend class Transform;
  bool enabled_ = true;
  bool awake_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  std::int32_t slot_ = -1;  // place in the list of live behaviours
};

}  // namespace hull::engine
