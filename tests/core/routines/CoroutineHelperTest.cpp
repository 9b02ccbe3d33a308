/*
 * Places delayed calls among the engine's frame hooks to pin down when each kind of delay fires.
 * Stage writes its hooks and the delayed calls into one list as name@frame, so that both order and
 * frame can be compared. SetUp runs frame 1 and clears the list, after which the tests move frames
 * and time on by hand with Step. A delay is tied either to a given component or, without one, left
 * to the helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace hull::test {

using Strings = std::vector<std::string>;
using engine::Time;

// Notes the frame of each hook, so that delayed calls can be placed among them.
class Stage : public engine::Behaviour {
 public:
  Strings notes;
  CoroutineHelper::Action onUpdate;
  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::FrameCount())); }
  // The returned action holds a plain this pointer, so the stage must still exist when it is
  // called.
  CoroutineHelper::Action Noting(const std::string& what) {
    return [this, what] { Note(what); };
  }

 protected:
  void Update() override {
    Note("update");
    // The member is emptied before the action runs, so the action is called in one frame only and
    // could set a follow-up itself.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { Note("late"); }
};

class CoroutineHelperTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    stage = engine::GameObject::Create("Stage")->AddComponent<Stage>();
    Step();  // frame 1
    stage->notes.clear();
  }
  Ref<Stage> stage;
};

TEST_F(CoroutineHelperTest, TheHostIsOnePersistentObjectMadeAgainWhenDestroyed) {
  auto host = CoroutineMonoHelper::Instance();
  EXPECT_EQ(CoroutineMonoHelper::Instance(), host);
  EXPECT_EQ(host->GameObject()->Name(), "CoroutineMonoHelper");
  EXPECT_EQ(host->GameObject()->Scene(), engine::SceneManager::DontDestroyOnLoadScene());
  engine::DestroyImmediate(host->GameObject());
  auto again = CoroutineMonoHelper::Instance();
  // The old host is still referenced here, so the new one cannot reuse its address and the
  // comparison is reliable.
  EXPECT_NE(again, host);
  EXPECT_TRUE(again->IsAlive());
}

TEST_F(CoroutineHelperTest, RealTimeDelays) {
  auto now = CoroutineHelper::DelayToDo(stage, 0.0f, stage->Noting("zero"), true);
  CoroutineHelper::DelayToDo(-1.0f, stage->Noting("negative"), true);
  // In real time, a delay of zero or less runs inside the call itself, still in frame 1, and the
  // routine returned is already done.
  EXPECT_EQ(stage->notes, (Strings{"zero@1", "negative@1"}));
  EXPECT_TRUE(now && now->IsDone());

  Time::SetTimeScale(0.0f);  // real time goes on when game time stands still
  CoroutineHelper::DelayToDo(0.05f, stage->Noting("real"), true);
  stage->notes.clear();
  Step(3, 0.02);  // frames 2 to 4, at 0.02, 0.04 and 0.06 s
  EXPECT_EQ(stage->notes, (Strings{"update@2", "late@2", "update@3", "late@3", "update@4", "real@4", "late@4"}));
}

TEST_F(CoroutineHelperTest, ScaledDelaysFollowTheTimeScale) {
  Time::SetTimeScale(0.5f);
  // At half speed a step of 0.02 s passes 0.01 s of game time, so 0.045 s need five steps, which
  // end in frame 6.
  auto routine = CoroutineHelper::DelayToDo(stage, 0.045f, stage->Noting("scaled"));
  CoroutineHelper::DelayToDo(0.0f, stage->Noting("zero"));
  ASSERT_TRUE(routine);
  Step(1, 0.02);
  // A scaled delay of zero is not run at once, unlike the real-time form; it waits for the
  // following frame.
  EXPECT_EQ(stage->notes, (Strings{"update@2", "zero@2", "late@2"}));
  stage->notes.clear();
  Step(4, 0.02);  // 0.045 s of game time are passed in frame 6
  EXPECT_EQ(stage->notes.back(), "late@6");
  EXPECT_EQ(stage->notes[stage->notes.size() - 2], "scaled@6");
  EXPECT_TRUE(routine->IsDone());
}

TEST_F(CoroutineHelperTest, FramePoints) {
  stage->onUpdate = [this] {
    // Waiting for the end of the frame gives no routine back, so callers must not rely on a handle
    // here.
    EXPECT_EQ(CoroutineHelper::DelayToDo(stage, DELAY::WaitForEndOfFrame, stage->Noting("end")), nullptr);
    CoroutineHelper::DelayToDo(DELAY::WaitForNextFrame, stage->Noting("next"));
    // The value 7 behaves like the wait for the next frame: its note follows next@3.
    CoroutineHelper::DelayToDo(stage, static_cast<DELAY>(7), stage->Noting("other"));
    CoroutineHelper::DelayToDo(DELAY::WaitForFixedUpdate, stage->Noting("fixed"));
  };
  Step(1, 0.0);  // no fixed step in a frame without time
  Step(1, 0.03);
  EXPECT_EQ(stage->notes,
            (Strings{"update@2", "late@2", "end@2", "fixed@3", "update@3", "next@3", "other@3", "late@3"}));
}

TEST_F(CoroutineHelperTest, NothingRunsOnceTheComponentIsGone) {
  CoroutineHelper::DelayToDo(stage, 0.01f, [] { ADD_FAILURE() << "called after its component went"; });
  CoroutineHelper::DelayToDo(stage, DELAY::WaitForNextFrame, [] { ADD_FAILURE() << "called after deactivation"; });
  // Deactivating the object is enough to stop its pending calls; the steps below would otherwise
  // run both actions and record failures.
  stage->GameObject()->SetActive(false);
  Step(3);
  engine::DestroyImmediate(stage->GameObject());
  EXPECT_THROW(CoroutineHelper::DelayToDo(nullptr, 1.0f, [] {}), NullError);
  EXPECT_THROW(CoroutineHelper::DelayToDo(1.0f, nullptr), NullError);
}

TEST(CoroutineHelperTextTest, IsNullOrEntry) {
  const char* missing = nullptr;
  EXPECT_TRUE(CoroutineHelper::IsNullOrEntry(missing));
  EXPECT_TRUE(CoroutineHelper::IsNullOrEntry(""));
  EXPECT_FALSE(CoroutineHelper::IsNullOrEntry(" "));
}

}  // namespace hull::test
