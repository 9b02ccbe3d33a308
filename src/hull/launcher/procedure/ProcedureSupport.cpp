/*
 * Gathers the helpers the launcher procedures share, above all the way back after a failure. A
 * procedure that fails ends in Fail, which logs the reason and opens the retry box; confirming it
 * calls RetryAfterFailure, which enters an early procedure again or hands over to
 * RestartResourceRoad. There the resource mode of the settings picks the first state. A failed
 * start of the platform hub takes a separate path, through a global flag that a later call reads.
 */
#include "hull/launcher/procedure/ProcedureSupport.h"

#include "hull/base/globals/Globals.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/launcher/controller/TestGameController.h"
#include "hull/launcher/hotfix/HotFixGameService.h"
#include "hull/launcher/procedure/ProcedureCheckAppVersion.h"
#include "hull/launcher/procedure/ProcedureCheckVersion.h"
#include "hull/launcher/procedure/ProcedureGameService.h"
#include "hull/launcher/procedure/ProcedureInit.h"
#include "hull/launcher/procedure/ProcedureInitResource.h"
#include "hull/launcher/procedure/ProcedureLaunch.h"
#include "hull/sdk/config/SDKConfigDatas.h"
#include "hull/sdk/hub/SDKHelper.h"
#include "hull/ui/language/LocalLanguageHelper.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"

namespace hull {

std::string LauncherText(std::int32_t id) {
  return LocalLanguageHelper::Instance()->GetLanguage(id);
}

void OpenRetryBox(Delegate<void()> retry) {
  MainUIOpenHelper::OpenMsgPanel(1, 9, std::move(retry), 0, true);
}

Ref<UseResourceTypeConfig> ResourceSettings() {
  auto settings = UseResourceTypeConfig::UseResourceTypeConfigs();
  return settings ? settings : MakeRef<UseResourceTypeConfig>();
}

std::string VersionedCdnPath() {
  auto config = SDKConfigDatas::Instance();
  if (!config || !config->SdkConfigData()) throw InvalidOperationError("The channel settings are missing.");
  return AssetPathHelper::GetCDNPath(config->SdkConfigData()->CDNPath);
}

namespace {
// Tells whether T was entered, so that callers can chain fallbacks; a machine without T keeps its
// current state.
template <class T>
bool EnterIfHeld(IFsm<IProcedureService>& fsm) {
  if (!fsm.HasState(&Type::Of<T>())) return false;
  fsm.ForceChangeState<T>();
  return true;
}
}  // namespace

void RestartResourceRoad() {
  auto procedures = ProcedureGameService::Existing();
  if (!procedures || !procedures->ProcedureFsm()) return;
  IFsm<IProcedureService>& fsm = *procedures->ProcedureFsm();
  bool entered = false;
  switch (ResourceSettings()->ResourceMode) {
    case ResourceMode::Package:
      entered = EnterIfHeld<ProcedureInitResource>(fsm);
      break;
    case ResourceMode::WebAsset:
      entered = EnterIfHeld<ProcedureInitWebResource>(fsm);
      break;
    case ResourceMode::HotDownload:
      entered = EnterIfHeld<ProcedureInitHotDownload>(fsm);
      break;
    default:
      entered = EnterIfHeld<ProcedureCheckVersion>(fsm);
      break;
  }
  // Still not entered here means that the machine lacks the road's first procedure.
  // ProcedureHotInit is tried before TestProcedureHotInit; a machine with neither stays where it
  // is.
  if (!entered && !EnterIfHeld<ProcedureHotInit>(fsm)) EnterIfHeld<TestProcedureHotInit>(fsm);
}

namespace {
struct PlatformHubStart {
  bool failed = false;
};
}  // namespace

void StartPlatformHub() {
  try {
    SDKHelper::Init();
  } catch (const std::exception& error) {
    Globals::Get<PlatformHubStart>().failed = true;
    engine::Log::Warning(std::string("The platform hub could not start; the launcher tries again: ") + error.what());
  }
}

void RestartFailedPlatformHub() {
  auto& start = Globals::Get<PlatformHubStart>();
  if (!start.failed) return;
  SDKHelper::Init();
  // Cleared after Init returns: an exception skips this line and leaves the flag up for another
  // try.
  start.failed = false;
}

void RetryAfterFailure(const Framework::Procedure::ProcedureBase& failed) {
  auto procedures = ProcedureGameService::Existing();
  if (!procedures || !procedures->ProcedureFsm()) return;
  Fsm<IProcedureService>& fsm = dynamic_cast<Fsm<IProcedureService>&>(*procedures->ProcedureFsm());
  // The box can be confirmed late. States are compared by address, so another instance of the same
  // type does not pass for the failed one.
  if (fsm.CurrentState().get() != &failed) return;
  const Type& type = Type::Of(failed);
  if (&type == &Type::Of<ProcedureLaunch>() || &type == &Type::Of<ProcedureInit>() ||
      &type == &Type::Of<ProcedureCheckAppVersion>()) {
    fsm.ChangeState(&type);
  } else {
    RestartResourceRoad();
  }
}

void ProcedureBase::Fail(const std::string& what) const {
  failed_ = true;
  engine::Log::Error(Type::Of(*this).FullName() + " failed: " + what);
  // The box's own retry is not guarded: it runs while this procedure has failed. A failure before
  // the panels were set up sets them up for the box.
  try {
    if (!UIServices::Current()) UIServices::Init();
    // The box may outlive this procedure, so the token is tested before any member is touched.
    // failed_ goes down before RetryAfterFailure because that call may enter this same object
    // again, which then has to start as not failed.
    OpenRetryBox([this, alive = AliveToken()] {
      if (alive.expired()) return;
      failed_ = false;
      RetryAfterFailure(*this);
    });
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The retry box can't be shown: ") + error.what());
  }
}

const Type* GameEntryProcedure(const IFsm<IProcedureService>& fsm) {
  const Type* hotInit = &Type::Of<ProcedureHotInit>();
  return fsm.HasState(hotInit) ? hotInit : &Type::Of<TestProcedureHotInit>();
}

}  // namespace hull
