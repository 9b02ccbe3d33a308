/*
 * Decides which tagged log lines pass, and registers the log enums and setting types for
 * reflection. IsLog copies the governing entry into the caller's setting, then compares levels on
 * that copy. GetLogSetting tries the shared cache first, then this asset's list, then the default.
 */
#include "hull/core/log/LogConfigs.h"

#include <unordered_map>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

HULL_REGISTER_ENUM(LogLevel, LogLevelEditor, LogLevelDebug, LogLevelWarning, LogLevelError);
HULL_REGISTER_ENUM(LogTags, Default, TimeLine, PassiveSkill, AICom, Level, Network, Drop, GameItem, CollectModule,
                   DataModule, Soldier, Procedure, Guide, CombineArrow, Arena, HeroChair, GameActivity);

HULL_REGISTER_TYPE(LogSetting) {
  type.Field("logTags", &LogSetting::logTags).Field("LogLevel", &LogSetting::LogLevel);
}

HULL_REGISTER_TYPE(LogConfigs) {
  type.Base<engine::ScriptableObject>()
      .Field("LogLevel", &LogConfigs::LogLevel)
      .Field("LogSettings", &LogConfigs::LogSettings);
}

namespace {
// Entries found so far, shared by every settings asset.
struct LogSettingCache {
  std::unordered_map<LogTags, LogSetting> settings;
};
}  // namespace

bool LogConfigs::IsLog(hull::LogLevel level, LogTags logTags, LogSetting& logSetting) {
  logSetting = GetLogSetting(logTags);
  return logSetting.IsLog(level);
}

const LogSetting& LogConfigs::GetLogSetting(LogTags logTags) {
  auto& cache = Globals::Get<LogSettingCache>().settings;
  if (auto found = cache.find(logTags); found != cache.end()) return found->second;
  for (const LogSetting& setting : LogSettings) {
    // Rehashing an unordered_map leaves references to its elements valid, so the returned entry
    // survives later insertions for other tags.
    if (setting.logTags == logTags) return cache.emplace(logTags, setting).first->second;
  }
  return _defaultSetting;
}

}  // namespace hull
