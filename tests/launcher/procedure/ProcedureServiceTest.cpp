/*
 * Drives the procedure service with two tiny procedures and checks when they are initialised,
 * entered and updated, and how lookups and early calls behave. FirstProcedure counts its callbacks
 * and hands over to SecondProcedure on its first update, so one pass through the frames exercises
 * a whole transition. The start list has to be given before the service is brought up, and the
 * state machine service has to exist by then. Frame stands in for the engine loop by stepping the
 * engine and then running the entity update and late update in that order.
 */
#include <gtest/gtest.h>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/fsm/FsmGameService.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Resources.h"
#include "hull/launcher/procedure/ProcedureGameService.h"
#include "support/EngineFixture.h"
#include "support/ExpectError.h"
#include "support/TempDir.h"

namespace launchertest {

// Each override calls the base first and then counts, so the normal behaviour, including the log
// line on entry, is kept while the test can read how often the machine called in.
class FirstProcedure : public hull::ProcedureBase {
 public:
  int inits = 0, enters = 0, updates = 0;
  void OnInit(const Owner& owner) override {
    ProcedureBase::OnInit(owner);
    ++inits;
  }
  void OnEnter(const Owner& owner) override {
    ProcedureBase::OnEnter(owner);
    ++enters;
  }
  // Defined further down because its body names SecondProcedure, which is not declared yet at this
  // point.
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;
};

class SecondProcedure : public hull::ProcedureBase {};

void FirstProcedure::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  ++updates;
  // Leaving on the very first update keeps updates at 1 however many frames follow, unless the
  // procedure is entered again.
  ChangeState<SecondProcedure>(owner);
}

}  // namespace launchertest

// Procedures are registered, as the launcher's are, so that the machine knows them by their objects.
HULL_REGISTER_TYPE(launchertest::FirstProcedure) {
  type.Base<hull::ProcedureBase>();
}
HULL_REGISTER_TYPE(launchertest::SecondProcedure) {
  type.Base<hull::ProcedureBase>();
}

namespace hull::test {
namespace {

using launchertest::FirstProcedure;
using launchertest::SecondProcedure;

class ProcedureServiceTest : public EngineFixture {
 protected:
  // The log configuration is written before the resource root is pointed at its folder, so it is
  // already there when the settings are looked up. Without the debug level the entry line checked
  // below would not be written.
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    // Entry lines are written at the debug level of the Procedure tag.
    WriteTestFile(builtin / "Config/LogConfigs.json",
                  R"({"LogSettings": [{"logTags": "Procedure", "LogLevel": "LogLevelDebug"}]})");
    engine::Resources::SetRoot(builtin.Path());
  }
  TempDir builtin;
  // The late update matters as much as the update: entities created since the last frame join the
  // lists there, so leaving it out would keep the procedures from being updated at all.
  void Frame() {
    Step(1);
    auto events = EntityEventSystem::Instance();
    events->Update(1.0F / 60, 1.0F / 60);
    events->LateUpdate();
  }
};

TEST_F(ProcedureServiceTest, TheFirstProcedureIsEnteredAtOnceAndUpdatedFromTheNextFrames) {
  FsmGameService::Init();
  auto first = MakeRef<FirstProcedure>();
  auto second = MakeRef<SecondProcedure>();
  ProcedureGameService::AddStartProcedure({first, second});
  auto service = ProcedureGameService::Instance();
  // No frame has run yet, so both counts show that initialisation and entry happen while the
  // service is brought up.
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->enters, 1);
  EXPECT_EQ(service->CurrentProcedure(), first);
  auto lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("launchertest.FirstProcedure ")) << lines.back();

  // New entities join the frame lists at the late-frame call: the first update comes a frame later.
  Frame();
  Frame();
  // The late part of the first frame adds the machine to the lists; the second frame updates it
  // once, which also moves it on to the second procedure.
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(service->CurrentProcedure(), second);
  EXPECT_TRUE(service->HasProcedure<SecondProcedure>());
  EXPECT_EQ(service->GetProcedure<FirstProcedure>(), first);
  // Lookup goes by the exact type. Both procedures derive from ProcedureBase, yet asking for the
  // base finds neither.
  EXPECT_FALSE(service->HasProcedure<ProcedureBase>());
  EXPECT_EQ(service->GetProcedure<ProcedureBase>(), nullptr);

  // Going back enters the same object again; a later start list changes nothing.
  ProcedureGameService::AddStartProcedure({second});
  service->ChangeState<FirstProcedure>();
  EXPECT_EQ(first->enters, 2);
  // Still the two states from the first list: re-entry reuses an object, and the later
  // AddStartProcedure call added none.
  EXPECT_EQ(service->ProcedureFsm()->FsmStateCount(), 2);
  EXPECT_THROW(service->StartProcedure<FirstProcedure>(), Error) << "the machine is running";
}

TEST_F(ProcedureServiceTest, InitialisationNeedsTheStateMachineServiceAndProcedures) {
  // The engine is up but FsmGameService::Init was not called, so this failure is reported ahead of
  // the missing procedures.
  ExpectError<InvalidOperationError>([] { ProcedureGameService::Init(); }, "You should Register a IFsmService");
}

TEST_F(ProcedureServiceTest, InitialisationNeedsProcedures) {
  FsmGameService::Init();
  ExpectError<InvalidOperationError>([] { ProcedureGameService::Init(); },
                                     "Must call SetProcedures to set proceudres before Init");
}

TEST(ProcedureServiceQueriesTest, QueriesBeforeInitialisationFail) {
  ProcedureGameService service;
  ExpectError<InvalidOperationError>([&] { service.CurrentProcedure(); }, "You must initialize procedure first.");
  ExpectError<InvalidOperationError>([&] { service.HasProcedure<FirstProcedure>(); },
                                     "You must initialize procedure first.");
  ExpectError<InvalidOperationError>([&] { service.AddProcedure(MakeRef<FirstProcedure>()); },
                                     "You must initialize procedure first.");
  // ChangeState differs from the calls above: before initialisation it throws NullError and not
  // InvalidOperationError.
  EXPECT_THROW(service.ChangeState<FirstProcedure>(), NullError);
}

}  // namespace
}  // namespace hull::test
