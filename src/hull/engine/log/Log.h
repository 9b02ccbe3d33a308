#pragma once

#include <string>
#include <string_view>

#include "hull/base/delegate/Delegate.h"

namespace hull::engine {

enum class LogSeverity { Info, Warning, Error };

/// The engine log. Lines go to every listener and, unless switched off, to standard output, one
/// flushed line each. Safe from any thread; listeners are called on the writing thread, under the
/// log's lock, and must not write to the log themselves.
class Log {
 public:
  using Listener = Delegate<void(LogSeverity, std::string_view)>;

  static void Info(std::string_view message) { Write(LogSeverity::Info, message); }
  static void Warning(std::string_view message) { Write(LogSeverity::Warning, message); }
  static void Error(std::string_view message) { Write(LogSeverity::Error, message); }
  static void Write(LogSeverity severity, std::string_view message);

  static void AddListener(const Listener& listener);
  static void RemoveListener(const Listener& listener);
  /// Whether lines also go to standard output (on by default).
  static void SetConsole(bool enabled);
  static bool Console();
};

std::string_view ToString(LogSeverity severity);

}  // namespace hull::engine
