#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace hull::test {

/// Holds whichever thread enters it until the test opens it; a thread that enters after Open
/// passes at once. Every member may be called from any thread.
class Gate {
 public:
  /// Waits here until Open.
  void Enter() {
    std::unique_lock lock(mutex_);
    entered_ = true;
    thread_ = std::this_thread::get_id();
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  /// Waits until a thread has entered.
  void WaitEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  bool Entered() {
    std::lock_guard lock(mutex_);
    return entered_;
  }
  /// The thread that entered first.
  std::thread::id Thread() {
    std::lock_guard lock(mutex_);
    return thread_;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool open_ = false;
  std::thread::id thread_;
};

}  // namespace hull::test
