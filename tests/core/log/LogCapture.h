/*
 * Collects log lines through a listener that the constructor registers and the destructor removes.
 * The console switch is read first and put back at the end, so a capture leaves the log as it
 * found it.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hull/engine/log/Log.h"

namespace hull::test {

/// Records the engine log's lines for its lifetime and keeps them off the console.
class LogCapture {
 public:
  struct Line {
    engine::LogSeverity severity;
    std::string text;
    bool operator==(const Line&) const = default;
  };

  LogCapture()
      : listener_([this](engine::LogSeverity severity, std::string_view text) {
          // The text is only a view, so it is copied to outlast the call.
          lines.push_back({severity, std::string(text)});
        }) {
    console_ = engine::Log::Console();
    engine::Log::SetConsole(false);
    engine::Log::AddListener(listener_);
  }
  ~LogCapture() {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsole(console_);
  }
  // The listener captures this, so a copy would still write into the original.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines;

 private:
  engine::Log::Listener listener_;
  bool console_ = true;
};

inline std::ostream& operator<<(std::ostream& out, const LogCapture::Line& line) {
  return out << engine::ToString(line.severity) << ": " << line.text;
}

}  // namespace hull::test
