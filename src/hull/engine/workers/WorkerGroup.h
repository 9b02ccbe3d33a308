#pragma once

#include <functional>
#include <memory>

#include "hull/engine/workers/WorkerPool.h"

namespace hull::engine {

/// One owner's items on a WorkerPool: each runs on a worker and hands back a result that runs on
/// the main thread in a later frame, through MainThread::Post. Abandon (and the destructor) drops
/// the results still owed and waits until none of this group's items is queued or running, so
/// that no work goes on behind an owner that is gone; other owners' items are not waited for.
/// Nothing an item or its result holds refers to the group, so either may outlive it. Main thread.
class WorkerGroup {
 public:
  /// Work that runs on a worker and returns what then runs on the main thread (may be empty).
  using Work = std::function<std::function<void()>()>;

  /// On WorkerPool::Shared(), taken at each Submit.
  WorkerGroup();
  explicit WorkerGroup(WorkerPool& pool);
  /// Abandon().
  ~WorkerGroup();
  WorkerGroup(const WorkerGroup&) = delete;
  WorkerGroup& operator=(const WorkerGroup&) = delete;

  /// Queues `work` on the pool. Its result does not run once the group has been abandoned since.
  /// An exception that leaves `work` is handled as the pool handles it, and the item counts as
  /// done with no result; one that leaves the result propagates out of MainThread::RunPending.
  void Submit(Work work);
  /// Items submitted since the last Abandon whose result has not yet run on the main thread.
  int Pending() const;
  /// Drops the results still owed and waits until this group's items queued or running on the
  /// pool have ended (or been dropped by the pool's Stop); Pending is then 0. Not from a worker.
  void Abandon();

 private:
  struct Batch;

  WorkerPool* pool_ = nullptr;  // null: the shared pool
  std::shared_ptr<Batch> batch_;
};

}  // namespace hull::engine
