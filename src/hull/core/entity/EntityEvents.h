#pragma once

#include <cstdint>

#include "hull/base/memory/Ref.h"

namespace hull {

class TimeScale;

/// Marker shared by the per-frame and one-off entity notices. An entity receives a notice by
/// implementing its interface; the event system resolves the interfaces once, when the entity is
/// recorded in its world.
class IEntityEventBase {
 public:
  virtual ~IEntityEventBase() = default;
};

/// Once a frame, after the frame's lock-step work: the scaled and the unscaled frame time, seconds.
class IUpdateEntity : public virtual IEntityEventBase {
 public:
  virtual void Update(float delayTime, float realElapseSeconds) = 0;
};

/// At each fixed step with the fixed step time in seconds, which the world's time scale leaves alone.
class IFixupdateEntity : public virtual IEntityEventBase {
 public:
  virtual void FixUpdate(float fixDelayTime) = 0;
};

/// On a shut-down request. With type 1 the entity is also taken out of its parent and disposed.
class IShutDownEntity : public virtual IEntityEventBase {
 public:
  virtual std::int32_t ShutDownType() const = 0;
  virtual void ShutDown() = 0;
};

/// Lock-step worlds only: first pass of each logic step, given the number of steps run before it.
class IBeforeLogicEntity : public virtual IEntityEventBase {
 public:
  virtual void BeforeLogicUpdate(std::int32_t logicCount) = 0;
};

/// Lock-step worlds only: second pass of each logic step.
class ILogicUpdateEntity : public virtual IEntityEventBase {
 public:
  virtual void LogicUpdate(std::int32_t logicFrame) = 0;
};

/// Lock-step worlds only: each frame after the logic steps, with how far the world is between the
/// last step and the next (0 to 1, above 1 while steps are still owed).
class IRenderUpdateEntity : public virtual IEntityEventBase {
 public:
  virtual void RenderUpdate(float fixInterpolation) = 0;
};

/// When the entity is attached as a component or child with exactly these activation arguments;
/// `IActiveEntity<>` is the notice without arguments. Up to six arguments.
template <class... P>
class IActiveEntity : public virtual IEntityEventBase {
  static_assert(sizeof...(P) <= 6, "activation takes up to six arguments");

 public:
  virtual void Active(P... p) = 0;
};

/// At the start of the entity's disposal.
class IDestoryEntity : public virtual IEntityEventBase {
 public:
  virtual void Destory() = 0;
};

/// The source of a world's time scale, read at each frame call. Every world is one.
class ITimeScaleUpdateEntity : public virtual IEntityEventBase {
 public:
  virtual Ref<hull::TimeScale> TimeScale() const = 0;
};

/// Marks a world whose event system runs the lock-step loop.
class ILockStepEntity {
 public:
  virtual ~ILockStepEntity() = default;
};

/// For the game code; the framework never calls it.
class IActiveCompleteEntity {
 public:
  virtual ~IActiveCompleteEntity() = default;
  virtual void ActiveComplete() = 0;
};

/// For the game code; nothing in the framework reads it.
enum class ActiveState : std::int32_t { None = 0, Active = 1 };

/// For the game code; the entity classes do not implement it.
class IActive {
 public:
  virtual ~IActive() = default;
  virtual hull::ActiveState ActiveState() const = 0;
  virtual void SetActiveState(hull::ActiveState state) = 0;
  virtual bool IsActive() const = 0;
};

}  // namespace hull
