#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/resources/check/ResourceChecker.h"
#include "hull/resources/controller/ResourceControllerBase.h"
#include "hull/resources/download/IDownloadService.h"
#include "hull/resources/update/VersionListProcessor.h"

namespace hull {

/// The check is over: how many read-write copies it removed, and how many packages of how many
/// bytes (as loaded and as downloaded) must be downloaded.
using CheckResourcesCompleteCallback =
    Delegate<void(std::int32_t removedCount, std::int32_t updateCount, std::int64_t updateTotalLength,
                  std::int64_t updateTotalZipLength)>;
/// The read-write folder's version list could not be read; it was deleted, and the controller
/// takes UpdateVersionList and CheckResources again.
using CheckResourcesFailureCallback = Delegate<void(const std::string& fileUri, const std::string& errorMessage)>;

/// What the updatable and the on-demand controllers share: the three folders, the read-write
/// table, and the first two steps of a start, bringing the read-write folder's version list up to
/// date (CheckVersionList, UpdateVersionList) and checking the folders against it
/// (CheckResources). Main thread only; held by a Ref.
class VersionedResourceController : public ResourceControllerBase,
                                    public IResourceCheckerManager,
                                    public IVersionListProcessorManager {
 public:
  std::string ReadOnlyPath() const override { return m_ReadOnlyPath; }
  void SetReadOnlyPath(std::string value) override { m_ReadOnlyPath = std::move(value); }
  std::string ReadWritePath() const override { return m_ReadWritePath; }
  void SetReadWritePath(std::string value) override { m_ReadWritePath = std::move(value); }
  std::string UpdatePrefixUri() const override { return m_UpdatePrefixUri; }
  void SetUpdatePrefixUri(std::string value) override { m_UpdatePrefixUri = std::move(value); }
  ReadWriteResourceInfoMap& ReadWriteResourceInfos() override { return m_ReadWriteResourceInfos; }
  void SetReadWriteResourceInfos(ReadWriteResourceInfoMap value) override {
    m_ReadWriteResourceInfos = std::move(value);
  }

  /// Throws InvalidOperationError "You can not use CheckVersionList at this time." once the
  /// processor is gone.
  CheckVersionListResult CheckVersionList(std::int32_t latestInternalResourceVersion) override;
  /// The same, the local list also checked against the length and hash code the version file gives
  /// (VersionListProcessor::CheckVersionList).
  CheckVersionListResult CheckVersionList(std::int32_t latestInternalResourceVersion, std::int32_t versionListLength,
                                          std::int32_t versionListHashCode);
  /// Throws NullError "Update version list callbacks is invalid." and InvalidOperationError "You can
  /// not use UpdateVersionList at this time.". A later call replaces the callbacks of an earlier one.
  void UpdateVersionList(std::int32_t versionListLength, std::int32_t versionListHashCode,
                         const std::string& versionListMd5Code, std::int32_t versionListZipLength,
                         std::int32_t versionListZipHashCode,
                         const UpdateVersionListCallbacks& updateVersionListCallbacks) override;
  /// Starts the check for the current variant. Throws NullError "Check resources complete callback
  /// is invalid." and InvalidOperationError "You can not use CheckResources at this time.". When the
  /// version list can't be read, `checkResourcesFailureCallback` hears (it may be empty) and the
  /// controller is ready for UpdateVersionList and CheckResources again.
  void CheckResources(CheckResourcesCompleteCallback checkResourcesCompleteCallback,
                      CheckResourcesFailureCallback checkResourcesFailureCallback = {});

  /// The read-only folder for InReadOnly, the read-write folder otherwise.
  std::string GetResourcePath(const ResourceInfo& resourceInfo) override;

  /// Forgets a downloaded package that can't be used (it fails to open, or what it holds is
  /// refused): takes it out of the read-write table, writes the read-write list without it (synced,
  /// so that no later crash brings the entry back), then deletes its file and frees what the pools
  /// keep unused, so that the next check finds it missing and downloads it again. False, and
  /// nothing done, when the read-write table does not hold it. Throws IoError when the list can't
  /// be written; the file then stays.
  bool DropReadWriteResource(const ResourceName& resourceName);
  /// A downloaded package is dropped (DropReadWriteResource) and logged as one error; any other is
  /// only logged.
  void OnResourceDamaged(const ResourceInfo& resourceInfo, const std::string& why) override;
  /// A downloaded package whose file no longer has the listed length and CRC-32 is dropped as by
  /// OnResourceDamaged; one that still has them (the asset is missing or of another type) is kept.
  bool OnResourceAssetFailed(const ResourceInfo& resourceInfo, const std::string& why) override;

  /// The update objects, while they exist.
  const Ref<VersionListProcessor>& Processor() const { return m_VersionListProcessor; }
  const Ref<ResourceChecker>& Checker() const { return m_ResourceChecker; }

 protected:
  VersionedResourceController(std::string readOnlyPath, std::string readWritePath, std::string updatePrefixUri);
  ~VersionedResourceController() override;

  /// Creates the version-list processor, which still needs its download manager, and the checker.
  void CreateProcessorAndChecker();
  /// Shuts the processor down and forgets the version-list callbacks; nothing when it is gone.
  void DropProcessor();
  /// Shuts the checker down; nothing when it is gone.
  void DropChecker();

  /// A new checker for this controller, not yet subscribed.
  virtual Ref<ResourceChecker> MakeChecker() = 0;
  /// A package the check found missing or out of date, raised by a plain checker.
  virtual void OnCheckerResourceNeedUpdate(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                                           std::int32_t hashCode, const std::string& md5Code, std::int32_t zipLength,
                                           std::int32_t zipHashCode);
  /// The check completed, the checker is gone; runs before the launcher's callback.
  virtual void OnResourcesChecked(std::int32_t removedCount, std::int32_t updateCount) = 0;
  /// The check failed and the read-write table was emptied; runs before a new checker is made.
  virtual void OnResourceCheckFailed() {}

  /// Drops the checker and the processor and empties the read-write table.
  void OnShutDown() override;

 private:
  Ref<ResourceChecker> NewChecker();
  void OnVersionListProcessorUpdateSuccess(const std::string& downloadPath, const std::string& downloadUri);
  void OnVersionListProcessorUpdateFailure(const std::string& downloadUri, const std::string& errorMessage);
  void OnCheckerResourceCheckComplete(std::int32_t removedCount, std::int32_t updateCount,
                                      std::int64_t updateTotalLength, std::int64_t updateTotalZipLength);
  void OnCheckerResourceCheckFailure(const std::string& fileUri, const std::string& errorMessage);

  std::string m_ReadOnlyPath;
  std::string m_ReadWritePath;
  std::string m_UpdatePrefixUri;
  ReadWriteResourceInfoMap m_ReadWriteResourceInfos;
  Ref<ResourceChecker> m_ResourceChecker;
  Ref<VersionListProcessor> m_VersionListProcessor;
  std::optional<UpdateVersionListCallbacks> m_UpdateVersionListCallbacks;
  CheckResourcesCompleteCallback m_CheckResourcesCompleteCallback;
  CheckResourcesFailureCallback m_CheckResourcesFailureCallback;
  bool m_Checking = false;
};

}  // namespace hull
