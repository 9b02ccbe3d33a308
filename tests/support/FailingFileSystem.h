#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hull/engine/files/ForwardingFileSystem.h"

namespace hull::test {

/// Thrown by a FailingFileSystem that "stopped the process". It is no std::exception, so that
/// product code cannot mistake it for an error it handles.
struct ProcessStopped {
  int operation;
};

/// A file system that injects one fault at the Nth file operation (1-based). An operation is each
/// call of the file-system seam (roots aside) and each Read, Write, SetLength, Flush, Sync and
/// Close of a stream it opened. A failure throws IoError once and lets later operations through; a
/// write that fails first writes half its bytes, as a full disk does. A stop throws ProcessStopped
/// and refuses every later operation the same way, so nothing after the "crash" reaches the disk.
class FailingFileSystem : public engine::ForwardingFileSystem {
 public:
  explicit FailingFileSystem(Ref<engine::IFileSystem> inner);

  void FailAt(int operation);
  void StopAt(int operation);
  /// StopAt when `stop`, else FailAt: for a walk of both kinds of fault over every operation.
  void FaultAt(int operation, bool stop) {
    if (stop) {
      StopAt(operation);
    } else {
      FailAt(operation);
    }
  }
  /// The same fault at the first operation whose trace line is `line` (such as "Write a.txt.tmp"),
  /// whatever its number: for operations that run on worker threads, whose numbers vary from run
  /// to run.
  void FaultAtLine(std::string line, bool stop);
  /// The thread on which the planned fault happened (a default id until it has).
  std::thread::id FaultThread() const {
    std::lock_guard lock(state_->mutex);
    return state_->faultThread;
  }
  /// Removes the planned fault (a stop that happened stays).
  void Heal();

  /// Operations seen so far, failed ones included.
  int Operations() const {
    std::lock_guard lock(state_->mutex);
    return state_->count;
  }
  bool Stopped() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopped;
  }
  /// One line per operation, such as "Open a.txt.tmp" or "Write a.txt.tmp".
  std::vector<std::string> Trace() const {
    std::lock_guard lock(state_->mutex);
    return state_->trace;
  }

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  void CreateDirectories(const std::string& path) override;
  void DeleteFile(const std::string& path) override;
  void DeleteDirectory(const std::string& path) override;
  void Move(const std::string& from, const std::string& to) override;
  Ref<ByteStream> Open(const std::string& path, FileMode mode, FileAccess access) override;
  std::int64_t FileLength(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& directory, bool recursive) override;
  std::vector<std::string> ListDirectories(const std::string& directory, bool recursive) override;
  void SyncDirectory(const std::string& path) override;

 private:
  // Shared with the streams it opened, which may outlive it. Checks of downloads use the file
  // system on worker threads while frames use it too, so its counting takes a lock.
  struct State {
    mutable std::mutex mutex;
    enum class Fault { None, Fail, Stop } fault = Fault::None;
    int target = 0;
    std::string targetLine;  // when not empty, the fault is at the first operation with this line
    std::thread::id faultThread;
    int count = 0;
    bool stopped = false;
    std::vector<std::string> trace;
    /// Counts one operation; throws when it is the planned fault or after a stop. `beforeFault`
    /// runs just before a planned fault is thrown (a write uses it to write half its bytes).
    void Step(const std::string& what, const std::function<void()>& beforeFault = {});
  };
  friend class FailingStream;
  Ref<State> state_ = MakeRef<State>();
};

}  // namespace hull::test
