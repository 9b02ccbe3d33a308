#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "hull/engine/loop/MainThread.h"
#include "hull/engine/workers/WorkerPool.h"

namespace hull::engine {
namespace {

// Work runs on other threads, several at once up to the pool's size, and its results come back
// through the main thread's queue.
TEST(WorkerPoolTest, RunsWorkOffTheMainThreadAtMostItsSizeAtOnceAndHandsResultsBack) {
  MainThread::Clear();
  MainThread::BindToCurrentThread();
  WorkerPool pool(3);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  int results = 0;
  for (int i = 0; i < 30; ++i) {
    pool.Submit([&] {
      const int now = ++running;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      --running;
      MainThread::Post([&] { ++results; });
    });
  }
  pool.WaitIdle();
  EXPECT_EQ(pool.Pending(), 0);
  EXPECT_EQ(results, 0) << "results wait for the main thread";
  EXPECT_EQ(MainThread::RunPending(), 30);
  EXPECT_EQ(results, 30);
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
  EXPECT_LE(most.load(), 3);
  EXPECT_GE(most.load(), 2) << "the work overlaps";
  EXPECT_LE(threads.size(), 3u);
}

// Stop waits for the item that is running, drops the queued ones unrun (destroying what they
// hold), joins the threads and refuses later work; a failing item does not end its thread.
TEST(WorkerPoolTest, StopWaitsForRunningWorkAndDropsTheRest) {
  WorkerPool pool(1);
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool release = false;
  std::atomic<int> ran{0};
  pool.Submit([] { throw std::runtime_error("a failing item"); });
  pool.Submit([&] {
    std::unique_lock lock(mutex);
    started = true;
    changed.notify_all();
    changed.wait(lock, [&] { return release; });
    ++ran;
  });
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  pool.Submit([&ran, held = std::move(held)] { ++ran; });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started; });
  }
  std::thread stopper([&] { pool.Stop(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  stopper.join();
  EXPECT_EQ(ran.load(), 1) << "the running item ended, the queued one never ran";
  EXPECT_TRUE(watch.expired()) << "the dropped item was destroyed";
  pool.Submit([&] { ++ran; });
  pool.WaitIdle();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(pool.Pending(), 0);
}

TEST(WorkerPoolTest, TheSharedPoolIsSizedToTheMachine) {
  const int size = WorkerPool::MachineSize();
  EXPECT_GE(size, 1);
  EXPECT_LE(size, 4);
  EXPECT_EQ(WorkerPool::Shared().Threads(), size);
}

}  // namespace
}  // namespace hull::engine
