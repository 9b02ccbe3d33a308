#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "hull/ui/language/LocalLanguageHelper.h"
#include "launcher/LauncherFixture.h"

namespace hull::test {
namespace {

namespace fs = std::filesystem;

// A start whose procedure throws: one error line, the retry box, and the retry, once the cause is
// gone, takes the start on to the game.
struct StartFault {
  std::string name;
  /// What breaks the start, and what mends it while the box is open (none: the fault stays).
  std::function<void(LauncherFixture&, const fs::path&)> apply, mend;
  std::string failed;
};

void PrintTo(const StartFault& fault, std::ostream* out) {
  *out << fault.name;
}

class StartFailureTest : public LauncherFixture, public testing::WithParamInterface<StartFault> {
 public:
  /// The resource settings as the fixture writes them.
  void Mend() { SetMode("Updatable"); }
};

TEST_P(StartFailureTest, OneErrorTheRetryBoxAndTheRetryGoesOn) {
  const StartFault& fault = GetParam();
  SetMode("Updatable");
  PackGame(1, "none");
  fault.apply(*this, fs::path(dir.Path()));
  ExpectLog(engine::LogSeverity::Error, fault.failed + " failed: ");
  AllowLog(engine::LogSeverity::Warning, "The platform hub could not start");
  AllowLog(engine::LogSeverity::Error, "Not Find Channel");
  Launch();
  const std::string retry = LocalLanguageHelper::Instance()->GetLanguage(9);
  ASSERT_TRUE(RunUntil([&] { return MsgText() == retry; })) << testing::PrintToString(LogLines());
  RunFrames(30);
  EXPECT_EQ(CountLogged(fault.failed + " failed: "), 1) << "a failed procedure stays still until the retry";
  EXPECT_EQ(Current(), fault.failed);

  if (!fault.mend) {
    // Built-in settings can't change while the app runs: the retry meets the same fault.
    Press(true);
    ASSERT_TRUE(RunUntil([&] { return CountLogged(fault.failed + " failed: ") == 2 && MsgText() == retry; }));
    return;
  }
  fault.mend(*this, fs::path(dir.Path()));
  Press(true);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); })) << testing::PrintToString(Entered());
  EXPECT_EQ(CountLogged(fault.failed + " failed: "), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, StartFailureTest,
    testing::Values(
        // A file where the save folder must go: the data folder can't hold the system save.
        StartFault{"UnwritableDataFolder",
                   [](LauncherFixture&, const fs::path& dir) {
                     fs::create_directories(dir / "data");
                     WriteTestFile(dir / "data/LocalData", "in the way");
                   },
                   [](LauncherFixture&, const fs::path& dir) { fs::remove(dir / "data/LocalData"); }, "ProcedureInit"},
        StartFault{"ResourceSettingsNotJson",
                   [](LauncherFixture&, const fs::path& dir) {
                     WriteTestFile(dir / "builtin/Config/UseResourceTypeConfig.json", "{ResourceMode: ");
                   },
                   [](LauncherFixture& t, const fs::path&) { static_cast<StartFailureTest&>(t).Mend(); },
                   "ProcedureCheckAppVersion"},
        // Held once read: the channel settings stay missing for this run.
        StartFault{"ChannelSettingsMissing",
                   [](LauncherFixture&, const fs::path& dir) {
                     fs::remove(dir / "builtin/Config/ChannelConfigData/ChannelConfigData_Test.json");
                   },
                   {},
                   "ProcedureInit"},
        StartFault{"StartPageUnreadable",
                   [](LauncherFixture&, const fs::path& dir) {
                     fs::copy_file(dir / "builtin/UI/UIPrefab/Panel_StartPage.json", dir / "start.json");
                     WriteTestFile(dir / "builtin/UI/UIPrefab/Panel_StartPage.json", "[{\"name\": ");
                   },
                   [](LauncherFixture&, const fs::path& dir) {
                     fs::copy_file(dir / "start.json", dir / "builtin/UI/UIPrefab/Panel_StartPage.json",
                                   fs::copy_options::overwrite_existing);
                   },
                   "ProcedureInit"},
        StartFault{"UnknownResourceMode",
                   [](LauncherFixture&, const fs::path& dir) {
                     WriteTestFile(dir / "builtin/Config/UseResourceTypeConfig.json", R"({"ResourceMode": "Cloud"})");
                   },
                   [](LauncherFixture& t, const fs::path&) { static_cast<StartFailureTest&>(t).Mend(); },
                   "ProcedureCheckAppVersion"}),
    [](const testing::TestParamInfo<StartFault>& info) { return info.param.name; });

}  // namespace
}  // namespace hull::test
