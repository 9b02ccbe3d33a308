#pragma once

#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/fsm/Fsm.h"
#include "hull/launcher/procedure/ProcedureBase.h"
#include "hull/resources/service/UseResourceTypeConfig.h"

namespace hull {

class IProcedureService;

// What the launcher's procedures share. Main thread only.

/// The built-in text `id` in the device language.
std::string LauncherText(std::int32_t id);

/// The retry box: title 1, text 9, one button, closed by confirm; both buttons run `retry`.
void OpenRetryBox(Delegate<void()> retry);

/// The shipped resource settings, or the defaults when the application ships none.
Ref<UseResourceTypeConfig> ResourceSettings();

/// The versioned content folder: the channel's content root, the platform folder and the
/// application version, each followed by "/". Throws InvalidOperationError without channel
/// settings.
std::string VersionedCdnPath();

/// Runs the resource road of the settings' mode again from its first procedure, which sets up a
/// new resource controller (ProcedureInitResource, ProcedureInitWebResource,
/// ProcedureInitHotDownload or ProcedureCheckVersion); without those procedures (the test chain),
/// enters the game entry procedure again. Nothing before the service of procedures exists.
void RestartResourceRoad();

/// Starts the platform hub. A failure (broken channel settings) is logged as a warning and
/// remembered, for RestartFailedPlatformHub.
void StartPlatformHub();
/// Starts the platform hub again when StartPlatformHub failed; throws what the hub throws, and the
/// next call tries again. Nothing when the hub started.
void RestartFailedPlatformHub();

/// What the retry box of a failed procedure does: a procedure of the start before the resource road
/// (ProcedureLaunch, ProcedureInit, ProcedureCheckAppVersion) is entered again; any other runs the
/// resource road again (RestartResourceRoad). Nothing when the machine has moved on from `failed`.
void RetryAfterFailure(const Framework::Procedure::ProcedureBase& failed);

/// Where a resource road ends: ProcedureHotInit when the machine holds it, else the test chain's
/// TestProcedureHotInit.
const Type* GameEntryProcedure(const IFsm<IProcedureService>& fsm);

}  // namespace hull
