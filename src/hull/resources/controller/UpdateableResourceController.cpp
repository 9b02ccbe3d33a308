/*
 * Downloads the packages that a resource check found outdated, verifies them and records them in
 * the catalogue and in the read-write list on disk. The checker hands over candidates,
 * UpdateResources moves those of one group to a waiting list, and Update starts them one by one as
 * download agents become free. Download events come back to the updater, which retries failures
 * and passes results to the controller, and the controller raises them as pooled event args. Only
 * one group is updated at a time. The updater exists from Init until nothing is left to update or
 * the controller shuts down, and event handlers may cause it to be dropped while it is running.
 */
#include "hull/resources/controller/UpdateableResourceController.h"

#include <exception>
#include <set>
#include <string_view>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/controller/LoaclLoadResourceAgent.h"
#include "hull/resources/download/DownloadGameService.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/paths/ResourcePath.h"
#include "hull/resources/update/DownloadFileCheck.h"

namespace hull {

namespace {
// Both the list's file name and its backup name are built from this path, so they lie side by side
// in the read-write folder.
std::string ReadWriteListPath(const std::string& readWritePath) {
  return PathHelper::GetRegularPath(
      JoinResourcePath(readWritePath, PathHelper::GetResourceNameWithSuffix(Constant::ResourceListFileName)));
}

// The package's address under the update folder, named with its MD5.
std::string RemotePackageUri(const std::string& updatePrefixUri, const ResourceName& resourceName,
                             const std::string& md5Code) {
  // The address depends on the MD5, so changed content gets a new address. The same function
  // serves starting a download and finding the partial files worth keeping; the two must agree, or
  // a partial file that could be resumed would be deleted.
  return PathHelper::GetRemotePath(
      JoinResourcePath(updatePrefixUri, PathHelper::GetResourceNameWithMd5AndSuffix(resourceName.FullName(), md5Code)));
}
}  // namespace

// ---- updater

using ResourceUpdater = UpdateableResourceController::ResourceUpdater;

// The list paths are worked out once here, so the controller's read-write path must already be set
// when the updater is made.
ResourceUpdater::ResourceUpdater(UpdateableResourceController& resourceManager)
    : m_ResourceManager(&resourceManager),
      m_ReadWriteListBackupFileName(ReadWriteListPath(resourceManager.ReadWritePath()) +
                                    std::string(Constant::BackupFileSuffixName)),
      m_ReadWriteListFileName(ReadWriteListPath(resourceManager.ReadWritePath())) {}

// The service holds handlers bound to this object, so they have to be gone before it is destroyed.
ResourceUpdater::~ResourceUpdater() {
  Unsubscribe();
}

void ResourceUpdater::SetDownloadManager(const Ref<IDownloadService>& downloadManager) {
  if (!downloadManager) throw NullError("Download manager is invalid.");
  // Taking the handlers off the former service first also keeps a second call with the same
  // service from registering them twice, which would count each result twice.
  Unsubscribe();
  m_DownloadManager = downloadManager;
  downloadManager->AddDownloadStart(
      IDownloadService::DownloadStartHandler::Bind(this, &ResourceUpdater::OnDownloadStart));
  downloadManager->AddDownloadUpdate(
      IDownloadService::DownloadUpdateHandler::Bind(this, &ResourceUpdater::OnDownloadUpdate));
  downloadManager->AddDownloadSuccess(
      IDownloadService::DownloadSuccessHandler::Bind(this, &ResourceUpdater::OnDownloadSuccess));
  downloadManager->AddDownloadFailure(
      IDownloadService::DownloadFailureHandler::Bind(this, &ResourceUpdater::OnDownloadFailure));
}

// Rebuilds the same four bindings that SetDownloadManager added and removes them. A handler added
// there needs its counterpart here. If the service was never set or no longer exists, there is
// nothing to do, so repeated calls do no harm.
void ResourceUpdater::Unsubscribe() {
  const Ref<IDownloadService> downloadManager = m_DownloadManager.lock();
  if (!downloadManager) return;
  downloadManager->RemoveDownloadStart(
      IDownloadService::DownloadStartHandler::Bind(this, &ResourceUpdater::OnDownloadStart));
  downloadManager->RemoveDownloadUpdate(
      IDownloadService::DownloadUpdateHandler::Bind(this, &ResourceUpdater::OnDownloadUpdate));
  downloadManager->RemoveDownloadSuccess(
      IDownloadService::DownloadSuccessHandler::Bind(this, &ResourceUpdater::OnDownloadSuccess));
  downloadManager->RemoveDownloadFailure(
      IDownloadService::DownloadFailureHandler::Bind(this, &ResourceUpdater::OnDownloadFailure));
}

void ResourceUpdater::Shutdown() {
  // This has to come before the reference to the service is reset below, because it reaches the
  // service through that reference.
  Unsubscribe();
  // Checks still running on workers end first, so that no file is written behind the updater;
  // their results are dropped.
  m_Checks.Abandon();
  m_DownloadManager.reset();
  m_UpdateCandidateInfo.clear();
  m_UpdateWaitingInfo.clear();
  m_UpdatingResourceGroup = nullptr;
}

// Only queues the package as a candidate. Nothing is downloaded until UpdateResources selects it,
// and no test for duplicates is made here.
void ResourceUpdater::AddResourceUpdate(const hull::ResourceName& resourceName, hull::LoadType loadType,
                                        std::int32_t length, std::int32_t hashCode, const std::string& md5Code,
                                        std::int32_t zipLength, std::int32_t zipHashCode,
                                        const std::string& resourcePath) {
  m_UpdateCandidateInfo.push_back(
      MakeRef<UpdateInfo>(resourceName, loadType, length, hashCode, md5Code, zipLength, zipHashCode, resourcePath));
}

// Opens the way for UpdateResources, which throws until this has been called. The list is
// rewritten only on request; the controller asks for it when the check removed entries.
void ResourceUpdater::CheckResourceComplete(bool needGenerateReadWriteList) {
  m_CheckResourcesComplete = true;
  if (needGenerateReadWriteList) GenerateReadWriteList();
}

// Selects the packages to update but starts no download; Update does that in later frames. The
// three conditions are tested before any list is touched, so a refused call leaves a running group
// as it was. If no candidate matches, the waiting list stays empty and the next Update reports the
// group as complete.
void ResourceUpdater::UpdateResources(ResourceGroup& resourceGroup) {
  if (m_DownloadManager.expired()) throw InvalidOperationError("You must set download manager first.");
  if (!m_CheckResourcesComplete) throw InvalidOperationError("You must check resources complete first.");
  if (m_UpdatingResourceGroup) {
    throw InvalidOperationError(
        Format("There is already a resource group '{0}' being updated.", m_UpdatingResourceGroup->Name()));
  }
  // The group with the empty name stands for everything, so all candidates move over without a
  // membership test.
  if (resourceGroup.Name().empty()) {
    for (auto& info : m_UpdateCandidateInfo) m_UpdateWaitingInfo.push_back(std::move(info));
    m_UpdateCandidateInfo.clear();
  } else {
    std::vector<Ref<UpdateInfo>> left;
    for (auto& info : m_UpdateCandidateInfo) {
      if (resourceGroup.HasResource(info->ResourceName)) {
        m_UpdateWaitingInfo.push_back(std::move(info));
      } else {
        // Candidates outside the group keep their order and wait for a later call. With A, B and C
        // as candidates and only B in the group, B is queued while A and C remain.
        left.push_back(std::move(info));
      }
    }
    m_UpdateCandidateInfo = std::move(left);
  }
  // Only the address is kept, so the group must outlive the update.
  m_UpdatingResourceGroup = &resourceGroup;
  // A failure in an earlier group must not spoil the result of this one.
  m_FailureFlag = false;
}

// Does one step per frame: it starts at most one download, or completes the group once nothing is
// waiting or in flight.
void ResourceUpdater::Update(float, float) {
  if (!m_UpdatingResourceGroup) return;
  // The completion handler can make the controller drop its reference to this updater. This one
  // keeps the object alive until the method returns.
  const Ref<ResourceUpdater> keep = shared_from_this();
  const Ref<IDownloadService> downloadManager = m_DownloadManager.lock();
  if (m_UpdateWaitingInfo.empty()) {
    // Packages being downloaded or checked still count, and any of them may fail and return to the
    // waiting list, so the group is not finished yet.
    if (m_UpdatingCount > 0) return;
    // The group is released before the handlers run, so a completion callback may start the next
    // group at once without being refused.
    ResourceGroup& group = *std::exchange(m_UpdatingResourceGroup, nullptr);
    // Entries whose write failed earlier are written before the group reports.
    if (m_ReadWriteListOwed) GenerateReadWriteList();
    try {
      // Tidying up is optional: a failure is logged and does not change the group's result.
      PathHelper::RemoveEmptyDirectory(m_ResourceManager->ReadWritePath());
    } catch (const std::exception& error) {
      engine::Log::Warning(Format("Removing empty folders failed: {0}", error.what()));
    }
    // Invoked through a copy, because the controller removes its own handler from the original
    // while the event is running.
    auto complete = ResourceUpdateAllComplete;
    // The first flag says that no package of this group failed for good. The second says that no
    // candidates remain at all. A package that used up its retries is back among the candidates,
    // so after such a failure the second flag is false as well.
    complete.InvokeIfAny(group, !m_FailureFlag, m_UpdateCandidateInfo.empty());
    return;
  }
  // With no service or no free agent the package stays in the queue and is tried again next frame.
  if (!downloadManager || downloadManager->FreeAgentCount() <= 0) return;
  Ref<UpdateInfo> info = m_UpdateWaitingInfo.front();
  m_UpdateWaitingInfo.erase(m_UpdateWaitingInfo.begin());
  const std::string uri = RemotePackageUri(m_ResourceManager->UpdatePrefixUri(), info->ResourceName, info->Md5Code);
  // Counted before the service receives it, so that any result reported during the call below
  // finds the package already included.
  ++m_UpdatingCount;
  // The info travels as user data. The event handlers recognise their own downloads by it and
  // ignore others made through the same service.
  downloadManager->AddDownload(info->ResourcePath, uri, Ref<Object>(info));
}

// Does not let standard exceptions out. A failed write only sets the owed flag, and the list is
// tried again at the next regular write or, at the latest, when the group completes. The packages
// themselves stay registered in memory meanwhile.
void ResourceUpdater::GenerateReadWriteList() {
  try {
    DownloadHelper::GenerateReadWriteList(m_ResourceManager->ReadWriteResourceInfos(), m_ReadWriteListFileName,
                                          m_ReadWriteListBackupFileName);
    m_ReadWriteListOwed = false;
  } catch (const std::exception& error) {
    m_ReadWriteListOwed = true;
    engine::Log::Error(Format("Writing the read-write list failed; it is written again later: {0}", error.what()));
  }
}

// Stops a download that has grown beyond its expected size and returns true if it did, in which
// case the caller must raise no event of its own. Equality is allowed: with a zip length of 1000,
// a current length of 1000 passes and 1001 is treated as a failure.
bool ResourceUpdater::CheckLength(Object& sender, std::int32_t serialId, const std::string& downloadPath,
                                  const std::string& downloadUri, std::int32_t currentLength,
                                  const Ref<Object>& userData, const UpdateInfo& info, const char* when) {
  if (std::int64_t{currentLength} <= std::int64_t{info.ZipLength}) return false;
  const Ref<IDownloadService> downloadManager = m_DownloadManager.lock();
  if (!downloadManager) throw InvalidOperationError("You must set download manager first.");
  // The download is taken off the service before its partial file is deleted. With that file gone,
  // a retry does not continue from the oversized data.
  downloadManager->RemoveDownload(serialId);
  try {
    engine::FileSystem::Current().DeleteFile(
        DownloadGameService::DownloadTask::PartialFilePath(downloadPath, downloadUri));
  } catch (const std::exception& error) {
    engine::Log::Warning(Format("Deleting a partial download failed: {0}", error.what()));
  }
  PooledReference<DownloadFailureEventArgs> args{DownloadFailureEventArgs::Create(
      serialId, downloadPath, downloadUri,
      Format("When download {0}, downloaded length is larger than zip length, need '{1}', current '{2}'.", when,
             info.ZipLength, currentLength),
      userData)};
  // Calling the normal failure handler gives this case the same counting, event and retry as a
  // failure reported by the service.
  OnDownloadFailure(sender, *args);
  return true;
}

void ResourceUpdater::OnDownloadStart(Object& sender, const DownloadStartEventArgs& e) {
  auto* info = dynamic_cast<UpdateInfo*>(e.UserData().get());
  // Downloads that belong to other users of the service carry different user data and are left
  // alone.
  if (!info) return;
  if (m_DownloadManager.expired()) throw InvalidOperationError("You must set download manager first.");
  const Ref<ResourceUpdater> keep = shared_from_this();
  // The length is checked at the start too, since a resumed partial file may already be larger
  // than the package.
  if (CheckLength(sender, e.SerialId(), e.DownloadPath(), e.DownloadUri(), e.CurrentLength(), e.UserData(), *info,
                  "start")) {
    return;
  }
  // A handler may change the subscriptions or drop the updater, so a copy is invoked.
  auto start = ResourceUpdateStart;
  start.InvokeIfAny(info->ResourceName, e.DownloadPath(), e.DownloadUri(), e.CurrentLength(), info->ZipLength,
                    info->RetryCount);
}

void ResourceUpdater::OnDownloadUpdate(Object& sender, const DownloadUpdateEventArgs& e) {
  auto* info = dynamic_cast<UpdateInfo*>(e.UserData().get());
  if (!info) return;
  if (m_DownloadManager.expired()) throw InvalidOperationError("You must set download manager first.");
  const Ref<ResourceUpdater> keep = shared_from_this();
  // Checked on every progress event, so an oversized download ends early and not only when it is
  // complete.
  if (CheckLength(sender, e.SerialId(), e.DownloadPath(), e.DownloadUri(), e.CurrentLength(), e.UserData(), *info,
                  "update")) {
    return;
  }
  auto changed = ResourceUpdateChanged;
  changed.InvokeIfAny(info->ResourceName, e.DownloadPath(), e.DownloadUri(), e.CurrentLength(), info->ZipLength);
}

// A finished download is not yet a success. The package stays counted in `m_UpdatingCount` until
// its check returns, which keeps the group open.
void ResourceUpdater::OnDownloadSuccess(Object&, const DownloadSuccessEventArgs& e) {
  Ref<UpdateInfo> info = As<UpdateInfo>(e.UserData());
  if (!info) return;
  // The check runs on a worker; the rest of the success, or its failure, in a later frame.
  PackageCheck check{e.DownloadPath(), info->Length,      info->HashCode,
                     info->ZipLength,  info->ZipHashCode, info->LoadType};
  // The serial id, path and address are copied into the callback because the event args need not
  // live until it runs. The updater itself is held by plain pointer, and Shutdown abandons
  // outstanding checks before it goes away.
  CheckDownloadedPackageLater(m_Checks, std::move(check),
                              [this, info, serialId = e.SerialId(), path = e.DownloadPath(), uri = e.DownloadUri()](
                                  const std::string& error) { OnPackageChecked(info, serialId, path, uri, error); });
}

// Second half of a success. An empty error text means the check passed; any other text turns the
// download into a failure.
void ResourceUpdater::OnPackageChecked(const Ref<UpdateInfo>& info, std::int32_t serialId,
                                       const std::string& downloadPath, const std::string& downloadUri,
                                       const std::string& error) {
  const Ref<ResourceUpdater> keep = shared_from_this();
  if (!error.empty()) {
    PooledReference<DownloadFailureEventArgs> failure{
        DownloadFailureEventArgs::Create(serialId, downloadPath, downloadUri, error, Ref<Object>(info))};
    // OnDownloadFailure lowers the updating count itself, so this branch returns before the
    // decrement below and the attempt is counted off once. The info stands in as sender, which
    // that handler does not use.
    OnDownloadFailure(*info, *failure);
    return;
  }
  // Lowered before the test for writing the list, so that the last package in flight sees 0 and
  // triggers the write.
  --m_UpdatingCount;
  // The package must be new to the catalogue: an existing entry is not replaced but reported as an
  // exception.
  if (m_ResourceManager->GetResourceInfo(info->ResourceName)) {
    throw InvalidOperationError(Format("Resource info '{0}' is already exist.", info->ResourceName.FullName()));
  }
  m_ResourceManager->ProcessResourceInfo(info->ResourceName, info->LoadType, info->Length, info->HashCode,
                                         info->Md5Code, ResourceState::InReadWrite);
  ReadWriteResourceInfoMap& infos = m_ResourceManager->ReadWriteResourceInfos();
  if (infos.contains(info->ResourceName)) {
    throw InvalidOperationError(
        Format("Read-write resource info '{0}' is already exist.", info->ResourceName.FullName()));
  }
  // The catalogue and this map have to name the same packages, because the list on disk is
  // generated from the map.
  infos.emplace(info->ResourceName, ReadWriteResourceInfo(info->LoadType, info->Length, info->HashCode));
  m_CurrentGenerateReadWriteListLength += info->ZipLength;
  // Writes are batched by downloaded bytes. With a limit of 1000 and packages of 400, 400 and 300,
  // the sum reaches 1100 at the third and the list is written, even if more are in flight. With
  // none in flight it is written at once, whatever the sum.
  if (m_UpdatingCount <= 0 || m_CurrentGenerateReadWriteListLength >= m_GenerateReadWriteListLength) {
    m_CurrentGenerateReadWriteListLength = 0;
    GenerateReadWriteList();
  }
  auto success = ResourceUpdateSuccess;
  // Raised after the package is registered, so a handler already finds it in the catalogue.
  success.InvokeIfAny(info->ResourceName, downloadPath, downloadUri, info->Length, info->ZipLength);
}

// Handles failures from three sources: the service, the length check and the package check. It
// removes the file, reports the attempt and then either queues the package again or gives it up
// for this group.
void ResourceUpdater::OnDownloadFailure(Object&, const DownloadFailureEventArgs& e) {
  const Ref<UpdateInfo> info = As<UpdateInfo>(e.UserData());
  if (!info) return;
  const Ref<ResourceUpdater> keep = shared_from_this();
  try {
    engine::IFileSystem& files = engine::FileSystem::Current();
    // A file that failed its check must not stay at the package's final path. If it cannot be
    // deleted, a warning is logged and the retry goes on.
    if (files.FileExists(e.DownloadPath())) files.DeleteFile(e.DownloadPath());
  } catch (const std::exception& error) {
    engine::Log::Warning(Format("Deleting the failed download '{0}' failed: {1}", e.DownloadPath(), error.what()));
  }
  --m_UpdatingCount;
  auto failure = ResourceUpdateFailure;
  // Raised before the counter changes, so the event shows how many attempts had failed earlier.
  failure.InvokeIfAny(info->ResourceName, e.DownloadUri(), info->RetryCount, m_UpdateRetryCount, e.ErrorMessage());
  // With a limit of 2, the failures at counts 0 and 1 queue the package again and the one at count
  // 2 ends it: three attempts in all. With a limit of 0 the first failure is final.
  if (info->RetryCount < m_UpdateRetryCount) {
    ++info->RetryCount;
    m_UpdateWaitingInfo.push_back(info);
  } else {
    // The package becomes a candidate again with a fresh counter, so a later UpdateResources call
    // gives it the full number of attempts.
    info->RetryCount = 0;
    m_FailureFlag = true;
    m_UpdateCandidateInfo.push_back(info);
  }
}

// ---- controller

UpdateableResourceController::UpdateableResourceController(std::string readOnlyPath, std::string readWritePath,
                                                           std::string updatePrefixUri)
    : VersionedResourceController(std::move(readOnlyPath), std::move(readWritePath), std::move(updatePrefixUri)) {}

// The updater's events are bound to this controller, so they are removed before its members are
// destroyed.
UpdateableResourceController::~UpdateableResourceController() {
  DropUpdater();
}

Ref<ResourceChecker> UpdateableResourceController::MakeChecker() {
  return MakeRef<ResourceChecker>(this, this);
}

// Safe to call repeatedly: the member is emptied first, so a second or nested call finds nothing.
// The local reference keeps the updater alive until its handlers are removed and Shutdown has
// finished.
void UpdateableResourceController::DropUpdater() {
  if (Ref<ResourceUpdater> updater = std::exchange(m_ResourceUpdater, nullptr)) {
    updater->ResourceUpdateStart -= decltype(updater->ResourceUpdateStart)::DelegateType::Bind(
        this, &UpdateableResourceController::OnUpdaterResourceUpdateStart);
    updater->ResourceUpdateChanged -= decltype(updater->ResourceUpdateChanged)::DelegateType::Bind(
        this, &UpdateableResourceController::OnUpdaterResourceUpdateChanged);
    updater->ResourceUpdateSuccess -= decltype(updater->ResourceUpdateSuccess)::DelegateType::Bind(
        this, &UpdateableResourceController::OnUpdaterResourceUpdateSuccess);
    updater->ResourceUpdateFailure -= decltype(updater->ResourceUpdateFailure)::DelegateType::Bind(
        this, &UpdateableResourceController::OnUpdaterResourceUpdateFailure);
    updater->ResourceUpdateAllComplete -= decltype(updater->ResourceUpdateAllComplete)::DelegateType::Bind(
        this, &UpdateableResourceController::OnUpdaterResourceUpdateAllComplete);
    updater->Shutdown();
  }
}

// The order matters. The processor, checker and updater must exist before SetDownloadManager,
// which passes the service only to those it finds.
void UpdateableResourceController::Init(std::int32_t loadAgentCount) {
  CreateProcessorAndChecker();

  m_ResourceUpdater = MakeRef<ResourceUpdater>(*this);
  m_ResourceUpdater->ResourceUpdateStart += decltype(m_ResourceUpdater->ResourceUpdateStart)::DelegateType::Bind(
      this, &UpdateableResourceController::OnUpdaterResourceUpdateStart);
  m_ResourceUpdater->ResourceUpdateChanged += decltype(m_ResourceUpdater->ResourceUpdateChanged)::DelegateType::Bind(
      this, &UpdateableResourceController::OnUpdaterResourceUpdateChanged);
  m_ResourceUpdater->ResourceUpdateSuccess += decltype(m_ResourceUpdater->ResourceUpdateSuccess)::DelegateType::Bind(
      this, &UpdateableResourceController::OnUpdaterResourceUpdateSuccess);
  m_ResourceUpdater->ResourceUpdateFailure += decltype(m_ResourceUpdater->ResourceUpdateFailure)::DelegateType::Bind(
      this, &UpdateableResourceController::OnUpdaterResourceUpdateFailure);
  m_ResourceUpdater->ResourceUpdateAllComplete +=
      decltype(m_ResourceUpdater->ResourceUpdateAllComplete)::DelegateType::Bind(
          this, &UpdateableResourceController::OnUpdaterResourceUpdateAllComplete);

  RefuseSetCurrentVariant = true;
  SetDownloadManager(DownloadGameService::Instance());

  // Each agent gets a helper of its own but shares the resource helper and loader, so the loader
  // must be in place before Init. A count of zero or less adds no agents.
  for (std::int32_t i = 0; i < loadAgentCount; ++i) {
    AddLoadResourceAgent(MakeRef<LoaclLoadResourceAgent>(MakeRef<LoaclLoadResourceAgentHelper>(), ResourceHelper(),
                                                         ResourceLoader(), ResourceLoader()->DecryptResourceCallback(),
                                                         ReadOnlyPath(), ReadWritePath()));
  }
}

void UpdateableResourceController::SetDownloadManager(const Ref<IDownloadService>& downloadManager) {
  if (!downloadManager) throw NullError("Download manager is invalid.");
  // The processor is dropped after the resource check and the updater once its work is done, so
  // either may be absent. The service is not remembered here for one that is created later.
  if (Processor()) Processor()->SetDownloadManager(downloadManager);
  if (m_ResourceUpdater) m_ResourceUpdater->SetDownloadManager(downloadManager);
}

// Without an updater this reads as 0, while the setter throws. The other retry and count accessors
// follow the same pattern, so 0 can also mean that there is no updater.
std::int32_t UpdateableResourceController::GenerateReadWriteListLength() const {
  return m_ResourceUpdater ? m_ResourceUpdater->GenerateReadWriteListLength() : 0;
}

void UpdateableResourceController::SetGenerateReadWriteListLength(std::int32_t value) {
  if (!m_ResourceUpdater) throw InvalidOperationError("You can not use GenerateReadWriteListLength at this time.");
  m_ResourceUpdater->SetGenerateReadWriteListLength(value);
}

std::int32_t UpdateableResourceController::UpdateRetryCount() const {
  return m_ResourceUpdater ? m_ResourceUpdater->UpdateRetryCount() : 0;
}

void UpdateableResourceController::SetUpdateRetryCount(std::int32_t value) {
  if (!m_ResourceUpdater) throw InvalidOperationError("You can not use UpdateRetryCount at this time.");
  m_ResourceUpdater->SetUpdateRetryCount(value);
}

// Null means either that no group is being updated or that there is no updater.
IResourceGroup* UpdateableResourceController::UpdatingResourceGroup() const {
  return m_ResourceUpdater ? m_ResourceUpdater->UpdatingResourceGroup() : nullptr;
}

std::int32_t UpdateableResourceController::UpdateWaitingCount() const {
  return m_ResourceUpdater ? m_ResourceUpdater->UpdateWaitingCount() : 0;
}

std::int32_t UpdateableResourceController::UpdateCandidateCount() const {
  return m_ResourceUpdater ? m_ResourceUpdater->UpdateCandidateCount() : 0;
}

void UpdateableResourceController::UpdateResources(UpdateResourcesCompleteCallback updateResourcesCompleteCallback) {
  // The empty name selects all remaining candidates.
  UpdateResources(std::string(), std::move(updateResourcesCompleteCallback));
}

void UpdateableResourceController::UpdateResources(const std::string& resourceGroupName,
                                                   UpdateResourcesCompleteCallback updateResourcesCompleteCallback) {
  if (!updateResourcesCompleteCallback) throw NullError("Update resources complete callback is invalid.");
  if (!m_ResourceUpdater) throw InvalidOperationError("You can not use UpdateResources at this time.");
  // The group with the empty name is created on demand, whereas a named group must already be in
  // the catalogue.
  ResourceGroup* group =
      resourceGroupName.empty() ? &GetOrAddResourceGroup("") : Catalogue().GetResourceGroup(resourceGroupName);
  if (!group) throw ArgumentError(Format("Can not find resource group '{0}'.", resourceGroupName));
  // The updater refuses before anything changes, so a running group keeps its callback.
  m_ResourceUpdater->UpdateResources(*group);
  m_UpdateResourcesCompleteCallback = std::move(updateResourcesCompleteCallback);
}

void UpdateableResourceController::Update(float elapseSeconds, float realElapseSeconds) {
  // The local reference keeps the updater alive while its completion event may be clearing the
  // member.
  if (Ref<ResourceUpdater> updater = m_ResourceUpdater) updater->Update(elapseSeconds, realElapseSeconds);
  ResourceControllerBase::Update(elapseSeconds, realElapseSeconds);
}

void UpdateableResourceController::OnShutDown() {
  VersionedResourceController::OnShutDown();
  DropUpdater();
}

// Needs a live updater, so the checker has to report its packages before OnResourcesChecked, which
// may drop it.
void UpdateableResourceController::OnCheckerResourceNeedUpdate(const ResourceName& resourceName, LoadType loadType,
                                                               std::int32_t length, std::int32_t hashCode,
                                                               const std::string& md5Code, std::int32_t zipLength,
                                                               std::int32_t zipHashCode) {
  m_ResourceUpdater->AddResourceUpdate(resourceName, loadType, length, hashCode, md5Code, zipLength, zipHashCode,
                                       ResourceChecker::ReadWriteFilePath(ReadWritePath(), resourceName));
}

void UpdateableResourceController::OnResourcesChecked(std::int32_t removedCount, std::int32_t updateCount) {
  DropProcessor();
  // Must come before the updater is dropped below, since it is the updater that writes the list
  // without the removed entries.
  m_ResourceUpdater->CheckResourceComplete(removedCount > 0);
  if (updateCount <= 0) {
    // With nothing to download the updater is not needed, and from here on UpdateResources throws.
    DropUpdater();
    DeleteUnownedPartialDownloads();
  }
}

// Deletes leftover partial files that match no package in the catalogue. It runs when there is
// nothing to update or when everything has been updated, so no download of this controller still
// needs one.
void UpdateableResourceController::DeleteUnownedPartialDownloads() {
  constexpr std::string_view kPartialSuffix = ".download";
  engine::IFileSystem& files = engine::FileSystem::Current();
  const std::string folder = ReadWritePath();
  try {
    if (!files.DirectoryExists(folder)) return;
    std::set<std::string> owned;
    if (const auto& infos = Catalogue().ResourceInfos()) {
      for (const auto& [name, info] : *infos) {
        // The expected name depends on both the target path and the address with its MD5. A
        // partial file left from a package's earlier content therefore does not match and is
        // deleted. If there are no resource infos, the set stays empty and no partial file is
        // spared.
        owned.insert(PathHelper::GetRegularPath(DownloadGameService::DownloadTask::PartialFilePath(
            ResourceChecker::ReadWriteFilePath(folder, name),
            RemotePackageUri(UpdatePrefixUri(), name, info.Md5Code()))));
      }
    }
    for (const std::string& path : files.ListFiles(folder, true)) {
      // Both sides are brought to the same path form before comparing; otherwise a different
      // spelling of one path would make an owned file look unowned.
      if (!path.ends_with(kPartialSuffix) || owned.contains(PathHelper::GetRegularPath(path))) continue;
      files.DeleteFile(path);
      engine::Log::Info(Format("Deleted the partial download '{0}', which no listed package resumes.", path));
    }
  } catch (const std::exception& error) {
    // An error ends the sweep but not the update; files deleted before it stay deleted.
    engine::Log::Warning(Format("The partial downloads in '{0}' could not be cleared: {1}", folder, error.what()));
  }
}

void UpdateableResourceController::OnUpdaterResourceUpdateStart(const ResourceName& resourceName,
                                                                const std::string& downloadPath,
                                                                const std::string& downloadUri,
                                                                std::int32_t currentLength, std::int32_t zipLength,
                                                                std::int32_t retryCount) {
  // Without listeners no pooled object is taken.
  if (m_Start.Empty()) return;
  PooledReference<ResourceUpdateStartEventArgs> args{ResourceUpdateStartEventArgs::Create(
      resourceName.FullName(), downloadPath, downloadUri, currentLength, zipLength, retryCount)};
  // The handlers run from a copy, so one of them may subscribe or unsubscribe during the call. The
  // args are held only for this scope, so listeners should not keep a reference to them.
  auto handlers = m_Start;
  handlers(*this, *args);
}

void UpdateableResourceController::OnUpdaterResourceUpdateChanged(const ResourceName& resourceName,
                                                                  const std::string& downloadPath,
                                                                  const std::string& downloadUri,
                                                                  std::int32_t currentLength, std::int32_t zipLength) {
  if (m_Changed.Empty()) return;
  PooledReference<ResourceUpdateChangedEventArgs> args{ResourceUpdateChangedEventArgs::Create(
      resourceName.FullName(), downloadPath, downloadUri, currentLength, zipLength)};
  auto handlers = m_Changed;
  handlers(*this, *args);
}

void UpdateableResourceController::OnUpdaterResourceUpdateSuccess(const ResourceName& resourceName,
                                                                  const std::string& downloadPath,
                                                                  const std::string& downloadUri, std::int32_t length,
                                                                  std::int32_t zipLength) {
  if (m_Success.Empty()) return;
  PooledReference<ResourceUpdateSuccessEventArgs> args{
      ResourceUpdateSuccessEventArgs::Create(resourceName.FullName(), downloadPath, downloadUri, length, zipLength)};
  auto handlers = m_Success;
  handlers(*this, *args);
}

void UpdateableResourceController::OnUpdaterResourceUpdateFailure(const ResourceName& resourceName,
                                                                  const std::string& downloadUri,
                                                                  std::int32_t retryCount, std::int32_t totalRetryCount,
                                                                  const std::string& errorMessage) {
  // The event leaves out the download path; by this point the updater has already tried to delete
  // the file there.
  if (m_Failure.Empty()) return;
  PooledReference<ResourceUpdateFailureEventArgs> args{ResourceUpdateFailureEventArgs::Create(
      resourceName.FullName(), downloadUri, retryCount, totalRetryCount, errorMessage)};
  auto handlers = m_Failure;
  handlers(*this, *args);
}

void UpdateableResourceController::OnUpdaterResourceUpdateAllComplete(ResourceGroup& resourceGroup, bool result,
                                                                      bool isAllDone) {
  // Copied first, because the member may be cleared below or replaced by the callback itself when
  // it starts another group.
  UpdateResourcesCompleteCallback callback = m_UpdateResourcesCompleteCallback;
  // When candidates remain, the updater is kept so that another group can be updated or failed
  // packages tried again.
  if (isAllDone) {
    DropUpdater();
    m_UpdateResourcesCompleteCallback = nullptr;
    if (result) DeleteUnownedPartialDownloads();
  }
  // Called last, so the callback sees the final state and a new callback it registers is not
  // overwritten afterwards.
  if (callback) callback(resourceGroup, result);
}

}  // namespace hull
