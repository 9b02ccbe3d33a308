#include "hull/launcher/procedure/ProcedureInit.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/data/save/AppDataSaveFileHelper.h"
#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/launcher/procedure/ProcedureCheckAppVersion.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/launcher/startup/GameInitConfig.h"
#include "hull/sdk/hub/SDKHelper.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureInit) {
  type.Base<ProcedureBase>();
}

namespace {

// Loads the system document. A damaged file is moved out of the way, so that it stops no later
// start either, and an empty document takes its place.
void LoadSystemData() {
  try {
    DataSaveHelper::LoadData(LocalDataType::System);
    return;
  } catch (const FormatError& error) {
    engine::Log::Error(std::string("The system save can't be read; it is moved aside and the game starts with an "
                                   "empty one: ") +
                       error.what());
  }
  AppDataSaveFileHelper files;
  files.SetAside(files.GetFilePath(LocalDataType::System));
  DataSaveHelper::LoadData(LocalDataType::System);
}

}  // namespace

void ProcedureInit::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    bool reload = true;
    if (DataSaveHelper::IsDataLoad(LocalDataType::System)) {
      try {
        DataSaveHelper::SaveData(LocalDataType::System);
      } catch (const IoError& error) {
        engine::Log::Error(std::string("The system save could not be written; the document in memory is kept: ") +
                           error.what());
        reload = false;
      }
    }
    if (reload) LoadSystemData();
    UIServices::Init();
    MainUIOpenHelper::OpenStartPage();
    MainUIOpenHelper::OpenBlackMask();
    // A hub that failed to start when the first scene woke (broken channel settings) is started
    // again here, where a failure reaches the retry box.
    RestartFailedPlatformHub();
    GameInitConfig::GameInitConfigHelper::StartGetGameInitConfig("0");
  });
}

void ProcedureInit::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (SDKHelper::IsInit() && GameInitConfig::GameInitConfigHelper::IsGetGameInitConfig())
      ChangeState<ProcedureCheckAppVersion>(owner);
  });
}

}  // namespace hull
