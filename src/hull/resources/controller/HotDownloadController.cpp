/*
 * Fetches a missing package the first time something of it is loaded, and opens it only after it
 * has been verified. The version check fills the catalogue and the table of packages to download;
 * an agent consults both and either reads the local file or hands the entry to its helper. The
 * helper sends the download, has the file checked on a worker and reports from its own Update. The
 * agent then records the package as local and starts the same load again, so the records must
 * change before that second start.
 */
#include "hull/resources/controller/HotDownloadController.h"

#include <exception>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/download/DownloadGameService.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "hull/resources/loader/LoadResourceTaskBase.h"
#include "hull/resources/paths/ResourcePath.h"
#include "hull/resources/update/DownloadFileCheck.h"

namespace hull {

// ---- checker

void HotDownloadController::HotDownloadResourceChecker::OnNeedUpdate(const CheckInfo& checkInfo) {
  ++_updateCount;
  _updateTotalLength += checkInfo.Length();
  _updateTotalZipLength += checkInfo.ZipLength();
  // The NotInLocal state entered here is what later makes RequireLocal refuse a synchronous load
  // and StartLoadResource choose the download.
  ResourceManager->ProcessResourceInfo(checkInfo.ResourceName(), checkInfo.LoadType(), checkInfo.Length(),
                                       checkInfo.HashCode(), checkInfo.Md5Code(), ResourceState::NotInLocal);
  // Keyed by the same name as the catalogue entry, because StartLoadResource goes from one to the
  // other; a name checked twice keeps the later entry.
  ResourceManager->DowdloadInfos()[checkInfo.ResourceName()] =
      MakeRef<DowdloadInfo>(checkInfo.ResourceName(), checkInfo.LoadType(), checkInfo.Length(), checkInfo.HashCode(),
                            checkInfo.Md5Code(), checkInfo.ZipLength(), checkInfo.ZipHashCode());
}

// ---- controller

HotDownloadController::HotDownloadController(std::string readOnlyPath, std::string readWritePath,
                                             std::string updatePrefixUri)
    : VersionedResourceController(std::move(readOnlyPath), std::move(readWritePath), std::move(updatePrefixUri)) {
  m_ReadWriteListFileName = PathHelper::GetRegularPath(
      JoinResourcePath(ReadWritePath(), PathHelper::GetResourceNameWithSuffix(Constant::ResourceListFileName)));
  // The backup's path is the list's own path with a suffix added, so both lie in the read-write
  // folder.
  m_ReadWriteListBackupFileName = m_ReadWriteListFileName + std::string(Constant::BackupFileSuffixName);
}

HotDownloadController::~HotDownloadController() = default;

Ref<ResourceChecker> HotDownloadController::MakeChecker() {
  return MakeRef<HotDownloadResourceChecker>(*this);
}

void HotDownloadController::Init(std::int32_t loadAgentCount) {
  CreateProcessorAndChecker();
  // Must follow CreateProcessorAndChecker, which makes the processor that is used here.
  Processor()->SetDownloadManager(DownloadGameService::Instance());
  RefuseSetCurrentVariant = true;
  // Each agent gets a helper of its own, and a helper holds one download at a time, so
  // `loadAgentCount` also bounds how many packages these agents download at once.
  for (std::int32_t i = 0; i < loadAgentCount; ++i) {
    AddLoadResourceAgent(MakeRef<HotDownloadAgent>(*this, MakeRef<HotDownloadAgentHelper>(), ResourceHelper(),
                                                   ResourceLoader(), ResourceLoader()->DecryptResourceCallback(),
                                                   ReadOnlyPath(), ReadWritePath(), UpdatePrefixUri()));
  }
}

void HotDownloadController::OnResourcesChecked(std::int32_t removedCount, std::int32_t) {
  // The check's deletions are recorded at once, so the list never names a removed file.
  if (removedCount > 0) GenerateReadWriteList();
}

// With the table empty, a load of a package still marked NotInLocal fails in StartLoadResource
// instead of downloading from entries of a check that did not finish.
void HotDownloadController::OnResourceCheckFailed() {
  m_DowdloadInfos.clear();
}

void HotDownloadController::ChangeResourceInfoState(const ResourceName& resourceName, ResourceState resourceState) {
  const ResourceInfo* info = GetResourceInfo(resourceName);
  if (!info) return;
  // The values are copied first because the entry behind `info` is removed on the next line, and
  // the package is then entered again from the copy with only its state changed.
  const ResourceInfo copy = *info;
  Catalogue().RemoveResourceInfo(resourceName);
  ProcessResourceInfo(resourceName, copy.LoadType(), copy.Length(), copy.HashCode(), copy.Md5Code(), resourceState);
}

void HotDownloadController::GenerateReadWriteList() {
  try {
    DownloadHelper::GenerateReadWriteList(ReadWriteResourceInfos(), m_ReadWriteListFileName,
                                          m_ReadWriteListBackupFileName);
  } catch (const std::exception& error) {
    // Owed: the next download writes the list whatever its size.
    m_CurrentGenerateReadWriteListLength = m_GenerateReadWriteListLength;
    engine::Log::Error(Format("Writing the read-write list failed; it is written again later: {0}", error.what()));
  }
}

// Batches the list writes. With a limit of 1000, downloads of 400, 400 and 300 bytes write once,
// at 1100, unless no task is waiting earlier. The initial limit of 0 writes after each download.
void HotDownloadController::UpdateDownloadLength(std::int32_t length) {
  m_CurrentGenerateReadWriteListLength += length;
  if (m_CurrentGenerateReadWriteListLength >= m_GenerateReadWriteListLength || LoadWaitingTaskCount() == 0) {
    // Reset before the write, not after: a failed write sets the counter to the limit so that the
    // next call tries again, and a later reset would wipe that out.
    m_CurrentGenerateReadWriteListLength = 0;
    GenerateReadWriteList();
  }
}

void HotDownloadController::RequireLocal(const std::string& assetName) {
  const AssetInfo* asset = GetAssetInfo(assetName);
  if (!asset) return;  // the loader reports what the catalogue lacks
  // Refuses only a package the catalogue knows and marks NotInLocal; a name without an entry
  // passes, as an unknown asset does above.
  auto check = [this](const ResourceName& name) {
    const ResourceInfo* info = GetResourceInfo(name);
    if (info && info->ResourceState() == ResourceState::NotInLocal) {
      throw ResourceLoadError(Format("Can't load {0}", name.Name()));
    }
  };
  check(asset->ResourceName());
  for (std::string_view dependency : asset->GetDependencyAssetNames()) {
    // Dependencies are checked as well, since the asset's own package may be local while one it
    // needs is still to be downloaded.
    if (const AssetInfo* needed = GetAssetInfo(dependency)) check(needed->ResourceName());
  }
}

Ref<Object> HotDownloadController::LoadAssetSync(NullableText assetName, const hull::Type* type) {
  // The check runs before the base class opens anything. A missing or empty name skips it and goes
  // to the base class unchanged.
  if (!assetName.IsMissingOrEmpty()) RequireLocal(std::string(assetName.View()));
  return ResourceControllerBase::LoadAssetSync(assetName, type);
}

void HotDownloadController::LoadSceneSync(NullableText sceneAssetName) {
  if (!sceneAssetName.IsMissingOrEmpty()) RequireLocal(std::string(sceneAssetName.View()));
  ResourceControllerBase::LoadSceneSync(sceneAssetName);
}

// ---- helper

HotDownloadAgentHelper::~HotDownloadAgentHelper() {
  // The service's handlers and the running check hold a bare pointer to this helper, so both must
  // be ended before its members go.
  StopDownload();
}

void HotDownloadAgentHelper::Subscribe() {
  // The service is held weakly; once it is gone there is no event left to join or leave.
  Ref<IDownloadService> service = m_DownloadService.lock();
  if (!service) return;
  service->AddDownloadSuccess(
      IDownloadService::DownloadSuccessHandler::Bind(this, &HotDownloadAgentHelper::OnDownloadSuccess));
  service->AddDownloadFailure(
      IDownloadService::DownloadFailureHandler::Bind(this, &HotDownloadAgentHelper::OnDownloadFailure));
}

void HotDownloadAgentHelper::Unsubscribe() {
  Ref<IDownloadService> service = m_DownloadService.lock();
  if (!service) return;
  // Binding the same object and method again gives the handler that Subscribe added, so none has
  // to be stored.
  service->RemoveDownloadSuccess(
      IDownloadService::DownloadSuccessHandler::Bind(this, &HotDownloadAgentHelper::OnDownloadSuccess));
  service->RemoveDownloadFailure(
      IDownloadService::DownloadFailureHandler::Bind(this, &HotDownloadAgentHelper::OnDownloadFailure));
}

void HotDownloadAgentHelper::StopDownload() {
  // False as soon as the service has reported, so during the file check there is no download to
  // remove and no handler to take off; only the check itself is abandoned below.
  if (m_InFlight) {
    if (Ref<IDownloadService> service = m_DownloadService.lock()) service->RemoveDownload(_serialId);
    Unsubscribe();
  }
  m_InFlight = false;
  m_HasResult = false;
  _downloadResult = false;
  _downloadInfo = nullptr;
  // Cleared only after RemoveDownload above has used it.
  _serialId = -1;
  // A check still running on a worker ends first and reports to nobody.
  m_Checks.Abandon();
}

void HotDownloadAgentHelper::Download(const std::string& fullPath, const std::string& url,
                                      const Ref<DowdloadInfo>& dowdloadInfo) {
  if (m_LRDownloadComplete.Empty()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return;
  }
  if (!dowdloadInfo) throw NullError("Download info is invalid.");
  engine::Log::Info("StartDownload " + fullPath);
  // Must come before the fields are filled, because it also clears _downloadInfo, which Send
  // passes on and Update needs.
  StopDownload();
  // The entry stays in the controller's table after use, so a count left by an earlier,
  // interrupted download would cost this one its retries.
  dowdloadInfo->RetryCount = 0;
  _downloadInfo = dowdloadInfo;
  m_DownloadPath = fullPath;
  m_DownloadUri = url;
  Send();
}

// Serves the first attempt and each retry alike: path, address and entry stay in the fields, while
// every attempt gets a new serial id.
void HotDownloadAgentHelper::Send() {
  Ref<DownloadGameService> service = DownloadGameService::Instance();
  m_DownloadService = service;
  m_HasResult = false;
  _downloadResult = false;
  _serialId = service->AddDownload(m_DownloadPath, m_DownloadUri, Ref<Object>(_downloadInfo));
  m_InFlight = true;
  Subscribe();
}

void HotDownloadAgentHelper::OnDownloadSuccess(Object&, const DownloadSuccessEventArgs& e) {
  // Several helpers can listen to the same service, so an event with another serial id belongs to
  // someone else's download.
  if (!m_InFlight || e.SerialId() != _serialId) return;
  Ref<DowdloadInfo> info = As<DowdloadInfo>(e.UserData());
  if (!info) return;
  // This attempt needs no more events. _downloadInfo stays set, because Update still needs it once
  // the check has ended.
  Unsubscribe();
  m_InFlight = false;
  // The check runs on a worker; its result is taken up in a later frame.
  PackageCheck check{e.DownloadPath(), info->Length,      info->HashCode,
                     info->ZipLength,  info->ZipHashCode, info->LoadType};
  // The callback captures a bare `this`, which holds only because StopDownload abandons m_Checks
  // on reset, on dispose and in the destructor.
  CheckDownloadedPackageLater(m_Checks, std::move(check),
                              [this, path = e.DownloadPath(), uri = e.DownloadUri()](const std::string& error) {
                                if (!error.empty()) {
                                  engine::Log::Warning(Format("Download of '{0}' failed its check: {1}", uri, error));
                                  // A file that arrived but fails its check is treated like a
                                  // failed transfer: it is deleted and the attempt counts against
                                  // the retries.
                                  RecordFailure(path);
                                  return;
                                }
                                // Only flags are set here; Update raises the event, so the agent
                                // hears of success and failure at the same point of the frame.
                                m_HasResult = true;
                                _downloadResult = true;
                              });
}

void HotDownloadAgentHelper::OnDownloadFailure(Object&, const DownloadFailureEventArgs& e) {
  if (!m_InFlight || e.SerialId() != _serialId) return;
  if (!As<DowdloadInfo>(e.UserData())) return;
  Unsubscribe();
  m_InFlight = false;
  engine::Log::Warning(Format("Download of '{0}' failed: {1}", e.DownloadUri(), e.ErrorMessage()));
  RecordFailure(e.DownloadPath());
}

void HotDownloadAgentHelper::RecordFailure(const std::string& downloadPath) {
  try {
    engine::IFileSystem& files = engine::FileSystem::Current();
    // A rejected file must not stay at the path from which the package would later be loaded.
    if (files.FileExists(downloadPath)) files.DeleteFile(downloadPath);
  } catch (const std::exception& error) {
    engine::Log::Warning(Format("Deleting the failed download '{0}' failed: {1}", downloadPath, error.what()));
  }
  // Set even when the deletion threw, which is why that error is caught: without a result Update
  // would neither retry nor report, and the task would wait on.
  m_HasResult = true;
  _downloadResult = false;
}

void HotDownloadAgentHelper::Update(float elapseSeconds, float realElapseSeconds) {
  LoaclLoadResourceAgentHelper::Update(elapseSeconds, realElapseSeconds);
  // Nothing to do until an attempt has ended; taking the flag down below makes each result count
  // once.
  if (!m_HasResult || !_downloadInfo) return;
  m_HasResult = false;
  _serialId = -1;
  Ref<DowdloadInfo> info = _downloadInfo;
  if (_downloadResult) {
    // Cleared before the event is raised, since the handler starts the next load on this same
    // helper and must find it free.
    _downloadInfo = nullptr;
    // The compressed length is what the controller adds up in UpdateDownloadLength.
    Raise(m_LRDownloadComplete, LRDownloadCompleteArgs::Create(true, info->ZipLength));
    return;
  }
  // With the default of 3 there are up to four attempts: failures one to three find counts 0, 1
  // and 2 and send again, and the fourth finds 3 and is reported.
  if (info->RetryCount < DownloadRetryCount) {
    ++info->RetryCount;
    Send();
    return;
  }
  info->RetryCount = 0;
  _downloadInfo = nullptr;
  Raise(m_LRDownloadComplete, LRDownloadCompleteArgs::Create(false, 0));
}

void HotDownloadAgentHelper::OnReset() {
  LoaclLoadResourceAgentHelper::OnReset();
  StopDownload();
}

void HotDownloadAgentHelper::OnDispose(bool disposing) {
  LoaclLoadResourceAgentHelper::OnDispose(disposing);
  if (disposing) StopDownload();
}

// ---- agent

HotDownloadAgent::HotDownloadAgent(HotDownloadController& hotDownloadController, Ref<HotDownloadAgentHelper> helper,
                                   Ref<IResourceHelper> resourceHelper, const Ref<hull::ResourceLoader>& resourceLoader,
                                   hull::DecryptResourceCallback decryptResourceCallback, std::string readOnlyPath,
                                   std::string readWritePath, std::string downloadPath)
    : LoaclLoadResourceAgent(helper, std::move(resourceHelper), resourceLoader, std::move(decryptResourceCallback),
                             readOnlyPath, readWritePath),
      m_ReadOnlyPath(std::move(readOnlyPath)),
      m_ReadWritePath(std::move(readWritePath)),
      _downloadPath(std::move(downloadPath)),
      _hotDownloadController(&hotDownloadController),
      m_HotHelper(std::move(helper)) {}

void HotDownloadAgent::Initialize() {
  LoaclLoadResourceAgent::Initialize();
  // Needed before the first task, because Download only warns and returns while nobody listens for
  // its outcome.
  m_HotHelper->AddLRDownloadComplete(
      LRHandler<LRDownloadCompleteArgs>::Bind(this, &HotDownloadAgent::OnLRDownloadComplete));
}

void HotDownloadAgent::Shutdown() {
  LoaclLoadResourceAgent::Shutdown();
  m_HotHelper->RemoveLRDownloadComplete(
      LRHandler<LRDownloadCompleteArgs>::Bind(this, &HotDownloadAgent::OnLRDownloadComplete));
}

// Prefers the catalogue's entry to the one the task was queued with. If two tasks wait for one
// package and the first downloads it, the second task's own info may still say NotInLocal while
// the catalogue says InReadWrite.
const ResourceInfo* HotDownloadAgent::CurrentInfo() const {
  const ResourceInfo& taskInfo = *Task()->ResourceInfo();
  const ResourceInfo* info = _hotDownloadController->GetResourceInfo(taskInfo.ResourceName());
  return info ? info : &taskInfo;
}

std::string HotDownloadAgent::GetFullPath() {
  const ResourceInfo& info = *CurrentInfo();
  // NotInLocal also maps to the read-write folder, so the path a package is downloaded to is the
  // one it is read from afterwards.
  const std::string& folder = info.ResourceState() == ResourceState::InReadOnly ? m_ReadOnlyPath : m_ReadWritePath;
  return PathHelper::GetRegularPath(
      JoinResourcePath(folder, PathHelper::GetResourceNameWithSuffix(info.ResourceName().FullName())));
}

// Runs twice for a package that has to be downloaded: first it starts the download, then, called
// from OnLRDownloadComplete with the state changed, it takes the local branch.
void HotDownloadAgent::StartLoadResource(const std::string& fullPath) {
  const ResourceInfo& info = *CurrentInfo();
  if (info.ResourceState() != ResourceState::NotInLocal) {
    LoaclLoadResourceAgent::StartLoadResource(fullPath);
    return;
  }
  auto& infos = _hotDownloadController->DowdloadInfos();
  auto found = infos.find(info.ResourceName());
  if (found == infos.end()) {
    OnResourceFailed(LoadResourceStatus::AssetError, "Not find dowdloadInfos " + info.ResourceName().FullName());
    return;
  }
  // The remote file name carries the MD5 code while the local one from GetFullPath does not, so
  // the two names are built separately.
  const std::string url = PathHelper::GetRemotePath(JoinResourcePath(
      _downloadPath, PathHelper::GetResourceNameWithMd5AndSuffix(info.ResourceName().FullName(), info.Md5Code())));
  m_HotHelper->Download(fullPath, url, found->second);
}

void HotDownloadAgent::OnLRDownloadComplete(INewLoadResourceAgentHelper&, LRDownloadCompleteArgs& e) {
  // A result that arrives when the agent has no task left is dropped.
  if (!Task()) return;
  // Copied, because the catalogue entry of this name is removed and entered again below.
  const ResourceName name = Task()->ResourceInfo()->ResourceName();
  if (!e.Result()) {
    OnResourceFailed(LoadResourceStatus::AssetError, "Not find downloadInfos " + name.FullName());
    return;
  }
  auto& infos = _hotDownloadController->DowdloadInfos();
  auto found = infos.find(name);
  if (found != infos.end()) {
    const DowdloadInfo& entry = *found->second;
    ReadWriteResourceInfoMap& readWrite = _hotDownloadController->ReadWriteResourceInfos();
    // emplace leaves an existing key alone, so without the erase an outdated package would keep
    // its old length and hash in the list.
    readWrite.erase(name);
    readWrite.emplace(name, ReadWriteResourceInfo(entry.LoadType, entry.Length, entry.HashCode));
  }
  // Must precede both calls on the next line: with the state still NotInLocal, StartLoadResource
  // would download the package again.
  _hotDownloadController->ChangeResourceInfoState(name, ResourceState::InReadWrite);
  StartLoadResource(GetFullPath());
  // Comes after the package was recorded, so a list written by this call already names it.
  _hotDownloadController->UpdateDownloadLength(e.Length());
}

}  // namespace hull
