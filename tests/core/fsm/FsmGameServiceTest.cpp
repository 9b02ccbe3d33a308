/*
 * Checks the service that creates machines, finds them by owner type and name, updates them
 * together and shuts them down. The states write each callback to one static log, which SetUp
 * empties and the tests drain between steps, so every comparison covers just the calls since the
 * last drain. Optional actions on a state let a test call the service again from inside an update
 * or a leave.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/log/AllocationCounter.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/fsm/FsmGameService.h"
#include "hull/core/service/ServiceEntity.h"
#include "support/EngineFixture.h"
#include "support/ExpectError.h"

namespace hull::test {

struct Knight {};
struct Squire {};

std::vector<std::string>& ServiceLog() {
  static std::vector<std::string> log;
  return log;
}

// Logs each callback before running the action set for it, so whatever the action causes appears
// after the callback's own entry.
class Post : public FsmState<Knight> {
 public:
  void OnEnter(const Ref<IFsm<Knight>>& fsm) override { Note(fsm, "enter"); }
  void OnUpdate(const Ref<IFsm<Knight>>& fsm, float, float) override {
    Note(fsm, "update");
    if (onUpdate) onUpdate(fsm);
  }
  void OnLeave(const Ref<IFsm<Knight>>& fsm, bool isShutdown) override {
    Note(fsm, isShutdown ? "leave shutdown" : "leave");
    if (onLeave) onLeave(fsm);
  }
  void OnDestroy(const Ref<IFsm<Knight>>& fsm) override { Note(fsm, "destroy"); }
  std::function<void(const Ref<IFsm<Knight>>&)> onUpdate, onLeave;

 private:
  // Uses the run-time class, so the derived states share this code and still log their own names,
  // as in "a Guard leave".
  void Note(const Ref<IFsm<Knight>>& fsm, const std::string& what) {
    ServiceLog().push_back(fsm->Name() + " " + std::string(Type::Of(*this).Name()) + " " + what);
  }
};
class Guard final : public Post {};
class Patrol final : public Post {};
class Fetch final : public FsmState<Squire> {};
// Does nothing: a state whose updates cost only the machine's own work.
class Rest final : public FsmState<Knight> {};

namespace {

using States = std::vector<Ref<FsmState<Knight>>>;

class FsmGameServiceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceLog().clear();
    ServiceEntity::CreateBaseServiceEntity();
    service = FsmGameService::Instance();
  }
  Ref<IFsm<Knight>> Make(const std::string& name, States states = {}) {
    // An empty list is replaced by a fresh Guard and Patrol. A test of creation with no states
    // must therefore call the service directly.
    if (states.empty()) states = {MakeRef<Guard>(), MakeRef<Patrol>()};
    return service->CreateFsm<Knight>(name, owner, states);
  }
  // Hands over the entries and leaves the log empty. Called for its effect alone, it drops the
  // entries of the set-up steps.
  std::vector<std::string> TakeLog() { return std::exchange(ServiceLog(), {}); }

  Ref<FsmGameService> service;
  Ref<Knight> owner = MakeRef<Knight>();
};

TEST_F(FsmGameServiceTest, RegistersMachinesByOwnerTypeAndName) {
  auto unnamed = service->CreateFsm<Knight>(owner, States{MakeRef<Guard>()});
  auto named = Make("night");
  service->CreateFsm<Squire>(MakeRef<Squire>(), std::vector<Ref<FsmState<Squire>>>{MakeRef<Fetch>()});
  EXPECT_EQ(service->Count(), 3);
  EXPECT_EQ(service->GetFsm<Knight>(), unnamed);
  EXPECT_EQ(service->GetFsm<Knight>(""), unnamed) << "an empty name is no name";
  EXPECT_TRUE(service->HasFsm<Knight>("night"));
  EXPECT_FALSE(service->HasFsm<Knight>("day"));
  EXPECT_EQ(service->GetFsm(&Type::Of<Knight>(), "night"), std::dynamic_pointer_cast<FsmBase>(named));
  EXPECT_TRUE(service->HasFsm(&Type::Of<Squire>()));
  ExpectError([&] { service->HasFsm(nullptr); }, "Owner type is invalid.");
  ExpectError([&] { service->GetFsm(nullptr, "x"); }, "Owner type is invalid.");
  ExpectError([&] { service->DestroyFsm(static_cast<const Type*>(nullptr)); }, "Owner type is invalid.");

  // Starts with one element to show that the list is replaced, not extended: the size is 3
  // afterwards, not 4.
  std::vector<Ref<FsmBase>> all{nullptr};
  service->GetAllFsms(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->FullName(), "test.Knight");
  EXPECT_EQ(all[1]->FullName(), "test.Knight.night");
  EXPECT_EQ(all[2]->FullName(), "test.Squire");
  EXPECT_EQ(service->GetAllFsms().size(), 3u);
}

TEST_F(FsmGameServiceTest, CreationFailuresRegisterNothing) {
  ExpectError([&] { service->CreateFsm<Knight>(nullptr, States{}); }, "FSM owner is invalid.");
  ExpectError([&] { service->CreateFsm<Knight>(owner, States{}); }, "FSM states is invalid.");
  auto guard = MakeRef<Guard>();
  // Two states of one class are refused within a machine, and the failed creation must leave the
  // count at 0.
  ExpectError([&] { Make("twice", {guard, guard}); }, "FSM 'test.Knight.twice' state 'test.Guard' is already exist.");
  EXPECT_EQ(service->Count(), 0);

  Make("");
  Make("x");
  ExpectError([&] { Make(""); }, "Already exist FSM 'test.Knight'.");
  ExpectError([&] { Make("x"); }, "Already exist FSM 'test.Knight.x'.");
  EXPECT_EQ(service->Count(), 2);
}

TEST_F(FsmGameServiceTest, DestroyShutsTheMachineDownOnce) {
  auto fsm = Make("a");
  fsm->Start<Guard>();
  TakeLog();
  EXPECT_TRUE(service->DestroyFsm<Knight>("a"));
  // Just the current state is left, but both states are destroyed, in the order they were given,
  // although Patrol was never entered.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a Guard leave shutdown", "a Guard destroy", "a Patrol destroy"}));
  EXPECT_FALSE(service->HasFsm<Knight>("a"));
  EXPECT_FALSE(service->DestroyFsm<Knight>("a"));
  EXPECT_TRUE(fsm->IsDestroyed());

  // A destroyed machine has the empty name: it must not stand for the unnamed machine.
  auto unnamed = Make("");
  auto doomed = Make("b");
  service->DestroyFsm<Knight>("b");
  EXPECT_FALSE(service->DestroyFsm(doomed));
  EXPECT_TRUE(service->HasFsm<Knight>());
  ExpectError([&] { service->DestroyFsm(Ref<IFsm<Knight>>()); }, "FSM is invalid.");
  EXPECT_TRUE(service->DestroyFsm(unnamed));
  EXPECT_EQ(service->Count(), 0);
}

TEST_F(FsmGameServiceTest, ADestroyFromInsideTheShutdownReturnsFalse) {
  auto guard = MakeRef<Guard>();
  // Starts as true, so the final false proves that the action ran and that its call was turned
  // down while the outer one succeeded.
  bool nested = true;
  guard->onLeave = [&](const Ref<IFsm<Knight>>&) { nested = service->DestroyFsm<Knight>("a"); };
  auto fsm = Make("a", {guard, MakeRef<Patrol>()});
  fsm->Start<Guard>();
  EXPECT_TRUE(service->DestroyFsm(&Type::Of<Knight>(), "a"));
  EXPECT_FALSE(nested);
  EXPECT_EQ(service->Count(), 0);
}

TEST_F(FsmGameServiceTest, ThePassWorksOnASnapshotOfTheRegistry) {
  auto guard = MakeRef<Guard>();
  guard->onUpdate = [&](const Ref<IFsm<Knight>>&) {
    guard->onUpdate = nullptr;
    service->DestroyFsm<Knight>("second");
    Make("third")->Start<Guard>();  // reuses the destroyed machine's object
  };
  // The registration order zero, first, second is also the update order. During the first pass
  // zero destroys second and starts third, so second gets no update, and third is entered but has
  // to wait for the next pass. There it comes last, behind first.
  Make("zero", {guard, MakeRef<Patrol>()})->Start<Guard>();
  Make("first")->Start<Patrol>();
  Make("second")->Start<Patrol>();
  TakeLog();
  service->Update(0.5f, 1);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"zero Guard update", "second Patrol leave shutdown", "second Guard destroy",
                                      "second Patrol destroy", "third Guard enter", "first Patrol update"}));
  service->Update(0.5f, 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zero Guard update", "first Patrol update", "third Guard update"}));
}

TEST_F(FsmGameServiceTest, AStateThatThrowsEndsThePass) {
  auto patrol = MakeRef<Patrol>();
  patrol->onUpdate = [](const Ref<IFsm<Knight>>&) { throw ArgumentError("lost"); };
  Make("a", {MakeRef<Guard>(), patrol})->Start<Patrol>();
  Make("b")->Start<Guard>();
  TakeLog();
  EXPECT_THROW(service->Update(0.1f, 0.1f), ArgumentError);
  // Machine b is running too, but it comes after a and so is not updated in the pass that failed.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a Patrol update"}));
}

TEST_F(FsmGameServiceTest, TheFrameCallsTickMachinesWithScaledTime) {
  auto fsm = Make("loop");
  fsm->Start<Guard>();
  auto events = EntityEventSystem::Instance();
  events->Update(0.25f, 1);
  EXPECT_EQ(fsm->CurrentStateTime(), 0) << "a new service is ticked after the next late call";
  events->LateUpdate();
  // The clock adds up the first argument alone, 0.25 + 0.5 = 0.75. The call before LateUpdate is
  // not counted, and neither is the second argument.
  events->Update(0.25f, 1);
  events->Update(0.5f, 1);
  EXPECT_EQ(fsm->CurrentStateTime(), 0.75f);
}

TEST_F(FsmGameServiceTest, ASteadyPassAllocatesNothing) {
  // Rest writes no log entries; the strings logged by the other states would show up in the
  // allocation count.
  for (const char* name : {"a", "b", "c"}) Make(name, {MakeRef<Rest>()})->Start<Rest>();
  // One pass before counting keeps first-use allocations out of the result.
  service->Update(0.1f, 0.1f);
  AllocationCounter counter;
  for (int i = 0; i < 20; ++i) service->Update(0.1f, 0.1f);
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace hull::test
