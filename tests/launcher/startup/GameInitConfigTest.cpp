/*
 * Runs the launcher's start-up requests for the game configuration and the application version
 * file against a loopback server, then checks the settings and switches they leave. Channel points
 * the channel settings at that server; a test gives the server a file or a fault, starts a request
 * and steps frames until the helper reports that it is done. The helpers are called as statics, so
 * a later start in the same test meets the state of the earlier one. The retry tests add the
 * launcher panels and entity event updates, and follow a request through five failures into the
 * retry box.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/prefs/PlayerPrefs.h"
#include "hull/engine/ui/text/Font.h"
#include "hull/launcher/startup/GameInitConfig.h"
#include "hull/launcher/switches/GameControllerHelper.h"
#include "hull/launcher/switches/ServerPath.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

using GameInitConfig::GameAppVersionConfigHelper;
using GameInitConfig::GameInitConfigHelper;

// A content server and the channel settings that point at it.
class StartupConfigTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    // This version is part of the configuration's path, /Android/1.0.5/, and is the one the
    // version file's limits are compared with.
    engine::Device::Default().SetAppVersion("1.0.5");
    engine::PlayerPrefs::SetFilePath(builtin / "prefs.json");
  }
  // The time-out is pasted in without quotes, so it must be the text of a JSON number, such as
  // 0.05. A second call writes both files again with the new switches and sets the root once more.
  void Channel(bool initConfig, bool checkVersion, const std::string& timeout = "5") {
    WriteTestFile(builtin / "Config/SDKConfigData.json", R"({"Channel": "Test"})");
    WriteTestFile(builtin / "Config/ChannelConfigData/ChannelConfigData_Test.json",
                  std::string(R"({"CDNPath": ")") + server.Url("") + R"(", "IsUseGameInitConfig": )" +
                      (initConfig ? "true" : "false") + R"(, "IsCheckGameVersion": )" +
                      (checkVersion ? "true" : "false") + R"(, "StartRequestTimeout": )" + timeout + "}");
    engine::Resources::SetRoot(builtin.Path());
  }
  // Gives up after 2000 frames, at least two seconds with the sleeps. The sleep gives the server
  // real time to answer, and the last check still counts a condition that the final frame made
  // true.
  bool FrameUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  TempDir builtin;
  LoopbackServer server;
};

TEST_F(StartupConfigTest, TheKeyOrElseZeroGivesTheAudiencesSection) {
  Channel(true, false);
  // There is no section "5", so the request falls back to "0". With no test account stored,
  // GameInfo is used: the text "3" becomes login type 3, and PayState 0 switches payment off.
  server.AddFile("/Android/1.0.5/GameInitConfig.txt", R"({"0": {
      "TestAccountList": ["tester"],
      "GameInfo": {"LoginType": "3", "ServerType": "Game", "PayState": 0, "KeFuStr": "help"},
      "TestGameInfo": {"LoginType": "letters", "ServerType": "Test", "PayState": "1"}}})");
  GameInitConfigHelper::StartGetGameInitConfig("5");
  // The answer arrives in later frames, so the flag must still be down right after the start.
  EXPECT_FALSE(GameInitConfigHelper::IsGetGameInitConfig());
  ASSERT_TRUE(FrameUntil([] { return GameInitConfigHelper::IsGetGameInitConfig(); }));
  EXPECT_EQ(ServerPathHelper::LoginServer(), "Game");
  EXPECT_EQ(ServerPathHelper::LoginType(), 3);
  EXPECT_FALSE(GameControllerHelper::CanUsePay());
  EXPECT_EQ(GameControllerHelper::GetKeFuInfo(), "help");
  ASSERT_TRUE(GameInitConfigHelper::GameInfo());
  EXPECT_EQ(GameInitConfigHelper::GameInfo()->ServerType, "Game");
  // The file is looked up by its path alone; the random= part shows in the recorded query.
  EXPECT_NE(server.LastRequest("/Android/1.0.5/GameInitConfig.txt")->query.find("random="), std::string::npos);

  // A test account on the list gets the test section, for the typed values and the switches.
  engine::PlayerPrefs::SetString("VersionCheckAccount", "tester");
  // Were the flag of the first request still set after this start, the wait would end at once and
  // the checks would read the first section's values.
  GameInitConfigHelper::StartGetGameInitConfig("0");
  ASSERT_TRUE(FrameUntil([] { return GameInitConfigHelper::IsGetGameInitConfig(); }));
  EXPECT_EQ(ServerPathHelper::LoginServer(), "Test");
  EXPECT_EQ(ServerPathHelper::LoginType(), 0) << "letters are no number";
  EXPECT_TRUE(GameControllerHelper::CanUsePay());
}

TEST_F(StartupConfigTest, SwitchedOffNothingIsFetched) {
  Channel(false, false);
  // Switched off, the request is finished within the call: the flag is checked without a frame in
  // between.
  GameInitConfigHelper::StartGetGameInitConfig("0");
  EXPECT_TRUE(GameInitConfigHelper::IsGetGameInitConfig());
  GameAppVersionConfigHelper::StartGetGameAppVersion();
  EXPECT_EQ(GameAppVersionConfigHelper::CheckState(), 0);
  EXPECT_FALSE(server.LastRequest("/Android/1.0.5/GameInitConfig.txt"));
}

TEST_F(StartupConfigTest, AnUnreadableConfigurationStillLetsTheLauncherGoOn) {
  Channel(true, false);
  // The one section is "7", so the key "0" finds nothing and has nothing to fall back to. An error
  // is logged, the request still counts as done, and "X" is not taken over.
  server.AddFile("/Android/1.0.5/GameInitConfig.txt", R"({"7": {"GameInfo": {"ServerType": "X"}}})");
  ExpectLog(engine::LogSeverity::Error, "未找到GameInitConfig配置 key：0");
  GameInitConfigHelper::StartGetGameInitConfig("0");
  ASSERT_TRUE(FrameUntil([] { return GameInitConfigHelper::IsGetGameInitConfig(); }));
  EXPECT_EQ(ServerPathHelper::LoginServer(), "");
}

TEST_F(StartupConfigTest, TheVersionFileDecidesWhatThePlayerIsTold) {
  Channel(false, true);
  struct Case {
    const char* file;
    std::int32_t state;
  };
  // The application is 1.0.5. With 1.0.4 as the least version and 1.1.0 as the newest the state is
  // 1; with 1.0.6 as the least the application is too old, state 2. "1.1" has two parts against
  // three and gives 0, as do a switched-off check and text that can't be parsed.
  const Case cases[] = {
      {R"({"GameInfo": {"IsCheckGameAppVersion": true, "NewestAppVersion": "1.1.0", "MinNeedAppVersion": "1.0.4"}})",
       1},
      {R"({"GameInfo": {"IsCheckGameAppVersion": true, "NewestAppVersion": "1.1.0", "MinNeedAppVersion": "1.0.6"}})",
       2},
      {R"({"GameInfo": {"IsCheckGameAppVersion": true, "NewestAppVersion": "1.1", "MinNeedAppVersion": "1.0.4"}})", 0},
      {R"({"GameInfo": {"IsCheckGameAppVersion": false, "NewestAppVersion": "9.0.0", "MinNeedAppVersion": "9.0.0"}})",
       0},
      {R"({"GameInfo": {"IsCheckGameAppVersion": true, "NewestAppVersion": "1.x.0", "MinNeedAppVersion": "1.0.4"}})",
       0},
      {"not json", 0},
  };
  // Allowed, not expected: the entries that can be read have no reason to log it.
  AllowLog(engine::LogSeverity::Error, "ParseGameAppVersion failed");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    server.AddFile("/Android/GameAppVersion.txt", c.file);
    GameAppVersionConfigHelper::StartGetGameAppVersion();
    // The flag must be down again in each round, or the wait below would end on the result of the
    // entry before.
    EXPECT_FALSE(GameAppVersionConfigHelper::IsGetGameAppVersion());
    ASSERT_TRUE(FrameUntil([] { return GameAppVersionConfigHelper::IsGetGameAppVersion(); }));
    EXPECT_EQ(GameAppVersionConfigHelper::CheckState(), c.state);
  }
}

// Five failed fetches open one retry box (text 9) from the sample's built-in launcher panels;
// confirming it fetches again at once.
class StartupRetryTest : public StartupConfigTest {
 protected:
  void SetUp() override {
    StartupConfigTest::SetUp();
    engine::Device::Default().SetScreenSize(720, 1280);
    engine::Fonts::SetDefault(MakeRef<engine::FixedFont>());
    // Four steps up from this source file, past startup, launcher and tests, lead to the folder
    // that holds sample.
    const auto sample =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "sample/app/builtin";
    // Without an overwrite option the copy throws on a file that already exists, so it has to come
    // before the settings below are written into the same folder.
    std::filesystem::copy(sample, builtin.Path(), std::filesystem::copy_options::recursive);
    WriteTestFile(builtin / "Config/UseResourceTypeConfig.json", "{}");
    Channel(true, false);
    services = UIServices::Instance();
  }
  // Like FrameUntil, but each frame also runs the entity event system's Update and LateUpdate,
  // with 1/60 second for both times. The tests that wait for a panel use this one.
  bool Frames(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      Step(1);
      auto events = EntityEventSystem::Instance();
      events->Update(1.0F / 60, 1.0F / 60);
      events->LateUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Counts log lines, not matches: a line that holds the text twice adds one.
  std::size_t Failures(const std::string& text) const {
    std::size_t count = 0;
    for (const auto& line : LogLines()) count += line.find(text) != std::string::npos;
    return count;
  }
  Ref<UIServices> services;
};

TEST_F(StartupRetryTest, FiveFailuresOpenOneRetryBoxWhoseConfirmationFetchesAgain) {
  const std::string path = "/Android/1.0.5/GameInitConfig.txt";
  server.ErrorPage(500, path);
  AllowLog(engine::LogSeverity::Error, "GetGameInitConfig ");
  GameInitConfigHelper::StartGetGameInitConfig("0");
  ASSERT_TRUE(Frames([&] { return services->IsPanelOpen("Panel_Msg"); }));
  EXPECT_EQ(server.RequestCount(path), 5);
  Ref<UIPanelBase> panel;
  ASSERT_TRUE(services->TryGetOpenedPanel("Panel_Msg", panel));
  // The cast gives null for a panel of another class, and the button is checked too because it is
  // pressed below.
  auto box = std::dynamic_pointer_cast<UISystem::View::UIMsgPanel>(panel);
  ASSERT_TRUE(box && box->Btn_OK);
  for (int i = 0; i < 30; ++i) Step(1);
  EXPECT_EQ(server.RequestCount(path), 5) << "nothing is fetched while the box is open";

  // The fault has to be gone before the press, since the confirmation fetches at once. The count
  // of 6 below is the five failures and this one request.
  server.ClearFaults();
  server.AddFile(path, R"({"0": {"GameInfo": {"ServerType": "Game"}}})");
  box->Btn_OK->Press();
  ASSERT_TRUE(Frames([] { return GameInitConfigHelper::IsGetGameInitConfig(); }));
  EXPECT_EQ(server.RequestCount(path), 6);
  EXPECT_EQ(ServerPathHelper::LoginServer(), "Game");
}

// A server that takes the connection and never answers: each attempt ends at the channel's time-out,
// and the fifth opens the retry box, for both start-up requests.
TEST_F(StartupRetryTest, ASilentServerEndsEveryAttemptAndOpensTheBox) {
  struct Case {
    std::string path;
    std::string logged;
    std::function<void()> start;
  };
  const Case cases[] = {
      {"/Android/1.0.5/GameInitConfig.txt", "GetGameInitConfig ",
       [] { GameInitConfigHelper::StartGetGameInitConfig("0"); }},
      {"/Android/GameAppVersion.txt", "GetGameAppVersion ",
       [] { GameAppVersionConfigHelper::StartGetGameAppVersion(); }},
  };
  // Five attempts of 0.05 seconds take about a quarter of a second, well inside the limit of
  // three. The default of 5 seconds would need 25.
  Channel(true, true, "0.05");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Silence(c.path);
    AllowLog(engine::LogSeverity::Error, c.logged);
    const auto started = std::chrono::steady_clock::now();
    c.start();
    // The box of the first round is not confirmed, so in the second round an open panel proves
    // nothing by itself; the five failures logged for this request must be there as well.
    ASSERT_TRUE(Frames([&] { return Failures(c.logged) == 5 && services->IsPanelOpen("Panel_Msg"); }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    for (int i = 0; i < 30; ++i) Step(1);
    EXPECT_EQ(server.RequestCount(c.path), 5) << "the box waits for the player";
  }
}

// A result of 1 means the first version is higher, 2 that the second is, and 0 that neither is
// reported. As numbers 3 is below 10, though as text "10" sorts first. "1.3" against "1.2.9" gives
// 0 because the part counts differ.
TEST(CheckVersionTest, PartsCompareAsWholeNumbers) {
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("1.2.3", "1.2.10"), 2);
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("1.3", "1.2.9"), 0);
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("2.0.0", "1.9.9"), 1);
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("1.0.0", "1.0.0"), 0);
  EXPECT_THROW(GameAppVersionConfigHelper::CheckVersion("1.a", "1.0"), FormatError);
}

}  // namespace
}  // namespace hull::test
