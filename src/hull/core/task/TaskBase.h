#pragma once

#include <cstdint>
#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/core/reference/IReference.h"

namespace hull {

/// What an agent answers when asked to start a task.
enum class StartTaskStatus : std::uint8_t {
  /// Finished during the start: the agent is freed and the task released.
  Done = 0,
  /// Started and still running: the agent keeps the task.
  CanResume = 1,
  /// Can't start yet: the agent is freed and the task keeps its place in the queue.
  HasToWait = 2,
  /// The start failed: the agent is freed and the task released.
  UnknownError = 3,
};

/// Where a task stands in a snapshot.
enum class TaskStatus : std::uint8_t { Todo = 0, Doing = 1, Done = 2 };

/// A unit of work run by a task pool's agents, kept in the reference pool between uses. A concrete
/// task's `Create` takes one from the reference pool and calls `Initialize` with a serial number it
/// counts itself; its `Clear` extends this one.
class TaskBase : public IReference {
 public:
  static constexpr std::int32_t DefaultPriority = 0;

  /// Identity inside its pool; not checked for uniqueness.
  std::int32_t SerialId() const { return m_SerialId; }
  /// Larger runs earlier.
  std::int32_t Priority() const { return m_Priority; }
  /// Set by the agent when the work is finished; the pool collects the task in its next update.
  bool Done() const { return m_Done; }
  void SetDone(bool value) { m_Done = value; }

  /// Whether cancellation was asked for while the task could not be dropped at once.
  virtual bool IsCancel() const { return m_IsCancel; }
  virtual void SetIsCancel(bool value) { m_IsCancel = value; }
  /// Whether a waiting task may be dropped at once when it is cancelled; true after construction.
  virtual bool IsCanCancelWhenInWait() const { return m_IsCanCancelWhenInWait; }
  virtual void SetIsCanCancelWhenInWait(bool value) { m_IsCanCancelWhenInWait = value; }
  /// The text shown in snapshots; empty in the base.
  virtual std::string Description() const { return std::string(); }

  /// Resets priority, the done flag and the cancel flag; keeps the serial id and whether the task
  /// may be dropped while waiting.
  void Clear() override {
    m_Priority = 0;
    m_Done = false;
    SetIsCancel(false);
  }

 protected:
  TaskBase() = default;

  void Initialize(std::int32_t serialId, std::int32_t priority) {
    m_Done = false;
    m_SerialId = serialId;
    m_Priority = priority;
    SetIsCancel(false);
  }

 private:
  std::int32_t m_SerialId = 0;
  std::int32_t m_Priority = 0;
  bool m_Done = false;
  bool m_IsCancel = false;
  bool m_IsCanCancelWhenInWait = true;
};

/// A snapshot of one task.
class TaskInfo {
 public:
  TaskInfo(std::int32_t serialId, std::int32_t priority, TaskStatus status, std::string description)
      : serialId_(serialId), priority_(priority), status_(status), description_(std::move(description)) {}

  std::int32_t SerialId() const { return serialId_; }
  std::int32_t Priority() const { return priority_; }
  TaskStatus Status() const { return status_; }
  const std::string& Description() const { return description_; }

 private:
  std::int32_t serialId_;
  std::int32_t priority_;
  TaskStatus status_;
  std::string description_;
};

/// Runs one task of type T at a time for a task pool. The pool calls every member on the main thread.
template <class T>
class ITaskAgent {
 public:
  virtual ~ITaskAgent() = default;

  /// The task being run, or null.
  virtual Ref<T> Task() const = 0;
  /// Once, when the agent joins a pool.
  virtual void Initialize() = 0;
  /// Each frame while the agent works and its task is not done; scaled and unscaled seconds.
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Once, when the pool shuts down.
  virtual void Shutdown() = 0;
  /// Takes `task` and tries to begin it; with CanResume the agent keeps it as its Task.
  virtual StartTaskStatus Start(const Ref<T>& task) = 0;
  /// Forgets the current task and becomes ready for another.
  virtual void Reset() = 0;
};

}  // namespace hull
