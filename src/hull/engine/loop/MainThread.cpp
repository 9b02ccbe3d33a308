/*
 * Keeps one process-wide queue of callables behind a mutex. Threads append to it, and the main
 * thread empties it in batches that run with the mutex released. The same mutex guards the id of
 * the thread that counts as the main one.
 */
#include "hull/engine/loop/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "hull/engine/log/Log.h"

namespace hull::engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  // Until BindToCurrentThread is called, the owner is whichever thread touched the queue first.
  std::thread::id owner = std::this_thread::get_id();
};
Queue& TheQueue() {
  static Queue* queue = new Queue();  // other threads may still post during shut-down
  return *queue;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.items.push_back(std::move(work));
}

int MainThread::RunPending() {
  auto& queue = TheQueue();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(queue.mutex);
    // Taking the whole batch lets work call Post without locking the non-recursive mutex twice;
    // what it posts lands in the emptied queue.
    batch.swap(queue.items);
  }
  int count = 0;
  for (auto& work : batch) {
    ++count;
    try {
      // An item that throws a std::exception is logged and still counted, and the rest of the
      // batch runs.
      work();
    } catch (const std::exception& error) {
      Log::Error(error.what());
    }
  }
  return count;
}

void MainThread::BindToCurrentThread() {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.owner = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
  auto& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return queue.owner == std::this_thread::get_id();
}

void MainThread::Clear() {
  auto& queue = TheQueue();
  // Declared before the lock, so the dropped items are destroyed after the mutex is released and
  // their destructors may call Post.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(queue.mutex);
  dropped.swap(queue.items);
}

}  // namespace hull::engine
