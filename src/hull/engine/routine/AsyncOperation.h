#pragma once

#include "hull/base/delegate/Delegate.h"

namespace hull::engine {

/// An operation that some part of the engine completes later, on the main thread: a scene load, an
/// asset load. Routines can wait for it (`co_await operation;`).
class AsyncOperation {
 public:
  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool IsDone() const { return done_; }
  /// From 0 to 1; 1 once done.
  float Progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float progress);

  /// Marks the operation done and calls the Completed listeners; later calls do nothing. For the
  /// part of the engine that runs the operation.
  void Complete();

  /// Called once, when the operation completes; a listener added later is not called.
  Multicast<void(AsyncOperation&)> Completed;

 private:
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace hull::engine
