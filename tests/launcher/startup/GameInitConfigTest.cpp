#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/prefs/PlayerPrefs.h"
#include "hull/launcher/startup/GameInitConfig.h"
#include "hull/launcher/switches/GameControllerHelper.h"
#include "hull/launcher/switches/ServerPath.h"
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
    engine::Device::Default().SetAppVersion("1.0.5");
    engine::PlayerPrefs::SetFilePath(builtin / "prefs.json");
  }
  void Channel(bool initConfig, bool checkVersion) {
    WriteTestFile(builtin / "Config/SDKConfigData.json", R"({"Channel": "Test"})");
    WriteTestFile(builtin / "Config/ChannelConfigData/ChannelConfigData_Test.json",
                  std::string(R"({"CDNPath": ")") + server.Url("") + R"(", "IsUseGameInitConfig": )" +
                      (initConfig ? "true" : "false") + R"(, "IsCheckGameVersion": )" +
                      (checkVersion ? "true" : "false") + "}");
    engine::Resources::SetRoot(builtin.Path());
  }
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
  server.AddFile("/Android/1.0.5/GameInitConfig.txt", R"({"0": {
      "TestAccountList": ["tester"],
      "GameInfo": {"LoginType": "3", "ServerType": "Game", "PayState": 0, "KeFuStr": "help"},
      "TestGameInfo": {"LoginType": "letters", "ServerType": "Test", "PayState": "1"}}})");
  GameInitConfigHelper::StartGetGameInitConfig("5");
  EXPECT_FALSE(GameInitConfigHelper::IsGetGameInitConfig());
  ASSERT_TRUE(FrameUntil([] { return GameInitConfigHelper::IsGetGameInitConfig(); }));
  EXPECT_EQ(ServerPathHelper::LoginServer(), "Game");
  EXPECT_EQ(ServerPathHelper::LoginType(), 3);
  EXPECT_FALSE(GameControllerHelper::CanUsePay());
  EXPECT_EQ(GameControllerHelper::GetKeFuInfo(), "help");
  ASSERT_TRUE(GameInitConfigHelper::GameInfo());
  EXPECT_EQ(GameInitConfigHelper::GameInfo()->ServerType, "Game");
  EXPECT_NE(server.LastRequest("/Android/1.0.5/GameInitConfig.txt")->query.find("random="), std::string::npos);

  // A test account on the list gets the test section, for the typed values and the switches.
  engine::PlayerPrefs::SetString("VersionCheckAccount", "tester");
  GameInitConfigHelper::StartGetGameInitConfig("0");
  ASSERT_TRUE(FrameUntil([] { return GameInitConfigHelper::IsGetGameInitConfig(); }));
  EXPECT_EQ(ServerPathHelper::LoginServer(), "Test");
  EXPECT_EQ(ServerPathHelper::LoginType(), 0) << "letters are no number";
  EXPECT_TRUE(GameControllerHelper::CanUsePay());
}

TEST_F(StartupConfigTest, SwitchedOffNothingIsFetched) {
  Channel(false, false);
  GameInitConfigHelper::StartGetGameInitConfig("0");
  EXPECT_TRUE(GameInitConfigHelper::IsGetGameInitConfig());
  GameAppVersionConfigHelper::StartGetGameAppVersion();
  EXPECT_EQ(GameAppVersionConfigHelper::CheckState(), 0);
  EXPECT_FALSE(server.LastRequest("/Android/1.0.5/GameInitConfig.txt"));
}

TEST_F(StartupConfigTest, AnUnreadableConfigurationStillLetsTheLauncherGoOn) {
  Channel(true, false);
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
  AllowLog(engine::LogSeverity::Error, "ParseGameAppVersion failed");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    server.AddFile("/Android/GameAppVersion.txt", c.file);
    GameAppVersionConfigHelper::StartGetGameAppVersion();
    EXPECT_FALSE(GameAppVersionConfigHelper::IsGetGameAppVersion());
    ASSERT_TRUE(FrameUntil([] { return GameAppVersionConfigHelper::IsGetGameAppVersion(); }));
    EXPECT_EQ(GameAppVersionConfigHelper::CheckState(), c.state);
  }
}

TEST(CheckVersionTest, PartsCompareAsWholeNumbers) {
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("1.2.3", "1.2.10"), 2);
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("1.3", "1.2.9"), 0);
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("2.0.0", "1.9.9"), 1);
  EXPECT_EQ(GameAppVersionConfigHelper::CheckVersion("1.0.0", "1.0.0"), 0);
  EXPECT_THROW(GameAppVersionConfigHelper::CheckVersion("1.a", "1.0"), FormatError);
}

}  // namespace
}  // namespace hull::test
