#include "hull/launcher/controller/TestGameController.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/log/LogHelper.h"
#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/launcher/procedure/ProcedureCheckVersion.h"
#include "hull/launcher/procedure/ProcedureInitResource.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/launcher/procedure/ProcedureUpdateResources.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/sdk/hub/SDKHelper.h"
#include "hull/ui/launcher/LauncherPanels.h"

namespace hull {

HULL_REGISTER_TYPE(TestGameController) {
  type.Base<ShellController>()
      .Field("FunctionAllOpen", &TestGameController::FunctionAllOpen)
      .Field("HaveGuide", &TestGameController::HaveGuide);
}
HULL_REGISTER_TYPE(TestProcedureLaunch) {
  type.Base<ProcedureBase>();
}
HULL_REGISTER_TYPE(TestProcedureInit) {
  type.Base<ProcedureBase>();
}
HULL_REGISTER_TYPE(TestProcedureHotInit) {
  type.Base<ProcedureBase>();
}

ProcedureGameService::ProcedureList TestGameController::CreateProcedures() const {
  return {
      MakeRef<TestProcedureLaunch>(),      MakeRef<TestProcedureInit>(),        MakeRef<ProcedureInitResource>(),
      MakeRef<ProcedureInitWebResource>(), MakeRef<ProcedureCheckVersion>(),    MakeRef<ProcedureUpdateVersion>(),
      MakeRef<ProcedureCheckResources>(),  MakeRef<ProcedureUpdateResources>(), MakeRef<TestProcedureHotInit>(),
  };
}

void TestProcedureLaunch::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  InitConfig();
}

void TestProcedureLaunch::InitConfig() {
  engine::Loop::Instance().SetTargetFrameRate(60);
}

void TestProcedureLaunch::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  ChangeState<TestProcedureInit>(owner);
}

void TestProcedureInit::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  DataSaveHelper::LoadData(LocalDataType::System);
}

void TestProcedureInit::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (!SDKHelper::IsInit()) return;
  UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(3));
  switch (ResourceSettings()->ResourceMode) {
    case ResourceMode::Package:
      ChangeState<ProcedureInitResource>(owner);
      break;
    case ResourceMode::WebAsset:
      ChangeState<ProcedureInitWebResource>(owner);
      break;
    default:
      ChangeState<ProcedureCheckVersion>(owner);
      break;
  }
}

void TestProcedureHotInit::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  auto callbacks = MakeRef<LoadAssetCallbacks<engine::GameObject>>(
      [](const std::string&, const Ref<engine::GameObject>& entry, float, const std::any&) {
        LogHelper::Log("InitHotFixScript load asset " + entry->Name() + " " + Type::Of(*entry).FullName(),
                       LogTags::Default);
        engine::DontDestroyOnLoad(engine::Instantiate(entry));
      },
      [](const std::string& name, LoadResourceStatus, const std::string& errorMessage, const std::any&) {
        engine::Log::Error("The test entry object '" + name + "' did not load: " + errorMessage);
      });
  ResourceService::Instance()->LoadAsset<engine::GameObject>(TestGameMainAsset, 0, callbacks);
}

}  // namespace hull
