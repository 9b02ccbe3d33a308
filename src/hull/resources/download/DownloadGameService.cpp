/*
 * Runs queued downloads: each one streams into a partial file in the target's folder, which is
 * moved onto the target once complete. AddDownload queues a task, the task pool hands it to an
 * agent, and the agent starts its helper's web request. From then on the frame update drives
 * everything: the helper raises its events, the agent checks the response, writes the bytes and
 * ends in Complete or Fail, and the service turns the agent's events into pooled arguments for
 * subscribers. The helper callbacks act only while the agent's task is in the Doing status, so
 * events that come after the end are ignored. A counter fed with the received lengths gives the
 * current speed.
 */
#include "hull/resources/download/DownloadGameService.h"

#include <exception>
#include <limits>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/download/DownLoadAgentHelper.h"

namespace hull {
namespace {

// One counter for the whole process, so serial ids do not repeat between two services. It starts
// at 0 and is raised before use, which makes the first id 1.
std::int32_t& Serial() {
  static std::int32_t s_Serial = 0;
  return s_Serial;
}

// Calls every handler of `handlers`; what one throws is logged and the rest still run.
template <class H, class... A>
void Raise(const H& handlers, const char* event, A&... args) {
  // The lambda rethrows the exception in flight to learn its type, so it works only when called
  // from inside a catch block. Something thrown that is not a std::exception leaves the lambda
  // again.
  handlers.InvokeEach(
      [event] {
        try {
          throw;
        } catch (const std::exception& error) {
          engine::Log::Error(Format("A {0} handler failed: {1}", event, error.what()));
        }
      },
      args...);
}

// Accepts both slash kinds: "files/a/b.zip" gives "b.zip". Without a slash the whole text is
// returned, and a text ending in a slash gives an empty name.
std::string LastPathPart(const std::string& uri) {
  const auto slash = uri.find_last_of("/\\");
  return slash == std::string::npos ? uri : uri.substr(slash + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------- task

Ref<DownloadGameService::DownloadTask> DownloadGameService::DownloadTask::Create(std::string downloadPath,
                                                                                 std::string downloadUri,
                                                                                 std::int32_t priority,
                                                                                 std::int32_t flushSize, float timeout,
                                                                                 Ref<Object> userData) {
  std::int32_t& serial = Serial();
  // Goes from the largest value back to 1, which avoids signed overflow and keeps ids positive.
  serial = serial == std::numeric_limits<std::int32_t>::max() ? 1 : serial + 1;
  auto task = ReferencePool::Acquire<DownloadTask>();
  task->Initialize(serial, priority);
  task->m_Status = DownloadTaskStatus::Todo;
  // Must come before the two moves below, which leave both parameters without their text.
  task->m_DownloadTmpPath = ParentPathJoin(downloadPath, downloadUri);
  task->m_DownloadPath = std::move(downloadPath);
  task->m_DownloadUri = std::move(downloadUri);
  task->m_FlushSize = flushSize;
  task->m_Timeout = timeout;
  task->m_UserData = std::move(userData);
  return task;
}

// The name the agent writes to. For a target in folder "data" and a uri ending in "/b.zip" it is
// "data/b.zip.download", whatever the target's own file name is.
std::string DownloadGameService::DownloadTask::PartialFilePath() const {
  return Format("{0}.download", m_DownloadTmpPath);
}

// Gives the same name without a task, for callers that know only path and uri. It has to stay in
// step with the member version, or they would look for a different file than the one written.
std::string DownloadGameService::DownloadTask::PartialFilePath(const std::string& downloadPath,
                                                               const std::string& downloadUri) {
  return Format("{0}.download", ParentPathJoin(downloadPath, downloadUri));
}

// Takes the folder from the target and the name from the uri, so the final move stays within one
// folder. An empty folder gives the bare name, and a folder that already ends in a slash gets no
// second one.
std::string DownloadGameService::DownloadTask::ParentPathJoin(const std::string& downloadPath,
                                                              const std::string& downloadUri) {
  const std::string folder = engine::ParentPath(downloadPath);
  const std::string name = LastPathPart(downloadUri);
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

void DownloadGameService::DownloadTask::Clear() {
  TaskBase::Clear();
  m_Status = DownloadTaskStatus::Todo;
  m_DownloadPath.clear();
  m_DownloadUri.clear();
  m_DownloadTmpPath.clear();
  m_FlushSize = 0;
  m_Timeout = 0;
  m_UserData.reset();
}

// --------------------------------------------------------------------------------------------- agent

DownloadGameService::DownloadAgent::DownloadAgent(Ref<IDownloadAgentHelper> downloadAgentHelper)
    : m_Helper(std::move(downloadAgentHelper)) {
  if (!m_Helper) throw NullError("Download agent helper is invalid.");
}

// Closes what is still open. An exception leaving a destructor would end the program, so
// everything is swallowed.
DownloadGameService::DownloadAgent::~DownloadAgent() {
  if (m_FileStream) {
    try {
      m_FileStream->Close();
    } catch (...) {  // a destructor reports nothing
    }
  }
}

// Has to run before the first Start, because the helper refuses to download while one of its main
// events has no subscriber. Shutdown binds the same object and method pairs to take them off
// again.
void DownloadGameService::DownloadAgent::Initialize() {
  m_Helper->AddDownloadAgentHelperUpdateBytes(
      IDownloadAgentHelper::UpdateBytesHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperUpdateBytes));
  m_Helper->AddDownloadAgentHelperUpdateLength(
      IDownloadAgentHelper::UpdateLengthHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperUpdateLength));
  m_Helper->AddDownloadAgentHelperComplete(
      IDownloadAgentHelper::CompleteHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperComplete));
  m_Helper->AddDownloadAgentHelperError(
      IDownloadAgentHelper::ErrorHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperError));
  m_Helper->AddDownloadAgentHelperResponse(
      IDownloadAgentHelper::ResponseHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperResponse));
}

// The helper goes first, since its events may bring data, which sets the wait time to zero, or end
// the task, which is why the task is checked afterwards. The timeout therefore measures silence
// and not the whole transfer: with 30 seconds, data arriving at second 29 starts the count anew.
// Real time is used, so a scaled game clock does not stretch it.
void DownloadGameService::DownloadAgent::Update(float elapseSeconds, float realElapseSeconds) {
  m_Helper->Update(elapseSeconds, realElapseSeconds);
  if (m_Task && m_Task->Status() == DownloadTaskStatus::Doing) {
    m_WaitTime += realElapseSeconds;
    if (m_WaitTime >= m_Task->Timeout()) Fail("Timeout");
  }
}

void DownloadGameService::DownloadAgent::Shutdown() {
  Dispose();
  m_Helper->RemoveDownloadAgentHelperUpdateBytes(
      IDownloadAgentHelper::UpdateBytesHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperUpdateBytes));
  m_Helper->RemoveDownloadAgentHelperUpdateLength(
      IDownloadAgentHelper::UpdateLengthHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperUpdateLength));
  m_Helper->RemoveDownloadAgentHelperComplete(
      IDownloadAgentHelper::CompleteHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperComplete));
  m_Helper->RemoveDownloadAgentHelperError(
      IDownloadAgentHelper::ErrorHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperError));
  m_Helper->RemoveDownloadAgentHelperResponse(
      IDownloadAgentHelper::ResponseHandler::Bind(this, &DownloadAgent::OnDownloadAgentHelperResponse));
}

// Opens or creates the partial file, announces the start and then sends the request. The status
// becomes Doing first, because Fail and the helper callbacks do nothing in another status.
StartTaskStatus DownloadGameService::DownloadAgent::Start(const Ref<DownloadTask>& task) {
  if (!task) throw NullError("Task is invalid.");
  m_Task = task;
  m_Task->SetStatus(DownloadTaskStatus::Doing);
  try {
    engine::IFileSystem& files = engine::FileSystem::Current();
    const std::string partial = task->PartialFilePath();
    if (files.FileExists(partial)) {
      // Open keeps the bytes already saved, where Create would empty the file.
      m_FileStream = files.Open(partial, FileMode::Open, FileAccess::Write);
      std::int64_t length = m_FileStream->Length();
      // Lengths are kept as 32-bit values, so a longer file is refused before the cast below could
      // cut its length.
      if (length > std::numeric_limits<std::int32_t>::max()) {
        throw IoError(Format("The partial file '{0}' is too long: {1} bytes.", partial, length));
      }
      // Cuts one byte so that the range still asks for something when the partial file was already
      // whole. For a complete file of 1000 bytes the request starts at 999 and brings the last
      // byte; starting at 1000 would be answered with status 416. The cut byte is fetched again.
      if (length >= 1) {
        --length;
        m_FileStream->SetLength(length);
      }
      // Opening does not place the writer at the end, and new bytes must follow the saved ones.
      m_FileStream->Seek(0, SeekOrigin::End);
      m_StartLength = m_SavedLength = static_cast<std::int32_t>(length);
      m_DownloadedLength = 0;
    } else {
      // The partial file lies in the same folder as the target, so creating this one folder serves
      // both.
      const std::string folder = engine::ParentPath(task->DownloadPath());
      if (!folder.empty() && !files.DirectoryExists(folder)) files.CreateDirectories(folder);
      m_FileStream = files.Open(partial, FileMode::Create, FileAccess::Write);
      m_StartLength = m_SavedLength = m_DownloadedLength = 0;
    }

    // Works on a copy, so a handler that changes the subscriptions does not alter the list being
    // called. The event comes before the request, so subscribers see the start ahead of data or
    // errors.
    auto start = DownloadAgentStart;
    start.InvokeIfAny(*this);
    // A start handler may have removed the download: the pool has reset this agent then.
    if (m_Task != task) return StartTaskStatus::CanResume;
    // A partial file of one byte was cut to 0 above and so takes the plain request without a
    // range.
    if (m_StartLength > 0) {
      m_Helper->Download(task->DownloadUri(), m_StartLength, task->UserData());
    } else {
      m_Helper->Download(task->DownloadUri(), task->UserData());
    }
    return StartTaskStatus::CanResume;
  } catch (const std::exception& error) {
    // A handler may have reset the agent before the exception came, and the failure must not be
    // charged to another task.
    if (m_Task == task) Fail(error.what());
    return StartTaskStatus::UnknownError;
  }
}

// Returns the agent to its idle state. The helper is stopped first so that no more data comes for
// the file being closed. A failing close is only logged, because the fields below must be cleared
// in any case. The partial file stays on disk for a later resume.
void DownloadGameService::DownloadAgent::Reset() {
  m_Helper->Reset();
  if (m_FileStream) {
    // Moved out before closing, so the member is already null if Close throws.
    Ref<ByteStream> file = std::move(m_FileStream);
    try {
      file->Close();
    } catch (const std::exception& error) {
      engine::Log::Warning(Format("Closing a partial download failed: {0}", error.what()));
    }
  }
  m_Task.reset();
  m_WaitFlushSize = 0;
  m_WaitTime = 0;
  m_StartLength = 0;
  m_DownloadedLength = 0;
  m_SavedLength = 0;
}

// Closes the file at most once. It leaves the helper and the task as they are; Shutdown takes the
// handlers off afterwards.
void DownloadGameService::DownloadAgent::Dispose() {
  if (m_Disposed) return;
  m_Disposed = true;
  if (m_FileStream) {
    Ref<ByteStream> file = std::move(m_FileStream);
    try {
      file->Close();
    } catch (const std::exception& error) {
      engine::Log::Warning(Format("Closing a partial download failed: {0}", error.what()));
    }
  }
}

// Decides, before body bytes are written, whether the body fits the partial file. Three cases go
// on: it starts where the file ends, it starts at 0 and replaces the file, or the status is an
// error that the helper reports itself. The others fail the task.
void DownloadGameService::DownloadAgent::OnDownloadAgentHelperResponse(Object&,
                                                                       const DownloadAgentHelperResponseEventArgs& e) {
  if (!m_Task || m_Task->Status() != DownloadTaskStatus::Doing) return;
  m_WaitTime = 0;
  const std::int64_t code = e.StatusCode();
  // The server has nothing from this offset, so the saved bytes do not match its file. They are
  // deleted, or each new try would ask for the same range and be refused again.
  if (code == 416) {
    Fail(Format("The server refused the range from {0}.", m_StartLength), true);
    return;
  }
  if (code != 0 && code != 200 && code != 206) return;  // the request ends with the error itself
  if (e.BodyPosition() == m_StartLength) return;
  if (e.BodyPosition() == 0) {
    // The whole file comes: the partial file starts again.
    try {
      // Both calls are needed: shortening alone may leave the write position at the old offset,
      // and the new bytes would then begin behind a gap. The start length goes to 0 too, so that
      // the final check adds up.
      m_FileStream->SetLength(0);
      m_FileStream->Seek(0, SeekOrigin::Begin);
      m_StartLength = m_SavedLength = 0;
      m_WaitFlushSize = 0;
    } catch (const std::exception& error) {
      Fail(error.what());
    }
    return;
  }
  // Neither appending nor starting over would give a correct file. With 999 bytes saved and a body
  // from 500, the bytes would land in the wrong place, so the partial file is dropped.
  Fail(Format("The server sent the file from {0} instead of {1}.", e.BodyPosition(), m_StartLength), true);
}

// Appends one chunk and counts it as saved. A write error, such as a full disk, fails the task but
// keeps the partial file.
void DownloadGameService::DownloadAgent::OnDownloadAgentHelperUpdateBytes(
    Object&, const DownloadAgentHelperUpdateBytesEventArgs& e) {
  if (!m_Task || m_Task->Status() != DownloadTaskStatus::Doing) return;
  m_WaitTime = 0;
  try {
    m_FileStream->Write(e.Range());
    // Added in 64 bits, so the sum itself cannot overflow before it is compared with the 32-bit
    // limit.
    const std::int64_t saved = std::int64_t{m_SavedLength} + e.Length();
    if (saved > std::numeric_limits<std::int32_t>::max()) throw IoError("The download is too long.");
    m_SavedLength = static_cast<std::int32_t>(saved);
    m_WaitFlushSize += e.Length();
    // Flushes by amount and not by chunk: with a flush size of 1000 and chunks of 400, the third
    // chunk brings the count to 1200 and triggers it. The count then restarts at 0, and the excess
    // is not carried over.
    if (m_WaitFlushSize >= m_Task->FlushSize()) {
      m_FileStream->Flush();
      m_WaitFlushSize = 0;
    }
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}

// Only counts and announces; the bytes themselves were written by the bytes event, which the
// helper raises first.
void DownloadGameService::DownloadAgent::OnDownloadAgentHelperUpdateLength(
    Object&, const DownloadAgentHelperUpdateLengthEventArgs& e) {
  if (!m_Task || m_Task->Status() != DownloadTaskStatus::Doing) return;
  m_WaitTime = 0;
  m_DownloadedLength += e.DeltaLength();
  auto update = DownloadAgentUpdate;
  update.InvokeIfAny(*this, e.DeltaLength());
}

void DownloadGameService::DownloadAgent::OnDownloadAgentHelperComplete(Object&,
                                                                       const DownloadAgentHelperCompleteEventArgs& e) {
  if (!m_Task || m_Task->Status() != DownloadTaskStatus::Doing) return;
  m_WaitTime = 0;
  m_DownloadedLength = e.Length();
  // The file must hold exactly the resume offset plus the body: 999 + 4001 has to equal 5000 saved
  // bytes. A difference means that bytes were lost or written twice, and the file must not reach
  // the target.
  if (std::int64_t{m_SavedLength} != std::int64_t{m_StartLength} + m_DownloadedLength) {
    Fail("Internal download error.");
    return;
  }
  Complete(e.Length());
}

// Stops the helper, closes the file and moves it into place, in that order, since some platforms
// refuse to move an open file. The status stays Doing until the move succeeds, because Fail would
// otherwise ignore an error from these steps.
void DownloadGameService::DownloadAgent::Complete(std::int32_t length) {
  const Ref<DownloadTask> task = m_Task;
  try {
    m_Helper->Reset();
    // Not synced here: whoever checks the download makes it durable before relying on it (the
    // updaters do so on a worker thread), which keeps the wait for a large file out of the frame.
    CloseFile();
    engine::IFileSystem& files = engine::FileSystem::Current();
    // Move replaces the target in one step, so a crash never leaves the target missing.
    files.Move(task->PartialFilePath(), task->DownloadPath());
  } catch (const std::exception& error) {
    Fail(error.what());
    return;
  }
  // Marked as done before the event, so a success handler sees a finished task.
  task->SetStatus(DownloadTaskStatus::Done);
  task->SetDone(true);
  auto success = DownloadAgentSuccess;
  success.InvokeIfAny(*this, length);
}

void DownloadGameService::DownloadAgent::OnDownloadAgentHelperError(Object&,
                                                                    const DownloadAgentHelperErrorEventArgs& e) {
  if (!m_Task || m_Task->Status() != DownloadTaskStatus::Doing) return;
  Fail(e.ErrorMessage());
}

// Lets an error of Close through, unlike Reset: in Complete it means that buffered bytes may not
// have reached the file, and the download has to fail.
void DownloadGameService::DownloadAgent::CloseFile() {
  if (!m_FileStream) return;
  Ref<ByteStream> file = std::move(m_FileStream);
  file->Close();
}

// Ends the task with an error, once: the status check makes later calls for the same task do
// nothing. By default nothing is deleted, so a new try can resume; deletePartial is for saved
// bytes that cannot be continued.
void DownloadGameService::DownloadAgent::Fail(const std::string& errorMessage, bool deletePartial) {
  const Ref<DownloadTask> task = m_Task;
  if (!task || task->Status() != DownloadTaskStatus::Doing) return;
  m_Helper->Reset();
  std::string message = errorMessage;
  try {
    CloseFile();
  } catch (const std::exception& error) {
    engine::Log::Warning(Format("Closing a partial download failed: {0}", error.what()));
  }
  // Comes after the close, because some platforms refuse to delete an open file. A failed delete
  // is logged and does not replace the original error.
  if (deletePartial) {
    try {
      engine::FileSystem::Current().DeleteFile(task->PartialFilePath());
    } catch (const std::exception& error) {
      engine::Log::Warning(Format("Deleting a partial download failed: {0}", error.what()));
    }
  }
  task->SetStatus(DownloadTaskStatus::Error);
  task->SetDone(true);
  auto failure = DownloadAgentFailure;
  failure.InvokeIfAny(*this, message);
}

// ------------------------------------------------------------------------------------------- counter

Ref<DownloadGameService::DownloadCounter::DownloadCounterNode>
DownloadGameService::DownloadCounter::DownloadCounterNode::Create(std::int32_t downloadedLength) {
  auto node = ReferencePool::Acquire<DownloadCounterNode>();
  node->m_DownloadedLength = downloadedLength;
  return node;
}

DownloadGameService::DownloadCounter::DownloadCounter(float updateInterval, float recordInterval) {
  // Written as a negated comparison so that NaN is refused as well as zero and negative values.
  if (!(updateInterval > 0)) throw ArgumentError("Update interval is invalid.");
  if (!(recordInterval > 0)) throw ArgumentError("Record interval is invalid.");
  m_UpdateInterval = updateInterval;
  m_RecordInterval = recordInterval;
  Reset();
}

DownloadGameService::DownloadCounter::~DownloadCounter() {
  m_DownloadCounterNodes.Clear();
}

// Existing records were grouped by the old interval, so they are discarded and the speed reads 0
// until new data is counted.
void DownloadGameService::DownloadCounter::SetUpdateInterval(float value) {
  if (!(value > 0)) throw ArgumentError("Update interval is invalid.");
  m_UpdateInterval = value;
  Reset();
}

void DownloadGameService::DownloadCounter::SetRecordInterval(float value) {
  if (!(value > 0)) throw ArgumentError("Record interval is invalid.");
  m_RecordInterval = value;
  Reset();
}

void DownloadGameService::DownloadCounter::Reset() {
  while (auto* node = m_DownloadCounterNodes.First()) {
    // Holds the record before its list node is removed, so that it can still go back to the pool.
    Ref<DownloadCounterNode> record = node->Value();
    m_DownloadCounterNodes.RemoveFirst();
    ReferencePool::Release(std::move(record));
  }
  m_CurrentSpeed = 0;
  m_Accumulator = 0;
  // With no time left, the next update that finds a record computes the speed at once and does not
  // wait for an interval.
  m_TimeLeft = 0;
}

// Groups bytes by time: a length joins the newest record while that is younger than the update
// interval, and otherwise opens a new one. With the service's intervals of 1 and 10 seconds, about
// ten records stay in the list, however many chunks arrive.
void DownloadGameService::DownloadCounter::RecordDownloadedLength(std::int32_t downloadedLength) {
  if (downloadedLength <= 0) return;
  auto* last = m_DownloadCounterNodes.Last();
  if (last && last->Value()->ElapseSeconds() < m_UpdateInterval) {
    last->Value()->AddDownloadedLength(downloadedLength);
    return;
  }
  m_DownloadCounterNodes.AddLast(DownloadCounterNode::Create(downloadedLength));
}

// Ages the records, drops those that left the window and recomputes the speed once per update
// interval. When the last record leaves, Reset brings the speed to 0.
void DownloadGameService::DownloadCounter::Update(float, float realElapseSeconds) {
  if (m_DownloadCounterNodes.Count() <= 0) return;
  m_Accumulator += realElapseSeconds;
  // The divisor is the time covered so far, up to the whole window. 3000 bytes after 3 seconds
  // give 1000 per second; after 30 seconds the sum of the records is divided by 10.
  if (m_Accumulator > m_RecordInterval) m_Accumulator = m_RecordInterval;
  m_TimeLeft -= realElapseSeconds;
  for (auto* node = m_DownloadCounterNodes.First(); node; node = node->Next()) node->Value()->Update(realElapseSeconds);
  while (auto* first = m_DownloadCounterNodes.First()) {
    // Records are in order of age, so the first one still inside the window ends the search.
    if (first->Value()->ElapseSeconds() < m_RecordInterval) break;
    Ref<DownloadCounterNode> record = first->Value();
    m_DownloadCounterNodes.RemoveFirst();
    ReferencePool::Release(std::move(record));
  }
  if (m_DownloadCounterNodes.Count() <= 0) {
    Reset();
    return;
  }
  if (m_TimeLeft <= 0) {
    std::int32_t total = 0;
    for (auto* node = m_DownloadCounterNodes.First(); node; node = node->Next()) {
      // Added as unsigned because signed overflow is undefined behaviour in C++.
      total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) +
                                        static_cast<std::uint32_t>(node->Value()->DownloadedLength()));
    }
    m_CurrentSpeed = m_Accumulator > 0 ? static_cast<float>(total) / m_Accumulator : 0;
    // Adding, not assigning, keeps the overshoot: at -0.02 left, the next interval is 0.98
    // seconds, so the average pace holds.
    m_TimeLeft += m_UpdateInterval;
  }
}

// ------------------------------------------------------------------------------------------- service

DownloadGameService::DownloadGameService() : m_DownloadCounter(1, 10) {}

DownloadGameService::~DownloadGameService() = default;

void DownloadGameService::OnInit() {
  for (std::int32_t i = 0; i < DefaultAgentCount; ++i) AddDownloadAgentHelper(MakeRef<DownLoadAgentHelper>());
}

// Connects the agent's events before the pool gets it, so none is missed. A null helper throws in
// the agent's constructor, and nothing is added.
void DownloadGameService::AddDownloadAgentHelper(Ref<IDownloadAgentHelper> downloadAgentHelper) {
  auto agent = MakeRef<DownloadAgent>(std::move(downloadAgentHelper));
  agent->DownloadAgentStart += Delegate<void(DownloadAgent&)>::Bind(this, &DownloadGameService::OnDownloadAgentStart);
  agent->DownloadAgentUpdate +=
      Delegate<void(DownloadAgent&, std::int32_t)>::Bind(this, &DownloadGameService::OnDownloadAgentUpdate);
  agent->DownloadAgentSuccess +=
      Delegate<void(DownloadAgent&, std::int32_t)>::Bind(this, &DownloadGameService::OnDownloadAgentSuccess);
  agent->DownloadAgentFailure +=
      Delegate<void(DownloadAgent&, const std::string&)>::Bind(this, &DownloadGameService::OnDownloadAgentFailure);
  m_TaskPool.AddAgent(std::move(agent));
}

// Queues a download and returns the serial id that its events will carry. The task takes the flush
// size and timeout as they are now. Bad arguments or a service without agents throw before a
// serial id is used up.
std::int32_t DownloadGameService::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                              std::int32_t priority, const Ref<Object>& userData) {
  if (downloadPath.empty()) throw ArgumentError("Download path is invalid.");
  if (downloadUri.empty()) throw ArgumentError("Download uri is invalid.");
  if (TotalAgentCount() <= 0) throw InvalidOperationError("You must add download agent first.");
  auto task = DownloadTask::Create(downloadPath, downloadUri, priority, m_FlushSize, m_Timeout, userData);
  // Read before the task is moved into the pool, after which the local reference is gone.
  const std::int32_t serialId = task->SerialId();
  m_TaskPool.AddTask(std::move(task));
  return serialId;
}

void DownloadGameService::Update(float elapseSeconds, float realElapseSeconds) {
  // The pool runs first, so bytes that arrive in this frame are already recorded when the counter
  // computes the speed.
  m_TaskPool.Update(elapseSeconds, realElapseSeconds);
  m_DownloadCounter.Update(elapseSeconds, realElapseSeconds);
}

void DownloadGameService::ShutDown() {
  m_TaskPool.Shutdown();
}

void DownloadGameService::OnDownloadAgentStart(DownloadAgent& sender) {
  // Keeps the task alive while handlers run, as one of them may remove this download. Without
  // subscribers no arguments are taken from the pool. What a handler throws as a std::exception is
  // logged by Raise, so it does not fail the download; the other three forwarders work the same
  // way.
  const Ref<DownloadTask> task = sender.Task();
  if (!task || m_DownloadStartEventHandler.Empty()) return;
  PooledReference<DownloadStartEventArgs> args{DownloadStartEventArgs::Create(
      task->SerialId(), task->DownloadPath(), task->DownloadUri(), sender.CurrentLength(), task->UserData())};
  Raise(m_DownloadStartEventHandler, "DownloadStart", static_cast<Object&>(*this), *args);
}

void DownloadGameService::OnDownloadAgentUpdate(DownloadAgent& sender, std::int32_t deltaLength) {
  // Recorded before the early return, so the speed is right even when nobody listens to updates.
  m_DownloadCounter.RecordDownloadedLength(deltaLength);
  const Ref<DownloadTask> task = sender.Task();
  if (!task || m_DownloadUpdateEventHandler.Empty()) return;
  PooledReference<DownloadUpdateEventArgs> args{DownloadUpdateEventArgs::Create(
      task->SerialId(), task->DownloadPath(), task->DownloadUri(), sender.CurrentLength(), task->UserData())};
  Raise(m_DownloadUpdateEventHandler, "DownloadUpdate", static_cast<Object&>(*this), *args);
}

// Leaves the body length unnamed and reports CurrentLength, which after a resume also counts the
// bytes saved earlier.
void DownloadGameService::OnDownloadAgentSuccess(DownloadAgent& sender, std::int32_t) {
  const Ref<DownloadTask> task = sender.Task();
  if (!task || m_DownloadSuccessEventHandler.Empty()) return;
  PooledReference<DownloadSuccessEventArgs> args{DownloadSuccessEventArgs::Create(
      task->SerialId(), task->DownloadPath(), task->DownloadUri(), sender.CurrentLength(), task->UserData())};
  Raise(m_DownloadSuccessEventHandler, "DownloadSuccess", static_cast<Object&>(*this), *args);
}

void DownloadGameService::OnDownloadAgentFailure(DownloadAgent& sender, const std::string& errorMessage) {
  const Ref<DownloadTask> task = sender.Task();
  if (!task || m_DownloadFailureEventHandler.Empty()) return;
  PooledReference<DownloadFailureEventArgs> args{DownloadFailureEventArgs::Create(
      task->SerialId(), task->DownloadPath(), task->DownloadUri(), errorMessage, task->UserData())};
  Raise(m_DownloadFailureEventHandler, "DownloadFailure", static_cast<Object&>(*this), *args);
}

}  // namespace hull
