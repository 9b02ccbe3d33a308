#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hull/core/strings/StringHelper.h"
#include "hull/engine/assets/Assets.h"

namespace hull {

enum class LogLevel : std::int32_t {
  LogLevelEditor = 0,
  LogLevelDebug = 1,
  LogLevelWarning = 2,
  LogLevelError = 3,
};

/// The area of the game a log line comes from.
enum class LogTags : std::int32_t {
  Default = 0,
  TimeLine = 1,
  PassiveSkill = 2,
  AICom = 3,
  Level = 4,
  Network = 5,
  Drop = 6,
  GameItem = 7,
  CollectModule = 8,
  DataModule = 9,
  Soldier = 10,
  Procedure = 11,
  Guide = 12,
  CombineArrow = 13,
  Arena = 14,
  HeroChair = 15,
  GameActivity = 16,
};

namespace detail {
/// Real seconds since start-up, as timed log lines show them.
float LogSecondsSinceStartup();
}  // namespace detail

/// The lowest level written for one tag, and the text forms of its lines.
class LogSetting {
 public:
  LogTags logTags = LogTags::Default;
  hull::LogLevel LogLevel = hull::LogLevel::LogLevelEditor;

  /// Tag, then message.
  static constexpr std::string_view LOGSTRING = "{0}: {1}";
  /// Seconds since start-up, tag, message.
  static constexpr std::string_view LOGSTRINGTIME = "{0}  {1}:{2}";

  bool IsLog(hull::LogLevel logLevel) const { return logLevel >= LogLevel; }
  /// "Tag: data", with this entry's tag.
  template <class T>
  std::string GetValue(const T& data) const {
    return StringHelper::FormatS(LOGSTRING, logTags, data);
  }
  /// "12.5  Tag:data", the seconds being real time, unaffected by time scales.
  template <class T>
  std::string GetValueWithTime(const T& data) const {
    return StringHelper::FormatS(LOGSTRINGTIME, detail::LogSecondsSinceStartup(), logTags, data);
  }
};

/// The settings asset "Config/LogConfigs": the lowest level written for each listed tag. A tag the
/// list does not name is governed by the default setting (tag Default, warnings and above). Once a
/// tag has been found in a list, that entry governs it for the rest of the process, whatever list
/// is asked later; an unlisted tag is looked up again every time. Main thread.
class LogConfigs : public engine::ScriptableObject {
 public:
  /// An overall level carried in the asset; the filter does not use it.
  hull::LogLevel LogLevel = hull::LogLevel::LogLevelDebug;
  /// In list order; the first entry of a tag governs it.
  std::vector<LogSetting> LogSettings;

  /// Whether a line of `level` under `logTags` is written; `logSetting` receives the governing entry.
  bool IsLog(hull::LogLevel level, LogTags logTags, LogSetting& logSetting);

 private:
  const LogSetting& GetLogSetting(LogTags logTags);

  LogSetting _defaultSetting{LogTags::Default, hull::LogLevel::LogLevelWarning};
};

}  // namespace hull
