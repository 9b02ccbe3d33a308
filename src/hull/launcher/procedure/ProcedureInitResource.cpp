/*
 * Holds three alternative ways to make the resources usable, each ending in the procedure that
 * GameEntryProcedure picks. The package road reads the local list; the web and on-demand roads
 * first fetch the version file, and the on-demand one then updates and checks the version list
 * itself. Completions set m_InitResourceComplete, and OnUpdate polls it to make the state change.
 * A failure opens the retry box, which repeats the failed step or, for the package list, restarts
 * the resource road.
 */
#include "hull/launcher/procedure/ProcedureInitResource.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/ui/launcher/LauncherPanels.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureInitResource) {
  type.Base<ProcedureBase>();
}
HULL_REGISTER_TYPE(ProcedureInitWebResource) {
  type.Base<ProcedureBase>();
}
HULL_REGISTER_TYPE(ProcedureInitHotDownload) {
  type.Base<ProcedureBase>();
}

// The package road.

void ProcedureInitResource::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    // The same object is entered again on a retry; a true left from an earlier pass would enter
    // the game before this initialisation has finished.
    m_InitResourceComplete = false;
    m_ListFailureShown = false;
    // The completion takes effect only while this procedure exists and has not failed.
    ResourceService::Instance()->InitLoaclResources(WhileAlive([this] { m_InitResourceComplete = true; }),
                                                    ResourceSettings()->LoadAgentCount);
  });
}

void ProcedureInitResource::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (m_InitResourceComplete) {
      ChangeState(owner, GameEntryProcedure(*owner));
      return;
    }
    // A package list that can't be read ends the road here: the box reads it again (the controller
    // has logged why).
    if (m_ListFailureShown) return;
    auto controller = ResourceService::Instance()->GetResourceController<LocalResourceController>();
    // An empty InitFailure means nothing has gone wrong so far. Once the box is open,
    // m_ListFailureShown keeps later updates from opening another one every frame, and it stays
    // set until the next entry.
    if (controller && !controller->InitFailure().empty()) {
      m_ListFailureShown = true;
      OpenRetryBox(RestartResourceRoad);
    }
  });
}

// The web road.

void ProcedureInitWebResource::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    m_InitResourceComplete = false;
    _cdnPath = VersionedCdnPath();
    StartRequestRequest();
  });
}

void ProcedureInitWebResource::StartRequestRequest() {
  // The old request, if any, goes with its callbacks; the new one lives as long as this procedure.
  _requestVersionFile = MakeRef<RequestVersionFile>();
  _requestVersionFile->StartRequest(
      _cdnPath, [this](VersionInfo versionInfo) { RequestComplete(std::move(versionInfo)); }, [this] { FailAct(); });
}

void ProcedureInitWebResource::RequestComplete(VersionInfo versionInfo) {
  // Kept in a member because the version list's retry calls CheckVersionInfo again without
  // fetching the version file anew.
  m_VersionInfo = std::move(versionInfo);
  CheckVersionInfo();
}

void ProcedureInitWebResource::CheckVersionInfo() {
  const SourceVersionData& s = m_VersionInfo.SourceVersionData;
  // Serves both the first set-up and the retry from OnUpdate, with the same version values and CDN
  // path each time.
  ResourceService::Instance()->InitWebResources(
      s.VersionListHashCode, s.VersionListMd5Code, _cdnPath + s.UpdatePrefixUri,
      WhileAlive([this] { m_InitResourceComplete = true; }), ResourceSettings()->LoadAgentCount);
}

void ProcedureInitWebResource::FailAct() {
  // Covers the version file only; a version list that does not arrive is noticed in OnUpdate.
  OpenRetryBox(WhileAlive([this] { StartRequestRequest(); }));
}

void ProcedureInitWebResource::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (m_InitResourceComplete) {
      ChangeState(owner, GameEntryProcedure(*owner));
      return;
    }
    // The controller would fetch the version list for ever: after as many tries as the version file
    // gets, it stops and the player is asked; the box sets up a new controller.
    auto controller = ResourceService::Instance()->GetResourceController<WebResourceController>();
    const auto& initer = controller ? controller->Initer() : nullptr;
    // Checked after completion, so an initialisation that finished on its last permitted try still
    // enters the game. Without a controller or an initer there is nothing to count and the update
    // does nothing.
    if (initer && initer->Waiting() && initer->Attempts() >= kVersionListAttempts) {
      initer->Shutdown();
      engine::Log::Error("The version list could not be fetched.");
      OpenRetryBox(WhileAlive([this] { CheckVersionInfo(); }));
    }
  });
}

// The on-demand road.

void ProcedureInitHotDownload::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    m_InitResourceComplete = false;
    _cdnPath = VersionedCdnPath();
    StartRequestRequest();
  });
}

void ProcedureInitHotDownload::StartRequestRequest() {
  _requestVersionFile = MakeRef<RequestVersionFile>();
  _requestVersionFile->StartRequest(
      _cdnPath, [this](VersionInfo versionInfo) { RequestComplete(std::move(versionInfo)); }, [this] { FailAct(); });
}

void ProcedureInitHotDownload::RequestComplete(VersionInfo versionInfo) {
  // Held for the whole chain of steps, as StartUpdateVersionInfo reads the list's values from it
  // again on each retry.
  m_VersionInfo = std::move(versionInfo);
  CheckVersionInfo();
}

void ProcedureInitHotDownload::FailAct() {
  OpenRetryBox(WhileAlive([this] { StartRequestRequest(); }));
}

void ProcedureInitHotDownload::CheckVersionInfo() {
  UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(4));
  const SourceVersionData& s = m_VersionInfo.SourceVersionData;
  auto service = ResourceService::Instance();
  // Has to precede the lookup of the controller that it sets up.
  service->InitHotDownloadResources(_cdnPath + s.UpdatePrefixUri, ResourceSettings()->LoadAgentCount);
  auto controller = service->GetResourceController<HotDownloadController>();
  // With NeedUpdate the calls run StartUpdateVersionInfo, then UpdateVersionListSuccessCallback,
  // then StartCheckResource; with another result StartCheckResource runs at once. Both ways end
  // when the check sets m_InitResourceComplete.
  if (controller->CheckVersionList(s.InternalResourceVersion, s.VersionListLength, s.VersionListHashCode) ==
      CheckVersionListResult::NeedUpdate) {
    StartUpdateVersionInfo();
  } else {
    StartCheckResource();
  }
}

void ProcedureInitHotDownload::StartUpdateVersionInfo() {
  UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(5));
  const SourceVersionData& s = m_VersionInfo.SourceVersionData;
  ResourceService::Instance()->GetResourceController<HotDownloadController>()->UpdateVersionList(
      s.VersionListLength, s.VersionListHashCode, s.VersionListMd5Code, s.VersionListCompressedLength,
      s.VersionListCompressedHashCode,
      UpdateVersionListCallbacks(
          WhileAlive<const std::string&, const std::string&>(
              [this](const std::string& path, const std::string& uri) { UpdateVersionListSuccessCallback(path, uri); }),
          WhileAlive<const std::string&, const std::string&>(
              [this](const std::string& uri, const std::string& message) {
                UpdateVersionListFailureCallback(uri, message);
              })));
}

void ProcedureInitHotDownload::UpdateVersionListSuccessCallback(const std::string&, const std::string&) {
  // The next step follows by a direct call inside the same procedure, where the updatable road
  // changes from ProcedureUpdateVersion to ProcedureCheckResources.
  StartCheckResource();
}

void ProcedureInitHotDownload::UpdateVersionListFailureCallback(const std::string&, const std::string& errormessage) {
  engine::Log::Error(errormessage);
  // A retry downloads only the list; neither the version file request nor the controller's set-up
  // is repeated.
  OpenRetryBox(WhileAlive([this] { StartUpdateVersionInfo(); }));
}

void ProcedureInitHotDownload::StartCheckResource() {
  // The four figures of the check are ignored: this road goes on to the game without a download
  // step, while ProcedureCheckResources hands the count and size on.
  ResourceService::Instance()->GetResourceController<HotDownloadController>()->CheckResources(
      WhileAlive<std::int32_t, std::int32_t, std::int64_t, std::int64_t>(
          [this](std::int32_t, std::int32_t, std::int64_t, std::int64_t) { m_InitResourceComplete = true; }),
      WhileAlive<const std::string&, const std::string&>([this](const std::string&, const std::string& errorMessage) {
        // The unreadable version list is gone; the retry box fetches it again.
        engine::Log::Error("CheckResources Failure : " + errorMessage);
        // The retry leads through the download back to this check, so the round repeats, one box
        // at a time, until a list can be read.
        OpenRetryBox(WhileAlive([this] { StartUpdateVersionInfo(); }));
      }));
}

void ProcedureInitHotDownload::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    // Only a successful resource check sets the flag, so the launcher stays here while a retry box
    // waits for the player.
    if (m_InitResourceComplete) ChangeState(owner, GameEntryProcedure(*owner));
  });
}

}  // namespace hull
