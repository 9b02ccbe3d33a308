#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

class Behaviour;
class Coroutine;

/// What a routine can wait for: `co_await WaitForSeconds{0.5f};`. Waits that end in a later frame
/// are checked after the frame's Update.
/// Scaled game time; at least until the next frame.
struct WaitForSeconds {
  float Seconds = 0;
};
/// Real time; at least until the next frame.
struct WaitForSecondsRealtime {
  float Seconds = 0;
};
/// The next frame.
struct WaitForNextFrame {};
/// The end of this frame, after LateUpdate and drawing (of the next frame when already past it).
struct WaitForEndOfFrame {};
/// Just after the next fixed step's FixedUpdate; a frame may have none.
struct WaitForFixedUpdate {};
// The two below have constructors on purpose: GCC 12 destroys an aggregate temporary of a co_await
// expression twice.

/// Until the condition holds, checked once a frame from the next frame on.
struct WaitUntil {
  explicit WaitUntil(Delegate<bool()> condition) : Condition(std::move(condition)) {}
  Delegate<bool()> Condition;
};
/// While the condition holds, checked once a frame from the next frame on.
struct WaitWhile {
  explicit WaitWhile(Delegate<bool()> condition) : Condition(std::move(condition)) {}
  Delegate<bool()> Condition;
};

/// An operation a routine can wait for: anything that tells whether it is done, such as an
/// AsyncOperation, a web request or another routine's Coroutine. Awaiting one that is already done
/// goes straight on; otherwise the routine is checked again once a frame.
template <class T>
concept Completable = requires(const T& operation) {
  { operation.IsDone() } -> std::convertible_to<bool>;
};

/// The result type of a routine: a coroutine that a component runs with StartCoroutine.
///
///     Routine Blink() {
///       for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; }
///     }
///
/// Nothing runs until it is started; a Routine dropped unstarted is discarded. `co_await` of another
/// Routine starts it on the same component and waits for its end.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class Behaviour;
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedStep, Condition };
struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  Delegate<bool()> condition;
  bool invert = false;
};
struct RoutineAwaiter {
  Coroutine* routine;
  Wait wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

struct Routine::promise_type {
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  detail::RoutineAwaiter await_transform(WaitForSeconds wait);
  detail::RoutineAwaiter await_transform(WaitForSecondsRealtime wait);
  detail::RoutineAwaiter await_transform(WaitForNextFrame wait);
  detail::RoutineAwaiter await_transform(WaitForEndOfFrame wait);
  detail::RoutineAwaiter await_transform(WaitForFixedUpdate wait);
  detail::RoutineAwaiter await_transform(const WaitUntil& wait);
  detail::RoutineAwaiter await_transform(const WaitWhile& wait);
  detail::RoutineAwaiter await_transform(Routine&& child);
  template <Completable T>
  detail::RoutineAwaiter await_transform(const Ref<T>& operation) {
    if (!operation) throw NullError("The awaited operation is missing.");
    if (operation->IsDone()) return {routine, {}, true};
    detail::Wait wait;
    wait.kind = detail::WaitKind::Condition;
    wait.condition = Delegate<bool()>([operation] { return static_cast<bool>(operation->IsDone()); });
    return {routine, std::move(wait), false};
  }

  Coroutine* routine = nullptr;
  std::exception_ptr error;
};

/// A started routine. It ends when its body returns or throws (logged), when it is stopped, or when
/// its component is destroyed or its object deactivated; a frame is never resumed after that.
class Coroutine : public std::enable_shared_from_this<Coroutine> {
 public:
  Coroutine() = default;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  bool IsDone() const { return done_; }

 private:
  friend class RoutineScheduler;
  friend struct detail::RoutineAwaiter;
  friend struct Routine::promise_type;
  Routine::Handle frame_;
  WeakRef<Behaviour> owner_;
  const Behaviour* ownerKey_ = nullptr;
  detail::Wait wait_;
  std::int64_t waitFrame_ = 0;
  bool running_ = false;
  bool stopRequested_ = false;
  bool done_ = false;
};

/// Runs the routines of every component. Used by Behaviour and the loop; main thread only.
class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();
  RoutineScheduler() = default;
  ~RoutineScheduler();

  /// Registers the routine and runs its first step. Errors of the step are logged.
  Ref<Coroutine> Start(Behaviour& owner, Routine routine);
  /// Ends the routine now, or as soon as its running step suspends. With `owner`, only a routine of
  /// that component.
  void Stop(Coroutine& routine, const Behaviour* owner = nullptr);
  void StopAll(const Behaviour& owner);

  /// Resumes what waits for the fixed step, for the frame's update point, or for the end of frame.
  void ResumeFixedStep();
  void ResumeUpdate();
  void ResumeEndOfFrame();
  /// Routines started and not ended.
  std::int32_t Count() const;

 private:
  template <class P>
  void ResumeWhere(P&& ready);
  void Resume(const Ref<Coroutine>& routine);
  void Finish(Coroutine& routine);
  std::vector<Ref<Coroutine>> routines_;
  int walking_ = 0;
};

}  // namespace hull::engine
