#include "hull/launcher/controller/GameController.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/fsm/FsmGameService.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/loop/Time.h"
#include "hull/launcher/hotfix/HotFixGameService.h"
#include "hull/launcher/procedure/ProcedureCheckAppVersion.h"
#include "hull/launcher/procedure/ProcedureCheckVersion.h"
#include "hull/launcher/procedure/ProcedureInit.h"
#include "hull/launcher/procedure/ProcedureInitResource.h"
#include "hull/launcher/procedure/ProcedureLaunch.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/launcher/procedure/ProcedureUpdateResources.h"
#include "hull/sdk/hub/SDKHelper.h"

namespace hull {

HULL_REGISTER_TYPE(ShellController) {
  type.Base<engine::Behaviour>();
}
HULL_REGISTER_TYPE(GameController) {
  type.Base<ShellController>()
      .Field("FunctionAllOpen", &GameController::FunctionAllOpen)
      .Field("HaveGuide", &GameController::HaveGuide);
}

void ShellController::Awake() {
  // Broken channel settings stop the hub; ProcedureInit starts it again and reports the failure
  // with the retry box, so the start is not left without one.
  StartPlatformHub();
}

void ShellController::Start() {
  ServiceEntity::CreateBaseServiceEntity();
  FsmGameService::Init();
  ProcedureGameService::AddStartProcedure(CreateProcedures());
  // The service starts the machine with the first procedure, whose entry runs now.
  ProcedureGameService::Init();
}

void ShellController::Update() {
  EntityEventSystem::Instance()->Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void ShellController::FixedUpdate() {
  EntityEventSystem::Instance()->Fixupdate(engine::Time::FixedDeltaTime());
}

void ShellController::LateUpdate() {
  EntityEventSystem::Instance()->LateUpdate();
}

void ShellController::OnApplicationPause(bool paused) {
  if (paused) ApplicationController::OnApplicationPause();
}

void ShellController::OnApplicationQuit() {
  ApplicationController::OnApplicationQuit();
}

ProcedureGameService::ProcedureList GameController::CreateProcedures() const {
  return {
      MakeRef<ProcedureLaunch>(),          MakeRef<ProcedureInit>(),
      MakeRef<ProcedureCheckAppVersion>(), MakeRef<ProcedureInitResource>(),
      MakeRef<ProcedureInitHotDownload>(), MakeRef<ProcedureInitWebResource>(),
      MakeRef<ProcedureCheckVersion>(),    MakeRef<ProcedureUpdateVersion>(),
      MakeRef<ProcedureCheckResources>(),  MakeRef<ProcedureUpdateResources>(),
      MakeRef<ProcedureHotInit>(),
  };
}

}  // namespace hull
