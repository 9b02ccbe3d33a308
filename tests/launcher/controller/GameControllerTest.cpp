/*
 * Runs the launcher from its first scene to the game's entry object and checks the procedures
 * passed, the local saves and what holds the start back. Each test packs a game and prepares its
 * files and settings before Launch, since the controller wakes inside that call. Frames then drive
 * everything: single ones where the exact frame matters, RunUntil where loading or downloads take
 * an unknown number. Progress is read mostly from log lines, which accumulate for the length of a
 * test.
 */
#include <gtest/gtest.h>

#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/device/Screen.h"
#include "hull/engine/physics/PhysicsWorld2D.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/launcher/procedure/ProcedureInit.h"
#include "hull/sdk/hub/SDKHelper.h"
#include "launcher/LauncherFixture.h"

namespace hull::test {
namespace {

using Names = std::vector<std::string>;

class GameControllerTest : public LauncherFixture {};

TEST_F(GameControllerTest, TheFirstSceneRunsTheLauncherToTheGameEntry) {
  PackGame(1, "all");
  Launch();
  EXPECT_TRUE(SDKHelper::IsInit()) << "the platform hub starts when the controller wakes";
  EXPECT_EQ(Current(), "");

  // The controller starts before its first frame; the machine service joins the frame lists at the
  // late-frame call, so the first procedure update comes a frame later.
  Frame();
  EXPECT_EQ(Current(), "ProcedureLaunch");
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
  EXPECT_TRUE(engine::Screen::FullScreen());
  EXPECT_EQ(engine::Loop::Instance().TargetFrameRate(), 60);
  EXPECT_TRUE(engine::Loop::Instance().RunInBackground());
  EXPECT_FALSE(engine::EventSystem::Current().MultiTouchEnabled());
  EXPECT_EQ(engine::PhysicsWorld2D::Current().SimulationMode(), engine::SimulationMode2D::Script);
  Frame();
  EXPECT_EQ(Current(), "ProcedureInit");
  EXPECT_TRUE(UIServices::Current()->IsPanelOpen("Panel_StartPage"));
  EXPECT_TRUE(UIServices::Current()->IsPanelOpen("Panel_BlackMask"));

  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_EQ(Current(), "ProcedureHotInit");
  // The names come from the entry lines in the log, so a procedure that writes none can't appear
  // here.
  EXPECT_EQ(Entered(), (Names{"ProcedureLaunch", "ProcedureInit", "ProcedureInitResource", "ProcedureHotInit"}))
      << "the version check writes no entry line";
  EXPECT_TRUE(Logged("ResourceMode Package"));

  // Entered again by the game code, the version check finds the resources set up.
  ProcedureGameService::Instance()->ChangeState<ProcedureInit>();
  // Waits for the line of StartHot, because "Game entry running" is already in the log and would
  // end the wait at once. The second pass goes without ProcedureInitResource.
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry started again"); }));
  EXPECT_EQ(Entered(), (Names{"ProcedureLaunch", "ProcedureInit", "ProcedureInitResource", "ProcedureHotInit",
                              "ProcedureInit", "ProcedureHotInit"}));
}

TEST_F(GameControllerTest, APauseAndTheQuitSaveTheLocalDataAndAResumeDoesNot) {
  PackGame(1, "all");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Current() == "ProcedureHotInit"; }));
  const std::string file = dir / "data/LocalData/System/GameDataSave.save";
  auto saved = [&] { return ReadTestFile(file); };
  // The baseline is taken once the start is over, so later differences come from the steps below.
  const std::string empty = saved();

  DataSaveHelper::SetInt("Launches", 1, LocalDataType::System);
  engine::Loop::Instance().NotifyPause(true);
  const std::string paused = saved();
  EXPECT_NE(paused, empty);

  // The value changes before the resume so that a save made by it would alter the file and be
  // noticed.
  DataSaveHelper::SetInt("Launches", 2, LocalDataType::System);
  engine::Loop::Instance().NotifyPause(false);
  EXPECT_EQ(saved(), paused) << "a resume saves nothing";

  engine::Loop::Instance().NotifyQuit();
  EXPECT_NE(saved(), paused);
  // Loads the save again before reading, so that the 2 is checked against what the quit wrote.
  DataSaveHelper::LoadData(LocalDataType::System);
  EXPECT_EQ(DataSaveHelper::GetInt("Launches", LocalDataType::System, 0), 2);
}

// A system save that can't be read stops no start: it is moved aside and the game starts with an
// empty document; entering ProcedureInit again keeps what was written since.
TEST_F(GameControllerTest, ADamagedSystemSaveIsMovedAsideAndTheStartGoesOn) {
  PackGame(1, "all");
  const std::string file = dir / "data/LocalData/System/GameDataSave.save";
  // The damaged file must be in place before Launch, as the save is read during the start.
  WriteTestFile(file, "not a save at all");
  ExpectLog(engine::LogSeverity::Error, "The system save can't be read");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_EQ(ReadTestFile(file + ".unread"), "not a save at all");
  EXPECT_TRUE(DataSaveHelper::IsDataLoad(LocalDataType::System));

  DataSaveHelper::SetInt("Launches", 7, LocalDataType::System);
  ProcedureGameService::Instance()->ChangeState<ProcedureInit>();
  // Checked before another frame runs: entering the procedure must not itself replace the 7 with a
  // newly loaded document.
  EXPECT_EQ(DataSaveHelper::GetInt("Launches", LocalDataType::System, 0), 7);
  ASSERT_TRUE(RunUntil([&] { return Current() == "ProcedureHotInit"; }));
  // Still one after the second entry, so the failed read was not repeated.
  EXPECT_EQ(CountLogged("The system save can't be read"), 1);
}

TEST_F(GameControllerTest, ProcedureInitWaitsForThePlatformHubAndTheStartUpConfiguration) {
  PackGame(1, "all");
  SetChannel({.initConfig = true});
  server.AddFile("/Android/1.0.0/GameInitConfig.txt", R"({"0": {"GameInfo": {"ServerType": "Game"}}})");
  Launch();
  // The controller sets the flag while waking, so it can be cleared only after Launch, and must be
  // before the first frame lets the procedures run.
  SDKHelper::IsInit() = false;
  // Once the configuration is parsed, the hub is the one condition still open, so the 30 frames
  // that follow, half a second on the fixture's clock, test that alone.
  ASSERT_TRUE(RunUntil([&] { return Logged("ParseConfigData configKey 0"); }));
  RunFrames(30);
  EXPECT_EQ(Current(), "ProcedureInit") << "a hub that is not ready holds the launcher";
  EXPECT_TRUE(UIServices::Current()->IsPanelOpen("Panel_StartPage"));

  SDKHelper::IsInit() = true;
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  // The frames spent waiting for the hub must not request the configuration again.
  EXPECT_EQ(server.RequestCount("/Android/1.0.0/GameInitConfig.txt"), 1);
}

}  // namespace
}  // namespace hull::test
