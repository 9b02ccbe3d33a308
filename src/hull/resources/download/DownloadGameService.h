#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/io/ByteStream.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/collections/GameAction.h"
#include "hull/core/collections/GameLinkedList.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/reference/IReference.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/core/task/TaskBase.h"
#include "hull/core/task/TaskPool.h"
#include "hull/resources/download/IDownloadService.h"

namespace hull {

/// The download service: a task pool of downloads over five agents, each writing one transfer into
/// a partial file beside the target, named after the remote file ("<folder>/<last part of the
/// address>.download"). A start cuts the last byte of an existing partial file and asks for the rest
/// ("RANGE: bytes=N-"). Only the bodies of 200 and 206 answers are written: a 200 starts the file
/// again at 0; a part that begins elsewhere, or a 416, deletes the partial file and fails. On
/// success the partial file is synced and moved onto the target; on failure it stays, so adding the
/// same download again resumes it. Callers verify the finished file.
///
/// For each started download: one DownloadStart (none when the partial file can't be opened), any
/// number of DownloadUpdate, then exactly one DownloadSuccess or DownloadFailure; nothing after a
/// removal. What a handler throws is logged as an error and the other handlers still run. Handlers
/// may add and remove downloads and handlers, their own included. Main thread only; events are
/// raised from Update.
class DownloadGameService final : public SingletonEntity<DownloadGameService>,
                                  public IDownloadService,
                                  public IUpdateEntity,
                                  public IShutDownEntity {
 public:
  enum class DownloadTaskStatus : std::int32_t { Todo = 0, Doing = 1, Done = 2, Error = 3 };

  static constexpr std::int32_t OneMegaBytes = 1048576;
  /// Helpers made at initialisation.
  static constexpr std::int32_t DefaultAgentCount = 5;

  /// One queued download, kept in the reference pool between uses.
  class DownloadTask final : public TaskBase {
   public:
    DownloadTask() = default;

    /// Takes a task from the reference pool with the next serial id (counted for the whole run of
    /// the program, from 1, never reset; it wraps after 2^31 - 1).
    static Ref<DownloadTask> Create(std::string downloadPath, std::string downloadUri, std::int32_t priority,
                                    std::int32_t flushSize, float timeout, Ref<Object> userData);

    DownloadTaskStatus Status() const { return m_Status; }
    void SetStatus(DownloadTaskStatus value) { m_Status = value; }
    const std::string& DownloadPath() const { return m_DownloadPath; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    /// The folder of DownloadPath joined with the last path part of DownloadUri.
    const std::string& DownloadTmpPath() const { return m_DownloadTmpPath; }
    /// DownloadTmpPath followed by ".download".
    std::string PartialFilePath() const;
    std::int32_t FlushSize() const { return m_FlushSize; }
    float Timeout() const { return m_Timeout; }
    const Ref<Object>& UserData() const { return m_UserData; }

    std::string Description() const override { return m_DownloadPath; }
    void Clear() override;

    /// The partial file of a download of `downloadUri` into `downloadPath`.
    static std::string PartialFilePath(const std::string& downloadPath, const std::string& downloadUri);

   private:
    static std::string ParentPathJoin(const std::string& downloadPath, const std::string& downloadUri);

    DownloadTaskStatus m_Status = DownloadTaskStatus::Todo;
    std::string m_DownloadPath;
    std::string m_DownloadUri;
    std::string m_DownloadTmpPath;
    std::int32_t m_FlushSize = 0;
    float m_Timeout = 0;
    Ref<Object> m_UserData;
  };

  /// Runs one download at a time through its helper. The file work goes through the current file
  /// system; every failure of it ends the download on the failure road, once.
  class DownloadAgent final : public ITaskAgent<DownloadTask> {
   public:
    /// Throws NullError "Download agent helper is invalid." for null.
    explicit DownloadAgent(Ref<IDownloadAgentHelper> downloadAgentHelper);
    ~DownloadAgent() override;

    GameAction<DownloadAgent&, const std::string&> DownloadAgentFailure;
    GameAction<DownloadAgent&> DownloadAgentStart;
    GameAction<DownloadAgent&, std::int32_t> DownloadAgentSuccess;
    GameAction<DownloadAgent&, std::int32_t> DownloadAgentUpdate;

    Ref<DownloadTask> Task() const override { return m_Task; }
    /// Real seconds since the transfer last showed life.
    float WaitTime() const { return m_WaitTime; }
    /// Bytes of the partial file when the transfer started, after the cut.
    std::int32_t StartLength() const { return m_StartLength; }
    /// Bytes received by this transfer.
    std::int32_t DownloadedLength() const { return m_DownloadedLength; }
    /// Bytes in the partial file.
    std::int32_t SavedLength() const { return m_SavedLength; }
    std::int32_t CurrentLength() const { return m_StartLength + m_DownloadedLength; }

    /// Subscribes to the helper's events.
    void Initialize() override;
    /// Updates the helper, then counts the frame's real time towards the task's Timeout.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    /// Disposes the agent and unsubscribes from the helper.
    void Shutdown() override;
    /// Opens or creates the partial file, raises the start and sends the request; CanResume, or
    /// UnknownError after taking the failure road. Throws NullError "Task is invalid." for null.
    StartTaskStatus Start(const Ref<DownloadTask>& task) override;
    /// Resets the helper, closes the partial file and forgets the task.
    void Reset() override;
    /// Closes the partial file, once.
    void Dispose();

   private:
    void OnDownloadAgentHelperUpdateBytes(Object& sender, const DownloadAgentHelperUpdateBytesEventArgs& e);
    void OnDownloadAgentHelperUpdateLength(Object& sender, const DownloadAgentHelperUpdateLengthEventArgs& e);
    void OnDownloadAgentHelperComplete(Object& sender, const DownloadAgentHelperCompleteEventArgs& e);
    void OnDownloadAgentHelperError(Object& sender, const DownloadAgentHelperErrorEventArgs& e);
    void OnDownloadAgentHelperResponse(Object& sender, const DownloadAgentHelperResponseEventArgs& e);
    void Complete(std::int32_t length);
    /// Ends the transfer as failed; the partial file stays unless `deletePartial`.
    void Fail(const std::string& errorMessage, bool deletePartial = false);
    void CloseFile();

    Ref<IDownloadAgentHelper> m_Helper;
    bool m_Disposed = false;
    Ref<ByteStream> m_FileStream;
    std::int32_t m_WaitFlushSize = 0;
    float m_WaitTime = 0;
    std::int32_t m_StartLength = 0;
    std::int32_t m_DownloadedLength = 0;
    std::int32_t m_SavedLength = 0;
    Ref<DownloadTask> m_Task;
  };

  /// Turns reported byte counts into a speed: the bytes of the last (up to) ten seconds over the
  /// time they cover, recomputed once a second.
  class DownloadCounter {
   public:
    /// One time slice's bytes, pooled.
    class DownloadCounterNode final : public IReference {
     public:
      DownloadCounterNode() = default;
      static Ref<DownloadCounterNode> Create(std::int32_t downloadedLength);
      std::int32_t DownloadedLength() const { return m_DownloadedLength; }
      /// Real seconds since the slice began.
      float ElapseSeconds() const { return m_ElapseSeconds; }
      void AddDownloadedLength(std::int32_t length) { m_DownloadedLength += length; }
      void Update(float realElapseSeconds) { m_ElapseSeconds += realElapseSeconds; }
      void Clear() override {
        m_DownloadedLength = 0;
        m_ElapseSeconds = 0;
      }

     private:
      std::int32_t m_DownloadedLength = 0;
      float m_ElapseSeconds = 0;
    };

    /// Throws ArgumentError "Update interval is invalid." or "Record interval is invalid." for a
    /// value of 0 or less, the update interval checked first.
    DownloadCounter(float updateInterval, float recordInterval);
    ~DownloadCounter();
    DownloadCounter(const DownloadCounter&) = delete;
    DownloadCounter& operator=(const DownloadCounter&) = delete;

    float UpdateInterval() const { return m_UpdateInterval; }
    /// Resets the counter. Throws as the constructor.
    void SetUpdateInterval(float value);
    float RecordInterval() const { return m_RecordInterval; }
    void SetRecordInterval(float value);
    float CurrentSpeed() const { return m_CurrentSpeed; }

    void Update(float elapseSeconds, float realElapseSeconds);
    /// Counts of 0 or less are ignored.
    void RecordDownloadedLength(std::int32_t downloadedLength);
    void Reset();
    void Shutdown() { Reset(); }

   private:
    GameLinkedList<Ref<DownloadCounterNode>> m_DownloadCounterNodes;
    float m_Accumulator = 0;
    float m_RecordInterval = 0;
    float m_TimeLeft = 0;
    float m_UpdateInterval = 0;
    float m_CurrentSpeed = 0;
  };

  DownloadGameService();
  ~DownloadGameService() override;

  // IDownloadService
  bool Paused() const override { return m_TaskPool.Paused(); }
  void SetPaused(bool value) override { m_TaskPool.SetPaused(value); }
  std::int32_t TotalAgentCount() const override { return m_TaskPool.TotalAgentCount(); }
  std::int32_t FreeAgentCount() const override { return m_TaskPool.FreeAgentCount(); }
  std::int32_t WorkingAgentCount() const override { return m_TaskPool.WorkingAgentCount(); }
  std::int32_t WaitingTaskCount() const override { return m_TaskPool.WaitingTaskCount(); }
  std::int32_t FlushSize() const override { return m_FlushSize; }
  void SetFlushSize(std::int32_t value) override { m_FlushSize = value; }
  float Timeout() const override { return m_Timeout; }
  void SetTimeout(float value) override { m_Timeout = value; }
  float CurrentSpeed() const override { return m_DownloadCounter.CurrentSpeed(); }

  void AddDownloadStart(const DownloadStartHandler& handler) override { m_DownloadStartEventHandler += handler; }
  void RemoveDownloadStart(const DownloadStartHandler& handler) override { m_DownloadStartEventHandler -= handler; }
  void AddDownloadUpdate(const DownloadUpdateHandler& handler) override { m_DownloadUpdateEventHandler += handler; }
  void RemoveDownloadUpdate(const DownloadUpdateHandler& handler) override { m_DownloadUpdateEventHandler -= handler; }
  void AddDownloadSuccess(const DownloadSuccessHandler& handler) override { m_DownloadSuccessEventHandler += handler; }
  void RemoveDownloadSuccess(const DownloadSuccessHandler& handler) override {
    m_DownloadSuccessEventHandler -= handler;
  }
  void AddDownloadFailure(const DownloadFailureHandler& handler) override { m_DownloadFailureEventHandler += handler; }
  void RemoveDownloadFailure(const DownloadFailureHandler& handler) override {
    m_DownloadFailureEventHandler -= handler;
  }

  void AddDownloadAgentHelper(Ref<IDownloadAgentHelper> downloadAgentHelper) override;
  std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri) override {
    return AddDownload(downloadPath, downloadUri, TaskBase::DefaultPriority, nullptr);
  }
  std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                           std::int32_t priority) override {
    return AddDownload(downloadPath, downloadUri, priority, nullptr);
  }
  std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                           const Ref<Object>& userData) override {
    return AddDownload(downloadPath, downloadUri, TaskBase::DefaultPriority, userData);
  }
  std::int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri, std::int32_t priority,
                           const Ref<Object>& userData) override;
  bool RemoveDownload(std::int32_t serialId) override { return m_TaskPool.RemoveTask(serialId); }
  void RemoveAllDownloads() override { m_TaskPool.RemoveAllTasks(); }
  std::vector<TaskInfo> GetAllDownloadInfos() const override { return m_TaskPool.GetAllTaskInfos(); }

  /// Always (0, 0).
  std::pair<std::int64_t, std::int64_t> GetDownloadProgress() const { return {0, 0}; }

  /// Updates the task pool with both times, then the speed counter with the real time.
  void Update(float elapseSeconds, float realElapseSeconds) override;
  /// 0: the service stays in the service world.
  std::int32_t ShutDownType() const override { return 0; }
  /// Removes every download and shuts every agent down; afterwards there are no agents.
  void ShutDown() override;

 protected:
  /// Adds five DownLoadAgentHelpers.
  void OnInit() override;

 private:
  void OnDownloadAgentStart(DownloadAgent& sender);
  void OnDownloadAgentUpdate(DownloadAgent& sender, std::int32_t deltaLength);
  void OnDownloadAgentSuccess(DownloadAgent& sender, std::int32_t length);
  void OnDownloadAgentFailure(DownloadAgent& sender, const std::string& errorMessage);

  DownloadCounter m_DownloadCounter;
  TaskPool<DownloadTask> m_TaskPool;
  Multicast<void(Object&, const DownloadFailureEventArgs&)> m_DownloadFailureEventHandler;
  Multicast<void(Object&, const DownloadStartEventArgs&)> m_DownloadStartEventHandler;
  Multicast<void(Object&, const DownloadSuccessEventArgs&)> m_DownloadSuccessEventHandler;
  Multicast<void(Object&, const DownloadUpdateEventArgs&)> m_DownloadUpdateEventHandler;
  std::int32_t m_FlushSize = OneMegaBytes;
  float m_Timeout = 30;
};

}  // namespace hull
