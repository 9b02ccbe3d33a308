/*
 * Checks when the engine calls a component's hooks as objects are created, switched on and off,
 * stepped through frames and destroyed. Most tests attach a Probe, cause a change and compare the
 * whole journal with the expected order through Probe::Take. Take empties that shared journal, so
 * a check covers just what happened since the previous one, and a bare Take throws away the
 * entries of the setup. Some changes take effect inside the call and others need a Step, so where
 * a Step stands is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/scene/Probe.h"
#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::Time;
using Strings = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A test simulates about a second at most, far short of the 1000 seconds one fixed step would
    // take, so the expected journals need not list FixedUpdate.
    Time::SetFixedDeltaTime(1000);  // no fixed steps unless a test asks for them
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartComesBeforeTheFirstUpdate) {
  auto object = GameObject::Create("A");
  object->AddComponent<Probe>();
  // Both hooks run inside AddComponent; no frame has passed yet.
  EXPECT_EQ(Probe::Take(), (Strings{"A.Awake", "A.OnEnable"}));

  // A fixed step as long as the frame gives exactly one FixedUpdate in the Step below. Start has
  // to come before that as well, not just before Update.
  Time::SetFixedDeltaTime(0.02f);
  Step(1, 0.02);
  EXPECT_EQ(Probe::Take(), (Strings{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

  // The immediate form runs both hooks during the call, so no Step is needed before the check.
  engine::DestroyImmediate(object);
  EXPECT_EQ(Probe::Take(), (Strings{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsInTheNextFrame) {
  auto object = GameObject::Create("A");
  auto probe = object->AddComponent<Probe>();
  // Uses up A's Start, so that the journals below begin with Update.
  Step();
  Probe::Take();
  probe->On("Update", [&] {
    // The action runs again in each later frame; this guard keeps it from creating a second B.
    if (!object->GetComponent<engine::Transform>()->Find("B")) {
      auto child = GameObject::Create("B");
      child->Transform()->SetParent(object->Transform());
      child->AddComponent<Probe>();
    }
  });
  Step();
  // B wakes in the middle of A's Update but gets no Start, Update or LateUpdate in that frame.
  EXPECT_EQ(Probe::Take(), (Strings{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
  Step();
  // B.Start comes before the frame's first Update. The frame then goes phase by phase over the
  // objects, not object by object through the phases.
  EXPECT_EQ(Probe::Take(), (Strings{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivityOfTheHierarchyDrivesEnableAndDisable) {
  auto parent = GameObject::Create("P");
  auto child = GameObject::Create("C");
  child->Transform()->SetParent(parent->Transform());
  // Switched off before the probes are added, so their Awake is held back. The child keeps its own
  // flag and is inactive just through its parent.
  parent->SetActive(false);
  parent->AddComponent<Probe>();
  child->AddComponent<Probe>();
  EXPECT_TRUE(Probe::Take().empty()) << "nothing wakes on an inactive object";
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  parent->SetActive(true);
  // The held-back Awake runs on the first activation, directly followed by OnEnable, and the
  // parent finishes both before the child begins.
  EXPECT_EQ(Probe::Take(), (Strings{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  child->SetActive(false);
  EXPECT_EQ(Probe::Take(), (Strings{"C.OnDisable"}));
  parent->SetActive(false);
  // C is already off by its own flag, so the parent's change brings it no second OnDisable.
  EXPECT_EQ(Probe::Take(), (Strings{"P.OnDisable"}));
  child->SetActive(true);  // still under an inactive parent
  EXPECT_TRUE(Probe::Take().empty());
  parent->SetActive(true);
  // Awake is not repeated when an object is switched on again.
  EXPECT_EQ(Probe::Take(), (Strings{"P.OnEnable", "C.OnEnable"}));

  auto probe = child->GetComponent<Probe>();
  probe->SetEnabled(false);
  EXPECT_FALSE(probe->IsActiveAndEnabled());
  Step();
  // C.OnDisable comes from SetEnabled itself, ahead of the Step. This is the test's first frame,
  // so P starts here, while the disabled C misses its Start.
  EXPECT_EQ(Probe::Take(), (Strings{"C.OnDisable", "P.Start", "P.Update", "P.LateUpdate"}));
  probe->SetEnabled(true);
  Step();
  // The missed Start is made up in the first frame that finds C enabled, before P's Update.
  EXPECT_EQ(Probe::Take(), (Strings{"C.OnEnable", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  auto object = GameObject::Create("A");
  auto probe = object->AddComponent<Probe>();
  auto other = GameObject::Create("B");
  other->AddComponent<Probe>();
  Step();
  Probe::Take();
  probe->On("Update", [&] {
    // Marks B for destruction while the frame is still running its Update calls.
    engine::Destroy(other);
    EXPECT_TRUE(other->IsAlive()) << "still there until the end of the frame";
  });
  Step();
  // B still gets its Update and LateUpdate in the frame that destroys it; the two closing hooks
  // follow after the last LateUpdate.
  EXPECT_EQ(Probe::Take(),
            (Strings{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(other->IsAlive());
  EXPECT_FALSE(engine::IsAlive(other));
  EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 1);
}

TEST_F(LifecycleTest, DestroyWithADelayUsesScaledTime) {
  auto object = GameObject::Create("A");
  engine::Destroy(object, 0.5f);
  // The scale is set after Destroy, so the delay has to be counted as frames pass. At half speed a
  // frame adds 1/120 s: 59 frames make 0.492 s and 61 make 0.508 s, which keeps the checks clear
  // of rounding at exactly 0.5.
  Time::SetTimeScale(0.5f);
  Step(59, 1.0 / 60);  // 0.49 s of scaled time
  EXPECT_TRUE(object->IsAlive());
  Step(2, 1.0 / 60);
  EXPECT_FALSE(object->IsAlive());
}

TEST_F(LifecycleTest, ADestroyedObjectIsMissingAndUsingItThrows) {
  auto object = GameObject::Create("Gone");
  // These refs outlast the destruction, so the calls below still reach an object that can answer
  // with an error.
  auto probe = object->AddComponent<Probe>();
  auto transform = object->Transform();
  engine::DestroyImmediate(object);
  Probe::Take();
  EXPECT_FALSE(engine::IsAlive(object));
  EXPECT_FALSE(engine::IsAlive(probe));
  // A null ref counts as not alive, so callers need no separate null check.
  EXPECT_FALSE(engine::IsAlive(Ref<GameObject>()));
  EXPECT_THROW(object->Name(), DisposedError);
  EXPECT_THROW(object->SetActive(false), DisposedError);
  EXPECT_THROW(object->AddComponent<Probe>(), DisposedError);
  EXPECT_THROW(probe->GameObject(), DisposedError);
  EXPECT_THROW(transform->Position(), DisposedError);
  EXPECT_THROW(probe->SetEnabled(false), DisposedError);
  // DebugName still answers after destruction, where Name throws.
  EXPECT_EQ(object->DebugName(), "Gone");
  EXPECT_EQ(probe->DebugName(), "Gone");
  // Destroying something already destroyed does nothing, in the delayed and in the immediate form.
  EXPECT_NO_THROW(engine::Destroy(object));
  EXPECT_NO_THROW(engine::DestroyImmediate(object));
  // A transform can't be destroyed on its own, even on a living object.
  EXPECT_THROW(engine::Destroy(GameObject::Create()->Transform()), InvalidOperationError);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  auto object = GameObject::Create("A");
  auto first = object->AddComponent<Probe>();
  auto second = object->AddComponent<Probe>();
  Probe::Take();
  engine::DestroyImmediate(first);
  EXPECT_EQ(Probe::Take(), (Strings{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_TRUE(object->IsAlive());
  EXPECT_EQ(object->GetComponent<Probe>(), second);
  // The transform and the second probe are left.
  EXPECT_EQ(object->Components().size(), 2u);
}

TEST_F(LifecycleTest, HooksMayDestroyAndAddWhatIsBeingWalked) {
  std::vector<Ref<GameObject>> objects;
  for (const char* name : {"A", "B", "C"}) {
    objects.push_back(GameObject::Create(name));
    objects.back()->AddComponent<Probe>();
  }
  Step();
  Probe::Take();
  auto a = objects[0]->GetComponent<Probe>();
  auto b = objects[1]->GetComponent<Probe>();
  // A destroys itself and C at once; B disables itself and adds a new probe to A's former object.
  a->On("Update", [&] {
    // C goes before its turn in this frame, so the walk must skip it; A then goes while its own
    // Update is still running.
    engine::DestroyImmediate(objects[2]);
    engine::DestroyImmediate(objects[0]);
  });
  b->On("Update", [&] {
    b->SetEnabled(false);
    objects[1]->AddComponent<Probe>();
  });
  Step();
  // The last B.Awake and B.OnEnable belong to the second probe. No LateUpdate follows: A and C are
  // gone, B's first probe is disabled and its new one has not started.
  EXPECT_EQ(Probe::Take(), (Strings{"A.Update", "C.OnDisable", "C.OnDestroy", "A.OnDisable", "A.OnDestroy", "B.Update",
                                    "B.OnDisable", "B.Awake", "B.OnEnable"}));
  Step();
  // One set of entries, from the new probe; the first one stays disabled.
  EXPECT_EQ(Probe::Take(), (Strings{"B.Start", "B.Update", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedWithTheObjectsNameAndTheFrameGoesOn) {
  auto broken = GameObject::Create("Broken");
  // Probe writes its entry before it runs this action, so the throw leaves the journal complete.
  broken->AddComponent<Probe>()->On("Update", [] { throw std::runtime_error("boom"); });
  GameObject::Create("Fine")->AddComponent<Probe>();
  Probe::Take();
  ExpectLog(engine::LogSeverity::Error, "Update of 'Broken' (test.Probe) failed: boom");
  Step(2);
  auto entries = Probe::Take();
  // Counting keeps the check free of the order between the two objects. The failing component is
  // not switched off: its LateUpdate still runs in both frames.
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Fine.Update"), 2);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Broken.LateUpdate"), 2);
}

TEST_F(LifecycleTest, PauseAndQuitReachComponentsAndListeners) {
  GameObject::Create("A")->AddComponent<Probe>();
  Probe::Take();
  std::vector<std::string> heard;
  Loop().ApplicationPaused += [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); };
  Loop().ApplicationQuitting += [&] { heard.push_back("quit"); };
  Loop().NotifyPause(true);
  Loop().NotifyPause(true);  // no change, no notice
  Loop().NotifyPause(false);
  Loop().NotifyQuit();
  // Quitting is reported once too, however often it is notified.
  Loop().NotifyQuit();
  // The notices arrive without a Step, and so even before the component's Start.
  EXPECT_EQ(Probe::Take(), (Strings{"A.Pause", "A.Resume", "A.Quit"}));
  EXPECT_EQ(heard, (Strings{"paused", "resumed", "quit"}));
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
// Probe.h is included by several test files, so the registration stands in one source file to be
// made once. The scenes that SceneTest writes name this type as "test.Probe".
HULL_REGISTER_TYPE(Probe) {
  type.Base<engine::Behaviour>();
}
}  // namespace hull::test
