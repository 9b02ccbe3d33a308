/*
 * Runs submitted work on threads that are started on demand and fed from one queue. Submit appends
 * an item, and each thread loops in Run, taking the oldest item and executing it with the mutex
 * released. That mutex guards the queue, thread list, running count and stop flag; nothing clears
 * the flag, so Stop is final.
 */
#include "hull/engine/workers/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"

namespace hull::engine {

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
  Stop();
}

void WorkerPool::Submit(std::function<void()> work) {
  if (!work) return;
  std::unique_lock lock(mutex_);
  if (stopped_) {
    lock.unlock();
    work = nullptr;  // destroyed outside the lock: it may own things that take locks of their own
    return;
  }
  queue_.push_back(std::move(work));
  // One more thread only when every started one is busy.
  const std::size_t busy = static_cast<std::size_t>(running_) + queue_.size();
  // With a limit of 2 and one thread busy, a new item makes busy 2 > 1 and starts the second
  // thread; were that thread idle, busy would be 1 and it would take the item.
  if (workers_.size() < static_cast<std::size_t>(threads_) && busy > workers_.size()) {
    workers_.emplace_back([this] { Run(); });
  }
  lock.unlock();
  wake_.notify_one();
}

void WorkerPool::Stop() {
  std::deque<std::function<void()>> dropped;
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    dropped.swap(queue_);
    workers.swap(workers_);
  }
  wake_.notify_all();
  // Joined without the mutex, which a finishing worker needs to lower running_.
  for (auto& worker : workers) worker.join();
  dropped.clear();
  idle_.notify_all();
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0 && (queue_.empty() || stopped_); });
}

int WorkerPool::Pending() {
  std::lock_guard lock(mutex_);
  return running_ + static_cast<int>(queue_.size());
}

void WorkerPool::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopped_ || !queue_.empty(); });
    if (stopped_) return;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    try {
      work();
    } catch (const std::exception& error) {
      Log::Error(error.what());
    } catch (...) {
      Log::Error("A worker's task failed with an unknown error.");
    }
    // Destroys the captures before the count falls, so they are gone once WaitIdle sees zero
    // running.
    work = nullptr;
    lock.lock();
    --running_;
    if (running_ == 0 && queue_.empty()) idle_.notify_all();
  }
}

int WorkerPool::MachineSize() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  // 8 processors give 7, clamped to 4; an unknown count of 0 gives -1, raised to 1.
  return std::clamp(processors - 1, 1, 4);
}

namespace {
struct SharedPool {
  std::unique_ptr<WorkerPool> pool = std::make_unique<WorkerPool>(WorkerPool::MachineSize());
};
}  // namespace

WorkerPool& WorkerPool::Shared() {
  return *Globals::Get<SharedPool>().pool;
}

}  // namespace hull::engine
