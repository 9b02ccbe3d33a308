#pragma once

#include <string>
#include <string_view>

#include "hull/base/memory/Ref.h"
#include "hull/core/log/LogConfigs.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/log/Log.h"

namespace hull {

/// The framework's log: each line has a tag and a level, and is written to the engine log only
/// when the settings asset lets that level pass for that tag. A line that does not pass builds no
/// text and allocates nothing; its arguments are not looked at.
///
/// Single-message calls write "Tag: message", the tag being that of the governing setting (so an
/// unlisted tag shows as "Default"); calls with format arguments write the formatted text alone.
/// A missing format throws NullError "Format is invalid.", but only for a line that passes; with
/// one argument a bad format is written as it stands and reported by the formatter. Main thread.
class LogHelper {
 public:
  LogHelper() = delete;

  /// Where the settings asset lives in the project tree, for tools.
  static constexpr std::string_view ConfigPath = "Assets/Resources/Config/LogConfigs.asset";

  /// The settings asset, loaded from the built-in resources ("Config/LogConfigs") on first use and
  /// again if the engine has destroyed it. Without such an asset, one with an empty list is used,
  /// so every tag has the default setting.
  static const Ref<hull::LogConfigs>& LogConfigs();

  template <class M>
  static void LogEditor(const M& msg, LogTags logTags = LogTags::Default) {
    WriteMessage(hull::LogLevel::LogLevelEditor, engine::LogSeverity::Info, msg, logTags);
  }
  template <class M>
  static void Log(const M& msg, LogTags logTags = LogTags::Default) {
    WriteMessage(hull::LogLevel::LogLevelDebug, engine::LogSeverity::Info, msg, logTags);
  }
  /// "12.5  Tag:message", with the real seconds since start-up.
  template <class M>
  static void LogWithTime(const M& msg, LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelDebug, logTags, setting)) return;
    engine::Log::Info(setting.GetValueWithTime(msg));
  }
  template <class A0>
  static void Log(NullableText msg, const A0& fmt0, LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelDebug, logTags, setting)) return;
    engine::Log::Info(StringHelper::FormatS(msg, fmt0));
  }
  template <class A0, class A1>
  static void Log(NullableText msg, const A0& fmt0, const A1& fmt1, LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelDebug, logTags, setting)) return;
    engine::Log::Info(StringHelper::FormatS(msg, fmt0, fmt1));
  }
  template <class A0, class A1, class A2>
  static void Log(NullableText msg, const A0& fmt0, const A1& fmt1, const A2& fmt2,
                  LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelDebug, logTags, setting)) return;
    engine::Log::Info(StringHelper::FormatS(msg, fmt0, fmt1, fmt2));
  }
  template <class A0, class A1, class A2, class A3>
  static void Log(NullableText msg, const A0& fmt0, const A1& fmt1, const A2& fmt2, const A3& fmt3,
                  LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelDebug, logTags, setting)) return;
    engine::Log::Info(StringHelper::FormatS(msg, StringHelper::Args(fmt0, fmt1, fmt2, fmt3)));
  }
  template <class A0, class A1, class A2, class A3, class A4>
  static void Log(NullableText msg, const A0& fmt0, const A1& fmt1, const A2& fmt2, const A3& fmt3, const A4& fmt4,
                  LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelDebug, logTags, setting)) return;
    engine::Log::Info(StringHelper::FormatS(msg, StringHelper::Args(fmt0, fmt1, fmt2, fmt3, fmt4)));
  }
  template <class M>
  static void LogWarning(const M& warn, LogTags logTags = LogTags::Default) {
    WriteMessage(hull::LogLevel::LogLevelWarning, engine::LogSeverity::Warning, warn, logTags);
  }
  template <class A0, class A1>
  static void LogWarning(NullableText warn, const A0& fmt0, const A1& fmt1, LogTags logTags = LogTags::Default) {
    LogSetting setting;
    if (!Passes(hull::LogLevel::LogLevelWarning, logTags, setting)) return;
    engine::Log::Warning(StringHelper::FormatS(warn, fmt0, fmt1));
  }
  template <class M>
  static void LogError(const M& error, LogTags logTags = LogTags::Default) {
    WriteMessage(hull::LogLevel::LogLevelError, engine::LogSeverity::Error, error, logTags);
  }

 private:
  static bool Passes(hull::LogLevel level, LogTags logTags, LogSetting& setting);

  template <class M>
  static void WriteMessage(hull::LogLevel level, engine::LogSeverity severity, const M& msg, LogTags logTags) {
    LogSetting setting;
    if (!Passes(level, logTags, setting)) return;
    engine::Log::Write(severity, setting.GetValue(msg));
  }
};

}  // namespace hull
