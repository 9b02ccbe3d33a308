// The sample game with its lobby package damaged on the phone's disk, in a window on a virtual X
// server: the game opens the retry box, and the pointer's press on its button brings the package
// down again and opens the lobby, in the same run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "XvfbSupport.h"
#include "support/TempDir.h"

namespace hull::player {
namespace {

// The retry box's one button, as fractions of the window.
constexpr const char* kBoxButton = "0.5 0.63";

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

TEST(LobbyRetryXvfbTest, TheRetryBoxOfADamagedLobbyBringsItDownAgainAndOpensIt) {
  if (!OnPath("xvfb-run") || !OnPath("Xvfb") || !OnPath("xauth"))
    GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb xauth)";
  namespace fs = std::filesystem;
  test::TempDir folder;
  fs::copy(HULL_SAMPLE_FOLDER "/app", folder / "app", fs::copy_options::recursive);
  const std::string first = folder / "first.log";
  const std::string log = folder / "player.log";
  const std::string channel = folder / "app/builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json";
  auto quoted = [](const std::string& text) { return "'" + text + "'"; };

  // The sample's server on a free port, the app pointed at it, then `play`.
  auto served = [&](const std::string& play) {
    const std::string serverLog = quoted(folder / "server.txt");
    std::string script = std::string(HULL_SAMPLE_SERVER) + " --root " + quoted(HULL_SAMPLE_FOLDER "/cdn") +
                         " --port 0 > " + serverLog + " 2>&1 &\n";
    script += "serving=$!\n";
    script += "for i in $(seq 100); do\n";
    script += "  port=$(sed -n 's|^Serving .* at http://127.0.0.1:\\([0-9]*\\)/$|\\1|p' " + serverLog + ")\n";
    script += "  [ -n \"$port\" ] && break; sleep 0.1\n";
    script += "done\n";
    script += "sed -i \"s|http://127.0.0.1:[0-9]*|http://127.0.0.1:$port|\" " + quoted(channel) + "\n";
    script += play;
    script += "kill $serving; exit $code\n";
    return script;
  };
  const std::string player = std::string(HULL_PLAYER) + " --app " + quoted(folder / "app") + " --data " +
                             quoted(folder / "data") + " --timeout 100 ";

  // A first start that reaches the lobby, headless.
  test::WriteTestFile(folder / "first.sh", served(player + "--headless --until 'Sample game running' > " +
                                                  quoted(first) + " 2>&1; code=$?\n"));
  const int firstStatus = std::system(("sh " + quoted(folder / "first.sh")).c_str());
  ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << ReadAll(first);

  // 16 bytes at the head of the downloaded lobby, its length kept.
  {
    std::fstream file(folder / "data/AB/lobby.vessa3d", std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file);
    std::string bytes(16, '\0');
    file.read(bytes.data(), 16);
    for (char& byte : bytes) byte = static_cast<char>(byte ^ 0x5A);
    file.seekp(0);
    file.write(bytes.data(), 16);
  }

  // Under the address sanitizer, the X and message-bus libraries that the window toolkit unloads
  // before exit leave blocks the leak checker can't place; the headless runs check ours.
  std::string play = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + player +
                     "--size 540x960 --until 'Sample game running' > " + quoted(log) + " 2>&1 &\n";
  play += "player=$!\n";
  play += std::string(HULL_XDRIVER) + " " + quoted(log) + " 'Message box' pause 300 click " + kBoxButton +
          " || echo $? >> " + quoted(folder / "driver.rc") + "\n";
  play += "wait $player; code=$?\n";
  test::WriteTestFile(folder / "retry.sh", served(play));
  const std::string command = "xvfb-run -a -s '-screen 0 600x1000x24' sh " + quoted(folder / "retry.sh") + " > " +
                              quoted(folder / "xvfb.log") + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string driver = ReadAll(folder / "driver.rc");
  if (driver.find("77") != std::string::npos)
    GTEST_SKIP() << "the X client libraries are missing: " << ReadAll(folder / "xvfb.log");

  const std::string output = ReadAll(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "player: " << output << "\nxvfb: " << ReadAll(folder / "xvfb.log") << "\ndriver: " << driver;
  EXPECT_EQ(driver, "");
  const std::size_t dropped = output.find("Error: The downloaded package 'lobby' is damaged and was deleted");
  const std::size_t box = output.find("Message box: ");
  const std::size_t downloaded = output.find("Update resource 'lobby' success.");
  const std::size_t again = output.find("Sample game started again");
  const std::size_t running = output.find("Sample game running");
  ASSERT_NE(running, std::string::npos) << output;
  EXPECT_LT(dropped, box) << output;
  EXPECT_LT(box, downloaded) << output;
  EXPECT_LT(downloaded, again) << output;
  EXPECT_LT(again, running) << output;
  EXPECT_EQ(Count(output, "Update resource '"), 1U) << "only the dropped package comes down again\n" << output;
}

}  // namespace
}  // namespace hull::player
