/*
 * Checks how the event system passes frame, fixed and late calls to the entities recorded for each
 * world, and how time scales and lock-step worlds change them. A new entity waits until a late
 * call moves it to the live list for frame updates, so many tests run one frame just to let
 * entities join and then clear the journal. The harder cases change the lists while they are being
 * walked: entities dispose themselves or others, worlds vanish or appear, and a notice throws.
 * Lock-step tests replace the journal with vectors of step numbers and interpolation values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/entity/Probes.h"
#include "core/log/AllocationCounter.h"
#include "hull/base/error/Error.h"
#include "hull/core/entity/LockStepHelper.h"
#include "hull/core/entity/TimeScale.h"
#include "hull/engine/physics/PhysicsWorld2D.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

class EventDispatchTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Journal().clear();
  }
  static EntityEventSystem& Events() { return *EntityEventSystem::Instance(); }
  // One engine-like frame: the frame call, then the late call.
  static void Frame(float delay = 0.5f, float real = 0.5f) {
    Events().Update(delay, real);
    // Entities recorded before this point join the live list here, so a frame that follows an
    // AddChild does not update the new entity yet.
    Events().LateUpdate();
  }
};

TEST_F(EventDispatchTest, AnEntityRecordedDuringAFrameIsUpdatedFromTheNextFrameUntilDisposed) {
  auto world = MakeWorld();
  auto early = MakeProbe("early");
  world->AddChild(early);
  Ref<Probe> late;
  early->hook = [&](const std::string& notice) {
    if (notice.starts_with("Update") && !late) {
      late = MakeProbe("late");
      world->AddChild(late);
    }
  };
  Frame();  // early joins the live list at this late call
  Frame();  // early makes late, which gets nothing this frame
  // late joined at the end of the previous frame, so this fixed call already reaches it.
  Events().Fixupdate(0.02f);
  Frame();
  late->Dispose();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"early.OnInit()", "early.Active()",                                 //
                                                 "early.Update(0.5,0.5)", "late.OnInit()", "late.Active()",          //
                                                 "early.FixUpdate(0.02)", "late.FixUpdate(0.02)",                    //
                                                 "early.Update(0.5,0.5)", "late.Update(0.5,0.5)", "late.Destory()",  //
                                                 "early.Update(0.5,0.5)"}));
  auto system = Events().GetEventSystem(world->Identify());
  EXPECT_EQ(system->EntityCount(), 2);  // the world and early
}

TEST_F(EventDispatchTest, EntitiesMayDisposeThemselvesAndOthersDuringTheWalk) {
  auto world = MakeWorld();
  std::vector<Ref<Probe>> probes;
  for (int i = 0; i < 4; ++i) probes.push_back(world->AddChild<Probe>());
  for (int i = 0; i < 4; ++i) probes[i]->name = std::to_string(i);
  Frame();
  // 0 disposes itself, releasing every handle but the event system's; 1 disposes 2 ahead of it.
  Probe* zero = probes[0].get();
  // Captures a raw pointer because the hook is stored in the probe itself: an owning handle would
  // keep the probe alive and defeat the test.
  zero->hook = [zero](const std::string& notice) {
    if (notice.starts_with("Update")) EntityWithChildren::RemoveFromParent(zero->SelfRef());
  };
  probes[1]->hook = [&](const std::string& notice) {
    if (notice.starts_with("Update")) probes[2]->Dispose();
  };
  // Drops the test's own handle. Once the hook has removed the child from its parent, only the
  // event system keeps the object alive while its Update is still running.
  probes[0].reset();
  Journal().clear();
  Frame();
  // 2 is disposed before its turn and gets no Update, and 3 is not skipped although two entries
  // before it died during the walk.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"0.Update(0.5,0.5)", "0.Destory()", "1.Update(0.5,0.5)", "2.Destory()",
                                                 "3.Update(0.5,0.5)"}));
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"1.Update(0.5,0.5)", "3.Update(0.5,0.5)"}));
}

TEST_F(EventDispatchTest, AnEntityWhoseIdentifierGoesToZeroIsDroppedEvenFromAnotherWorld) {
  auto first = MakeWorld();
  auto second = MakeWorld();
  auto cleared = MakeProbe("cleared");
  first->AddChild(cleared);
  auto moved = MakeProbe("moved");
  first->AddChild(moved);
  Frame();
  // The probe now belongs to the second world while the first still lists it, so disposal has to
  // silence it in both.
  second->AddChild(moved);  // initialised again elsewhere: still recorded in the first world too
  Frame();
  cleared->SetIdentify(0);
  moved->Dispose();
  Journal().clear();
  Frame();
  Frame();
  EXPECT_TRUE(Journal().empty());
  // The three are the world itself, cleared and moved. The disposal of moved does not take it out
  // of the world it had left.
  EXPECT_EQ(Events().GetEventSystem(first->Identify())->EntityCount(), 3);  // forgotten only by disposal
}

TEST_F(EventDispatchTest, AnIdentifierReusedBeforeTheListsAreWalkedIsCalledOnce) {
  auto world = MakeWorld();
  auto first = world->AddChild<Probe>(false, std::int64_t{40});
  first->Dispose();
  auto second = MakeProbe("second");
  // Both registrations carry identifier 40, and both would lead to the second probe. Without a
  // check for duplicates it would be updated twice in a frame.
  world->AddChild(second, std::int64_t{40});
  Journal().clear();
  Frame();  // both registrations join the live list here
  Frame();
  Frame();
  // Three frames give two updates, since the first frame only brings the probe into the live list.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"second.Update(0.5,0.5)", "second.Update(0.5,0.5)"}));
}

TEST_F(EventDispatchTest, AWorldRemovedDuringACallDoesNothingMoreInIt) {
  auto first = MakeWorld();
  auto second = MakeWorld();
  auto killer = first->AddChild<Probe>();
  auto victim = second->AddChild<Probe>();
  victim->name = "victim";
  Ref<World> third;
  Frame();
  killer->hook = [&](const std::string& notice) {
    if (!notice.starts_with("Update")) return;
    // The second world goes while the first is still being walked, so victim must get no Update in
    // this call. The third world must get none either, even if it is handed the same system object
    // that was about to be walked.
    second->Destory();
    third = MakeWorld();  // may receive the pooled system of the second world
    third->AddChild(MakeProbe("newcomer"));
  };
  Journal().clear();
  Events().Update(0.5f, 0.5f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Update(0.5,0.5)", "newcomer.OnInit()", "newcomer.Active()"}));
  // Left in place, the hook would remove the second world again and make another world on each
  // later update.
  killer->hook = nullptr;
  // Two frames are needed: newcomer joins the live list in the first and is updated in the second.
  Frame();
  Frame();
  EXPECT_EQ(Journal().back(), "newcomer.Update(0.5,0.5)");
  EXPECT_TRUE(victim->IsActive());  // removing a world disposes none of its entities
}

TEST_F(EventDispatchTest, TimeScaleAppliesToFrameTimeOnly) {
  auto world = MakeWorld();
  world->AddChild<Probe>();
  Frame();
  world->TimeScale()->ChangeTimeScale(0, true);
  Journal().clear();
  Events().Fixupdate(0.02f);
  Events().Update(0.25f, 0.5f);
  world->TimeScale()->SetTimeScale(2);
  world->TimeScale()->ChangeTimeScale(0, false);
  Events().Update(0.25f, 0.5f);
  // The fixed step keeps its 0.02 at scale zero. Frame time becomes 0.25 * 0 = 0, then 0.25 * 2 =
  // 0.5 once the zero is lifted, while the unscaled 0.5 passes through unchanged.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"probe.FixUpdate(0.02)", "probe.Update(0,0.5)", "probe.Update(0.5,0.5)"}));
}

TEST_F(EventDispatchTest, TimeScaleArithmetic) {
  TimeScale scale;
  std::int32_t notices = 0;
  scale.OnTimeScaleChange += [&] { ++notices; };
  scale.SetTimeScale(1.5f);
  scale.ChangeTimeScale(0, true);
  scale.ChangeTimeScale(0, true);
  // Zeros are counted, not multiplied in: two were applied and one undone, so the scale stays 0
  // while CurScaleWithZero still reports the 1.5 underneath.
  scale.ChangeTimeScale(0, false);
  EXPECT_EQ(scale.CurScale(), 0);
  EXPECT_EQ(scale.CurScaleWithZero(), 1.5f);
  // A negative factor counts as a zero, so undoing -3 lifts the zero that is left.
  scale.ChangeTimeScale(-3, false);
  EXPECT_EQ(scale.CurScale(), 1.5f);
  // A factor this small is also treated as a zero. With none left to undo, the count stays at 0
  // and does not go negative.
  scale.ChangeTimeScale(0.0001f, false);
  EXPECT_EQ(scale.ZeroCount(), 0);

  scale.ChangeTimeScale(0.001f, true);  // the float nearest 0.001 lies above it: a factor
  EXPECT_EQ(scale.ZeroCount(), 0);
  EXPECT_EQ(scale.CurScale(), 1.5f * 0.001f);
  scale.ChangeTimeScale(0.001f, false);
  scale.ChangeTimeScale(2, true);
  scale.ChangeTimeScale(2, false);
  // The base is changed by adding and subtracting: 1.5 - 0.5 = 1.0, then 1.0 + 1 = 2.0.
  scale.ChangeBaseTimeScale(0.5f, false);
  EXPECT_EQ(scale.CurScale(), 1.0f);
  scale.ChangeBaseTimeScale(1, true);
  EXPECT_EQ(scale.CurScale(), 2.0f);
  // One notice for each of the twelve changes so far, including the undo that found no zero to
  // lift.
  EXPECT_EQ(notices, 12);

  for (int i = 0; i < 95; ++i) scale.ChangeTimeScale(0, true);
  scale.ChangeTimeScale(0, false);
  // 95 zeros and one undo leave 90, so the count stops growing at 91.
  EXPECT_EQ(scale.ZeroCount(), 90);
  auto copy = scale.Clone();
  EXPECT_EQ(copy->ZeroCount(), 90);
  EXPECT_EQ(copy->CurScaleWithZero(), 2.0f);
  // A clone takes over the zeros and the scale but not the listeners.
  EXPECT_TRUE(copy->OnTimeScaleChange.Empty());

  scale.Clear();
  EXPECT_EQ(scale.CurScale(), 1.0f);
  EXPECT_TRUE(scale.OnTimeScaleChange.Empty());
}

TEST_F(EventDispatchTest, ActivationAndDestructionNoticesGoOnlyToTheirInterfaces) {
  auto probe = MakeProbe("p");
  auto plain = MakeRef<Plain>();
  Events().Active(probe);
  Events().Active(probe, "x", 3);
  Events().Active(plain);
  Events().Destory(probe);
  Events().Destory(plain);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Active()", "p.Active(x,3)", "p.Destory()"}));
  ExpectLog(engine::LogSeverity::Warning, " is not a IActiveEntity<int, bool>");
  Events().Active(probe, 1, true);
  // An entity without a matching interface gives a warning at most, whereas a null entity is an
  // error.
  EXPECT_THROW(Events().Active(nullptr), NullError);
}

TEST_F(EventDispatchTest, RecordingNeedsAWorldAndAWorldNeedsATimeScaleSource) {
  auto plain = MakeRef<Plain>();
  plain->SetIdentify(900);
  // An identifier is not enough to be recorded: the world is what leads to the system that should
  // hold the entity.
  EXPECT_THROW(Events().RegisterSystem(plain), NullError);

  // An entity that is not a time-scale source gets a system that is never called.
  auto notAWorld = MakeProbe("root");
  notAWorld->SetIdentify(901);
  ExpectLog(engine::LogSeverity::Error, "entity:901 is not a ITimeScaleUpdateEntity");
  notAWorld->SetInWorld(nullptr);
  EXPECT_THROW(Events().AddEventSystem(notAWorld), NullError);  // recorded after storing, without a world
  EXPECT_NE(Events().GetEventSystem(901), nullptr);
  Frame();
  EXPECT_TRUE(Journal().empty());
}

TEST_F(EventDispatchTest, AnErrorEndsTheCallButNotTheNextOne) {
  auto first = MakeWorld();
  auto second = MakeWorld();
  auto thrower = first->AddChild<Probe>();
  auto after = first->AddChild<Probe>();
  auto other = second->AddChild<Probe>();
  thrower->name = "thrower";
  after->name = "after";
  other->name = "other";
  Frame();
  thrower->hook = [](const std::string&) { throw std::runtime_error("boom"); };
  Journal().clear();
  // The error leaves Update at once, so neither after nor the entity in the second world is
  // called.
  EXPECT_THROW(Events().Update(1, 1), std::runtime_error);
  thrower->hook = nullptr;
  // No late call comes in between, so the live lists must survive the broken walk. This one starts
  // again from the first entity and reaches all three.
  Events().Update(1, 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"thrower.Update(1,1)", "thrower.Update(1,1)", "after.Update(1,1)",
                                                 "other.Update(1,1)"}));
}

// ---- lock-step worlds ----

class LockStepWorld final : public World, public ILockStepEntity {};

// Records each logic step and render pass of a lock-step world.
class Stepper final : public Entity, public IBeforeLogicEntity, public ILogicUpdateEntity, public IRenderUpdateEntity {
 public:
  std::vector<std::int32_t> before;
  std::vector<std::int32_t> logic;
  std::vector<float> renders;
  // Runs inside LogicUpdate, so a test can change the world in the middle of a step.
  std::function<void()> onLogic;

  void BeforeLogicUpdate(std::int32_t logicCount) override { before.push_back(logicCount); }
  void LogicUpdate(std::int32_t logicFrame) override {
    logic.push_back(logicFrame);
    if (onLogic) onLogic();
  }
  void RenderUpdate(float fixInterpolation) override { renders.push_back(fixInterpolation); }

 protected:
  void OnInit() override {}
};

TEST_F(EventDispatchTest, ALockStepWorldRunsFixedStepsAndCarriesOwedOnes) {
  auto world = MakeRef<LockStepWorld>();
  world->Init();
  auto stepper = MakeRef<Stepper>();
  world->AddChild(stepper);
  // Brings the stepper into the live list before the first frame; otherwise it would miss step 0.
  Events().LateUpdate();
  struct Case {
    float frame;
    std::vector<std::int32_t> steps;
    float interpolation;
  };
  // With a step of 0.047 s, interpolation is game time / 0.047 minus the last step run. After
  // 0.016 s that is 0.340. After 0.316 s it is 6.723, but only five steps run in the frame, so
  // step 6 stays owed and the value is 1.723. The next frame reaches 7.064, runs steps 6 and 7 and
  // leaves 0.064.
  const Case cases[] = {
      {0.016f, {0}, 0.340f}, {0.3f, {1, 2, 3, 4, 5}, 1.723f}, {0.016f, {6, 7}, 0.064f}, {0.016f, {}, 0.404f}};
  for (const auto& c : cases) {
    stepper->before.clear();
    stepper->logic.clear();
    Frame(c.frame, c.frame);
    EXPECT_EQ(stepper->before, c.steps) << c.frame;
    EXPECT_EQ(stepper->logic, c.steps) << c.frame;
    EXPECT_NEAR(stepper->renders.back(), c.interpolation, 0.001f) << c.frame;
  }
  auto system =
      std::dynamic_pointer_cast<EntityEventSystem::LockStepEventSystem>(Events().GetEventSystem(world->Identify()));
  ASSERT_NE(system, nullptr);
  // Steps 0 to 7 have run, so the next is number 8, due at 0.376 s.
  EXPECT_EQ(system->LogicFrame(), 8);
  EXPECT_NEAR(system->NextGameTime(), 0.047f * 8, 1e-6f);
}

TEST_F(EventDispatchTest, ALockStepWorldAtScaleZeroRunsOnlyItsFirstStep) {
  auto world = MakeRef<LockStepWorld>();
  world->Init();
  world->TimeScale()->ChangeTimeScale(0, true);
  auto stepper = MakeRef<Stepper>();
  world->AddChild(stepper);
  // A render entity joins at once; one made during a logic step is rendered in that same frame.
  auto latecomer = MakeRef<Stepper>();
  Events().LateUpdate();
  stepper->onLogic = [&] {
    // The check keeps a further step from adding the same entity twice.
    if (!latecomer->IsActive()) world->AddChild(latecomer);
  };
  Frame(0.016f, 0.016f);
  Frame(0.016f, 0.016f);
  // Step 0 is due at time 0 and runs at any scale. Game time then stands still, so step 1 at 0.047
  // s is never reached, yet rendering goes on with interpolation 0.
  EXPECT_EQ(stepper->logic, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(stepper->renders, (std::vector<float>{0, 0}));
  EXPECT_EQ(latecomer->renders, (std::vector<float>{0, 0}));
  EXPECT_TRUE(latecomer->logic.empty());
}

TEST_F(EventDispatchTest, APlainWorldIgnoresTheLockStepInterfaces) {
  auto world = MakeWorld();
  auto stepper = MakeRef<Stepper>();
  world->AddChild(stepper);
  Frame();
  // The second frame matters: in the first the stepper has not joined yet and would get nothing
  // anyway.
  Frame();
  EXPECT_TRUE(stepper->before.empty());
  EXPECT_TRUE(stepper->renders.empty());
}

// Implements the frame, fixed, logic and render interfaces together, so that the allocation test
// walks all these lists in both kinds of world.
class Mover final : public Entity,
                    public IUpdateEntity,
                    public IFixupdateEntity,
                    public IBeforeLogicEntity,
                    public ILogicUpdateEntity,
                    public IRenderUpdateEntity {
 public:
  float position = 0;
  void Update(float delayTime, float) override { position += delayTime; }
  void FixUpdate(float fixDelayTime) override { position += fixDelayTime; }
  void BeforeLogicUpdate(std::int32_t) override { position -= 1; }
  void LogicUpdate(std::int32_t) override { position += 1; }
  void RenderUpdate(float fixInterpolation) override { position += fixInterpolation; }

 protected:
  void OnInit() override {}
};

TEST_F(EventDispatchTest, ASteadyFrameAllocatesNothing) {
  auto& physics = engine::PhysicsWorld2D::Current();
  physics.SetSimulationMode(engine::SimulationMode2D::Script);
  physics.CreateBody()->AddCircle(0.5f);
  auto plain = MakeWorld();
  auto lockStep = MakeRef<LockStepWorld>();
  lockStep->Init();
  for (int i = 0; i < 100; ++i) {
    plain->AddChild<Mover>();
    lockStep->AddChild<Mover>();
  }
  // Warm-up: entities join the live lists and buffers grow to their working size before counting
  // begins.
  for (int i = 0; i < 3; ++i) {
    Events().Fixupdate(0.02f);
    Frame(0.05f, 0.05f);
  }
  AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    Events().Fixupdate(0.02f);
    // 0.05 s is longer than a step of 0.047 s, so the measured frames include logic steps and not
    // just rendering.
    Events().Update(0.05f, 0.05f);
    Events().LateUpdate();
  }
  EXPECT_EQ(counter.Count(), 0);
}

TEST_F(EventDispatchTest, TimeToStepRoundsHalvesToEven) {
  struct Case {
    float time;
    std::int32_t steps;
  };
  // The quotients are 0.5, 1.5, 21.28, 2.5 and -21.28; exact halves go to the even neighbour,
  // giving 0, 2 and 2.
  for (const auto& c : {Case{0.0235f, 0}, Case{0.0705f, 2}, Case{1, 21}, Case{0.1175f, 2}, Case{-1, -21}}) {
    EXPECT_EQ(LockStepHelper::TimeToStep(c.time), c.steps) << c.time;
  }
  // As a double the same literal does not end on an exact half, so it rounds up to 3 where the
  // float gave 2.
  EXPECT_EQ(LockStepHelper::TimeToStep(0.1175), 3);
  EXPECT_THROW(LockStepHelper::TimeToStep(std::numeric_limits<float>::infinity()), OverflowError);
  // About 2.1e13 steps do not fit into 32 bits, so the call throws and does not wrap.
  EXPECT_THROW(LockStepHelper::TimeToStep(1e12), OverflowError);
  // The length is state of the static helper, so changing it comes after the cases that count on
  // 0.047.
  LockStepHelper::SetFrameLen(0.5f);
  EXPECT_EQ(LockStepHelper::TimeToStep(1.0f), 2);
}

}  // namespace
}  // namespace hull::test
