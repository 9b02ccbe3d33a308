/*
 * Checks coroutines that run on a component and are resumed by the engine loop. StartCoroutine
 * runs a routine up to its first wait; later steps happen at fixed places in a frame, which the
 * tests prove by comparing Host's log of texts and frame numbers. Routines also end early, when
 * stopped, when their object is deactivated or destroyed, or when they throw, and Sentinel shows
 * when their frames are freed. SetUp uses up frame 1, so a test's first Step is frame 2.
 */
#include "hull/engine/routine/Routine.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/routine/AsyncOperation.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {

using Strings = std::vector<std::string>;

class Host : public engine::Behaviour {
 public:
  Strings log;
  // The frame number is part of the entry, so a test can check both the order and the frame of
  // each step.
  void Note(const std::string& text) { log.push_back(text + "@" + std::to_string(engine::Time::FrameCount())); }

 protected:
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
};

namespace {

using engine::AsyncOperation;
using engine::Coroutine;
using engine::GameObject;
using engine::Routine;
using engine::Time;

// Marks when a local is destroyed: a routine's frame must go when the routine ends.
struct Sentinel {
  bool* gone;
  // Runs when the coroutine frame holding it is destroyed, even if the routine is suspended at a
  // wait and never reaches its end.
  ~Sentinel() { *gone = true; }
};

class RoutineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object = GameObject::Create("Host");
    host = object->AddComponent<Host>();
    Step();  // started, frame 1
    // Drops the entries of frame 1 so that each test starts with an empty log.
    host->log.clear();
  }
  Ref<GameObject> object;
  Ref<Host> host;
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall) {
  // The host is passed as a parameter, not captured: parameters are kept in the coroutine frame,
  // while the lambda object dies at the end of this statement and captures would dangle.
  auto routine = host->StartCoroutine([](Host& h) -> Routine {
    h.Note("first");
    co_await engine::WaitForNextFrame{};
    h.Note("second");
  }(*host));
  EXPECT_EQ(host->log, (Strings{"first@1"}));
  EXPECT_FALSE(routine->IsDone());
  Step();
  // A routine waiting for the next frame resumes after Update and before LateUpdate.
  EXPECT_EQ(host->log, (Strings{"first@1", "update@2", "second@2", "late@2"}));
  EXPECT_TRUE(routine->IsDone());
}

TEST_F(RoutineTest, WaitsForScaledAndRealTime) {
  Time::SetTimeScale(0.5f);
  host->StartCoroutine([](Host& h) -> Routine {
    co_await engine::WaitForSeconds{0.097f};
    h.Note("scaled");
  }(*host));
  host->StartCoroutine([](Host& h) -> Routine {
    co_await engine::WaitForSecondsRealtime{0.097f};
    h.Note("real");
  }(*host));
  host->log.clear();
  Step(12, 0.01);  // frames 2..13: 0.12 s of real time, 0.06 s of scaled time
  // Frame 11 is 0.10 s after the start, the first frame past 0.097 s; frame 10 is only at 0.09 s.
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real@11"), 1);
  EXPECT_EQ(std::find_if(host->log.begin(), host->log.end(), [](auto& s) { return s.starts_with("scaled"); }),
            host->log.end());
  Step(10, 0.01);
  // At half speed each frame adds 0.005 s: frame 20 reaches 0.095 s and frame 21 reaches 0.1 s.
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "scaled@21"), 1);
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  Time::SetFixedDeltaTime(0.05f);
  Strings order;
  host->StartCoroutine([](Strings& order) -> Routine {
    co_await engine::WaitForEndOfFrame{};
    order.push_back("end of frame " + std::to_string(Time::FrameCount()));
    co_await engine::WaitForFixedUpdate{};
    order.push_back("fixed " + std::to_string(Time::FrameCount()) + (Time::InFixedStep() ? " inside" : ""));
    co_await engine::WaitForEndOfFrame{};
    order.push_back("end of frame " + std::to_string(Time::FrameCount()));
  }(order));
  engine::Loop::Instance().Render += [&] { order.push_back("render"); };
  Step(1, 0.01);  // frame 2: no fixed step yet
  Step(1, 0.04);  // frame 3: the first fixed step
  // End-of-frame waits resume after rendering. The fixed step wait resumes inside the fixed step,
  // before frame 3 renders, so the last wait still ends in that same frame.
  EXPECT_EQ(order, (Strings{"render", "end of frame 2", "fixed 3 inside", "render", "end of frame 3"}));
}

TEST_F(RoutineTest, WaitsForAnOperationAndForConditions) {
  auto operation = MakeRef<AsyncOperation>();
  bool flag = false;
  host->StartCoroutine([](Host& h, Ref<AsyncOperation> op, bool& flag) -> Routine {
    co_await op;
    h.Note("done");
    co_await engine::WaitUntil{[&flag] { return flag; }};
    h.Note("flag");
    co_await op;  // already done: straight on
    h.Note("again");
    // An unrelated type with just IsDone can be awaited through its handle; no base class is
    // needed.
    struct Done {
      bool IsDone() const { return true; }
    };
    co_await MakeRef<Done>();  // a temporary handle
    h.Note("temporary");
  }(*host, operation, flag));
  Step(3);
  EXPECT_TRUE(host->log.empty() || host->log.back().starts_with("late"));
  operation->Complete();
  Step();
  // The last entry is the frame's "late", so the routine's note is the one before it.
  EXPECT_EQ(host->log.at(host->log.size() - 2), "done@5");
  flag = true;
  Step();
  // Once the flag is set, the finished operation and the finished handle cause no further wait, so
  // all three notes fall in frame 6.
  EXPECT_EQ(host->log.at(host->log.size() - 4), "flag@6");
  EXPECT_EQ(host->log.at(host->log.size() - 3), "again@6");
  EXPECT_EQ(host->log.at(host->log.size() - 2), "temporary@6");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItOnTheSameComponent) {
  Strings order;
  auto child = [](Strings& order) -> Routine {
    order.push_back("child begins");
    co_await engine::WaitForNextFrame{};
    order.push_back("child ends");
  };
  host->StartCoroutine([](Strings& order, auto child) -> Routine {
    co_await child(order);
    order.push_back("parent goes on");
  }(order, child));
  // The child also runs to its first wait inside the parent's start call.
  EXPECT_EQ(order, (Strings{"child begins"}));
  Step(2);
  EXPECT_EQ(order, (Strings{"child begins", "child ends", "parent goes on"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndWhenStopped) {
  bool firstGone = false, secondGone = false, thirdGone = false;
  auto forever = [](bool* gone) -> Routine {
    Sentinel sentinel{gone};
    for (;;) co_await engine::WaitForNextFrame{};
  };
  auto first = host->StartCoroutine(forever(&firstGone));
  host->StartCoroutine(forever(&secondGone));
  Step();
  host->StopCoroutine(first);
  EXPECT_TRUE(first->IsDone());
  EXPECT_TRUE(firstGone) << "the frame is destroyed at once";
  object->SetActive(false);
  EXPECT_TRUE(secondGone) << "deactivating the object ends its routines";
  // An inactive object refuses new routines.
  EXPECT_THROW(host->StartCoroutine(forever(&thirdGone)), InvalidOperationError);
  object->SetActive(true);
  host->StartCoroutine(forever(&thirdGone));
  engine::DestroyImmediate(object);
  EXPECT_TRUE(thirdGone);
  // Stopped, deactivated and destroyed owners must leave no entry in the scheduler.
  EXPECT_EQ(engine::RoutineScheduler::Instance().Count(), 0);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsObject) {
  bool gone = false;
  host->StartCoroutine([](Host& h, bool* gone) -> Routine {
    Sentinel sentinel{gone};
    co_await engine::WaitForNextFrame{};
    // The routine is running, so its frame can't be destroyed here; it goes on to its next
    // co_await and ends there.
    h.StopAllCoroutines();
    h.Note("still runs to its next wait");
    co_await engine::WaitForNextFrame{};
    h.Note("never");
  }(*host, &gone));
  Step(2);
  EXPECT_TRUE(gone);
  // Without the stop, the second wait would have resumed in frame 3.
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "never@3"), 0);

  bool destroyed = false;
  host->StartCoroutine([](Ref<GameObject> self, bool* gone) -> Routine {
    Sentinel sentinel{gone};
    co_await engine::WaitForNextFrame{};
    // This destroys the owner while its routine is running; the frame is freed at the wait that
    // follows, within the same Step.
    engine::DestroyImmediate(self);
    co_await engine::WaitForNextFrame{};
  }(object, &destroyed));
  Step();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(object->IsAlive());
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsLogged) {
  // Set before the routine starts, because the error is logged while Step runs.
  ExpectLog(engine::LogSeverity::Error, "Routine of 'Host' (test.Host) failed: bad step");
  auto routine = host->StartCoroutine([]() -> Routine {
    co_await engine::WaitForNextFrame{};
    throw std::runtime_error("bad step");
  }());
  // The exception must not escape from Step; it ends only this routine.
  Step(2);
  EXPECT_TRUE(routine->IsDone());
}

}  // namespace
}  // namespace hull::test
