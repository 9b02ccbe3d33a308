#include "hull/engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace hull::engine {
namespace {
struct LogState {
  std::mutex mutex;
  Multicast<void(LogSeverity, std::string_view)> listeners;
  bool console = true;
};
// The log outlives every other global, so that destructors and other threads can still write.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}
}  // namespace

std::string_view ToString(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info:
      return "Info";
    case LogSeverity::Warning:
      return "Warning";
    case LogSeverity::Error:
      return "Error";
  }
  return "Info";
}

void Log::Write(LogSeverity severity, std::string_view message) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.console) {
    if (severity == LogSeverity::Info) {
      std::fprintf(stdout, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
      std::fprintf(stdout, "%s: %.*s\n", ToString(severity).data(), static_cast<int>(message.size()), message.data());
    }
    std::fflush(stdout);
  }
  state.listeners.InvokeIfAny(severity, message);
}

void Log::AddListener(const Listener& listener) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.listeners += listener;
}

void Log::RemoveListener(const Listener& listener) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.listeners -= listener;
}

void Log::SetConsole(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.console = enabled;
}

bool Log::Console() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.console;
}

}  // namespace hull::engine
