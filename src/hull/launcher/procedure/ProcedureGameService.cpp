/*
 * Builds the launcher's state machine from a list stored beforehand and forwards procedure queries
 * and changes to it. AddStartProcedure must run before OnInit, which reads the list, creates the
 * machine and starts it; later calls check through Machine(), which throws while there is none.
 * The launcher base's entry logging and the saves on pause and quit are here too.
 */
#include "hull/launcher/procedure/ProcedureGameService.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/fsm/FsmGameService.h"
#include "hull/core/log/LogHelper.h"
#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/loop/Time.h"

namespace hull {
HULL_REGISTER_TYPE(Framework::Procedure::ProcedureBase) {
  type.Base<FsmState<IProcedureService>>();
}
HULL_REGISTER_TYPE(ProcedureBase) {
  type.Base<Framework::Procedure::ProcedureBase>();
}

namespace {
struct StartProcedures {
  ProcedureGameService::ProcedureList m_Procedures;
};
constexpr const char* kNotInitialised = "You must initialize procedure first.";
}  // namespace

void ProcedureBase::OnEnter(const Owner& owner) {
  // Cleared before the derived entry reaches its Guard, so that a retry which enters the procedure
  // again can run its steps.
  failed_ = false;
  LogHelper::Log("{0} {1}", Type::Of(*this).FullName(), static_cast<float>(engine::Time::RealtimeSinceStartup()),
                 LogTags::Procedure);
  Framework::Procedure::ProcedureBase::OnEnter(owner);
}

void ProcedureGameService::AddStartProcedure(const ProcedureList& procedures) {
  Globals::Get<StartProcedures>().m_Procedures = procedures;
}

void ProcedureGameService::OnInit() {
  m_FsmManager = FsmGameService::Existing();
  if (!m_FsmManager) throw InvalidOperationError("You should Register a IFsmService");
  const ProcedureList procedures = Globals::Get<StartProcedures>().m_Procedures;
  if (procedures.empty()) throw InvalidOperationError("Must call SetProcedures to set proceudres before Init");
  std::vector<Ref<FsmState<IProcedureService>>> states(procedures.begin(), procedures.end());
  // The interface is a second base beside SingletonEntity, so the pointer goes down to the full
  // class first and then up to the interface.
  const Ref<IProcedureService> owner =
      std::static_pointer_cast<IProcedureService>(std::static_pointer_cast<ProcedureGameService>(shared_from_this()));
  m_ProcedureFsm = m_FsmManager->CreateFsm<IProcedureService>(owner, states);
  m_ProcedureFsm->Start(&Type::Of(*procedures.front()));
}

const IFsm<IProcedureService>& ProcedureGameService::Machine() const {
  if (!m_ProcedureFsm) throw InvalidOperationError(kNotInitialised);
  return *m_ProcedureFsm;
}

Ref<Framework::Procedure::ProcedureBase> ProcedureGameService::CurrentProcedure() const {
  // The unchecked cast relies on OnInit and AddProcedure taking only procedures of this type; a
  // null state stays null.
  return std::static_pointer_cast<Framework::Procedure::ProcedureBase>(Machine().CurrentState());
}

float ProcedureGameService::CurrentProcedureTime() const {
  return Machine().CurrentStateTime();
}

void ProcedureGameService::StartProcedure(const Type* procedureType) {
  // Called only for its check; it returns a const machine, so the change goes through the member.
  Machine();
  m_ProcedureFsm->Start(procedureType);
}

bool ProcedureGameService::HasProcedure(const Type* procedureType) const {
  return Machine().HasState(procedureType);
}

Ref<Framework::Procedure::ProcedureBase> ProcedureGameService::GetProcedure(const Type* procedureType) const {
  return std::static_pointer_cast<Framework::Procedure::ProcedureBase>(Machine().GetState(procedureType));
}

void ProcedureGameService::AddProcedure(const Ref<Framework::Procedure::ProcedureBase>& procedure) {
  Machine();
  if (!procedure) throw NullError("State is invalid.");
  // Runs before the procedure is added, so one whose OnInit throws does not join the machine.
  procedure->OnInit(m_ProcedureFsm);
  m_ProcedureFsm->AddState(procedure);
}

void ProcedureGameService::AddProcedures(const ProcedureList& procedures) {
  for (const auto& procedure : procedures) AddProcedure(procedure);
}

void ApplicationController::OnApplicationPause() {
  // A mobile system may end a paused application without a quit call, so the save can't wait for
  // one.
  DataSaveHelper::SaveAllData();
}

void ApplicationController::OnApplicationQuit() {
  DataSaveHelper::SaveAllData();
}

}  // namespace hull
