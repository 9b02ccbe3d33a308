#include "hull/engine/workers/WorkerGroup.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "hull/engine/loop/MainThread.h"

namespace hull::engine {

// The items submitted between two abandons. Items and the main thread's queue hold it, never the
// group; the results wait here, so that Abandon destroys them (and what they captured) at once.
struct WorkerGroup::Batch {
  std::mutex mutex;
  std::condition_variable ended;
  int onWorkers = 0;  // items queued or running on the pool
  bool abandoned = false;
  std::deque<std::function<void()>> results;  // ended on a worker, not yet taken on the main thread
  int owed = 0;                               // main thread only

  // Keeps a result for the main thread, unless the batch was abandoned.
  void Hand(std::function<void()> result, const std::shared_ptr<Batch>& self) {
    {
      std::lock_guard lock(mutex);
      if (abandoned) return;  // `result` is destroyed on return, outside the lock
      results.push_back(std::move(result));
    }
    MainThread::Post([self] { self->TakeOne(); });
  }

  // Runs the oldest result waiting. Main thread.
  void TakeOne() {
    std::function<void()> result;
    {
      std::lock_guard lock(mutex);
      if (abandoned || results.empty()) return;
      result = std::move(results.front());
      results.pop_front();
    }
    --owed;
    if (result) result();
  }
};

namespace {

// One item on the pool. It counts as on the workers until destroyed, whether it ran or the pool's
// Stop dropped it, and its work (with what that captured) is gone before the count falls.
template <class Batch>
struct Item {
  Item(std::shared_ptr<Batch> batch, WorkerGroup::Work work) : batch(std::move(batch)), work(std::move(work)) {
    std::lock_guard lock(this->batch->mutex);
    ++this->batch->onWorkers;
  }
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  ~Item() {
    work = nullptr;
    {
      std::lock_guard lock(batch->mutex);
      --batch->onWorkers;
    }
    batch->ended.notify_all();
  }

  void Run() {
    std::function<void()> result;
    try {
      result = work();
    } catch (...) {
      batch->Hand(nullptr, batch);  // the item is over all the same
      throw;
    }
    batch->Hand(std::move(result), batch);
  }

  std::shared_ptr<Batch> batch;
  WorkerGroup::Work work;
};

}  // namespace

WorkerGroup::WorkerGroup() : batch_(std::make_shared<Batch>()) {}

WorkerGroup::WorkerGroup(WorkerPool& pool) : pool_(&pool), batch_(std::make_shared<Batch>()) {}

WorkerGroup::~WorkerGroup() {
  Abandon();
}

void WorkerGroup::Submit(Work work) {
  if (!work) return;
  ++batch_->owed;
  auto item = std::make_shared<Item<Batch>>(batch_, std::move(work));
  WorkerPool& pool = pool_ ? *pool_ : WorkerPool::Shared();
  pool.Submit([item = std::move(item)] { item->Run(); });
}

int WorkerGroup::Pending() const {
  return batch_->owed;
}

void WorkerGroup::Abandon() {
  const std::shared_ptr<Batch> old = std::exchange(batch_, std::make_shared<Batch>());
  std::deque<std::function<void()>> dropped;
  {
    std::unique_lock lock(old->mutex);
    old->abandoned = true;
    dropped.swap(old->results);
    old->ended.wait(lock, [&] { return old->onWorkers == 0; });
  }
}

}  // namespace hull::engine
