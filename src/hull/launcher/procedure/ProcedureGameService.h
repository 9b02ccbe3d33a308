#pragma once

#include <vector>

#include "hull/core/entity/EntityEvents.h"
#include "hull/core/fsm/IFsmService.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/launcher/procedure/ProcedureBase.h"

namespace hull {

/// Runs the launcher's procedures as one state machine, updated every frame by the state machine
/// service. Every operation but AddStartProcedure and ChangeState throws InvalidOperationError "You
/// must initialize procedure first." before the service is initialised. Main thread only.
class ProcedureGameService : public SingletonEntity<ProcedureGameService>, public IProcedureService {
 public:
  using ProcedureList = std::vector<Ref<Framework::Procedure::ProcedureBase>>;

  /// Replaces the procedures that the next initialisation puts into the state machine.
  static void AddStartProcedure(const ProcedureList& procedures);

  /// Takes the state machine service and the procedures, makes the machine (each procedure's
  /// OnInit runs, in order) and starts it with the first procedure. Throws InvalidOperationError
  /// "You should Register a IFsmService" without a state machine service, and "Must call
  /// SetProcedures to set proceudres before Init" without procedures.
  void OnInit() override;

  const Ref<IFsm<IProcedureService>>& ProcedureFsm() const { return m_ProcedureFsm; }

  Ref<Framework::Procedure::ProcedureBase> CurrentProcedure() const override;
  float CurrentProcedureTime() const override;
  using IProcedureService::GetProcedure;
  using IProcedureService::HasProcedure;
  using IProcedureService::StartProcedure;
  void StartProcedure(const Type* procedureType) override;
  bool HasProcedure(const Type* procedureType) const override;
  Ref<Framework::Procedure::ProcedureBase> GetProcedure(const Type* procedureType) const override;

  /// Moves the machine to T at once, the current procedure leaving first. Throws NullError before
  /// initialisation.
  template <class T>
  void ChangeState() {
    if (!m_ProcedureFsm) throw NullError("The procedure state machine does not exist yet.");
    m_ProcedureFsm->template ForceChangeState<T>();
  }

  /// Runs the procedure's OnInit with the machine, then adds it.
  void AddProcedure(const Ref<Framework::Procedure::ProcedureBase>& procedure);
  void AddProcedures(const ProcedureList& procedures);

 private:
  const IFsm<IProcedureService>& Machine() const;

  Ref<IFsmService> m_FsmManager;
  Ref<IFsm<IProcedureService>> m_ProcedureFsm;
};

/// Saves the local data when the application pauses or quits.
class ApplicationController {
 public:
  ApplicationController() = delete;
  static void OnApplicationPause();
  static void OnApplicationResume() {}
  static void OnApplicationQuit();
};

}  // namespace hull
