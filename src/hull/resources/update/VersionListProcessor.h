#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/core/collections/GameAction.h"
#include "hull/resources/download/IDownloadService.h"

namespace hull {

/// Whether the read-write folder's version list is current.
enum class CheckVersionListResult : std::int32_t {
  Updated = 0,
  /// Missing, unreadable, of another internal resource version or not the list the version file
  /// describes.
  NeedUpdate = 1,
};

/// The new version list is in place at `downloadPath`, fetched from `downloadUri`.
using UpdateVersionListSuccessCallback =
    Delegate<void(const std::string& downloadPath, const std::string& downloadUri)>;
/// The download or a check of it failed; the local list is gone (a partial download stays to be
/// resumed).
using UpdateVersionListFailureCallback =
    Delegate<void(const std::string& downloadUri, const std::string& errorMessage)>;

/// The pair of callbacks of one version list update.
class UpdateVersionListCallbacks {
 public:
  /// Throws NullError "Update version list success callback is invalid." for an empty success
  /// callback; the failure callback may be empty.
  explicit UpdateVersionListCallbacks(hull::UpdateVersionListSuccessCallback updateVersionListSuccessCallback);
  UpdateVersionListCallbacks(hull::UpdateVersionListSuccessCallback updateVersionListSuccessCallback,
                             hull::UpdateVersionListFailureCallback updateVersionListFailureCallback);

  const hull::UpdateVersionListSuccessCallback& UpdateVersionListSuccessCallback() const { return m_Success; }
  const hull::UpdateVersionListFailureCallback& UpdateVersionListFailureCallback() const { return m_Failure; }

 private:
  hull::UpdateVersionListSuccessCallback m_Success;
  hull::UpdateVersionListFailureCallback m_Failure;
};

/// What a resource controller that owns a VersionListProcessor offers it.
class IVersionListProcessorManager {
 public:
  virtual ~IVersionListProcessorManager() = default;

  virtual std::string ReadOnlyPath() const = 0;
  virtual void SetReadOnlyPath(std::string value) = 0;
  virtual std::string ReadWritePath() const = 0;
  virtual void SetReadWritePath(std::string value) = 0;
  virtual std::string UpdatePrefixUri() const = 0;
  virtual void SetUpdatePrefixUri(std::string value) = 0;
  virtual CheckVersionListResult CheckVersionList(std::int32_t latestInternalResourceVersion) = 0;
  virtual void UpdateVersionList(std::int32_t versionListLength, std::int32_t versionListHashCode,
                                 const std::string& versionListMd5Code, std::int32_t versionListZipLength,
                                 std::int32_t versionListZipHashCode,
                                 const UpdateVersionListCallbacks& updateVersionListCallbacks) = 0;
};

/// Keeps the read-write folder's version list ("version.vessa3d", stored inflated) current: checks
/// its internal resource version and downloads the compressed list named with its MD5 from the
/// update folder ("version_<md5>.vessa3d"), verifies its length and CRC-32, inflates it (stopping
/// once past the expected length) and replaces the local list atomically, so that a crash leaves
/// the old list, the compressed download (which checks as NeedUpdate) or the new list, never a cut
/// one. A download whose reported length passes the expected compressed length is stopped, its
/// partial file deleted, and fails.
///
/// Reads the manager's ReadWritePath and UpdatePrefixUri, which must outlive the processor. Main
/// thread only. The processor must be held by a Ref; it may be dropped inside its own callbacks.
class VersionListProcessor final : public Object, public std::enable_shared_from_this<VersionListProcessor> {
 public:
  /// Throws NullError for a null manager.
  explicit VersionListProcessor(IVersionListProcessorManager* versionListProcessor);
  ~VersionListProcessor() override;
  VersionListProcessor(const VersionListProcessor&) = delete;
  VersionListProcessor& operator=(const VersionListProcessor&) = delete;

  /// Arguments: download address, error message.
  GameAction<const std::string&, const std::string&> VersionListUpdateFailure;
  /// Arguments: download path, download address.
  GameAction<const std::string&, const std::string&> VersionListUpdateSuccess;

  /// Subscribes to the service's events; the service is not kept alive by the processor. Throws
  /// NullError "Download manager is invalid." for null.
  void SetDownloadManager(Ref<IDownloadService> downloadManager);
  /// Unsubscribes from the download service.
  void Shutdown();

  /// NeedUpdate when the local list is missing, is not a version list (silently), cannot be read
  /// (logged), or holds another internal resource version; Updated otherwise (the rest of the file
  /// is not read). Throws ArgumentError "Read-write path is invalid." for an empty read-write path.
  CheckVersionListResult CheckVersionList(std::int32_t latestInternalResourceVersion);
  /// As above, and NeedUpdate too (logged) when the local list is not the list the version file
  /// describes: its length is not `versionListLength` or its CRC-32 not `versionListHashCode`. Two
  /// builds published under one internal resource version are told apart so.
  CheckVersionListResult CheckVersionList(std::int32_t latestInternalResourceVersion, std::int32_t versionListLength,
                                          std::int32_t versionListHashCode);
  /// Starts the download; the result comes later through VersionListUpdateSuccess or
  /// VersionListUpdateFailure. Throws InvalidOperationError "You must set download manager first."
  /// without a download service, or when the processor is not held by a Ref.
  void UpdateVersionList(std::int32_t versionListLength, std::int32_t versionListHashCode,
                         const std::string& versionListMd5Code, std::int32_t versionListZipLength,
                         std::int32_t versionListZipHashCode);

  /// The local list in `readWritePath`.
  static std::string LocalVersionListPath(const std::string& readWritePath);
  /// The remote list of `md5Code` under `updatePrefixUri`.
  static std::string RemoteVersionListUri(const std::string& updatePrefixUri, const std::string& md5Code);

 private:
  void OnDownloadStart(Object& sender, const DownloadStartEventArgs& e);
  void OnDownloadUpdate(Object& sender, const DownloadUpdateEventArgs& e);
  void OnDownloadSuccess(Object& sender, const DownloadSuccessEventArgs& e);
  void OnDownloadFailure(Object& sender, const DownloadFailureEventArgs& e);
  bool IsMine(const Ref<Object>& userData) const { return userData.get() == static_cast<const Object*>(this); }
  // Stops a download that has grown past the compressed length, and fails it.
  void CheckLength(Object& sender, std::int32_t serialId, const std::string& downloadPath,
                   const std::string& downloadUri, std::int32_t currentLength, const Ref<Object>& userData,
                   const char* when);
  void Fail(Object& sender, std::int32_t serialId, const std::string& downloadPath, const std::string& downloadUri,
            std::string errorMessage, const Ref<Object>& userData);
  // The check and the replacement of the downloaded list; the failure message, or "" when good.
  std::string Verify(const std::string& downloadPath);
  void Unsubscribe();

  IVersionListProcessorManager* _versionListProcessor;
  // Weak: a download in flight holds this processor as its user data.
  WeakRef<IDownloadService> m_DownloadManager;
  std::int32_t m_VersionListHashCode = 0;
  std::int32_t m_VersionListLength = 0;
  std::string m_VersionListMd5Code;
  std::int32_t m_VersionListZipHashCode = 0;
  std::int32_t m_VersionListZipLength = 0;
};

}  // namespace hull
