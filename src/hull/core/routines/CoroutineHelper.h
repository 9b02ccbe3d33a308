#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// The frame point at which a delayed call runs; any other value means the next frame.
enum class DELAY : std::int32_t {
  /// After the next fixed step.
  WaitForFixedUpdate = 0,
  /// At the end of the current frame, after drawing.
  WaitForEndOfFrame = 1,
  /// In the next frame.
  WaitForNextFrame = 2,
};

/// The shared host of routines for code that has no component of its own: one component on a
/// scene object named "CoroutineMonoHelper" that survives scene loads. It has no behaviour.
class CoroutineMonoHelper : public engine::Behaviour {
 public:
  /// The host, made on first use and made again when it has been destroyed. Main thread.
  static Ref<CoroutineMonoHelper> Instance();
};

/// Delayed calls, run as routines on a component (the shared host unless one is named). A routine
/// ends without calling when its component is destroyed or its object deactivated. Main thread.
class CoroutineHelper {
 public:
  CoroutineHelper() = delete;

  using Action = Delegate<void()>;

  /// Calls `action` once after `delayTime` seconds of scaled game time (never before the next
  /// frame), or with `ignoreTimeScale` of real time: then a delay of 0 or less calls it before this
  /// returns, and a longer one in the first frame at or after the moment. Returns the routine.
  /// Throws NullError for a missing component or action, InvalidOperationError when the
  /// component's object is not active in a scene.
  static Ref<engine::Coroutine> DelayToDo(const Ref<engine::Behaviour>& component, float delayTime, Action action,
                                          bool ignoreTimeScale = false);
  static Ref<engine::Coroutine> DelayToDo(float delayTime, Action action, bool ignoreTimeScale = false);
  /// Calls `action` once at the frame point `delay`; returns no routine (always null).
  static Ref<engine::Coroutine> DelayToDo(const Ref<engine::Behaviour>& component, DELAY delay, Action action);
  static Ref<engine::Coroutine> DelayToDo(DELAY delay, Action action);

  /// True when `str` is missing or empty.
  static bool IsNullOrEntry(NullableText str) { return str.IsMissingOrEmpty(); }
};

}  // namespace hull
