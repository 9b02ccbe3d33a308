/*
 * Runs C++20 coroutines as cooperative routines on the main thread. Each co_await passes through
 * await_transform, which builds a wait; await_suspend stores it on the Coroutine, and the
 * scheduler's three resume passes test it and continue the frame once it is met. Start takes over
 * the frame, lists the routine and runs its first step. Finish destroys the frame but leaves the
 * entry in routines_; the outermost pass erases ended entries, so indexes stay valid while a pass
 * is walking.
 */
#include "hull/engine/routine/Routine.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/loop/Guard.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/ObjectLifetime.h"

namespace hull::engine {
namespace {

detail::RoutineAwaiter Awaiter(Coroutine* routine, detail::WaitKind kind, double until = 0) {
  detail::Wait wait;
  wait.kind = kind;
  wait.until = until;
  return {routine, std::move(wait), false};
}

std::string Describe(const Coroutine&, const Behaviour* owner) {
  return "Routine of " + (owner ? ObjectLifetime::Describe(*owner) : std::string("a destroyed component"));
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Runs once the frame counts as suspended. The frame number stored here keeps ResumeUpdate from
// ending the wait in the frame that began it.
void detail::RoutineAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  routine->wait_ = std::move(wait);
  routine->waitFrame_ = Time::FrameCount();
}

detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
  // The deadline is absolute: a wait of 0.5 begun at game time 12.0 ends in the first update pass
  // at 12.5 or later.
  return Awaiter(routine, detail::WaitKind::ScaledTime, Loop::Instance().Times().gameTime + wait.Seconds);
}
detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  return Awaiter(routine, detail::WaitKind::RealTime, Time::RealtimeSinceStartup() + wait.Seconds);
}
detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForNextFrame) {
  return Awaiter(routine, detail::WaitKind::NextFrame);
}
detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  return Awaiter(routine, detail::WaitKind::EndOfFrame);
}
detail::RoutineAwaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
  return Awaiter(routine, detail::WaitKind::FixedStep);
}
detail::RoutineAwaiter Routine::promise_type::await_transform(const WaitUntil& wait) {
  if (!wait.Condition) throw NullError("The condition to wait for is missing.");
  auto awaiter = Awaiter(routine, detail::WaitKind::Condition);
  awaiter.wait.condition = wait.Condition;
  return awaiter;
}
// Shares the missing-condition check with WaitUntil. The invert flag makes the wait end when the
// condition returns false.
detail::RoutineAwaiter Routine::promise_type::await_transform(const WaitWhile& wait) {
  auto awaiter = await_transform(WaitUntil{wait.Condition});
  awaiter.wait.invert = true;
  return awaiter;
}
// The child's first step runs inside this call. If it ends there, the parent goes on without
// suspending. The parent only tests IsDone, so a child that was stopped or threw also lets it
// continue.
detail::RoutineAwaiter Routine::promise_type::await_transform(Routine&& child) {
  auto owner = routine->owner_.lock();
  if (!owner) throw DisposedError("The routine's component has been destroyed.");
  return await_transform(owner->StartCoroutine(std::move(child)));
}

Coroutine::~Coroutine() {
  if (frame_) frame_.destroy();
}

RoutineScheduler& RoutineScheduler::Instance() {
  return Globals::Get<RoutineScheduler>();
}

RoutineScheduler::~RoutineScheduler() {
  // Frames go first, while what their locals may refer to still exists.
  auto routines = std::move(routines_);
  for (auto& routine : routines) {
    // Destroying a coroutine that is not suspended is undefined behaviour, hence the running_
    // test. Clearing the handle keeps ~Coroutine from destroying the frame again.
    if (routine->frame_ && !routine->running_) routine->frame_.destroy();
    routine->frame_ = {};
    routine->done_ = true;
  }
}

Ref<Coroutine> RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  // From here the Coroutine owns the frame, and the Routine's destructor finds an empty handle. A
  // moved-from Routine is refused.
  auto handle = routine.Release();
  if (!handle) throw NullError("The routine is empty.");
  auto state = MakeRef<Coroutine>();
  state->frame_ = handle;
  state->owner_ = std::static_pointer_cast<Behaviour>(owner.shared_from_this());
  state->ownerKey_ = &owner;
  // Must be set before Resume, because await_transform hands this pointer to the awaiter that
  // stores the wait.
  handle.promise().routine = state.get();
  routines_.push_back(state);
  Resume(state);
  return state;
}

// Marks the routine done and detaches the handle before destroying the frame, so destructors of
// its locals that reach the scheduler find a routine that has already ended.
void RoutineScheduler::Finish(Coroutine& routine) {
  routine.done_ = true;
  routine.wait_ = {};
  if (routine.frame_) {
    auto frame = std::exchange(routine.frame_, {});
    frame.destroy();
  }
}

void RoutineScheduler::Stop(Coroutine& routine, const Behaviour* owner) {
  if (routine.done_ || (owner && routine.ownerKey_ != owner)) return;
  // A running step can't have its own frame destroyed under it. The request is noted, and Resume
  // finishes the routine when the step returns control.
  if (routine.running_) {
    routine.stopRequested_ = true;
  } else {
    Finish(routine);
  }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  // Goes by index and holds a Ref, because destructors run by Stop may start routines and make the
  // vector reallocate.
  for (size_t i = 0; i < routines_.size(); ++i) {
    Ref<Coroutine> routine = routines_[i];
    if (routine->ownerKey_ == &owner) Stop(*routine);
  }
}

void RoutineScheduler::Resume(const Ref<Coroutine>& routine) {
  // The locked owner stays in memory for the whole step, even if the step destroys it. An owner
  // already gone or destroyed ends the routine without resuming it.
  auto owner = routine->owner_.lock();
  if (!owner || !owner->IsAlive()) {
    Finish(*routine);
    return;
  }
  routine->running_ = true;
  routine->wait_ = {};
  routine->frame_.resume();
  routine->running_ = false;
  // The frame is still there after the body ends, because final_suspend suspends; so the promise
  // can be read until Finish destroys it.
  auto& promise = routine->frame_.promise();
  if (promise.error) {
    auto error = std::exchange(promise.error, {});
    RunGuarded([&] { std::rethrow_exception(error); }, [&] { return Describe(*routine, owner.get()); });
    Finish(*routine);
  } else if (routine->frame_.done() || routine->stopRequested_) {
    Finish(*routine);
  }
}

// Visits the routines listed when the pass began. With three listed, one started by the second
// gets index 3 and is left for a later pass, having already run its first step in Start. A wait
// test that throws ends its routine.
template <class P>
void RoutineScheduler::ResumeWhere(P&& ready) {
  ++walking_;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Ref<Coroutine> routine = routines_[i];
    if (routine->done_ || routine->running_) continue;
    bool go = false;
    if (!RunGuarded([&] { go = ready(*routine); },
                    [&] { return Describe(*routine, routine->owner_.lock().get()) + ", its wait"; })) {
      Finish(*routine);
      continue;
    }
    if (go) Resume(routine);
  }
  // Only the outermost pass erases; a nested one would shift the indexes of the pass around it.
  if (--walking_ == 0) std::erase_if(routines_, [](const auto& routine) { return routine->done_; });
}

void RoutineScheduler::ResumeFixedStep() {
  ResumeWhere([](const Coroutine& routine) { return routine.wait_.kind == detail::WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeUpdate() {
  const auto& times = Loop::Instance().Times();
  const std::int64_t frame = times.frameCount;
  const double gameTime = times.gameTime;
  const double realTime = Time::RealtimeSinceStartup();
  ResumeWhere([&](const Coroutine& routine) {
    // A wait begun in frame 10 is first tested in frame 11, whatever its kind here, so a
    // zero-second wait still lasts until the next frame.
    if (routine.waitFrame_ >= frame) return false;
    switch (routine.wait_.kind) {
      case detail::WaitKind::NextFrame:
        return true;
      case detail::WaitKind::ScaledTime:
        return gameTime >= routine.wait_.until;
      case detail::WaitKind::RealTime:
        return realTime >= routine.wait_.until;
      case detail::WaitKind::Condition:
        // WaitUntil ends on true (true != false), WaitWhile on false (false != true).
        return routine.wait_.condition() != routine.wait_.invert;
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const Coroutine& routine) { return routine.wait_.kind == detail::WaitKind::EndOfFrame; });
}

// Ended routines can linger in the list until a pass erases them, so the list's size would count
// too many.
std::int32_t RoutineScheduler::Count() const {
  std::int32_t count = 0;
  for (const auto& routine : routines_) count += routine->done_ ? 0 : 1;
  return count;
}

}  // namespace hull::engine
