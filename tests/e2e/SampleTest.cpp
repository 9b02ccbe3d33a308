// The sample as a player meets it: the real hull-player against the real sample server on
// loopback, starting from the application folders and the server root the build packed.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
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
constexpr const char* kBox = "Message box: ";

nlohmann::ordered_json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::ordered_json::parse(in);
}
void WriteJson(const fs::path& path, const nlohmann::ordered_json& json) {
  WriteTestFile(path, json.dump(2));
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
  SampleServer(const fs::path& root, const fs::path& accessLog, std::int64_t throttle = 0, int port = 0)
      : process_(HULL_SAMPLE_SERVER, {"--root", root.string(), "--port", std::to_string(port), "--throttle",
                                      std::to_string(throttle), "--access-log", accessLog.string()}) {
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
  int Port() const { return std::stoi(url_.substr(url_.rfind(':') + 1)); }

 private:
  ChildProcess process_;
  std::string url_;
};

/// A content server that takes every connection on a free loopback port and never answers.
class SilentServer {
 public:
  SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no silent server");
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    accepting_ = std::thread([this] {
      for (;;) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
      }
    });
  }
  ~SilentServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    accepting_.join();
    for (int connection : connections_) ::close(connection);
  }
  const std::string& Url() const { return url_; }

 private:
  int listener_ = -1;
  std::string url_;
  std::mutex mutex_;
  std::vector<int> connections_;
  std::thread accepting_;
};

struct PlayerRun {
  int exitCode = -1;
  std::string output;
  bool Logged(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// One phone with the sample installed, and the sample's server root to publish into.
class SampleTest : public testing::Test {
 public:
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
    json["CDNPath"] = silent ? silent->Url() : server->Url();
    WriteJson(channel, json);
  }
  /// From here on the app is pointed at a server that never answers, and gives up on each start-up
  /// request after `timeout` seconds.
  void ServeSilence(double timeout) {
    silent = std::make_unique<SilentServer>();
    const fs::path channel = app / "builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json";
    auto json = ReadJson(channel);
    json["StartRequestTimeout"] = timeout;
    WriteJson(channel, json);
  }
  void TearDown() override {
    // A data folder a test made read-only must be removable.
    std::error_code error;
    if (fs::exists(data, error)) fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, error);
  }

  /// The folders are given relative to the working folder, as a person would type them.
  std::vector<std::string> PlayerArgs(const std::string& until, const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args{"--app", fs::relative(app).string(), "--data", fs::relative(data).string()};
    args.insert(args.end(), {"--headless", "--fps", "0", "--size", "360x640", "--until", until, "--timeout", "60"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  PlayerRun Play(const std::string& until = kRunning, const std::vector<std::string>& more = {}) {
    ChildProcess player(HULL_PLAYER, PlayerArgs(until, more));
    PlayerRun run;
    run.exitCode = player.Wait(90);
    run.output = player.Output();
    return run;
  }

  /// Every request the server answered since the start of the test.
  std::size_t RequestCount() const { return fs::exists(accessLog) ? ReadLines(accessLog).size() : 0; }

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
    Publish([&](const fs::path& content) {
      RunTool(HULL_PACK,
              {"sign", "--key", key, "--in", code, "--out",
               (content / "Assets/BundleRes/HotFix/Scripts_HotFix.dll.bytes").string(), "--name", "Scripts_HotFix"});
    });
  }

  /// Publishes the sample's content, as `change` leaves it, as a new resource version.
  void Publish(const std::function<void(const fs::path& content)>& change) {
    const fs::path content = scratch / "content";
    fs::remove_all(content);
    fs::create_directories(scratch);
    fs::copy(kSample + "/content", content, fs::copy_options::recursive);
    change(content);
    auto manifest = ReadJson(fs::path(HULL_SAMPLE_SOURCE) / "content/manifest.json");
    manifest["InternalResourceVersion"] = manifest["InternalResourceVersion"].get<int>() + 1;
    WriteJson(scratch / "manifest.json", manifest);
    RunTool(HULL_PACK,
            {"--content", content.string(), "--manifest", (scratch / "manifest.json").string(), "--out", cdn.string()});
    // The packer owns the versioned folder; the start-up configuration goes back in beside it.
    fs::copy_file(fs::path(HULL_SAMPLE_SOURCE) / "content/startup/GameInitConfig.txt",
                  cdn / "Android/1.0.0/GameInitConfig.txt", fs::copy_options::overwrite_existing);
  }

  /// Publishes the game code `code` as the content of application version `appVersion`, under the
  /// sample's own internal resource version, and installs that application version: an upgrade of
  /// the app whose content kept its resource version.
  void PublishUpgrade(const std::string& appVersion, const std::string& code) {
    const fs::path content = scratch / "content";
    fs::remove_all(content);
    fs::create_directories(scratch);
    fs::copy(kSample + "/content", content, fs::copy_options::recursive);
    RunTool(HULL_PACK,
            {"sign", "--key", kSample + "/keys/code.key", "--in", code, "--out",
             (content / "Assets/BundleRes/HotFix/Scripts_HotFix.dll.bytes").string(), "--name", "Scripts_HotFix"});
    auto manifest = ReadJson(fs::path(HULL_SAMPLE_SOURCE) / "content/manifest.json");
    manifest["AppVersion"] = appVersion;
    WriteJson(scratch / "manifest.json", manifest);
    RunTool(HULL_PACK,
            {"--content", content.string(), "--manifest", (scratch / "manifest.json").string(), "--out", cdn.string()});
    fs::copy_file(fs::path(HULL_SAMPLE_SOURCE) / "content/startup/GameInitConfig.txt",
                  cdn / "Android" / appVersion / "GameInitConfig.txt", fs::copy_options::overwrite_existing);
    auto installed = ReadJson(app / "app.json");
    installed["Version"] = appVersion;
    WriteJson(app / "app.json", installed);
  }

  /// A file of the versioned folder on the server.
  fs::path Served(const std::string& file) const { return cdn / "Android/1.0.0" / file; }
  /// A package as the server holds it, by its name.
  fs::path ServedPackage(const std::string& name) const {
    for (const auto& entry : fs::directory_iterator(Served("res"))) {
      if (entry.path().filename().string().starts_with(name + "_")) return entry.path();
    }
    throw std::runtime_error("no served package " + name);
  }
  /// A package as the phone keeps it once downloaded.
  fs::path Downloaded(const std::string& name) const { return data / "AB" / (name + ".vessa3d"); }

  TempDir folder;
  fs::path cdn = fs::path(folder.Path()) / "cdn";
  fs::path app = fs::path(folder.Path()) / "app";
  fs::path data = fs::path(folder.Path()) / "data";
  fs::path scratch = fs::path(folder.Path()) / "scratch";
  fs::path accessLog = fs::path(folder.Path()) / "access.log";
  std::size_t linesTaken = 0;
  std::unique_ptr<SampleServer> server;
  std::unique_ptr<SilentServer> silent;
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
  // Each start: the code is refused, said once, the box comes up, and the package was fetched once.
  for (int start = 0; start < 2; ++start) {
    PlayerRun run = Play(kBox);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Logged("Error: The game code was refused")) << run.output;
    EXPECT_EQ(run.output.find("The game code was refused"), run.output.rfind("The game code was refused"));
    EXPECT_FALSE(run.Logged("Sample game build")) << run.output;
    EXPECT_FALSE(run.Logged(kRunning));
    std::size_t fetched = 0;
    for (const auto& line : TakePackageRequests()) fetched += line.find("/res/hotfix_") != std::string::npos;
    EXPECT_EQ(fetched, 1U);
  }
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

// ---- The fault table: each step of the four resource roads with a fault, as a new user meets it.

/// Overwrites 16 bytes of a file at `offset` (from the end when negative), its length kept.
void Damage(const fs::path& path, std::int64_t offset) {
  const auto size = static_cast<std::int64_t>(fs::file_size(path));
  const std::int64_t at = offset < 0 ? size + offset : offset;
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekg(at);
  std::string bytes(16, '\0');
  file.read(bytes.data(), 16);
  for (char& byte : bytes) byte = static_cast<char>(byte ^ 0x5A);
  file.seekp(at);
  file.write(bytes.data(), 16);
}

/// What the next start does after the faulty one, the fault still in place where the server holds
/// it (a fault on the phone's disk is the phone's own: what the faulty start dropped stays dropped).
/// Recovered: the faulty start itself logged the error, mended it and reached the game.
enum class NextStart { Plays, BoxAgain, Recovered };

struct FaultCase {
  std::string name;
  std::string app;
  std::string mode;
  /// A first start that reached the game before the fault (a fault in what the phone keeps).
  bool warm;
  std::function<void(SampleTest&)> fault;
  /// What the faulty start's log holds besides the box.
  std::string logged;
  NextStart next;
};

void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.name;
}

class FaultTableTest : public SampleTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTableTest, EndsInABoxAndTheNextStartIsNotStuck) {
  const auto& fault = GetParam();
  Install(fault.app, fault.mode);
  if (fault.warm) {
    Serve();
    ASSERT_EQ(Play().exitCode, 0);
    fault.fault(*this);
  } else {
    fault.fault(*this);
    Serve();
  }
  TakePackageRequests();

  const bool recovers = fault.next == NextStart::Recovered;
  PlayerRun run = Play(recovers ? kRunning : kBox);
  ASSERT_EQ(run.exitCode, 0) << (recovers ? "no game: " : "no box: ") << run.output;
  EXPECT_TRUE(run.Logged("Error: ")) << run.output;
  EXPECT_TRUE(run.Logged(fault.logged)) << run.output;
  EXPECT_NE(run.Logged(kRunning), run.Logged(kBox));
  // Bounded: every package at most with its retries (the web road's 7 tries of each), no loop.
  EXPECT_LE(TakePackageRequests().size(), 28U);

  PlayerRun next = Play(fault.next == NextStart::BoxAgain ? kBox : kRunning);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  if (fault.next == NextStart::BoxAgain) {
    EXPECT_TRUE(next.Logged(fault.logged)) << next.output;
    EXPECT_FALSE(next.Logged(kRunning));
  }
  EXPECT_LE(TakePackageRequests().size(), 28U);
}

const auto kGone = [](const fs::path& path) { fs::remove(path); };

/// The entry object gains a picture from the lobby's package, so that the road's last asset
/// depends on another downloaded package.
void NeedTheLobbyOnTheRoad(const fs::path& content) {
  const fs::path entry = content / "Assets/BundleRes/HotFix/GameMain.prefab";
  auto json = ReadJson(entry);
  json["children"] = nlohmann::ordered_json::array(
      {{{"name", "Picture"},
        {"components",
         {{{"type", "engine.Image"},
           {"fields", {{"Sprite", {{"asset", "Assets/BundleRes/UI/Lobby/Harbour.png"}}}}}}}}}});
  WriteJson(entry, json);
}
const std::string kPage = "<html><body>Not here</body></html>";

INSTANTIATE_TEST_SUITE_P(
    Roads, FaultTableTest,
    testing::Values(
        // The start, shared by every road.
        FaultCase{"StartupConfigNotServed", "app", "Updatable", false,
                  [](auto& t) { kGone(t.Served("GameInitConfig.txt")); }, "GetGameInitConfig", NextStart::BoxAgain},
        FaultCase{"AppVersionFileNotServed", "app", "Updatable", false,
                  [](auto& t) { kGone(t.cdn / "Android/GameAppVersion.txt"); }, "GameAppVersion", NextStart::BoxAgain},
        // Connections taken and never answered: every attempt ends at its time-out, and the box comes.
        FaultCase{"ServerNeverAnswers", "app", "Updatable", false, [](auto& t) { t.ServeSilence(0.5); },
                  "GetGameInitConfig ", NextStart::BoxAgain},
        // The app can't write its data folder (as root, whom permissions don't stop, a file stands
        // where the save folder goes).
        FaultCase{"ReadOnlyDataFolder", "app", "Updatable", false,
                  [](auto& t) {
                    fs::create_directories(t.data);
                    WriteTestFile(t.data / "LocalData", "in the way");
                    fs::permissions(t.data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                    fs::perm_options::remove);
                  },
                  "ProcedureInit failed: ", NextStart::BoxAgain},
        // The app upgraded from 1.0.0 to 1.0.1, whose content was published under the resource
        // version the phone already holds: the new list is fetched and the new game plays.
        FaultCase{"UpgradeUnderTheSameResourceVersion", "app", "Updatable", true,
                  [](auto& t) { t.PublishUpgrade("1.0.1", HULL_SAMPLE_GAME_NEXT); }, "Sample game build 2",
                  NextStart::Recovered},
        // The updatable road.
        FaultCase{"UpdatableVersionFileNotServed", "app", "Updatable", false,
                  [](auto& t) { kGone(t.Served("Version.txt")); }, "RequestVersionError", NextStart::BoxAgain},
        FaultCase{"UpdatableVersionFileIsAPage", "app", "Updatable", false,
                  [](auto& t) { WriteTestFile(t.Served("Version.txt"), kPage); }, "RequestVersionError",
                  NextStart::BoxAgain},
        FaultCase{"UpdatableVersionListNotServed", "app", "Updatable", false,
                  [](auto& t) { kGone(t.ServedPackage("version")); }, "UpdateVersion Failure", NextStart::BoxAgain},
        FaultCase{"UpdatableVersionListDamaged", "app", "Updatable", false,
                  [](auto& t) { Damage(t.ServedPackage("version"), 40); }, "UpdateVersion Failure",
                  NextStart::BoxAgain},
        FaultCase{"UpdatablePackageNotServed", "app", "Updatable", false,
                  [](auto& t) { kGone(t.ServedPackage("lobby")); }, "Update resource 'lobby' failure",
                  NextStart::BoxAgain},
        FaultCase{"UpdatablePackageDamagedOnTheServer", "app", "Updatable", false,
                  [](auto& t) { Damage(t.ServedPackage("hotfix"), -4000); }, "Update resource 'hotfix' failure",
                  NextStart::BoxAgain},
        FaultCase{"UpdatableDownloadedCodeDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.Downloaded("hotfix"), -4000); }, "The game code was refused",
                  NextStart::Plays},
        FaultCase{"UpdatableDownloadedConfigDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.Downloaded("gameinfoconfigfolder"), 0); },
                  "The game configuration could not be loaded", NextStart::Plays},
        FaultCase{"UpdatableDownloadedEntryDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.Downloaded("hotfix"), 0); }, "did not load", NextStart::Plays},
        // The package opens, but an asset's bytes inside it no longer read.
        FaultCase{"UpdatableDownloadedConfigBodyDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.Downloaded("gameinfoconfigfolder"), -16); },
                  "The downloaded package 'gameinfoconfigfolder' is damaged and was deleted", NextStart::Plays},
        // What the game code opens after the start: the sample's lobby, its retry box.
        FaultCase{"UpdatableDownloadedLobbyDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.Downloaded("lobby"), 0); },
                  "The downloaded package 'lobby' is damaged and was deleted", NextStart::Plays},
        // The entry object needs the lobby's picture: the package dropped is the dependency's.
        FaultCase{"UpdatableDownloadedDependencyDamaged", "app", "Updatable", true,
                  [](auto& t) {
                    t.Publish(NeedTheLobbyOnTheRoad);
                    Damage(t.Downloaded("lobby"), 0);
                  },
                  "The downloaded package 'lobby' is damaged and was deleted", NextStart::Plays},
        FaultCase{"UpdatableReadWriteListDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.data / "AB/list.vessa3d", 8); }, "is unreadable and counts as empty",
                  NextStart::Recovered},
        FaultCase{"UpdatableLocalVersionListDamaged", "app", "Updatable", true,
                  [](auto& t) { Damage(t.data / "AB/version.vessa3d", 8); }, "Error: ", NextStart::Recovered},
        // The web road.
        FaultCase{"WebVersionFileNotServed", "app", "WebAsset", false, [](auto& t) { kGone(t.Served("Version.txt")); },
                  "RequestVersionError", NextStart::BoxAgain},
        FaultCase{"WebVersionListNotServed", "app", "WebAsset", false,
                  [](auto& t) { kGone(t.ServedPackage("version")); }, "The version list could not be fetched",
                  NextStart::BoxAgain},
        FaultCase{"WebConfigDamagedOnTheServer", "app", "WebAsset", false,
                  [](auto& t) { Damage(t.ServedPackage("gameinfoconfigfolder"), 0); },
                  "The game configuration could not be loaded", NextStart::BoxAgain},
        FaultCase{"WebCodeDamagedOnTheServer", "app", "WebAsset", false,
                  [](auto& t) { Damage(t.ServedPackage("hotfix"), -4000); }, "CRC-32", NextStart::BoxAgain},
        // The on-demand road.
        FaultCase{"OnDemandVersionFileNotServed", "app", "HotDownload", false,
                  [](auto& t) { kGone(t.Served("Version.txt")); }, "RequestVersionError", NextStart::BoxAgain},
        FaultCase{"OnDemandVersionListNotServed", "app", "HotDownload", false,
                  [](auto& t) { kGone(t.ServedPackage("version")); }, "404 Not Found", NextStart::BoxAgain},
        FaultCase{"OnDemandPackageNotServed", "app", "HotDownload", false,
                  [](auto& t) { kGone(t.ServedPackage("gameinfoconfigfolder")); },
                  "The game configuration could not be loaded", NextStart::BoxAgain},
        FaultCase{"OnDemandPackageDamagedOnTheServer", "app", "HotDownload", false,
                  [](auto& t) { Damage(t.ServedPackage("hotfix"), -4000); }, "did not load", NextStart::BoxAgain},
        FaultCase{"OnDemandDownloadedCodeDamaged", "app", "HotDownload", true,
                  [](auto& t) { Damage(t.Downloaded("hotfix"), -4000); }, "The game code was refused",
                  NextStart::Plays},
        FaultCase{"OnDemandDownloadedConfigDamaged", "app", "HotDownload", true,
                  [](auto& t) { Damage(t.Downloaded("gameinfoconfigfolder"), 0); },
                  "The game configuration could not be loaded", NextStart::Plays},
        // The package road: what ships is all there is, so the box comes at every start.
        FaultCase{"PackageShippedConfigDamaged", "app-full", "Package", false,
                  [](auto& t) { Damage(t.app / "packages/gameinfoconfigfolder.vessa3d", 0); },
                  "The game configuration could not be loaded", NextStart::BoxAgain},
        FaultCase{"PackageShippedCodeDamaged", "app-full", "Package", false,
                  [](auto& t) { Damage(t.app / "packages/hotfix.vessa3d", -4000); }, "The game code was refused",
                  NextStart::BoxAgain},
        FaultCase{"PackageShippedListDamaged", "app-full", "Package", false,
                  [](auto& t) { Damage(t.app / "packages/version.vessa3d", 8); }, "ParsePackageVersionFile exception",
                  NextStart::BoxAgain}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(SampleTest, WithoutANetworkNoRequestReachesTheServer) {
  Install("app", "Updatable");
  Serve();
  // A first start and a warm one with nothing to download: the box, and nothing sent.
  for (int start = 0; start < 2; ++start) {
    PlayerRun offline = Play(kBox, {"--network", "none"});
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_TRUE(offline.Logged("(no network)")) << offline.output;
    EXPECT_FALSE(offline.Logged(kRunning));
    EXPECT_EQ(RequestCount(), 0U);
    if (start == 0) {
      ASSERT_EQ(Play().exitCode, 0);
      linesTaken = 0;
      fs::remove(accessLog);
      Serve();
    }
  }
  // The carrier network reaches the server as the local one does.
  PlayerRun carrier = Play(kRunning, {"--network", "carrier"});
  ASSERT_EQ(carrier.exitCode, 0) << carrier.output;
  EXPECT_GT(RequestCount(), 0U);
}

TEST_F(SampleTest, TheServerRestartsOnThePortItJustLeft) {
  int port = 0;
  {
    SampleServer first(cdn, accessLog);
    port = first.Port();
    // A request on a kept connection: stopping, the server closes it first, and the port is left
    // with a connection waiting out its close.
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    auto answer = client.Get("/Android/GameAppVersion.txt");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
  }
  SampleServer again(cdn, accessLog, 0, port);
  EXPECT_EQ(again.Port(), port);
  // A port another server listens on stays refused.
  ChildProcess third(HULL_SAMPLE_SERVER, {"--root", cdn.string(), "--port", std::to_string(port)});
  EXPECT_EQ(third.Wait(10), 1);
  EXPECT_NE(third.Output().find("can't listen on 127.0.0.1:" + std::to_string(port)), std::string::npos)
      << third.Output();
}

}  // namespace
}  // namespace hull::test
