#pragma once

#include <functional>

namespace hull::engine {

/// Hands work from any thread to the main thread. Posted work runs, in posting order, at the start
/// of the next frame (or when the loop calls `RunPending`), never inside the call that posted it.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  /// Runs what was posted before this call began; work posted meanwhile waits for the next call.
  /// Main thread only. Returns the number of items run.
  static int RunPending();
  /// Marks the calling thread as the main thread (the loop does it when it starts).
  static void BindToCurrentThread();
  static bool IsMainThread();
  /// Drops everything pending; for tear-down.
  static void Clear();
};

}  // namespace hull::engine
