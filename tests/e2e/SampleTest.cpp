// The sample as a player meets it: the real hull-player against the real sample server on
// loopback, starting from the application folders and the server root the build packed.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

namespace fs = std::filesystem;

const std::string kSample = HULL_SAMPLE_BUILD;
constexpr const char* kRunning = "Sample game running";

nlohmann::ordered_json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::ordered_json::parse(in);
}
void WriteJson(const fs::path& path, const nlohmann::ordered_json& json) {
  std::ofstream(path) << json.dump(2);
}
std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Runs a program to its end and fails the test when it doesn't exit with 0.
void RunTool(const std::string& program, const std::vector<std::string>& args) {
  ChildProcess child(program, args);
  const int code = child.Wait(60);
  ASSERT_EQ(code, 0) << program << "\n" << child.Output();
}

/// The sample server on a free port over a copy of the packed server root, logging every request.
class SampleServer {
 public:
  SampleServer(const fs::path& root, const fs::path& accessLog, std::int64_t throttle = 0)
      : process_(HULL_SAMPLE_SERVER, {"--root", root.string(), "--port", "0", "--throttle", std::to_string(throttle),
                                      "--access-log", accessLog.string()}) {
    if (!process_.WaitForOutput("/\n", 10)) throw std::runtime_error("no server: " + process_.Output());
    const std::string out = process_.Output();
    const auto at = out.find("http://127.0.0.1:");
    url_ = out.substr(at, out.find("/\n", at) - at);
  }
  ~SampleServer() {
    process_.Signal(SIGTERM);
    process_.Wait(10);
  }
  const std::string& Url() const { return url_; }

 private:
  ChildProcess process_;
  std::string url_;
};

struct PlayerRun {
  int exitCode = -1;
  std::string output;
  bool Logged(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// One phone with the sample installed, and the sample's server root to publish into.
class SampleTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kSample + "/packed.stamp")) << "the sample is not built";
    fs::copy(kSample + "/cdn", cdn, fs::copy_options::recursive);
  }

  /// Installs the application folder `source` ("app" or "app-full") with resource mode `mode`.
  void Install(const std::string& source, const std::string& mode) {
    fs::remove_all(app);
    fs::copy(kSample + "/" + source, app, fs::copy_options::recursive);
    const fs::path settings = app / "builtin/Config/UseResourceTypeConfig.json";
    auto json = ReadJson(settings);
    json["ResourceMode"] = mode;
    WriteJson(settings, json);
  }

  void Serve(std::int64_t throttle = 0) {
    server.reset();
    server = std::make_unique<SampleServer>(cdn, accessLog, throttle);
    const fs::path channel = app / "builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json";
    auto json = ReadJson(channel);
    json["CDNPath"] = server->Url();
    WriteJson(channel, json);
  }

  /// The folders are given relative to the working folder, as a person would type them.
  std::vector<std::string> PlayerArgs(const std::string& until) const {
    std::vector<std::string> args{"--app", fs::relative(app).string(), "--data", fs::relative(data).string()};
    args.insert(args.end(), {"--headless", "--fps", "0", "--size", "360x640", "--until", until, "--timeout", "60"});
    return args;
  }

  PlayerRun Play(const std::string& until = kRunning) {
    ChildProcess player(HULL_PLAYER, PlayerArgs(until));
    PlayerRun run;
    run.exitCode = player.Wait(90);
    run.output = player.Output();
    return run;
  }

  /// The packages the server sent since the last call (requests below the update folder). The
  /// server keeps its log open, so the log is read on from where the last call stopped.
  std::vector<std::string> TakePackageRequests() {
    std::vector<std::string> packages;
    const auto lines = ReadLines(accessLog);
    for (std::size_t i = linesTaken; i < lines.size(); ++i) {
      if (lines[i].find("/res/") != std::string::npos) packages.push_back(lines[i]);
    }
    linesTaken = lines.size();
    return packages;
  }

  /// Publishes a new build of the game code signed with `key`, as a new resource version.
  void PublishGame(const std::string& code, const std::string& key) {
    const fs::path content = scratch / "content";
    fs::remove_all(content);
    fs::create_directories(scratch);
    fs::copy(kSample + "/content", content, fs::copy_options::recursive);
    RunTool(HULL_PACK,
            {"sign", "--key", key, "--in", code, "--out",
             (content / "Assets/BundleRes/HotFix/Scripts_HotFix.dll.bytes").string(), "--name", "Scripts_HotFix"});
    auto manifest = ReadJson(fs::path(HULL_SAMPLE_SOURCE) / "content/manifest.json");
    manifest["InternalResourceVersion"] = manifest["InternalResourceVersion"].get<int>() + 1;
    WriteJson(scratch / "manifest.json", manifest);
    RunTool(HULL_PACK,
            {"--content", content.string(), "--manifest", (scratch / "manifest.json").string(), "--out", cdn.string()});
    // The packer owns the versioned folder; the start-up configuration goes back in beside it.
    fs::copy_file(fs::path(HULL_SAMPLE_SOURCE) / "content/startup/GameInitConfig.txt",
                  cdn / "Android/1.0.0/GameInitConfig.txt", fs::copy_options::overwrite_existing);
  }

  TempDir folder;
  fs::path cdn = fs::path(folder.Path()) / "cdn";
  fs::path app = fs::path(folder.Path()) / "app";
  fs::path data = fs::path(folder.Path()) / "data";
  fs::path scratch = fs::path(folder.Path()) / "scratch";
  fs::path accessLog = fs::path(folder.Path()) / "access.log";
  std::size_t linesTaken = 0;
  std::unique_ptr<SampleServer> server;
};

struct ModeCase {
  std::string name;
  std::string app;
  std::string mode;
  bool downloads;
};

void PrintTo(const ModeCase& mode, std::ostream* out) {
  *out << mode.name;
}

class SampleModeTest : public SampleTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(SampleModeTest, ReachesTheGame) {
  const auto& mode = GetParam();
  Install(mode.app, mode.mode);
  Serve();
  PlayerRun run = Play();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Logged("ProcedureInit ")) << "procedure entries are logged";
  EXPECT_TRUE(run.Logged("Sample game build 1"));
  EXPECT_TRUE(run.Logged("Sample game running: launch 1"));
  EXPECT_FALSE(run.Logged("Sample game started again"));
  EXPECT_EQ(!TakePackageRequests().empty(), mode.downloads);
}

INSTANTIATE_TEST_SUITE_P(Modes, SampleModeTest,
                         testing::Values(ModeCase{"Package", "app-full", "Package", false},
                                         ModeCase{"Updatable", "app", "Updatable", true},
                                         ModeCase{"Web", "app", "WebAsset", true},
                                         ModeCase{"OnDemand", "app", "HotDownload", true}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(SampleTest, ASecondStartDownloadsNothingAndCountsTheLaunch) {
  Install("app", "Updatable");
  Serve();
  ASSERT_EQ(Play().exitCode, 0);
  EXPECT_FALSE(TakePackageRequests().empty());

  PlayerRun again = Play();
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(again.Logged("Sample game running: launch 2")) << "the quit notice saved the first launch";
  EXPECT_EQ(TakePackageRequests(), std::vector<std::string>{});
}

TEST_F(SampleTest, PublishedGameCodeRunsOnTheNextStart) {
  Install("app", "Updatable");
  Serve();
  ASSERT_EQ(Play().exitCode, 0);
  TakePackageRequests();

  PublishGame(HULL_SAMPLE_GAME_NEXT, kSample + "/keys/code.key");
  PlayerRun run = Play();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Logged("Sample game build 2")) << run.output;
  EXPECT_FALSE(run.Logged("Sample game build 1"));
  // Besides the new version list, only the package that holds the code changed.
  std::vector<std::string> sent;
  for (const auto& line : TakePackageRequests()) {
    if (line.find("/res/version_") == std::string::npos) sent.push_back(line);
  }
  ASSERT_EQ(sent.size(), 1U) << testing::PrintToString(sent);
  EXPECT_NE(sent[0].find("/res/hotfix_"), std::string::npos) << sent[0];
}

TEST_F(SampleTest, CodeSignedWithAnotherKeyNeverRuns) {
  Install("app", "Updatable");
  const fs::path key = scratch / "other.key";
  fs::create_directories(scratch);
  RunTool(HULL_PACK, {"keygen", "--private", key.string()});
  PublishGame(HULL_SAMPLE_GAME, key.string());
  Serve();
  PlayerRun run = Play("The game code was refused");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Logged("Sample game build")) << run.output;
  EXPECT_FALSE(run.Logged(kRunning));
}

TEST_F(SampleTest, AStartAfterAKillMidDownloadResumes) {
  Install("app", "Updatable");
  // Slow enough that the packages are still coming when the phone dies.
  Serve(20000);
  {
    ChildProcess player(HULL_PLAYER, PlayerArgs(kRunning));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool partial = false;
    while (!partial && std::chrono::steady_clock::now() < deadline) {
      std::error_code error;
      for (auto it = fs::recursive_directory_iterator(data, error); !error && it != fs::end(it); it.increment(error)) {
        if (it->path().extension() == ".download" && fs::file_size(it->path(), error) > 20000) partial = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(partial) << player.Output();
    player.Signal(SIGKILL);
    EXPECT_EQ(player.Wait(10), 128 + SIGKILL);
  }
  TakePackageRequests();

  Serve();
  PlayerRun run = Play();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Logged("Sample game running: launch 1"));
  bool resumed = false;
  for (const auto& line : TakePackageRequests()) {
    if (line.find(" bytes=") != std::string::npos && line.find(" bytes=0-") == std::string::npos) resumed = true;
  }
  EXPECT_TRUE(resumed) << "a package was fetched from where its partial file ended";
}

}  // namespace
}  // namespace hull::test
