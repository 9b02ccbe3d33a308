/*
 * Drives a TaskPool with hand-made jobs and agents that count their own calls, then checks after
 * each Update what the pool did with them. Every agent of a test writes to one shared log,
 * `started`, which records attempts: a job's name is added before its agent reports whether it
 * took the job. Hooks on an agent let a test choose the start status, throw, or call back into the
 * pool in the middle of a pass. The tests keep their own references to jobs and agents, so the
 * counters stay readable after the pool has let go of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hull/core/task/TaskPool.h"

namespace hull::test {
namespace {

// A task whose only payload is its name. The count in `clears` is how tests tell that the pool
// released the job, and that it did so only once.
class Job final : public TaskBase {
 public:
  static Ref<Job> Create(std::int32_t serialId, std::int32_t priority, std::string name) {
    Ref<Job> job = ReferencePool::Acquire<Job>();
    job->Initialize(serialId, priority);
    job->name = std::move(name);
    return job;
  }
  std::string Description() const override { return name; }
  void Clear() override {
    TaskBase::Clear();
    name.clear();
    ++clears;
  }
  std::string name;
  // Not reset by Clear: how often the job went back to the reference pool.
  int clears = 0;
};

// An agent with no work of its own: without hooks it accepts any job and keeps it until the test
// marks the job done or removes it.
class Worker final : public ITaskAgent<Job> {
 public:
  explicit Worker(std::vector<std::string>& log) : log_(log) {}

  Ref<Job> Task() const override { return task_; }
  void Initialize() override { ++inits; }
  void Update(float, float) override {
    // Counted before the hook runs, so an update that removes its own task is still counted.
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void Shutdown() override { ++shutdowns; }
  StartTaskStatus Start(const Ref<Job>& task) override {
    // Stored before the hook is called, so Task() already returns the job if the hook calls back
    // into the pool.
    task_ = task;
    log_.push_back(task->name);
    return onStart ? onStart(task) : StartTaskStatus::CanResume;
  }
  // Forgets the job, so WorkerOf can no longer find this agent by it. A test that wants to look at
  // the agent after a reset has to fetch it beforehand.
  void Reset() override {
    ++resets;
    task_ = nullptr;
  }

  std::function<StartTaskStatus(const Ref<Job>&)> onStart;
  std::function<void(Worker&)> onUpdate;
  int inits = 0, updates = 0, shutdowns = 0, resets = 0;

 private:
  // Borrowed from the fixture, which destroys the vector before the agents and the pool. Only
  // Start may write to it; Reset and Shutdown must not.
  std::vector<std::string>& log_;
  Ref<Job> task_;
};

class TaskPoolTest : public ::testing::Test {
 protected:
  std::vector<Ref<Worker>> AddWorkers(int count) {
    std::vector<Ref<Worker>> added;
    for (int i = 0; i < count; ++i) {
      auto worker = MakeRef<Worker>(started);
      pool.AddAgent(worker);
      added.push_back(worker);
      // The fixture's own reference keeps the agent's counters readable after the pool has dropped
      // it.
      workers.push_back(worker);
    }
    return added;
  }
  Ref<Job> Add(std::string name, std::int32_t priority = 0) {
    // Serial ids count up from 1 within a test, so 999 serves elsewhere as an id that no job has.
    Ref<Job> job = Job::Create(++serial, priority, std::move(name));
    pool.AddTask(job);
    return job;
  }
  // Lists the names of unstarted tasks in the order the pool reports them, which the tests take as
  // the waiting order.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> names;
    for (const auto& info : pool.GetAllTaskInfos()) {
      if (info.Status() == TaskStatus::Todo) names.push_back(info.Description());
    }
    return names;
  }
  // Finds the agent that holds the job right now, or null if none does.
  Ref<Worker> WorkerOf(const Ref<Job>& job) {
    for (auto& worker : workers) {
      if (worker->Task() == job) return worker;
    }
    return nullptr;
  }

  TaskPool<Job> pool;
  std::vector<Ref<Worker>> workers;
  std::vector<std::string> started;
  std::int32_t serial = 0;
};

TEST_F(TaskPoolTest, WaitsByDescendingPriorityAndKeepsTheOrderOfEqualOnes) {
  Add("0", 0);
  Add("5a", 5);
  Add("5b", 5);
  Add("1", 1);
  // "1" was added last but passes "0", while "5a" stays ahead of "5b" because an equal priority
  // goes behind those already waiting.
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"5a", "5b", "1", "0"}));
  EXPECT_EQ(pool.WaitingTaskCount(), 4);
}

TEST_F(TaskPoolTest, StartsWhatFreeAgentsCanTakeAndCollectsFinishedTasksNextFrame) {
  AddWorkers(3);
  std::vector<Ref<Job>> jobs;
  for (const char* name : {"a", "b", "c", "d", "e"}) jobs.push_back(Add(name));

  pool.Update(0.1f, 0.1f);
  EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pool.WorkingAgentCount(), 3);
  EXPECT_EQ(pool.FreeAgentCount(), 0);
  for (auto& worker : workers) EXPECT_EQ(worker->updates, 0) << "an agent started this frame waits a frame";

  jobs[0]->SetDone(true);
  // The infos put the running tasks a, b, c at 0 to 2 and the waiting d, e at 3 and 4.
  auto infos = pool.GetAllTaskInfos();
  ASSERT_EQ(infos.size(), 5u);
  EXPECT_EQ(infos[0].Status(), TaskStatus::Done);
  EXPECT_EQ(infos[1].Status(), TaskStatus::Doing);
  EXPECT_EQ(infos[3].Status(), TaskStatus::Todo);
  EXPECT_EQ(infos[3].Description(), "d");

  // Looked up before the next Update, whose reset makes the agent forget the job.
  Ref<Worker> first = WorkerOf(jobs[0]);
  // One pass does three things here: it collects a, gives a's agent to d, and updates b for the
  // first time. Only e is left waiting.
  pool.Update(0.1f, 0.1f);
  EXPECT_EQ(first->resets, 1);
  EXPECT_EQ(jobs[0]->clears, 1) << "released to the reference pool";
  EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(WorkerOf(jobs[1])->updates, 1);
  EXPECT_EQ(pool.WaitingTaskCount(), 1);
}

TEST_F(TaskPoolTest, OneUpdateStartsOneFewerTasksThanThePerFrameCount) {
  // More agents than tasks, so only the per-frame limit can hold tasks back: 99 start in the first
  // pass and the other 51 in the second.
  AddWorkers(200);
  for (int i = 0; i < 150; ++i) Add("t");
  pool.Update(0, 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 99);
  pool.Update(0, 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 150);
  EXPECT_EQ(pool.WaitingTaskCount(), 0);
}

TEST_F(TaskPoolTest, TheScanResumesWhereItStoppedAndWrapsOnlyAtTheEnd) {
  AddWorkers(1);
  workers[0]->onStart = [](const Ref<Job>& job) {
    return job->name == "wait" ? StartTaskStatus::HasToWait : StartTaskStatus::CanResume;
  };
  Add("wait");
  Ref<Job> b = Add("b");
  Ref<Job> c = Add("c");

  pool.Update(0, 0);
  // The refusal of "wait" does not use up the agent, which is offered b in the same pass.
  EXPECT_EQ(started, (std::vector<std::string>{"wait", "b"}));
  // Priority 9 puts this task at the front, ahead of the place where the scan stopped. The next
  // pass therefore still takes c, and "urgent" has its turn only after the scan has wrapped.
  Add("urgent", 9);
  b->SetDone(true);
  pool.Update(0, 0);
  EXPECT_EQ(started, (std::vector<std::string>{"wait", "b", "c"})) << "the scan goes on behind the cursor";
  c->SetDone(true);
  pool.Update(0, 0);
  EXPECT_EQ(started, (std::vector<std::string>{"wait", "b", "c", "urgent"}));
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"wait"}));
}

TEST_F(TaskPoolTest, CanUseAgentAndPauseHoldTasksBack) {
  AddWorkers(4);
  // The limit grows with each added agent, so a test that wants a lower one must set it after
  // adding them.
  EXPECT_EQ(pool.CanUseAgent, 4);
  pool.CanUseAgent = 1;
  Add("a");
  Add("b");
  pool.SetPaused(true);
  pool.Update(0, 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 0);
  pool.SetPaused(false);
  pool.Update(0, 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 1);
  pool.Update(0, 0);
  EXPECT_EQ(pool.WorkingAgentCount(), 1);
  pool.SetPaused(true);
  pool.Update(0, 0);
  // Summed because it does not matter which agent took the task. Of the four passes, two were
  // paused and one only started the task, which leaves one update.
  EXPECT_EQ(workers[3]->updates + workers[2]->updates + workers[1]->updates + workers[0]->updates, 1);
}

TEST_F(TaskPoolTest, AddingAgentsToABusyPoolCountsEveryAgent) {
  AddWorkers(2);
  Add("a");
  Add("b");
  pool.Update(0, 0);
  AddWorkers(1);
  // Two busy agents and one free one make 3, so the limit follows the total and not the free
  // agents.
  EXPECT_EQ(pool.CanUseAgent, 3);
  try {
    pool.AddAgent(nullptr);
    ADD_FAILURE();
  } catch (const NullError& error) {
    EXPECT_STREQ(error.what(), "Task agent is invalid.");
  }
}

TEST_F(TaskPoolTest, CancelDropsWaitingTasksThatAllowItAndMarksTheRest) {
  AddWorkers(1);
  Ref<Job> running = Add("running");
  pool.Update(0, 0);
  Ref<Job> keep = Add("keep");
  // With this flag off, cancelling only marks the waiting task; it keeps its place in the queue,
  // hence the count of 2 below.
  keep->SetIsCanCancelWhenInWait(false);
  Ref<Job> drop = Add("drop");

  pool.CancelTask(keep->SerialId());
  EXPECT_TRUE(keep->IsCancel());
  EXPECT_EQ(pool.WaitingTaskCount(), 2);
  pool.CancelTask(drop->SerialId());
  EXPECT_EQ(pool.WaitingTaskCount(), 1);
  EXPECT_EQ(drop->clears, 1);
  pool.CancelTask(running->SerialId());
  EXPECT_TRUE(running->IsCancel());
  EXPECT_EQ(pool.WorkingAgentCount(), 1) << "the agent decides what cancelling a running task means";
  // An unknown id is ignored without an error.
  pool.CancelTask(999);
  EXPECT_EQ(pool.WaitingTaskCount(), 1);
}

TEST_F(TaskPoolTest, RemoveTaskStopsRunningTasksAndMovesTheCursorOn) {
  AddWorkers(1);
  workers[0]->onStart = [](const Ref<Job>& job) {
    return job->name == "a" ? StartTaskStatus::CanResume : StartTaskStatus::HasToWait;
  };
  Ref<Job> a = Add("a");
  Ref<Job> b = Add("b");
  Ref<Job> c = Add("c");
  pool.Update(0, 0);  // a runs; the cursor rests on b

  EXPECT_FALSE(pool.RemoveTask(999));
  EXPECT_TRUE(pool.RemoveTask(a->SerialId()));
  EXPECT_EQ(workers[0]->resets, 1);
  EXPECT_EQ(pool.FreeAgentCount(), 1);
  EXPECT_EQ(a->clears, 1);
  // Removes the very task the cursor points at. The cursor has to move on to c, or the next pass
  // would continue from an entry that is gone.
  EXPECT_TRUE(pool.RemoveTask(b->SerialId()));
  started.clear();
  pool.Update(0, 0);
  EXPECT_EQ(started, (std::vector<std::string>{"c"}));
}

TEST_F(TaskPoolTest, ATaskRemovedDuringItsOwnStartIsUndoneOnce) {
  AddWorkers(1);
  for (auto status :
       {StartTaskStatus::CanResume, StartTaskStatus::Done, StartTaskStatus::HasToWait, StartTaskStatus::UnknownError}) {
    started.clear();
    // The hook removes the job while the pool is still inside Start, then returns a status for a
    // task that no longer exists. Whichever of the four it is, the pool must not reset the agent
    // or release the job a second time.
    workers[0]->onStart = [&, status](const Ref<Job>& job) {
      if (job->name == "self") {
        EXPECT_TRUE(pool.RemoveTask(job->SerialId()));
      }
      return status;
    };
    const int resets = workers[0]->resets;
    // Jobs come back from the reference pool between rounds: count each round's releases.
    Ref<Job> self = Add("self");
    Ref<Job> next = Add("next");
    const int selfClears = self->clears;
    const int nextClears = next->clears;
    pool.Update(0, 0);
    EXPECT_EQ(self->clears - selfClears, 1) << static_cast<int>(status);
    EXPECT_EQ(started, (std::vector<std::string>{"self", "next"})) << "the pass goes on with the freed agent";
    pool.RemoveAllTasks();
    EXPECT_EQ(next->clears - nextClears, 1);
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    EXPECT_EQ(pool.WaitingTaskCount(), 0);
    // Reset once for self; next either waits (one reset) or runs until RemoveAllTasks (one reset).
    EXPECT_EQ(workers[0]->resets - resets, 2) << static_cast<int>(status);
  }
}

TEST_F(TaskPoolTest, ATaskRemovedDuringAnUpdateIsUndoneOnceAndThePassGoesOn) {
  AddWorkers(3);
  Ref<Job> a = Add("a");
  Ref<Job> b = Add("b");
  Ref<Job> c = Add("c");
  pool.Update(0, 0);
  // Removes the task whose agent is being updated, so the pool's list of working agents changes
  // under the running pass.
  WorkerOf(a)->onUpdate = [&](Worker&) { pool.RemoveTask(a->SerialId()); };
  // All three agents are fetched before the pass, since a and c can't be found by their job
  // afterwards.
  Ref<Worker> workerB = WorkerOf(b);
  // Here the removed task belongs to another agent, one that the pass has not reached yet.
  workerB->onUpdate = [&](Worker&) { pool.RemoveTask(c->SerialId()); };
  Ref<Worker> workerA = WorkerOf(a);
  Ref<Worker> workerC = WorkerOf(c);
  pool.Update(0, 0);
  EXPECT_EQ(workerA->resets, 1);
  EXPECT_EQ(a->clears, 1);
  EXPECT_EQ(workerB->updates, 1);
  EXPECT_EQ(workerC->updates, 0) << "removed before its turn";
  EXPECT_EQ(c->clears, 1);
  EXPECT_EQ(pool.WorkingAgentCount(), 1);
  EXPECT_EQ(pool.FreeAgentCount(), 2);
}

TEST_F(TaskPoolTest, AStartThatThrowsIsCleanedUpAsAFailureThenRethrown) {
  AddWorkers(1);
  workers[0]->onStart = [](const Ref<Job>& job) -> StartTaskStatus {
    if (job->name == "bad") throw IoError("disk");
    return StartTaskStatus::Done;
  };
  Ref<Job> bad = Add("bad");
  Ref<Job> good = Add("good");
  // By the time the exception reaches the caller, the pool has already released the job and freed
  // the agent, so it can be updated again at once.
  EXPECT_THROW(pool.Update(0, 0), IoError);
  EXPECT_EQ(bad->clears, 1);
  EXPECT_EQ(workers[0]->resets, 1);
  EXPECT_EQ(pool.FreeAgentCount(), 1);
  pool.Update(0, 0);
  // A start that reports Done is finished on the spot: the job is released in the same pass, not
  // collected in the next one.
  EXPECT_EQ(good->clears, 1) << "the next task starts where the failed one was";
  EXPECT_EQ(pool.WaitingTaskCount(), 0);
}

TEST_F(TaskPoolTest, ShutdownReleasesEveryTaskAndShutsEveryAgentDown) {
  AddWorkers(2);
  Ref<Job> running = Add("running");
  pool.Update(0, 0);
  Ref<Job> waiting = Add("waiting");
  pool.Shutdown();
  EXPECT_EQ(running->clears, 1);
  EXPECT_EQ(waiting->clears, 1);
  EXPECT_EQ(pool.TotalAgentCount(), 0);
  for (auto& worker : workers) {
    EXPECT_EQ(worker->inits, 1);
    EXPECT_EQ(worker->shutdowns, 1);
  }
}

}  // namespace
}  // namespace hull::test
