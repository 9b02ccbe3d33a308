/*
 * Holds the launcher on the application version check and then picks the procedure that prepares
 * the resources. Entry starts the request and each update polls for its answer; the first update
 * that sees it runs CheckGetGameAppVersion, which either passes at once or opens a box. The
 * methods share _isCheckVersionUpdate: an update goes no further until it is 1, which only the
 * passing branch or the optional box's second callback sets.
 */
#include "hull/launcher/procedure/ProcedureCheckAppVersion.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/launcher/hotfix/HotFixGameService.h"
#include "hull/launcher/procedure/ProcedureCheckVersion.h"
#include "hull/launcher/procedure/ProcedureInitResource.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/launcher/startup/GameInitConfig.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/sdk/hub/SdkTool.h"
#include "hull/ui/launcher/LauncherPanels.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureCheckAppVersion) {
  type.Base<ProcedureBase>();
}

using GameInitConfig::GameAppVersionConfigHelper;

void ProcedureCheckAppVersion::OnEnter(const Owner& owner) {
  // The state's own entry only: this procedure writes no entry line.
  Framework::Procedure::ProcedureBase::OnEnter(owner);
  // The base entry that would clear failed_ is skipped here, so without this call a retry after a
  // failure would find the procedure's guarded steps still doing nothing.
  ClearFailure();
  Guard([&] {
    _isCheckVersionUpdate = -1;
    GameAppVersionConfigHelper::StartGetGameAppVersion();
  });
}

void ProcedureCheckAppVersion::OnUpdate(const Owner& owner, float, float) {
  Guard([&] {
    if (!GameAppVersionConfigHelper::IsGetGameAppVersion()) return;
    // Runs once per entry, since the call replaces -1 at once. With no update to tell of, the
    // value goes -1, 0, 1 within this update and the road is chosen in the same frame; with a box
    // open it stays 0.
    if (_isCheckVersionUpdate == -1) CheckGetGameAppVersion();
    if (_isCheckVersionUpdate != 1) return;
    if (ResourceService::Instance()->IsInit()) {
      ChangeState<ProcedureHotInit>(owner);
      return;
    }
    UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(3));
    const ResourceMode mode = ResourceSettings()->ResourceMode;
    engine::Log::Info(StringHelper::FormatS("ResourceMode {0}", mode));
    switch (mode) {
      case ResourceMode::Package:
        ChangeState<ProcedureInitResource>(owner);
        break;
      case ResourceMode::WebAsset:
        ChangeState<ProcedureInitWebResource>(owner);
        break;
      case ResourceMode::HotDownload:
        ChangeState<ProcedureInitHotDownload>(owner);
        break;
      default:
        ChangeState<ProcedureCheckVersion>(owner);
        break;
    }
  });
}

void ProcedureCheckAppVersion::CheckGetGameAppVersion() {
  _isCheckVersionUpdate = 0;
  const auto& info = GameAppVersionConfigHelper::GameAppVersionInfo();
  const std::string newest = info ? info->NewestAppVersion : std::string();
  const std::int32_t state = GameAppVersionConfigHelper::CheckState();
  if (state == 2) {
    // Both buttons open the store; confirm leaves the box open, and the launcher stays here.
    MainUIOpenHelper::OpenMsgPanel(1, StringHelper::FormatS(LauncherText(12), newest), &SdkTool::OpenStore, 0, false);
  } else if (state == 1 && info && info->ShowAppUpdateTip) {
    MainUIOpenHelper::OpenMsgPanel(1, StringHelper::FormatS(LauncherText(13), newest), &SdkTool::OpenStore,
                                   WhileAlive([this] { _isCheckVersionUpdate = 1; }), 2, false);
  } else {
    _isCheckVersionUpdate = 1;
  }
}

}  // namespace hull
