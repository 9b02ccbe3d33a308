/*
 * Checks which lines LogHelper lets through, how it words them, and what a rejected line costs.
 * The settings object is shared by the whole program, so the fixture resets its list before each
 * test to a single entry, Procedure at debug level; tests that need other rules replace the list.
 * A LogCapture member collects the output, and most tests compare the complete list, so a line
 * that should have been dropped shows up as a failure too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/AllocationCounter.h"
#include "core/log/LogCapture.h"
#include "hull/base/error/Error.h"
#include "hull/core/log/LogHelper.h"

namespace hull::test {

using Line = LogCapture::Line;
using engine::LogSeverity;
using enum LogTags;
using enum LogLevel;

// Counts how often its text is asked for: a filtered line must never ask.
struct Probe {
  // Mutable because ToString has to be const and still count.
  mutable int reads = 0;
  std::string ToString() const {
    ++reads;
    return "probe";
  }
};

class LogHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { LogHelper::LogConfigs()->LogSettings = {{Procedure, LogLevelDebug}}; }
  LogCapture log;
};

TEST_F(LogHelperTest, ListedTagsUseTheirLevelAndOthersTheDefault) {
  // Four of the seven calls get through. Network isn't listed, so the default applies: its plain
  // line is dropped and its warning appears under Default. The editor line is dropped although
  // Procedure is at debug level, and the untagged "plain" falls under the default as well.
  LogHelper::Log("x", Procedure);
  LogHelper::Log("x", Network);
  LogHelper::LogWarning("x", Network);
  LogHelper::LogError(std::string("boom"), Guide);
  LogHelper::LogEditor("x", Procedure);
  LogHelper::LogWarning(42);
  LogHelper::Log("plain");
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "Procedure: x"},
                                          {LogSeverity::Warning, "Default: x"},
                                          {LogSeverity::Error, "Default: boom"},
                                          {LogSeverity::Warning, "Default: 42"}}));
}

TEST_F(LogHelperTest, EditorLinesNeedAnEditorEntry) {
  // An entry at editor level is what lets LogEditor through. Arena at error level drops the
  // warning and keeps the error.
  LogHelper::LogConfigs()->LogSettings = {{Guide, LogLevelEditor}, {Arena, LogLevelError}};
  LogHelper::LogEditor("e", Guide);
  LogHelper::LogWarning("w", Arena);
  LogHelper::LogError("r", Arena);
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "Guide: e"}, {LogSeverity::Error, "Arena: r"}}));
}

TEST_F(LogHelperTest, FormatCallsWriteTheTextAlone) {
  // Unlike a plain message, a formatted line gets no tag in front; the tag only decides whether it
  // is written.
  LogHelper::Log("{0}-{1}", 1, 2, Procedure);
  LogHelper::Log("{0}", "one", Procedure);
  LogHelper::Log("{0}{1}{2}", 'a', 'b', 'c', Procedure);
  LogHelper::Log("{0}{1}{2}{3}", 1, 2, 3, 4, Procedure);
  LogHelper::Log("{0}{1}{2}{3}{4}", 1, 2, 3, 4, 5, Procedure);
  // Network is unlisted, but a warning passes the default. Booleans are written with a capital
  // letter.
  LogHelper::LogWarning("{0}+{1}", 1.5, true, Network);
  LogHelper::Log("{0}", 1, Network);  // filtered
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "1-2"},
                                          {LogSeverity::Info, "one"},
                                          {LogSeverity::Info, "abc"},
                                          {LogSeverity::Info, "1234"},
                                          {LogSeverity::Info, "12345"},
                                          {LogSeverity::Warning, "1.5+True"}}));
}

TEST_F(LogHelperTest, TagsAreNotTakenForFormatArguments) {
  // A tag in last place is the tag, whatever the number of arguments before it.
  LogHelper::Log("{0}", Arena, Procedure);
  // Three tags in a row: the first two fill the placeholders and only the last one filters.
  LogHelper::Log("{0}{1}", Arena, Guide, Procedure);
  LogHelper::LogWarning("{0}{1}", Arena, Guide, Procedure);
  // Without a tag, the last argument is a format argument and the line is filed under Default.
  LogHelper::Log("{0}{1}", 1, Arena);
  // With a single argument after it, a text without placeholders is a plain message, so the tag
  // prefix is back.
  LogHelper::Log("message", Procedure);
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "Arena"},
                                          {LogSeverity::Info, "ArenaGuide"},
                                          {LogSeverity::Warning, "ArenaGuide"},
                                          {LogSeverity::Info, "Procedure: message"}}));
}

TEST_F(LogHelperTest, BadFormatsFailOnlyWhenTheLinePasses) {
  const char* missing = nullptr;
  // The filter runs before the format is looked at, so even a null format does no harm on a line
  // that is dropped.
  LogHelper::Log(missing, 1, Network);
  LogHelper::Log(missing, 1, 2, 3, 4, Network);
  EXPECT_THROW(LogHelper::Log(missing, 1, Procedure), NullError);
  // Index 3 is out of range for two arguments, and with more than one argument that throws.
  EXPECT_THROW(LogHelper::Log("{3}", 1, 2, Procedure), FormatError);
  EXPECT_TRUE(log.lines.empty());
  // One argument: the format is written as it stands, after the formatter's own error line.
  LogHelper::Log("{1}", 1, Procedure);
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Error, "无法紧接,\n{1} => 1"}, {LogSeverity::Info, "{1}"}}));
}

TEST_F(LogHelperTest, AFilteredLineReadsNothingAndAllocatesNothing) {
  LogHelper::LogConfigs()->LogSettings = {{Procedure, LogLevelDebug}, {Arena, LogLevelError}};
  Probe probe;
  // Too long for a string's inline buffer, so any copy made on the way would show up in the count.
  const std::string text = "a text long enough to need its own storage, not a short one";
  // The first lookup of a tag may allocate, so these calls come before the counter exists and the
  // loop measures the steady state.
  LogHelper::Log(probe, Network);  // warm up: an unlisted tag and a listed one
  LogHelper::Log(probe, Arena);
  LogHelper::LogEditor(probe, Procedure);
  AllocationCounter counter;
  for (int i = 0; i < 10; ++i) {
    LogHelper::Log(probe, Network);
    LogHelper::LogEditor(text, Procedure);
    LogHelper::Log("{0} {1} {2} {3} {4}", probe, text, 1, 2.5, i, Guide);
    LogHelper::LogWithTime(probe, Arena);
    LogHelper::LogWarning("{0}{1}", probe, text, Arena);
    LogHelper::LogWarning(text, Arena);
  }
  // Sixty calls, some with formats, long texts and elapsed time, must be rejected before any
  // argument is converted or copied.
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(probe.reads, 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LogHelperTest, TheFirstEntryOfATagGovernsForGood) {
  // Of two entries for one tag the first wins, so Guide is at error level and "1" is dropped.
  LogHelper::LogConfigs()->LogSettings = {{Guide, LogLevelError}, {Guide, LogLevelDebug}};
  LogHelper::Log("1", Guide);
  LogHelper::LogConfigs()->LogSettings = {{Guide, LogLevelDebug}, {Network, LogLevelDebug}};
  LogHelper::Log("2", Guide);    // Guide was looked up: its first entry stays in force
  LogHelper::Log("3", Network);  // Network was never found before: the new list counts
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "Network: 3"}}));
}

TEST_F(LogHelperTest, IsLogHandsOutTheGoverningSetting) {
  // A separate object, so the shared settings are not involved.
  LogConfigs configs;
  configs.LogSettings = {{Soldier, LogLevelWarning}};
  LogSetting setting;
  // The setting is handed out even when the answer is no, so the caller can see which rule
  // applied.
  EXPECT_FALSE(configs.IsLog(LogLevelDebug, Soldier, setting));
  EXPECT_EQ(setting.logTags, Soldier);
  // Drop isn't listed, so the default setting is handed out. Its level is warning, which lets an
  // error pass.
  EXPECT_TRUE(configs.IsLog(LogLevelError, Drop, setting));
  EXPECT_EQ(setting.logTags, Default);
  EXPECT_EQ(setting.LogLevel, LogLevelWarning);
  EXPECT_EQ(setting.GetValue("m"), "Default: m");
  EXPECT_TRUE(setting.IsLog(LogLevelWarning));
  EXPECT_FALSE(setting.IsLog(LogLevelDebug));
}

}  // namespace hull::test
