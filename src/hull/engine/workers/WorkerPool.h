#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hull::engine {

/// A few threads for heavy file work (checking, inflating and rewriting a downloaded package), so
/// that frames go on meanwhile. Work runs in no promised order, several items at once; what it
/// finds goes back to the main thread through MainThread::Post. The threads start with the first
/// item and end with Stop or the pool.
class WorkerPool {
 public:
  /// `threads` below 1 means one.
  explicit WorkerPool(int threads);
  /// Stop().
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Queues `work`; any thread. After Stop the work is dropped (destroyed unrun). An exception
  /// that leaves `work` is logged and swallowed: work hands its failures back itself.
  void Submit(std::function<void()> work);
  /// Drops the queued work, waits for the items already running and joins the threads. Later
  /// submissions are dropped. Not from a worker.
  void Stop();
  /// Waits until nothing is queued or running (for tests and benchmarks).
  void WaitIdle();

  int Threads() const { return threads_; }
  /// Items queued or running.
  int Pending();

  /// The engine's pool, sized to the machine (its processors less one, at most four), kept in the
  /// global store: the engine's shutdown stops it. Main thread.
  static WorkerPool& Shared();
  /// The size Shared has.
  static int MachineSize();

 private:
  void Run();

  const int threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> workers_;
  int running_ = 0;
  bool stopped_ = false;
};

}  // namespace hull::engine
