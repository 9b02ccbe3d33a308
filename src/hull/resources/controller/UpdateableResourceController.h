#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/core/collections/GameAction.h"
#include "hull/engine/workers/WorkerGroup.h"
#include "hull/resources/check/ResourceChecker.h"
#include "hull/resources/controller/ResourceUpdateEventArgs.h"
#include "hull/resources/controller/VersionedResourceController.h"
#include "hull/resources/download/IDownloadService.h"
#include "hull/resources/update/VersionListProcessor.h"

namespace hull {

/// A group's update is over; `result` is false when some package used up its retries.
using UpdateResourcesCompleteCallback = Delegate<void(IResourceGroup& resourceGroup, bool result)>;

/// The controller of the updatable mode: packages ship partly in the read-only folder and are
/// otherwise downloaded into the read-write folder before play. The launcher drives it through
/// CheckVersionList, UpdateVersionList, CheckResources and UpdateResources; progress is reported
/// through the four events. A verified package enters the catalogue as InReadWrite and is
/// written into the read-write list in batches; a failed write of the list is logged and tried
/// again later, at the latest when the group ends. Loading works as in package mode. The
/// controller must be held by a Ref. Main thread only.
class UpdateableResourceController final : public VersionedResourceController {
 public:
  template <class E>
  using Handler = Delegate<void(UpdateableResourceController& sender, const E& e)>;

  /// Queues the packages to download, hands them to the download service one per frame, verifies
  /// each, retries failures and keeps the read-write list.
  class ResourceUpdater final : public std::enable_shared_from_this<ResourceUpdater> {
   public:
    /// One package to download.
    class UpdateInfo final : public Object {
     public:
      UpdateInfo(hull::ResourceName resourceName, hull::LoadType loadType, std::int32_t length, std::int32_t hashCode,
                 std::string md5Code, std::int32_t zipLength, std::int32_t zipHashCode, std::string resourcePath)
          : ResourceName(std::move(resourceName)),
            LoadType(loadType),
            Length(length),
            HashCode(hashCode),
            Md5Code(std::move(md5Code)),
            ZipLength(zipLength),
            ZipHashCode(zipHashCode),
            ResourcePath(std::move(resourcePath)) {}
      const hull::ResourceName ResourceName;
      const hull::LoadType LoadType;
      const std::int32_t Length;
      const std::int32_t HashCode;
      const std::string Md5Code;
      const std::int32_t ZipLength;
      const std::int32_t ZipHashCode;
      /// Where the package goes in the read-write folder.
      const std::string ResourcePath;
      std::int32_t RetryCount = 0;
    };

    explicit ResourceUpdater(UpdateableResourceController& resourceManager);
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    /// Arguments: group, result, all done (no candidate left).
    GameAction<ResourceGroup&, bool, bool> ResourceUpdateAllComplete;
    /// Arguments: name, download path, download address, current length, zip length.
    GameAction<const hull::ResourceName&, const std::string&, const std::string&, std::int32_t, std::int32_t>
        ResourceUpdateChanged;
    /// Arguments: name, download address, retry count, total retry count, error message.
    GameAction<const hull::ResourceName&, const std::string&, std::int32_t, std::int32_t, const std::string&>
        ResourceUpdateFailure;
    /// Arguments: name, path, address, current length, zip length, retry count.
    GameAction<const hull::ResourceName&, const std::string&, const std::string&, std::int32_t, std::int32_t,
               std::int32_t>
        ResourceUpdateStart;
    /// Arguments: name, path, address, length, zip length.
    GameAction<const hull::ResourceName&, const std::string&, const std::string&, std::int32_t, std::int32_t>
        ResourceUpdateSuccess;

    /// Compressed bytes after which the read-write list is written again.
    std::int32_t GenerateReadWriteListLength() const { return m_GenerateReadWriteListLength; }
    void SetGenerateReadWriteListLength(std::int32_t value) { m_GenerateReadWriteListLength = value; }
    std::int32_t UpdateRetryCount() const { return m_UpdateRetryCount; }
    void SetUpdateRetryCount(std::int32_t value) { m_UpdateRetryCount = value; }
    /// Downloads handed to the download service and not finished.
    std::int32_t UpdatingCount() const { return m_UpdatingCount; }
    ResourceGroup* UpdatingResourceGroup() const { return m_UpdatingResourceGroup; }
    std::int32_t UpdateWaitingCount() const { return static_cast<std::int32_t>(m_UpdateWaitingInfo.size()); }
    std::int32_t UpdateCandidateCount() const { return static_cast<std::int32_t>(m_UpdateCandidateInfo.size()); }

    /// Starts a download when a group runs, a package waits and an agent is free; ends the group.
    void Update(float elapseSeconds, float realElapseSeconds);
    /// Unsubscribes from the download service and empties both lists.
    void Shutdown();
    /// Subscribes to the service's events; the service is not kept alive. Throws NullError
    /// "Download manager is invalid." for null.
    void SetDownloadManager(const Ref<IDownloadService>& downloadManager);
    void AddResourceUpdate(const hull::ResourceName& resourceName, hull::LoadType loadType, std::int32_t length,
                           std::int32_t hashCode, const std::string& md5Code, std::int32_t zipLength,
                           std::int32_t zipHashCode, const std::string& resourcePath);
    /// Allows updating from now on; writes the read-write list first when asked.
    void CheckResourceComplete(bool needGenerateReadWriteList);
    /// Queues the candidates of `resourceGroup` (all of them for the group ""). Throws
    /// InvalidOperationError "You must set download manager first.", "You must check resources
    /// complete first." or "There is already a resource group '{0}' being updated.".
    void UpdateResources(ResourceGroup& resourceGroup);

   private:
    // Writes the read-write list; a failure is logged and the write is owed until the next one.
    void GenerateReadWriteList();
    void OnDownloadStart(Object& sender, const DownloadStartEventArgs& e);
    void OnDownloadUpdate(Object& sender, const DownloadUpdateEventArgs& e);
    void OnDownloadSuccess(Object& sender, const DownloadSuccessEventArgs& e);
    void OnDownloadFailure(Object& sender, const DownloadFailureEventArgs& e);
    // The rest of a success once the package's check has ended ("" when the file is good).
    void OnPackageChecked(const Ref<UpdateInfo>& info, std::int32_t serialId, const std::string& downloadPath,
                          const std::string& downloadUri, const std::string& error);
    // Stops a download that has grown past its zip length, deletes its partial file and fails it.
    bool CheckLength(Object& sender, std::int32_t serialId, const std::string& downloadPath,
                     const std::string& downloadUri, std::int32_t currentLength, const Ref<Object>& userData,
                     const UpdateInfo& info, const char* when);
    void Unsubscribe();

    UpdateableResourceController* m_ResourceManager;
    std::vector<Ref<UpdateInfo>> m_UpdateCandidateInfo;
    std::vector<Ref<UpdateInfo>> m_UpdateWaitingInfo;
    bool m_CheckResourcesComplete = false;
    std::int32_t m_CurrentGenerateReadWriteListLength = 0;
    WeakRef<IDownloadService> m_DownloadManager;
    bool m_FailureFlag = false;
    bool m_ReadWriteListOwed = false;
    std::string m_ReadWriteListBackupFileName;
    std::string m_ReadWriteListFileName;
    ResourceGroup* m_UpdatingResourceGroup = nullptr;
    std::int32_t m_GenerateReadWriteListLength = 0;
    std::int32_t m_UpdateRetryCount = 3;
    std::int32_t m_UpdatingCount = 0;
    // The checks of downloaded packages; Shutdown and the destructor abandon them and wait.
    engine::WorkerGroup m_Checks;
  };

  UpdateableResourceController(std::string readOnlyPath, std::string readWritePath, std::string updatePrefixUri);
  ~UpdateableResourceController() override;

  /// Creates the processor, the checker and the updater, refuses variant changes, takes the
  /// download service singleton and adds `loadAgentCount` package-mode agents.
  void Init(std::int32_t loadAgentCount);
  /// Throws NullError "Download manager is invalid." for null.
  void SetDownloadManager(const Ref<IDownloadService>& downloadManager);

  /// 0 once the updater is gone; setting then throws InvalidOperationError "You can not use
  /// GenerateReadWriteListLength at this time." (UpdateRetryCount likewise).
  std::int32_t GenerateReadWriteListLength() const;
  void SetGenerateReadWriteListLength(std::int32_t value);
  std::int32_t UpdateRetryCount() const;
  void SetUpdateRetryCount(std::int32_t value);
  /// Null or 0 once the updater is gone.
  IResourceGroup* UpdatingResourceGroup() const;
  std::int32_t UpdateWaitingCount() const;
  std::int32_t UpdateCandidateCount() const;

  void AddResourceUpdateStart(const Handler<ResourceUpdateStartEventArgs>& handler) { m_Start += handler; }
  void RemoveResourceUpdateStart(const Handler<ResourceUpdateStartEventArgs>& handler) { m_Start -= handler; }
  void AddResourceUpdateChanged(const Handler<ResourceUpdateChangedEventArgs>& handler) { m_Changed += handler; }
  void RemoveResourceUpdateChanged(const Handler<ResourceUpdateChangedEventArgs>& handler) { m_Changed -= handler; }
  void AddResourceUpdateSuccess(const Handler<ResourceUpdateSuccessEventArgs>& handler) { m_Success += handler; }
  void RemoveResourceUpdateSuccess(const Handler<ResourceUpdateSuccessEventArgs>& handler) { m_Success -= handler; }
  void AddResourceUpdateFailure(const Handler<ResourceUpdateFailureEventArgs>& handler) { m_Failure += handler; }
  void RemoveResourceUpdateFailure(const Handler<ResourceUpdateFailureEventArgs>& handler) { m_Failure -= handler; }

  void UpdateResources(UpdateResourcesCompleteCallback updateResourcesCompleteCallback);
  /// Throws NullError "Update resources complete callback is invalid.", InvalidOperationError "You
  /// can not use UpdateResources at this time." and ArgumentError "Can not find resource group
  /// '{0}'.", and the updater's refusals; a refused call leaves a running group's callback alone.
  void UpdateResources(const std::string& resourceGroupName,
                       UpdateResourcesCompleteCallback updateResourcesCompleteCallback);

  /// The updater's step, then the loader's.
  void Update(float elapseSeconds, float realElapseSeconds) override;

  /// The updater, while it exists.
  const Ref<ResourceUpdater>& Updater() const { return m_ResourceUpdater; }

 protected:
  void OnShutDown() override;
  Ref<ResourceChecker> MakeChecker() override;
  /// Hands the package to the updater.
  void OnCheckerResourceNeedUpdate(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                                   std::int32_t hashCode, const std::string& md5Code, std::int32_t zipLength,
                                   std::int32_t zipHashCode) override;
  /// The version list is done with; the updater learns that the check is over, and goes when
  /// there is nothing to update.
  void OnResourcesChecked(std::int32_t removedCount, std::int32_t updateCount) override;

 private:
  void OnUpdaterResourceUpdateStart(const ResourceName& resourceName, const std::string& downloadPath,
                                    const std::string& downloadUri, std::int32_t currentLength, std::int32_t zipLength,
                                    std::int32_t retryCount);
  void OnUpdaterResourceUpdateChanged(const ResourceName& resourceName, const std::string& downloadPath,
                                      const std::string& downloadUri, std::int32_t currentLength,
                                      std::int32_t zipLength);
  void OnUpdaterResourceUpdateSuccess(const ResourceName& resourceName, const std::string& downloadPath,
                                      const std::string& downloadUri, std::int32_t length, std::int32_t zipLength);
  void OnUpdaterResourceUpdateFailure(const ResourceName& resourceName, const std::string& downloadUri,
                                      std::int32_t retryCount, std::int32_t totalRetryCount,
                                      const std::string& errorMessage);
  void OnUpdaterResourceUpdateAllComplete(ResourceGroup& resourceGroup, bool result, bool isAllDone);
  void DropUpdater();
  // Once every package is in place: deletes the partial downloads in the read-write folder that no
  // package of the current list would resume (left by a package a later version no longer lists,
  // or by an older build of one). A failure is logged as a warning; the update stands.
  void DeleteUnownedPartialDownloads();

  Multicast<void(UpdateableResourceController&, const ResourceUpdateFailureEventArgs&)> m_Failure;
  Multicast<void(UpdateableResourceController&, const ResourceUpdateStartEventArgs&)> m_Start;
  Multicast<void(UpdateableResourceController&, const ResourceUpdateSuccessEventArgs&)> m_Success;
  Multicast<void(UpdateableResourceController&, const ResourceUpdateChangedEventArgs&)> m_Changed;
  Ref<ResourceUpdater> m_ResourceUpdater;
  UpdateResourcesCompleteCallback m_UpdateResourcesCompleteCallback;
};

}  // namespace hull
