/*
 * Checks a single state machine without the service around it: creation, starting, changing state,
 * the state clock, named data and shutdown. The test calls Update and Shutdown itself and compares
 * the callbacks that the states write to a shared log. Actions attached to a state let a test
 * change state or shut the machine down from inside a callback, where the order of steps matters
 * most.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hull/core/fsm/Fsm.h"
#include "hull/core/variables/Variables.h"
#include "support/ExpectError.h"

namespace hull::test {

struct Hero {
  std::string name = "hero";
};

// Every callback of every state lands here, in order.
std::vector<std::string>& FsmLog() {
  static std::vector<std::string> log;
  return log;
}

// Writes the log entry first and then runs the action, if one is set, so a change made by the
// action shows up after the callback that caused it.
class LoggingState : public FsmState<Hero> {
 public:
  void OnInit(const Ref<IFsm<Hero>>&) override { Note("init"); }
  void OnEnter(const Ref<IFsm<Hero>>& fsm) override {
    Note("enter");
    if (onEnter) onEnter(fsm);
  }
  void OnUpdate(const Ref<IFsm<Hero>>& fsm, float elapseSeconds, float) override {
    // The logged time is the machine's clock, not the length of the frame, so an entry shows what
    // the state can read during its update.
    Note("update " + ToString(fsm->CurrentStateTime()));
    if (onUpdate) onUpdate(fsm, elapseSeconds);
  }
  void OnLeave(const Ref<IFsm<Hero>>& fsm, bool isShutdown) override {
    Note(isShutdown ? "leave shutdown" : "leave");
    if (onLeave) onLeave(fsm);
  }
  void OnDestroy(const Ref<IFsm<Hero>>&) override { Note("destroy"); }

  // Lets a test reach the protected helpers.
  template <class TState>
  void Change(const Ref<IFsm<Hero>>& fsm) {
    ChangeState<TState>(fsm);
  }
  // Passes the type on unchecked, so that tests can hand in null or a class that is not a state.
  void Change(const Ref<IFsm<Hero>>& fsm, const Type* type) { ChangeState(fsm, type); }

  std::function<void(const Ref<IFsm<Hero>>&)> onEnter, onLeave;
  std::function<void(const Ref<IFsm<Hero>>&, float)> onUpdate;

 private:
  // The run-time class supplies the name, so a FastIdle is logged as itself although it inherits
  // everything from Idle.
  void Note(const std::string& what) { FsmLog().push_back(std::string(Type::Of(*this).Name()) + " " + what); }
};

class Idle : public LoggingState {};
class Walk final : public LoggingState {};
class Sprint final : public LoggingState {};
// Exists to show that a machine does not find a state by its base class.
class FastIdle final : public Idle {};

namespace {

class FsmTest : public ::testing::Test {
 protected:
  void SetUp() override { FsmLog().clear(); }
  // Creates the machine directly, so nothing updates it or shuts it down unless the test does.
  Ref<Fsm<Hero>> Make(std::vector<Ref<FsmState<Hero>>> states, const std::string& name = "m") {
    return Fsm<Hero>::Create(name, owner, states);
  }
  // Empties the log as it returns it, so each comparison starts from the previous call.
  std::vector<std::string> TakeLog() { return std::exchange(FsmLog(), {}); }

  Ref<Hero> owner = MakeRef<Hero>();
  Ref<Idle> idle = MakeRef<Idle>();
  Ref<Walk> walk = MakeRef<Walk>();
  Ref<Sprint> run = MakeRef<Sprint>();
};

TEST_F(FsmTest, CreateInitialisesEveryStateInOrderAndRefusesBadInput) {
  auto fsm = Make({idle, walk, run});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idle init", "Walk init", "Sprint init"}));
  EXPECT_EQ(fsm->FsmStateCount(), 3);
  EXPECT_EQ(fsm->FullName(), "test.Hero.m");
  EXPECT_EQ(fsm->Owner(), owner);
  EXPECT_EQ(fsm->OwnerType(), &Type::Of<Hero>());
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_FALSE(fsm->IsDestroyed());

  // The third state is a different object of a class already present, so the class is what must be
  // unique. Two init entries in the log show that states are initialised one by one and that the
  // duplicate is noticed only when its turn comes.
  ExpectError([&] { Make({idle, walk, MakeRef<Idle>()}); }, "FSM 'test.Hero.m' state 'test.Idle' is already exist.");
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idle init", "Walk init"})) << "no destroy for a failed creation";
  ExpectError([&] { Fsm<Hero>::Create("", nullptr, std::vector<Ref<FsmState<Hero>>>{}); }, "FSM owner is invalid.");
  ExpectError([&] { Make({}); }, "FSM states is invalid.");
  ExpectError([&] { Make({idle, nullptr}); }, "FSM states is invalid.");
  EXPECT_EQ(Make({idle}, "")->FullName(), "test.Hero");
}

TEST_F(FsmTest, StartMakesAStateCurrentOnce) {
  auto fsm = Make({idle, walk});
  // Three kinds of wrong state give three messages: a state class this machine does not hold, no
  // type at all, and a type that is not a state.
  ExpectError([&] { fsm->Start<Sprint>(); }, "FSM 'test.Hero.m' can not start state 'test.Sprint' which is not exist.");
  ExpectError([&] { fsm->Start(nullptr); }, "State type is invalid.");
  ExpectError([&] { fsm->Start(&Type::Of<Hero>()); }, "State type 'test.Hero' is invalid.");
  TakeLog();
  fsm->Start(&Type::Of<Walk>());
  EXPECT_TRUE(fsm->IsRunning());
  EXPECT_EQ(fsm->CurrentStateTime(), 0);
  EXPECT_EQ(fsm->CurrentStateName(), "test.Walk");
  EXPECT_EQ(fsm->CurrentState(), walk);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Walk enter"}));
  ExpectError([&] { fsm->Start<Idle>(); }, "FSM is running, can not start again.");
}

TEST_F(FsmTest, ChangingStateLeavesTheOldOneAndRestartsTheClock) {
  auto fsm = Make({idle, walk});
  // Before Start there is no state to leave, so a change is refused.
  ExpectError([&] { fsm->ForceChangeState<Walk>(); }, "Current state is invalid.");
  fsm->Start<Idle>();
  fsm->Update(0.5f, 1);
  TakeLog();
  fsm->ForceChangeState<Walk>();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idle leave", "Walk enter"}));
  EXPECT_EQ(fsm->CurrentStateTime(), 0);
  // Changing to the state that is already current is a full change: it is left and entered again.
  fsm->ForceChangeState<Walk>();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Walk leave", "Walk enter"}));
  ExpectError([&] { fsm->ForceChangeState<Sprint>(); },
              "FSM 'test.Hero.m' can not change state to 'test.Sprint' which is not exist.");

  // A state's own helpers.
  walk->Change(fsm, &Type::Of<Idle>());
  EXPECT_EQ(fsm->CurrentState(), idle);
  ExpectError([&] { idle->Change<Walk>(nullptr); }, "FSM is invalid.");
  ExpectError([&] { idle->Change(fsm, nullptr); }, "State type is invalid.");
  ExpectError([&] { idle->Change(fsm, &Type::Of<Hero>()); }, "State type 'test.Hero' is invalid.");
}

TEST_F(FsmTest, TheStateClockCountsScaledTimeIncludingThisFrame) {
  auto fsm = Make({idle, walk});
  // Starts at -1, a time the clock does not give, so the checks below prove that the update action
  // ran.
  float seen = -1;
  idle->onUpdate = [&](const Ref<IFsm<Hero>>& machine, float) {
    seen = machine->CurrentStateTime();
    // The first update reads 0.5 and stays; the second reads 0.5 + 0.25 = 0.75 and changes to
    // Walk. The 9 passed as real time plays no part. These fractions are exact in binary, so
    // comparing the floats for equality works.
    if (seen > 0.7f) idle->Change<Walk>(machine);
  };
  fsm->Start<Idle>();
  fsm->Update(0.5f, 9);
  EXPECT_EQ(seen, 0.5f);
  fsm->Update(0.25f, 9);
  EXPECT_EQ(seen, 0.75f);
  EXPECT_EQ(fsm->CurrentState(), walk);
  EXPECT_EQ(fsm->CurrentStateTime(), 0) << "the new state's clock starts from the next update";
  fsm->Update(0.25f, 9);
  EXPECT_EQ(fsm->CurrentStateTime(), 0.25f);
}

TEST_F(FsmTest, ShutdownLeavesDestroysEveryStateAndForgetsEverything) {
  auto fsm = Make({idle, walk});
  fsm->Start<Walk>();
  fsm->SetData("hp", MakeRef<VarInt>(3));
  TakeLog();
  fsm->Shutdown();
  // The current state is left first, with the shutdown flag, and then the states are destroyed in
  // creation order, so Idle comes before Walk although Walk was current.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Walk leave shutdown", "Idle destroy", "Walk destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->Name(), "");
  EXPECT_EQ(fsm->FsmStateCount(), 0);
  EXPECT_EQ(fsm->Owner(), nullptr);
  EXPECT_EQ(fsm->GetData("hp"), nullptr);
  // The new machine has the same address as the old one, so a reference kept after Shutdown may
  // come to stand for a different machine.
  EXPECT_EQ(Make({run}).get(), fsm.get()) << "the machine is reused from the reference pool";

  auto never = Make({idle}, "never");
  TakeLog();
  never->Shutdown();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idle destroy"})) << "no leave when never started";
}

TEST_F(FsmTest, DataIsAPlainMapOfVariablesByName) {
  auto fsm = Make({idle});
  ExpectError([&] { fsm->SetData("", MakeRef<VarInt>(1)); }, "Data name is invalid.");
  ExpectError([&] { fsm->HasData(""); }, "Data name is invalid.");
  fsm->SetData("hp", MakeRef<VarInt>(1));
  // Setting a name again replaces the value, which is why 2 is read back.
  fsm->SetData<VarInt>("hp", MakeRef<VarInt>(2));
  EXPECT_EQ(fsm->GetData<VarInt>("hp")->Value(), 2);
  EXPECT_EQ(fsm->GetData<VarInt>("mp"), nullptr);
  fsm->SetData("name", MakeRef<VarString>("Ann"));
  // A value of another type throws, whereas a missing name, as above, gives null.
  EXPECT_THROW(fsm->GetData<VarInt>("name"), CastError);
  EXPECT_TRUE(fsm->RemoveData("hp"));
  EXPECT_FALSE(fsm->RemoveData("hp"));
  EXPECT_FALSE(fsm->HasData("hp"));
}

TEST_F(FsmTest, StatesAreFoundByTheirExactClass) {
  auto fsm = Make({MakeRef<FastIdle>(), walk});
  EXPECT_FALSE(fsm->HasState<Idle>());
  EXPECT_FALSE(fsm->HasState(&Type::Of<Idle>()));
  EXPECT_TRUE(fsm->HasState<FastIdle>());
  EXPECT_EQ(fsm->GetState<Walk>(), walk);
  EXPECT_EQ(fsm->GetState(&Type::Of<Sprint>()), nullptr);
  ExpectError([&] { fsm->GetState(&Type::Of<Hero>()); }, "State type 'test.Hero' is invalid.");

  TakeLog();
  // Idle is accepted beside FastIdle because they count as different classes; a second Idle is
  // then refused.
  fsm->AddState(idle);
  EXPECT_TRUE(TakeLog().empty()) << "AddState does not initialise";
  ExpectError([&] { fsm->AddState(MakeRef<Idle>()); }, "State is exist.");
  ExpectError([&] { fsm->AddState(nullptr); }, "State is invalid.");
  // The element put in here must be gone afterwards: the three results are the machine's own
  // states in the order they were added.
  std::vector<Ref<FsmState<Hero>>> all{run};
  fsm->GetAllStates(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], walk);
  EXPECT_EQ(all[2], idle);
  EXPECT_EQ(fsm->GetAllStates().size(), 3u);
}

TEST_F(FsmTest, ChangesFromEnterWorkAndFromLeaveAreRefused) {
  auto fsm = Make({idle, walk, run});
  // Walk is already the current state when its enter callback runs, so the nested change leaves
  // Walk properly and ends in Sprint before the outer call returns.
  walk->onEnter = [&](const Ref<IFsm<Hero>>& machine) { walk->Change<Sprint>(machine); };
  fsm->Start<Idle>();
  TakeLog();
  fsm->ForceChangeState<Walk>();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idle leave", "Walk enter", "Walk leave", "Sprint enter"}));
  EXPECT_EQ(fsm->CurrentState(), run);

  // A change asked for while leaving throws, and the error passes through the callback to the
  // caller of the outer change.
  run->onLeave = [&](const Ref<IFsm<Hero>>& machine) { run->Change<Idle>(machine); };
  ExpectError<InvalidOperationError>([&] { fsm->ForceChangeState<Walk>(); },
                                     "FSM 'test.Hero.m' can not change state while leaving state 'test.Sprint'.");
  // Without this the next change would leave Sprint through the same action and be refused again.
  run->onLeave = nullptr;
  fsm->ForceChangeState<Idle>();
  EXPECT_EQ(fsm->CurrentState(), idle) << "a refused change leaves the machine usable";
}

TEST_F(FsmTest, AChangeStopsWhenTheOldStateDestroysTheMachine) {
  auto fsm = Make({idle, walk});
  idle->onLeave = [&](const Ref<IFsm<Hero>>& machine) {
    idle->onLeave = nullptr;
    std::dynamic_pointer_cast<Fsm<Hero>>(machine)->Shutdown();
  };
  fsm->Start<Idle>();
  TakeLog();
  fsm->ForceChangeState<Walk>();
  // The first entry comes from the change, the other three from the shutdown inside it. There is
  // no "Walk enter": after the leave callback the change has to notice that the machine is gone
  // and stop.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idle leave", "Idle leave shutdown", "Idle destroy", "Walk destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_FALSE(fsm->IsRunning());
}

}  // namespace
}  // namespace hull::test
