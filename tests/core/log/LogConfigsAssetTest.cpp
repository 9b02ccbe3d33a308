/*
 * Checks where LogHelper gets its settings: from Config/LogConfigs.json under the resource root,
 * or from defaults if that file is absent or unreadable. The settings are loaded on first use and
 * kept while the asset lives, so tests write the file before they first touch LogHelper.
 */
#include <gtest/gtest.h>

#include "hull/core/log/LogHelper.h"
#include "hull/engine/assets/Resources.h"
#include "support/EngineFixture.h"

namespace hull::test {

using enum LogTags;
using enum LogLevel;

class LogConfigsAssetTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    folder = TestFolder();
    engine::Resources::SetRoot(folder);
  }
  void WriteConfigs(const std::string& json) { WriteTestFile(folder, "Config/LogConfigs.json", json); }
  std::string folder;
};

TEST_F(LogConfigsAssetTest, LoadsTheBuiltInAssetOnFirstUse) {
  // Tags and levels may be given by name or by number, and both entries are read.
  WriteConfigs(R"({"LogLevel": "LogLevelError",
                   "LogSettings": [{"logTags": "Procedure", "LogLevel": "LogLevelDebug"},
                                   {"logTags": 5, "LogLevel": 3}]})");
  const auto& configs = LogHelper::LogConfigs();
  EXPECT_EQ(configs->LogLevel, LogLevelError);
  ASSERT_EQ(configs->LogSettings.size(), 2u);
  LogHelper::Log("x", Procedure);
  LogHelper::LogWarning("dropped", Network);
  LogHelper::Log("dropped", Guide);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Procedure: x"}));
}

TEST_F(LogConfigsAssetTest, WithoutAnAssetEveryTagHasTheDefaultSetting) {
  // Without settings a warning passes but a plain line doesn't, and the line is filed under
  // Default even though the caller named Procedure.
  ExpectLog(engine::LogSeverity::Warning, "Default: w");
  LogHelper::Log("dropped", Procedure);
  LogHelper::LogWarning("w", Procedure);
  EXPECT_TRUE(LogHelper::LogConfigs()->LogSettings.empty());
}

TEST_F(LogConfigsAssetTest, ABrokenAssetIsReportedAndTheDefaultApplies) {
  WriteConfigs(R"({"LogSettings": [{"logTags": "NoSuchTag"}]})");
  ExpectLog(engine::LogSeverity::Error, "The log settings can't be read");
  LogHelper::Log("dropped", Procedure);
  // One unknown tag name discards the whole list, and logging goes on with the defaults.
  EXPECT_TRUE(LogHelper::LogConfigs()->LogSettings.empty());
}

TEST_F(LogConfigsAssetTest, ReloadsWhenTheEngineDestroyedTheAsset) {
  WriteConfigs(R"({"LogSettings": [{"logTags": "Guide", "LogLevel": "LogLevelDebug"}]})");
  const Ref<LogConfigs> first = LogHelper::LogConfigs();
  EXPECT_EQ(LogHelper::LogConfigs(), first);
  engine::DestroyImmediate(first);
  const Ref<LogConfigs> second = LogHelper::LogConfigs();
  // The test still holds the destroyed asset, so the new one can't reuse its address and the
  // comparison is meaningful.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsAlive());
  EXPECT_EQ(second->LogSettings.size(), 1u);
}

TEST_F(LogConfigsAssetTest, TimedLinesShowRealSecondsSinceStartUp) {
  WriteConfigs(R"({"LogSettings": [{"logTags": "Procedure", "LogLevel": "LogLevelDebug"}]})");
  Step(1, 0.0);
  // No frame is stepped after the clock moves, so the 12.5 in the line has to come from the clock,
  // not from a time saved at the last frame.
  Clock().Advance(12.5);
  LogHelper::LogWithTime("x", Procedure);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"12.5  Procedure:x"}));
}

}  // namespace hull::test
