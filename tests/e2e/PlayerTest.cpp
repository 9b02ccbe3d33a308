/*
 * Starts the test player as a separate process on a temporary application folder and judges it by
 * its exit code and its combined output. The fixture writes the application and one scene before
 * each test. RunPlayer blocks until the player has gone, while ChildProcess serves the test that
 * needs one player alive beside another.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

const std::string kApp = R"({"Identifier": "com.example.e2e", "Version": "1.0.0",
  "SaveKey": "00112233445566778899aabbccddeeff",
  "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})";
// The label and the frame count make up the line "clock counted 5 frames" that several tests wait
// for. The second object adds a component whose error the scene has to survive.
const std::string kScene = R"([
  {"name": "Clock", "components": [{"type": "e2e.Ticker", "fields": {"Frames": 5, "Label": "clock"}}]},
  {"name": "Bad", "components": [{"type": "e2e.Thrower"}]}
])";

struct PlayerRun {
  int exitCode = -1;
  std::string output;
};

/// Runs the test player with `args`; when `signalAfter` holds a text, sends SIGTERM once the output holds it.
PlayerRun RunPlayer(const std::vector<std::string>& args, const std::string& signalAfter = {}) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    std::vector<char*> argv{const_cast<char*>(HULL_TEST_PLAYER)};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(HULL_TEST_PLAYER, argv.data());
    _exit(127);
  }
  // The read loop ends when every write end is closed, so the parent must give up its own.
  close(pipeFds[1]);
  PlayerRun run;
  char buffer[4096];
  bool signalled = false;
  // There is no time limit here, so a run that could go on for long has to pass --timeout.
  for (;;) {
    ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
    // Searches all the output so far because a read may split the text in two; the flag keeps it
    // to one signal.
    if (!signalAfter.empty() && !signalled && run.output.find(signalAfter) != std::string::npos) {
      kill(child, SIGTERM);
      signalled = true;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained: a player blocked on a full pipe would never exit.
  waitpid(child, &status, 0);
  // A player killed outright by SIGTERM, signal 15, would give 143, so an exit code of 0 after the
  // signal means it left by itself.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class PlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    hull::test::WriteTestFile(folder / "app/app.json", kApp);
    hull::test::WriteTestFile(folder / "app/builtin/Scenes/Launch.json", kScene);
  }
  std::vector<std::string> Args(std::vector<std::string> extra) {
    std::vector<std::string> args{"--app", (fs::path(folder.Path()) / "app").string(), "--data",
                                  (fs::path(folder.Path()) / "data").string(), "--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  hull::test::TempDir folder;
};

TEST_F(PlayerTest, RunsTheFirstSceneUntilALogLineAppears) {
  PlayerRun run = RunPlayer(Args({"--fps", "0", "--until", "clock counted 5 frames", "--timeout", "30"}));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("clock started"), std::string::npos) << run.output;
  // Together with the exit code 0 this shows that the error was logged and the clock still reached
  // its five frames.
  EXPECT_NE(run.output.find("Thrower fails once."), std::string::npos) << "the escaped error is logged";
  EXPECT_NE(run.output.find("clock got the quit notice"), std::string::npos) << run.output;
}

TEST_F(PlayerTest, LeavesCleanlyOnSigterm) {
  // The signal waits for the clock's first line, so that there is a running component to receive
  // the quit notice.
  PlayerRun run = RunPlayer(Args({"--fps", "60", "--timeout", "30"}), "clock started");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("clock got the quit notice"), std::string::npos) << run.output;
}

TEST_F(PlayerTest, GivesUpWithThreeAfterTheTimeout) {
  PlayerRun run = RunPlayer(Args({"--fps", "60", "--until", "never printed", "--timeout", "0.3"}));
  EXPECT_EQ(run.exitCode, 3) << run.output;
}

// One player per data folder: a second one leaves at once, the first's files untouched, and the
// folder is free again once the first has gone.
TEST_F(PlayerTest, ASecondPlayerOnTheSameDataFolderLeavesAtOnceAndTouchesNothing) {
  const fs::path data = fs::path(folder.Path()) / "data";
  // Records path, size and write time of each entry. The first player is still running between the
  // two snapshots, so they match only if it writes nothing in that time either.
  auto snapshot = [&] {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      std::error_code error;
      const auto size = entry.is_regular_file() ? fs::file_size(entry.path(), error) : 0;
      entries.push_back(entry.path().string() + " " + std::to_string(size) + " " +
                        std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count()));
    }
    return entries;
  };
  hull::test::ChildProcess first(HULL_TEST_PLAYER, Args({"--fps", "60", "--timeout", "60"}));
  // By this line the first player is running its scene and holds the data folder.
  ASSERT_TRUE(first.WaitForOutput("clock counted 5 frames", 30)) << first.Output();
  const auto before = snapshot();

  const auto started = std::chrono::steady_clock::now();
  PlayerRun second = RunPlayer(Args({"--fps", "0", "--until", "clock counted 5 frames", "--timeout", "30"}));
  EXPECT_EQ(second.exitCode, 4) << second.output;
  EXPECT_NE(second.output.find("The data folder '" + data.string() + "' is used by another player."), std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("clock started"), std::string::npos) << "no scene ran";
  // Well below the 30 second time-out, so the second player was turned away and didn't wait for
  // the folder.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(snapshot(), before);

  first.Signal(SIGTERM);
  // Returns once the first player has exited, so the third run can't meet it still holding the
  // folder.
  EXPECT_EQ(first.Wait(20), 0) << first.Output();
  PlayerRun third = RunPlayer(Args({"--fps", "0", "--until", "clock counted 5 frames", "--timeout", "30"}));
  EXPECT_EQ(third.exitCode, 0) << third.output;
}

TEST_F(PlayerTest, BadInputIsOneClearLineAndANonZeroExit) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  hull::test::WriteTestFile(folder / "broken/app.json", R"({"Identifier": "x", "Version": "1", "SaveKey": "12"})");
  hull::test::WriteTestFile(folder / "badscene/app.json", kApp);
  hull::test::WriteTestFile(folder / "badscene/builtin/Scenes/Launch.json",
                            R"([{"name": "A", "components": [{"type": "e2e.Ticker", "fields": {"Frames": "many"}}]}])");
  const std::string data = (fs::path(folder.Path()) / "data").string();
  // Exit code 2 stands for a bad command line, 1 for an application folder that is missing or
  // can't be used. Each message must name the culprit: the option, the key or the field.
  const Case cases[] = {
      {Args({"--bogus"}), 2, "--bogus"},
      {{"--app", (fs::path(folder.Path()) / "missing").string(), "--data", data, "--headless"}, 1, "does not exist"},
      {{"--app", (fs::path(folder.Path()) / "broken").string(), "--data", data, "--headless"}, 1, "key 'SaveKey'"},
      {{"--app", (fs::path(folder.Path()) / "badscene").string(), "--data", data, "--headless"}, 1, "Frames"},
      {Args({"--size", "wide"}), 2, "--size"},
  };
  for (const auto& c : cases) {
    PlayerRun run = RunPlayer(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Segmentation"), std::string::npos);
  }
}

}  // namespace
