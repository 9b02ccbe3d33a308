#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "hull/engine/loop/MainThread.h"
#include "hull/engine/workers/WorkerGroup.h"
#include "hull/engine/workers/WorkerPool.h"
#include "support/Gate.h"

namespace hull::engine {
namespace {

using hull::test::Gate;

class WorkerGroupTest : public ::testing::Test {
 protected:
  WorkerGroupTest() {
    MainThread::Clear();
    MainThread::BindToCurrentThread();
  }
  ~WorkerGroupTest() override { MainThread::Clear(); }
};

// Results come back on the main thread, in a later frame, and Pending counts them until then.
TEST_F(WorkerGroupTest, HandsEachResultToTheMainThreadAndCountsItUntilThen) {
  WorkerPool pool(3);
  WorkerGroup group(pool);
  std::vector<int> results;
  std::vector<std::thread::id> threads(10);
  for (int i = 0; i < 10; ++i) {
    group.Submit([&threads, &results, i]() -> std::function<void()> {
      threads[i] = std::this_thread::get_id();
      return [&results, i] { results.push_back(i); };
    });
  }
  group.Submit([]() -> std::function<void()> { return nullptr; });  // no result is fine
  EXPECT_EQ(group.Pending(), 11);
  pool.WaitIdle();
  EXPECT_TRUE(results.empty()) << "results wait for the main thread";
  EXPECT_EQ(group.Pending(), 11);
  MainThread::RunPending();
  EXPECT_EQ(results.size(), 10u);
  EXPECT_EQ(group.Pending(), 0);
  for (const std::thread::id& thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
}

// Abandon waits for the group's own running item only, while another owner's item on the same
// pool goes on; the results it drops never run, and what they captured is destroyed at once.
TEST_F(WorkerGroupTest, AbandonWaitsForItsOwnItemsOnlyAndDropsTheirResults) {
  WorkerPool pool(2);
  WorkerGroup mine(pool);
  WorkerGroup other(pool);
  Gate otherGate;
  other.Submit([&otherGate]() -> std::function<void()> {
    otherGate.Enter();
    return nullptr;
  });
  otherGate.WaitEntered();

  int ran = 0;
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  mine.Submit([&ran, captured = std::move(captured)]() mutable -> std::function<void()> {
    return [&ran, captured = std::move(captured)] { ++ran; };
  });
  Gate mineGate;
  bool mineEnded = false;
  mine.Submit([&mineGate, &mineEnded, &ran]() -> std::function<void()> {
    mineGate.Enter();
    mineEnded = true;
    return [&ran] { ++ran; };
  });
  mineGate.WaitEntered();
  std::thread opener([&mineGate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    mineGate.Open();
  });
  mine.Abandon();  // returns although the other group's item is still held
  opener.join();
  EXPECT_TRUE(mineEnded) << "the running item ended before Abandon returned";
  EXPECT_TRUE(watch.expired()) << "the dropped result was destroyed";
  EXPECT_EQ(mine.Pending(), 0);
  MainThread::RunPending();
  EXPECT_EQ(ran, 0);

  // The group goes on after an abandon.
  mine.Submit([&ran]() -> std::function<void()> { return [&ran] { ++ran; }; });
  otherGate.Open();
  pool.WaitIdle();
  MainThread::RunPending();
  EXPECT_EQ(ran, 1);
}

// The destructor abandons: it waits for a running item, whose result then never runs, even when
// the item outlives the group on the worker; an item the pool's Stop dropped unrun does not hold
// it up.
TEST_F(WorkerGroupTest, TheDestructorWaitsAndAStoppedPoolDoesNotHoldItUp) {
  WorkerPool pool(1);
  int ran = 0;
  bool ended = false;
  {
    Gate gate;
    std::thread opener;
    {
      WorkerGroup group(pool);
      group.Submit([&gate, &ended, &ran]() -> std::function<void()> {
        gate.Enter();
        ended = true;
        return [&ran] { ++ran; };
      });
      gate.WaitEntered();
      opener = std::thread([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
      });
    }
    EXPECT_TRUE(ended);
    opener.join();
  }
  MainThread::RunPending();
  EXPECT_EQ(ran, 0);

  WorkerGroup group(pool);
  Gate gate;
  group.Submit([&gate]() -> std::function<void()> {
    gate.Enter();
    return nullptr;
  });
  group.Submit([&ran]() -> std::function<void()> { return [&ran] { ++ran; }; });
  gate.WaitEntered();
  std::thread stopper([&pool] { pool.Stop(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  gate.Open();
  stopper.join();
  group.Abandon();  // the queued item was dropped by Stop: nothing is left to wait for
  MainThread::RunPending();
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace hull::engine
