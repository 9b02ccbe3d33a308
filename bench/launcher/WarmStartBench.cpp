// A warm start of the sample: the real player, headless and uncapped, against the sample server
// on loopback, with everything already downloaded. Timed from the start of the process to the
// game's "running" line, against the launcher's own fixed wait before it enters the game (0.5 s).
// Needs the release build's player, server and packed sample beside the bench folder.
//
// WarmStart100kAssets: the sample in package mode, its package list grown by 100,000 assets,
// against the same start with the sample's own list; each timed as the whole process, from its
// start to its exit.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "hull/resources/catalogue/ResourceCatalogue.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "hull/resources/lists/VersionListWriter.h"

namespace {

namespace fs = std::filesystem;

// The build folder: this program lives in its "bench" folder.
fs::path BuildFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Spawn(const fs::path& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  Child child;
  child.pid = fork();
  if (child.pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  child.out = fds[0];
  return child;
}

// Reads the child's output until it holds `text` (true) or ends (false); `seen` gets what was read.
bool ReadUntil(const Child& child, const std::string& text, std::string& seen) {
  char buffer[4096];
  while (seen.find(text) == std::string::npos) {
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

int Finish(Child& child) {
  char buffer[4096];
  while (read(child.out, buffer, sizeof buffer) > 0) {
  }
  close(child.out);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Points the copied application folder `app` at the server whose start-up output is `seen`.
void PointAtServer(const fs::path& app, const std::string& seen) {
  const auto at = seen.find("http://127.0.0.1:");
  const fs::path channel = app / "builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json";
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(channel));
  json["CDNPath"] = seen.substr(at, seen.find("/\n", at) - at);
  std::ofstream(channel) << json.dump(2);
}

// The sample installed on a phone that has already downloaded everything, and its server.
class WarmSample {
 public:
  WarmSample()
      : build_(BuildFolder()), folder_(fs::temp_directory_path() / ("hull-warm-start-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(build_ / "sample/app", folder_ / "app", fs::copy_options::recursive);
    server_ = Spawn(build_ / "bin/hull-sample-server", {"--root", (build_ / "sample/cdn").string(), "--port", "0"});
    std::string seen;
    if (!ReadUntil(server_, "/\n", seen)) throw std::runtime_error("the sample server did not start: " + seen);
    PointAtServer(folder_ / "app", seen);
    Start();  // the cold start downloads everything
  }
  ~WarmSample() {
    kill(server_.pid, SIGTERM);
    Finish(server_);
    fs::remove_all(folder_);
  }

  /// One start until the game runs; the quit that follows is not timed.
  void Start(benchmark::State* state = nullptr) {
    Child player = Spawn(build_ / "bin/hull-player",
                         {"--app", (folder_ / "app").string(), "--data", (folder_ / "data").string(), "--headless",
                          "--fps", "0", "--until", "Sample game running", "--timeout", "60"});
    std::string seen;
    const bool running = ReadUntil(player, "Sample game running", seen);
    if (state) state->PauseTiming();
    const int code = Finish(player);
    if (state) state->ResumeTiming();
    if (!running || code != 0) throw std::runtime_error("the sample did not start:\n" + seen);
  }

 private:
  fs::path build_;
  fs::path folder_;
  Child server_;
};

void WarmStart_Subject(benchmark::State& state) {
  std::unique_ptr<WarmSample> sample;
  try {
    sample = std::make_unique<WarmSample>();
  } catch (const std::exception& failure) {
    return state.SkipWithError(failure.what());
  }
  for (auto _ : state) {
    try {
      sample->Start(&state);
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
  state.counters["target"] = 1.3;
}
BENCHMARK(WarmStart_Subject)->Name("LauncherWarmStart/Subject")->Unit(benchmark::kMillisecond);

// The launcher's own wait between the last download and the game: 0.5 s.
void WarmStart_Baseline(benchmark::State& state) {
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(500));
}
BENCHMARK(WarmStart_Baseline)->Name("LauncherWarmStart/Baseline")->Unit(benchmark::kMillisecond);

// The package list `bytes` with 10,000 more packages of 10 assets each, every asset needing one
// asset of the package before; under the list's own mask, with its own records and groups first.
std::vector<std::byte> GrowPackageList(const std::vector<std::byte>& bytes) {
  using namespace hull;
  ResourceCatalogue catalogue;
  VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "list", bytes, nullptr, {});
  CatalogueListContent content;
  content.ApplicableGameVersion = catalogue.ApplicableGameVersion();
  content.InternalResourceVersion = catalogue.InternalResourceVersion();
  std::map<std::string, std::uint16_t> positions;
  for (const auto& [name, info] : *catalogue.ResourceInfos()) {
    ListResourceRecord record{name, info.LoadType(), info.Length(), info.HashCode(), info.Md5Code(), 0, 0, {}};
    for (const AssetInfo* asset : catalogue.FindAssetInfosFromResource(name.Name())) {
      if (asset->ResourceName() != name) continue;
      const auto dependencies = asset->GetDependencyAssetNames();
      record.Assets.push_back({std::string(asset->AssetName()), {dependencies.begin(), dependencies.end()}});
    }
    positions[name.FullName()] = static_cast<std::uint16_t>(content.Resources.size());
    content.Resources.push_back(std::move(record));
  }
  for (const auto& [groupName, group] : catalogue.ResourceGroups()) {
    if (groupName.empty()) continue;
    ListGroupRecord record{groupName, {}};
    for (const std::string& name : group->GetResourceNames()) record.Indices.push_back(positions.at(name));
    content.Groups.push_back(std::move(record));
  }
  for (int p = 0; p < 10000; ++p) {
    const std::string folder = "Assets/BundleRes/Bench/package" + std::to_string(p);
    ListResourceRecord record{ResourceName("bench/package" + std::to_string(p), nullptr),
                              LoadType::LoadFromFile,
                              1000 + p,
                              p * 7919,
                              "0123456789abcdef0123456789abcdef",
                              0,
                              0,
                              {}};
    for (int a = 0; a < 10; ++a) {
      ListAssetRecord asset{folder + "/asset" + std::to_string(a) + ".prefab", {}};
      if (p > 0)
        asset.DependencyAssetNames.push_back("Assets/BundleRes/Bench/package" + std::to_string(p - 1) +
                                             "/asset0.prefab");
      record.Assets.push_back(std::move(asset));
    }
    content.Resources.push_back(std::move(record));
  }
  ListMask mask;
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = bytes.at(4 + i);
  return VersionListWriter::WritePackageList(content, mask);
}

// The sample's full application in package mode, twice: with its own package list and with the
// grown one, against one server.
class PackageSample {
 public:
  PackageSample()
      : build_(BuildFolder()), folder_(fs::temp_directory_path() / ("hull-package-start-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    server_ = Spawn(build_ / "bin/hull-sample-server", {"--root", (build_ / "sample/cdn").string(), "--port", "0"});
    std::string seen;
    if (!ReadUntil(server_, "/\n", seen)) throw std::runtime_error("the sample server did not start: " + seen);
    for (const char* app : {"small", "big"}) {
      fs::copy(build_ / "sample/app-full", folder_ / app, fs::copy_options::recursive);
      PointAtServer(folder_ / app, seen);
    }
    const fs::path list = folder_ / "big/packages/version.vessa3d";
    std::ifstream in(list, std::ios::binary);
    std::vector<std::byte> bytes;
    for (int c; (c = in.get()) != EOF;) bytes.push_back(static_cast<std::byte>(c));
    in.close();
    const auto grown = GrowPackageList(bytes);
    std::ofstream(list, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(grown.data()), static_cast<std::streamsize>(grown.size()));
    Start("small");  // the first start of each writes its data folder
    Start("big");
  }
  ~PackageSample() {
    kill(server_.pid, SIGTERM);
    Finish(server_);
    fs::remove_all(folder_);
  }

  /// One whole run of the player, from its start to its exit once the game runs.
  void Start(const std::string& app) {
    Child player = Spawn(build_ / "bin/hull-player",
                         {"--app", (folder_ / app).string(), "--data", (folder_ / (app + "-data")).string(),
                          "--headless", "--fps", "0", "--until", "Sample game running", "--timeout", "60"});
    std::string seen;
    const bool running = ReadUntil(player, "Sample game running", seen);
    const int code = Finish(player);
    if (!running || code != 0) throw std::runtime_error("the sample did not start:\n" + seen);
  }

 private:
  fs::path build_;
  fs::path folder_;
  Child server_;
};

void PackageStart(benchmark::State& state, const char* app) {
  std::unique_ptr<PackageSample> sample;
  try {
    sample = std::make_unique<PackageSample>();
  } catch (const std::exception& failure) {
    return state.SkipWithError(failure.what());
  }
  for (auto _ : state) {
    try {
      sample->Start(app);
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
}

void PackageStart_Subject(benchmark::State& state) {
  PackageStart(state, "big");
  state.counters["target"] = 1.25;
}
BENCHMARK(PackageStart_Subject)->Name("WarmStart100kAssets/Subject")->Unit(benchmark::kMillisecond);

void PackageStart_Baseline(benchmark::State& state) {
  PackageStart(state, "small");
}
BENCHMARK(PackageStart_Baseline)->Name("WarmStart100kAssets/Baseline")->Unit(benchmark::kMillisecond);

}  // namespace
