/*
 * Drives the versioned resource flow as a chain of stages: a processor checks and fetches the
 * version list, a checker compares resources with it, and a derived class may act on the outcome.
 * Both helpers report through events bound to this controller, which passes the results to
 * callbacks stored when the stage was started. A null helper means its stage is unavailable, and
 * calls into it then throw. The read-write table mirrors the list on disk, and the second half
 * keeps the two in step when a downloaded package turns out to be damaged.
 */
#include "hull/resources/controller/VersionedResourceController.h"

#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/loader/ResourceLoader.h"
#include "hull/resources/paths/ResourcePath.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"
#include "hull/resources/update/DownloadFileCheck.h"

namespace hull {

VersionedResourceController::VersionedResourceController(std::string readOnlyPath, std::string readWritePath,
                                                         std::string updatePrefixUri)
    : m_ReadOnlyPath(std::move(readOnlyPath)),
      m_ReadWritePath(std::move(readWritePath)),
      m_UpdatePrefixUri(std::move(updatePrefixUri)) {}

// The helpers' events are bound to this object, so they are unbound before it goes. Both drops do
// nothing when OnShutDown has already run them.
VersionedResourceController::~VersionedResourceController() {
  DropProcessor();
  DropChecker();
}

// NewChecker calls the virtual MakeChecker, so this has to run once the derived object is
// constructed, not from this class's constructor. The pair made here is undone by DropProcessor
// and DropChecker.
void VersionedResourceController::CreateProcessorAndChecker() {
  m_VersionListProcessor = MakeRef<VersionListProcessor>(this);
  m_VersionListProcessor->VersionListUpdateSuccess +=
      decltype(m_VersionListProcessor->VersionListUpdateSuccess)::DelegateType::Bind(
          this, &VersionedResourceController::OnVersionListProcessorUpdateSuccess);
  m_VersionListProcessor->VersionListUpdateFailure +=
      decltype(m_VersionListProcessor->VersionListUpdateFailure)::DelegateType::Bind(
          this, &VersionedResourceController::OnVersionListProcessorUpdateFailure);
  m_ResourceChecker = NewChecker();
}

// Builds and binds a checker without storing it; the caller assigns it to m_ResourceChecker. Each
// event bound here needs its matching removal in DropChecker.
Ref<ResourceChecker> VersionedResourceController::NewChecker() {
  Ref<ResourceChecker> checker = MakeChecker();
  checker->ResourceNeedUpdate += decltype(checker->ResourceNeedUpdate)::DelegateType::Bind(
      this, &VersionedResourceController::OnCheckerResourceNeedUpdate);
  checker->ResourceCheckComplete += decltype(checker->ResourceCheckComplete)::DelegateType::Bind(
      this, &VersionedResourceController::OnCheckerResourceCheckComplete);
  checker->ResourceCheckFailure += decltype(checker->ResourceCheckFailure)::DelegateType::Bind(
      this, &VersionedResourceController::OnCheckerResourceCheckFailure);
  return checker;
}

void VersionedResourceController::DropChecker() {
  // The member is emptied before anything else, so code reached from Shutdown already sees no
  // checker and a second drop is harmless. The local reference keeps the object alive until
  // Shutdown returns.
  if (Ref<ResourceChecker> checker = std::exchange(m_ResourceChecker, nullptr)) {
    checker->ResourceNeedUpdate -= decltype(checker->ResourceNeedUpdate)::DelegateType::Bind(
        this, &VersionedResourceController::OnCheckerResourceNeedUpdate);
    checker->ResourceCheckComplete -= decltype(checker->ResourceCheckComplete)::DelegateType::Bind(
        this, &VersionedResourceController::OnCheckerResourceCheckComplete);
    checker->ResourceCheckFailure -= decltype(checker->ResourceCheckFailure)::DelegateType::Bind(
        this, &VersionedResourceController::OnCheckerResourceCheckFailure);
    checker->Shutdown();
  }
}

void VersionedResourceController::DropProcessor() {
  if (Ref<VersionListProcessor> processor = std::exchange(m_VersionListProcessor, nullptr)) {
    processor->VersionListUpdateSuccess -= decltype(processor->VersionListUpdateSuccess)::DelegateType::Bind(
        this, &VersionedResourceController::OnVersionListProcessorUpdateSuccess);
    processor->VersionListUpdateFailure -= decltype(processor->VersionListUpdateFailure)::DelegateType::Bind(
        this, &VersionedResourceController::OnVersionListProcessorUpdateFailure);
    processor->Shutdown();
  }
  // Cleared even when no processor was left, so a late report finds no callbacks to run.
  m_UpdateVersionListCallbacks.reset();
}

CheckVersionListResult VersionedResourceController::CheckVersionList(std::int32_t latestInternalResourceVersion) {
  if (!m_VersionListProcessor) throw InvalidOperationError("You can not use CheckVersionList at this time.");
  // Judges by version number alone; the overload below also passes on the length and hash code the
  // list should have.
  return m_VersionListProcessor->CheckVersionList(latestInternalResourceVersion);
}

CheckVersionListResult VersionedResourceController::CheckVersionList(std::int32_t latestInternalResourceVersion,
                                                                     std::int32_t versionListLength,
                                                                     std::int32_t versionListHashCode) {
  if (!m_VersionListProcessor) throw InvalidOperationError("You can not use CheckVersionList at this time.");
  return m_VersionListProcessor->CheckVersionList(latestInternalResourceVersion, versionListLength,
                                                  versionListHashCode);
}

void VersionedResourceController::UpdateVersionList(std::int32_t versionListLength, std::int32_t versionListHashCode,
                                                    const std::string& versionListMd5Code,
                                                    std::int32_t versionListZipLength,
                                                    std::int32_t versionListZipHashCode,
                                                    const UpdateVersionListCallbacks& updateVersionListCallbacks) {
  // Only the success callback is mandatory. Rejecting a missing one here lets the success handler
  // call it without a test.
  if (!updateVersionListCallbacks.UpdateVersionListSuccessCallback()) {
    throw NullError("Update version list callbacks is invalid.");
  }
  if (!m_VersionListProcessor) throw InvalidOperationError("You can not use UpdateVersionList at this time.");
  // Stored before the processor starts, so an event raised during the call below already finds
  // them.
  m_UpdateVersionListCallbacks = updateVersionListCallbacks;
  // A handler that runs during the call may drop the member; this reference keeps the processor
  // alive until the call returns.
  Ref<VersionListProcessor> processor = m_VersionListProcessor;
  processor->UpdateVersionList(versionListLength, versionListHashCode, versionListMd5Code, versionListZipLength,
                               versionListZipHashCode);
}

void VersionedResourceController::CheckResources(CheckResourcesCompleteCallback checkResourcesCompleteCallback,
                                                 CheckResourcesFailureCallback checkResourcesFailureCallback) {
  if (!checkResourcesCompleteCallback) throw NullError("Check resources complete callback is invalid.");
  // Refused while a check runs and after one has succeeded, since success drops the checker for
  // good. After a failed check a new checker is in place and the call works again.
  if (!m_ResourceChecker || m_Checking) throw InvalidOperationError("You can not use CheckResources at this time.");
  m_CheckResourcesCompleteCallback = std::move(checkResourcesCompleteCallback);
  m_CheckResourcesFailureCallback = std::move(checkResourcesFailureCallback);
  // Set before the call because the completion handlers clear it; set afterwards, a check that
  // ended within the call would leave it true and block later ones.
  m_Checking = true;
  Ref<ResourceChecker> checker = m_ResourceChecker;
  try {
    checker->CheckResources(CurrentVariant() ? NullableText(*CurrentVariant()) : NullableText());
  } catch (...) {
    // A check that could not start must not count as running. The stored callbacks stay until the
    // next call replaces them.
    m_Checking = false;
    throw;
  }
}

std::string VersionedResourceController::GetResourcePath(const ResourceInfo& resourceInfo) {
  // Every state other than InReadOnly maps to the read-write folder.
  return resourceInfo.ResourceState() == ResourceState::InReadOnly ? m_ReadOnlyPath : m_ReadWritePath;
}

// Takes a package out of the list on disk, the table and the folder, in that order. Returns false,
// with nothing touched, when the table does not hold it.
bool VersionedResourceController::DropReadWriteResource(const ResourceName& resourceName) {
  auto found = m_ReadWriteResourceInfos.find(resourceName);
  if (found == m_ReadWriteResourceInfos.end()) return false;
  // The change is made on a copy: if writing the list throws, the table still matches the old list
  // and the package file is still there.
  ReadWriteResourceInfoMap without = m_ReadWriteResourceInfos;
  without.erase(resourceName);
  const std::string list = PathHelper::GetRegularPath(
      JoinResourcePath(m_ReadWritePath, PathHelper::GetResourceNameWithSuffix(Constant::ResourceListFileName)));
  // The list first: a file the list does not name is never loaded, and the next check removes it.
  DownloadHelper::GenerateReadWriteList(without, list, list + std::string(Constant::BackupFileSuffixName));
  // From here the package is unlisted, even if deleting its file throws.
  m_ReadWriteResourceInfos = std::move(without);
  const std::string file = PathHelper::GetRegularPath(
      JoinResourcePath(m_ReadWritePath, PathHelper::GetResourceNameWithSuffix(resourceName.FullName())));
  engine::IFileSystem& files = engine::FileSystem::Current();
  // A file that is already gone is no error; the entry is dropped all the same.
  if (files.FileExists(file)) files.DeleteFile(file);
  // What was loaded of it must not serve a later load; what is still held goes when it is given back.
  if (const auto& loader = ResourceLoader()) {
    // These calls name no package, so they cover both pools as a whole and not just what came from
    // this one.
    if (const auto& assets = loader->AssetPool()) assets->ReleaseAllUnused();
    if (const auto& packages = loader->ResourcePool()) packages->ReleaseAllUnused();
  }
  return true;
}

void VersionedResourceController::OnResourceDamaged(const ResourceInfo& resourceInfo, const std::string& why) {
  const ResourceName& name = resourceInfo.ResourceName();
  // Only a package listed in the read-write table can be dropped and downloaded again; any other
  // is left to the base class.
  if (resourceInfo.ResourceState() == ResourceState::InReadOnly || !m_ReadWriteResourceInfos.contains(name)) {
    ResourceControllerBase::OnResourceDamaged(resourceInfo, why);
    return;
  }
  try {
    DropReadWriteResource(name);
    engine::Log::Error(
        Format("The downloaded package '{0}' is damaged and was deleted; the next check downloads it "
               "again: {1}",
               name.FullName(), why));
  } catch (const std::exception& error) {
    engine::Log::Error(Format("The downloaded package '{0}' is damaged ({1}) and could not be deleted: {2}",
                              name.FullName(), why, error.what()));
  }
}

// Decides whether a failed asset is the fault of its package file by checking that file against
// its list entry. True means the file differed and was reported as damaged; false means the
// package is read-only, unlisted or still as listed.
bool VersionedResourceController::OnResourceAssetFailed(const ResourceInfo& resourceInfo, const std::string& why) {
  if (resourceInfo.ResourceState() == ResourceState::InReadOnly) return false;
  auto found = m_ReadWriteResourceInfos.find(resourceInfo.ResourceName());
  if (found == m_ReadWriteResourceInfos.end()) return false;
  const ReadWriteResourceInfo& listed = found->second;
  PackageCheck check;
  check.path = PathHelper::GetRegularPath(
      JoinResourcePath(m_ReadWritePath, PathHelper::GetResourceNameWithSuffix(resourceInfo.ResourceName().FullName())));
  // The entry's one length and hash code fill both the plain and the zip fields: a listed length
  // of 500 gives length 500 and zipLength 500.
  check.length = check.zipLength = listed.Length();
  check.hashCode = check.zipHashCode = listed.HashCode();
  check.loadType = listed.LoadType();
  std::string changed;
  try {
    changed = CheckDownloadedPackage(engine::FileSystem::Current(), check);
  } catch (const std::exception& error) {
    // A check that throws counts as a mismatch, with the exception's text as the reason.
    changed = error.what();
  }
  if (changed.empty()) return false;
  // The result is true even if the deletion fails, because OnResourceDamaged logs that failure
  // instead of throwing it.
  OnResourceDamaged(resourceInfo, why + " (the file is not the one listed: " + changed + ")");
  return true;
}

void VersionedResourceController::OnShutDown() {
  DropProcessor();
  DropChecker();
  m_ReadWriteResourceInfos.clear();
}

void VersionedResourceController::OnVersionListProcessorUpdateSuccess(const std::string& downloadPath,
                                                                      const std::string& downloadUri) {
  if (!m_UpdateVersionListCallbacks) return;
  // A copy is called, not the stored one, because the callback may shut the controller down or
  // start another update and so replace the member.
  auto success = m_UpdateVersionListCallbacks->UpdateVersionListSuccessCallback();
  success(downloadPath, downloadUri);
}

void VersionedResourceController::OnVersionListProcessorUpdateFailure(const std::string& downloadUri,
                                                                      const std::string& errorMessage) {
  if (!m_UpdateVersionListCallbacks) return;
  auto failure = m_UpdateVersionListCallbacks->UpdateVersionListFailureCallback();
  // The failure callback is optional, hence the test that the success path does not need.
  if (failure) failure(downloadUri, errorMessage);
}

// Does nothing here; UpdateableResourceController overrides it to queue the package for download.
void VersionedResourceController::OnCheckerResourceNeedUpdate(const ResourceName&, LoadType, std::int32_t, std::int32_t,
                                                              const std::string&, std::int32_t, std::int32_t) {}

void VersionedResourceController::OnCheckerResourceCheckComplete(std::int32_t removedCount, std::int32_t updateCount,
                                                                 std::int64_t updateTotalLength,
                                                                 std::int64_t updateTotalZipLength) {
  DropChecker();
  m_Checking = false;
  // Runs before the caller's callback: the updatable controller tells its updater here that the
  // check is over, and the updater refuses UpdateResources until then. The callback can therefore
  // start the update directly.
  OnResourcesChecked(removedCount, updateCount);
  // Both callbacks leave their members before the call, so they are released and cannot run a
  // second time.
  CheckResourcesCompleteCallback callback = std::exchange(m_CheckResourcesCompleteCallback, nullptr);
  m_CheckResourcesFailureCallback = nullptr;
  if (callback) callback(removedCount, updateCount, updateTotalLength, updateTotalZipLength);
}

void VersionedResourceController::OnCheckerResourceCheckFailure(const std::string& fileUri,
                                                                const std::string& errorMessage) {
  // A fresh checker and an empty read-write table, for the check after the list is fetched again.
  DropChecker();
  m_ReadWriteResourceInfos.clear();
  OnResourceCheckFailed();
  // The new checker is in place and m_Checking is cleared before the failure callback runs, so
  // that callback may call CheckResources again.
  m_ResourceChecker = NewChecker();
  m_Checking = false;
  m_CheckResourcesCompleteCallback = nullptr;
  // Moved out first, so callbacks stored by a new check started inside this one are not wiped
  // afterwards.
  CheckResourcesFailureCallback callback = std::exchange(m_CheckResourcesFailureCallback, nullptr);
  if (callback) callback(fileUri, errorMessage);
}

}  // namespace hull
