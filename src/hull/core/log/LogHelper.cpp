#include "hull/core/log/LogHelper.h"

#include <chrono>

#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
struct LogState {
  Ref<hull::LogConfigs> configs;
};

Ref<hull::LogConfigs> LoadLogConfigs() {
  return MakeRef<hull::LogConfigs>();
}
}  // namespace

namespace detail {
float LogSecondsSinceStartup() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace detail

const Ref<hull::LogConfigs>& LogHelper::LogConfigs() {
  auto& state = Globals::Get<LogState>();
  if (!state.configs) state.configs = LoadLogConfigs();
  return state.configs;
}

bool LogHelper::Passes(hull::LogLevel level, LogTags logTags, LogSetting& setting) {
  return LogConfigs()->IsLog(level, logTags, setting);
}

}  // namespace hull
