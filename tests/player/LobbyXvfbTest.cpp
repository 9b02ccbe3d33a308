// The sample game in the real player, in a window on a virtual X server, served by the sample's
// content server: the pointer visits the news row, presses the sign-in, purchase and advert
// buttons, and scrolls the berth list, each through X, SDL and the toolkit.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "XvfbSupport.h"
#include "support/TempDir.h"

namespace hull::player {
namespace {

// Where the lobby's controls are, as fractions of the window (the 720 x 1280 layout).
constexpr const char* kNewsRow = "0.5 0.467";
constexpr const char* kSignIn = "0.19 0.33";
constexpr const char* kBuy = "0.5 0.33";
constexpr const char* kAdvert = "0.81 0.33";
// The third row from the top before the list moves shows berth 2.
constexpr const char* kThirdRow = "0.5 0.627";

TEST(LobbyXvfbTest, TheLobbysButtonsAnswerAndItsListScrolls) {
  if (!OnPath("xvfb-run") || !OnPath("Xvfb") || !OnPath("xauth"))
    GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb xauth)";
  namespace fs = std::filesystem;
  test::TempDir folder;
  fs::copy(HULL_SAMPLE_FOLDER "/app", folder / "app", fs::copy_options::recursive);
  const std::string log = folder / "player.log";
  const std::string shot = folder / "lobby.png";
  const std::string channel = folder / "app/builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json";

  auto quoted = [](const std::string& text) { return "'" + text + "'"; };
  // Each driver run waits for the answer of the step before it, so that the presses come in order.
  auto drive = [&](const std::string& waitFor, const std::string& steps) {
    return std::string(HULL_XDRIVER) + " " + quoted(log) + " " + quoted(waitFor) + " " + steps + " || echo $? >> " +
           quoted(folder / "driver.rc") + "\n";
  };
  const std::string serverLog = quoted(folder / "server.txt");
  std::string script;
  script += std::string(HULL_SAMPLE_SERVER) + " --root " + quoted(HULL_SAMPLE_FOLDER "/cdn") + " --port 0 > " +
            serverLog + " 2>&1 &\n";
  script += "serving=$!\n";
  script += "for i in $(seq 100); do\n";
  script += "  port=$(sed -n 's|^Serving .* at http://127.0.0.1:\\([0-9]*\\)/$|\\1|p' " + serverLog + ")\n";
  script += "  [ -n \"$port\" ] && break; sleep 0.1\n";
  script += "done\n";
  script += "sed -i \"s|http://127.0.0.1:[0-9]*|http://127.0.0.1:$port|\" " + quoted(channel) + "\n";
  // Under the address sanitizer, the X and message-bus libraries that the window toolkit unloads
  // before exit leave blocks the leak checker can't place; the headless runs check ours.
  script += "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + std::string(HULL_PLAYER) + " --app " +
            quoted(folder / "app") + " --data " + quoted(folder / "data") +
            " --size 540x960 --until 'Lobby: Berth' --timeout 100 --screenshot " + quoted(shot) + " > " + quoted(log) +
            " 2>&1 &\n";
  script += "player=$!\n";
  script += drive("Sample game running", std::string("click ") + kNewsRow + " click " + kSignIn);
  script += drive("Lobby: Signed in", std::string("click ") + kBuy);
  script += drive("Lobby: Bought", "");
  script += drive("isLoadSuccess:True", std::string("click ") + kAdvert);
  // The drags wait for the advert's screen to be gone, and the click for the flung list to come to
  // rest: until the window's picture has held still for half a second. A machine so busy that a
  // frame takes longer than that shows a still picture of a list still moving, and a press on a
  // moving list only stops it; so the click comes again until a row has answered.
  script += drive("Lobby: The advert", "settle 500 drag 0.5 0.9 0.5 0.5 drag 0.5 0.9 0.5 0.5");
  script += "for try in 1 2 3 4 5; do\n";
  script += "  " + drive("Lobby: The advert", std::string("settle 500 click ") + kThirdRow);
  script += "  for wait in $(seq 30); do grep -q 'Lobby: Berth' " + quoted(log) + " && break 2; sleep 0.1; done\n";
  script += "done\n";
  script += "wait $player; code=$?\n";
  script += "kill $serving; exit $code\n";
  test::WriteTestFile(folder / "lobby.sh", script);
  const std::string command = "xvfb-run -a -s '-screen 0 600x1000x24' sh " + quoted(folder / "lobby.sh") + " > " +
                              quoted(folder / "xvfb.log") + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string driver = ReadAll(folder / "driver.rc");
  if (driver.find("77") != std::string::npos)
    GTEST_SKIP() << "the X client libraries are missing: " << ReadAll(folder / "xvfb.log");

  const std::string output = ReadAll(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "player: " << output << "\nxvfb: " << ReadAll(folder / "xvfb.log") << "\ndriver: " << driver;
  EXPECT_EQ(driver, "");
  for (const char* line :
       {"Lobby: You read the harbour news.", "Phone: store login as gp-1001", "Lobby: Signed in as Hull Player.",
        "Phone: store sells gems.100", "Phone: store consumes a purchase of gems.100", "Lobby: Bought 100 gems.",
        "Phone: shows advert 1", "Lobby: The advert earned you 20 gems."}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
  }
  // The list moved: the row under the pointer now shows a later berth than before the drags.
  std::smatch berth;
  ASSERT_TRUE(std::regex_search(output, berth, std::regex("Lobby: Berth ([0-9]+):"))) << output;
  EXPECT_GT(std::stoi(berth[1].str()), 4) << output;
  EXPECT_TRUE(fs::exists(shot));
  if (const char* keep = std::getenv("HULL_KEEP_SCREENSHOT"))
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace hull::player
