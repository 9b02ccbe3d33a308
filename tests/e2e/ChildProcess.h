#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hull::test {

/// A program started with `args`; its standard output and error are read into one text as they
/// come. The destructor kills it (SIGKILL) if it still runs, and reaps it.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Waits up to `seconds` for the output to hold `text`; false when it ended or timed out first.
  bool WaitForOutput(const std::string& text, double seconds);
  /// Waits up to `seconds` for the exit: its code, 128 + the signal that ended it, or -1 at the
  /// time-out (the program is then killed).
  int Wait(double seconds);
  void Signal(int signal);
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
  bool reaped_ = false;
  bool closed_ = false;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  std::thread reader_;
};

}  // namespace hull::test
