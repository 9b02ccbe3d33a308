#pragma once

#include "hull/core/entity/EntityEvents.h"
#include "hull/core/entity/EntityWithChildren.h"
#include "hull/core/entity/TimeScale.h"

namespace hull {

/// The root of an entity tree: it owns an event system, through which its entities receive their
/// per-frame calls, and a time scale. A world that implements ILockStepEntity runs the lock-step
/// loop. A world attached under another entity with Init(parent, identify) is an ordinary entity of
/// that entity's world.
class World : public EntityWithChildren, public IDestoryEntity, public ITimeScaleUpdateEntity {
 public:
  World() = default;

  using Entity::Init;
  /// Makes this a world root: no parent, its own world, a new identifier, its own event system
  /// (which records it first), a cleared time scale from the pool, then OnInit. Throws
  /// InvalidOperationError when the world is not held by a Ref.
  void Init();
  /// Returns the time scale to the pool (the property keeps the released object), unhooks and
  /// releases the event system, then OnDestory. Later calls do nothing until the next Init.
  /// Throws NullError "Reference is invalid." for a world that never ran Init; nothing changes.
  void Destory() override;

  Ref<hull::TimeScale> TimeScale() const override { return timeScale_; }
  /// True from construction; the framework never reads it.
  bool IsInShow() const { return isInShow_; }
  /// Never written by the framework.
  float FInterpolation = 0;

 protected:
  void SetIsInShow(bool isInShow) { isInShow_ = isInShow; }
  void OnInit() override {}
  virtual void OnDestory() {}

 private:
  Ref<hull::TimeScale> timeScale_;
  bool isInShow_ = true;
  bool destroyed_ = false;
};

}  // namespace hull
