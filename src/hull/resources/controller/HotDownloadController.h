#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "hull/engine/workers/WorkerGroup.h"
#include "hull/resources/check/ResourceChecker.h"
#include "hull/resources/controller/LoaclLoadResourceAgent.h"
#include "hull/resources/controller/UpdateableResourceController.h"
#include "hull/resources/controller/VersionedResourceController.h"
#include "hull/resources/download/IDownloadService.h"
#include "hull/resources/update/VersionListProcessor.h"

namespace hull {

/// A package that must be downloaded before it can be loaded: its version list entry.
class DowdloadInfo final : public Object {
 public:
  DowdloadInfo(hull::ResourceName resourceName, hull::LoadType loadType, std::int32_t length, std::int32_t hashCode,
               std::string md5Code, std::int32_t zipLength, std::int32_t zipHashCode)
      : ResourceName(std::move(resourceName)),
        LoadType(loadType),
        Length(length),
        HashCode(hashCode),
        Md5Code(std::move(md5Code)),
        ZipLength(zipLength),
        ZipHashCode(zipHashCode) {}
  const hull::ResourceName ResourceName;
  const hull::LoadType LoadType;
  const std::int32_t Length;
  const std::int32_t HashCode;
  const std::string Md5Code;
  const std::int32_t ZipLength;
  const std::int32_t ZipHashCode;
  /// Failed attempts so far.
  std::int32_t RetryCount = 0;
};

/// The controller of the on-demand mode: at start the version list is brought up to date and the
/// resources checked; a package missing locally, or out of date, is downloaded into the read-write
/// folder the first time something of it is loaded, verified, recorded in the read-write list and
/// then loaded from there. A synchronous load of a package not yet downloaded throws. The
/// controller must be held by a Ref. Main thread only.
class HotDownloadController final : public VersionedResourceController {
 public:
  /// Enters each package to download in the catalogue as NotInLocal and records its entry.
  class HotDownloadResourceChecker final : public ResourceChecker {
   public:
    explicit HotDownloadResourceChecker(HotDownloadController& resourceManager)
        : ResourceChecker(&resourceManager, &resourceManager), ResourceManager(&resourceManager) {}

   protected:
    void OnNeedUpdate(const CheckInfo& checkInfo) override;

   private:
    HotDownloadController* ResourceManager;
  };

  HotDownloadController(std::string readOnlyPath, std::string readWritePath, std::string updatePrefixUri);
  ~HotDownloadController() override;

  /// One entry per package that must be downloaded before it is loaded; entries stay after use.
  std::unordered_map<ResourceName, Ref<DowdloadInfo>>& DowdloadInfos() { return m_DowdloadInfos; }

  /// Compressed bytes after which the read-write list is written again.
  std::int32_t GenerateReadWriteListLength() const { return m_GenerateReadWriteListLength; }
  void SetGenerateReadWriteListLength(std::int32_t value) { m_GenerateReadWriteListLength = value; }

  /// Creates the checker and the processor (with the download service singleton), refuses variant
  /// changes and adds `loadAgentCount` on-demand agents.
  void Init(std::int32_t loadAgentCount);

  /// Enters the package again with `resourceState`; nothing when the catalogue lacks it.
  void ChangeResourceInfoState(const ResourceName& resourceName, ResourceState resourceState);
  /// Counts downloaded bytes and writes the read-write list once they reach
  /// GenerateReadWriteListLength or no load task waits. A failed write is logged and owed.
  void UpdateDownloadLength(std::int32_t length);

  using ResourceControllerBase::LoadAssetSync;
  /// Throws ResourceLoadError "Can't load {0}" when the asset's package, or a dependency's, has not
  /// been downloaded yet; nothing unverified is opened.
  Ref<Object> LoadAssetSync(NullableText assetName, const hull::Type* type) override;
  void LoadSceneSync(NullableText sceneAssetName) override;

 protected:
  Ref<ResourceChecker> MakeChecker() override;
  /// Records the check's deletions in the read-write list at once.
  void OnResourcesChecked(std::int32_t removedCount, std::int32_t updateCount) override;
  /// Forgets the packages to download.
  void OnResourceCheckFailed() override;

 private:
  void GenerateReadWriteList();
  // Throws when the package of `assetName` or of one of its dependencies is not local.
  void RequireLocal(const std::string& assetName);

  std::unordered_map<ResourceName, Ref<DowdloadInfo>> m_DowdloadInfos;
  std::string m_ReadWriteListBackupFileName;
  std::string m_ReadWriteListFileName;
  std::int32_t m_CurrentGenerateReadWriteListLength = 0;
  std::int32_t m_GenerateReadWriteListLength = 0;
};

/// The on-demand helper: the package-mode reads, plus downloads of missing packages with three
/// retries. A reset stops the download in flight, so a late result never reaches a later task.
class HotDownloadAgentHelper final : public LoaclLoadResourceAgentHelper {
 public:
  static constexpr std::int32_t DefaultDownloadRetryCount = 3;

  ~HotDownloadAgentHelper() override;

  void AddLRDownloadComplete(const LRHandler<LRDownloadCompleteArgs>& handler) { m_LRDownloadComplete += handler; }
  void RemoveLRDownloadComplete(const LRHandler<LRDownloadCompleteArgs>& handler) { m_LRDownloadComplete -= handler; }

  /// Downloads `url` to `fullPath` through the download service; the verified outcome is raised
  /// as LRDownloadComplete in a later Update. Without a handler only warns.
  void Download(const std::string& fullPath, const std::string& url, const Ref<DowdloadInfo>& dowdloadInfo);
  void Update(float elapseSeconds, float realElapseSeconds) override;

  std::int32_t DownloadRetryCount = DefaultDownloadRetryCount;

 protected:
  void OnReset() override;
  void OnDispose(bool disposing) override;

 private:
  void Send();
  void Subscribe();
  void Unsubscribe();
  void StopDownload();
  void OnDownloadSuccess(Object& sender, const DownloadSuccessEventArgs& e);
  void OnDownloadFailure(Object& sender, const DownloadFailureEventArgs& e);
  void RecordFailure(const std::string& downloadPath);

  std::int32_t _serialId = 0;
  bool m_InFlight = false;
  // The check of the finished download; StopDownload and the destructor abandon it and wait.
  engine::WorkerGroup m_Checks;
  bool m_HasResult = false;
  bool _downloadResult = false;
  Ref<DowdloadInfo> _downloadInfo;
  std::string m_DownloadPath;
  std::string m_DownloadUri;
  WeakRef<IDownloadService> m_DownloadService;
  Multicast<void(INewLoadResourceAgentHelper&, LRDownloadCompleteArgs&)> m_LRDownloadComplete;
};

/// The on-demand agent: a local package is read as in package mode; a package not yet local is
/// downloaded first. Where a package lies is read from the controller's catalogue, so a task
/// queued behind the download of its package reads the downloaded file.
class HotDownloadAgent final : public LoaclLoadResourceAgent {
 public:
  HotDownloadAgent(HotDownloadController& hotDownloadController, Ref<HotDownloadAgentHelper> helper,
                   Ref<IResourceHelper> resourceHelper, const Ref<hull::ResourceLoader>& resourceLoader,
                   hull::DecryptResourceCallback decryptResourceCallback, std::string readOnlyPath,
                   std::string readWritePath, std::string downloadPath);

  void Initialize() override;
  void Shutdown() override;

 protected:
  std::string GetFullPath() override;
  void StartLoadResource(const std::string& fullPath) override;

 private:
  void OnLRDownloadComplete(INewLoadResourceAgentHelper& sender, LRDownloadCompleteArgs& e);
  const ResourceInfo* CurrentInfo() const;

  std::string m_ReadOnlyPath;
  std::string m_ReadWritePath;
  std::string _downloadPath;
  HotDownloadController* _hotDownloadController;
  Ref<HotDownloadAgentHelper> m_HotHelper;
};

}  // namespace hull
