#include "hull/core/log/LogHelper.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/loop/Time.h"

namespace hull {

namespace {
struct LogState {
  Ref<hull::LogConfigs> configs;
};

// The built-in asset, or an empty one (every tag by the default setting) when there is none or it
// can't be read.
Ref<hull::LogConfigs> LoadLogConfigs() {
  try {
    if (auto configs = engine::Resources::Load<hull::LogConfigs>("Config/LogConfigs")) return configs;
  } catch (const Error& error) {
    engine::Log::Error(std::string("The log settings can't be read: ") + error.what());
  }
  return engine::ScriptableObject::CreateInstance<hull::LogConfigs>();
}
}  // namespace

namespace detail {
float LogSecondsSinceStartup() {
  return static_cast<float>(engine::Time::RealtimeSinceStartup());
}
}  // namespace detail

const Ref<hull::LogConfigs>& LogHelper::LogConfigs() {
  auto& state = Globals::Get<LogState>();
  if (!engine::IsAlive(state.configs)) state.configs = LoadLogConfigs();
  return state.configs;
}

bool LogHelper::Passes(hull::LogLevel level, LogTags logTags, LogSetting& setting) {
  return LogConfigs()->IsLog(level, logTags, setting);
}

}  // namespace hull
