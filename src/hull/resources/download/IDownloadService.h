#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/core/task/TaskBase.h"
#include "hull/resources/download/DownloadEventArgs.h"
#include "hull/resources/download/IDownloadAgentHelper.h"

namespace hull {

/// Fetches web files into local files, several at a time, resuming from partial files. Every
/// subscriber sees every download; the serial id and the user data tell them apart. Handlers take
/// the service and the arguments, which are valid only during the call. Main thread only.
class IDownloadService {
 public:
  template <class E>
  using Handler = Delegate<void(Object& sender, const E& e)>;
  using DownloadStartHandler = Handler<DownloadStartEventArgs>;
  using DownloadUpdateHandler = Handler<DownloadUpdateEventArgs>;
  using DownloadSuccessHandler = Handler<DownloadSuccessEventArgs>;
  using DownloadFailureHandler = Handler<DownloadFailureEventArgs>;

  virtual ~IDownloadService() = default;

  virtual bool Paused() const = 0;
  virtual void SetPaused(bool value) = 0;
  virtual std::int32_t TotalAgentCount() const = 0;
  virtual std::int32_t FreeAgentCount() const = 0;
  virtual std::int32_t WorkingAgentCount() const = 0;
  virtual std::int32_t WaitingTaskCount() const = 0;
  /// Bytes written between flushes of a partial file; for downloads added afterwards.
  virtual std::int32_t FlushSize() const = 0;
  virtual void SetFlushSize(std::int32_t value) = 0;
  /// Seconds of silence (frames' real time, pauses aside) before a transfer fails with "Timeout";
  /// for downloads added afterwards.
  virtual float Timeout() const = 0;
  virtual void SetTimeout(float value) = 0;
  /// Bytes per second over the last ten seconds.
  virtual float CurrentSpeed() const = 0;

  virtual void AddDownloadStart(const DownloadStartHandler& handler) = 0;
  virtual void RemoveDownloadStart(const DownloadStartHandler& handler) = 0;
  virtual void AddDownloadUpdate(const DownloadUpdateHandler& handler) = 0;
  virtual void RemoveDownloadUpdate(const DownloadUpdateHandler& handler) = 0;
  virtual void AddDownloadSuccess(const DownloadSuccessHandler& handler) = 0;
  virtual void RemoveDownloadSuccess(const DownloadSuccessHandler& handler) = 0;
  virtual void AddDownloadFailure(const DownloadFailureHandler& handler) = 0;
  virtual void RemoveDownloadFailure(const DownloadFailureHandler& handler) = 0;

  /// Adds one agent around `downloadAgentHelper`. Throws NullError "Download agent helper is
  /// invalid." for null.
  virtual void AddDownloadAgentHelper(Ref<IDownloadAgentHelper> downloadAgentHelper) = 0;
  /// Queues a download and returns its serial id; it starts in a later frame on a free agent.
  /// Throws ArgumentError "Download path is invalid." or "Download uri is invalid." for an empty
  /// argument, InvalidOperationError "You must add download agent first." without agents.
  virtual std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri) = 0;
  virtual std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   std::int32_t priority) = 0;
  virtual std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   const Ref<Object>& userData) = 0;
  virtual std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   std::int32_t priority, const Ref<Object>& userData) = 0;
  /// Drops a waiting download or stops a running one (its partial file stays); it raises nothing
  /// more. False when no download has the id.
  virtual bool RemoveDownload(std::int32_t serialId) = 0;
  virtual void RemoveAllDownloads() = 0;
  /// Running downloads, then waiting ones; the description is the download path.
  virtual std::vector<TaskInfo> GetAllDownloadInfos() const = 0;
};

}  // namespace hull
