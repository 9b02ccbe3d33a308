// The update of 200 packages of 1 MiB that gzip about 2:1, packed by hull-pack and served on
// loopback: paced at 60 frames a second against its floor of one package per frame, uncapped
// against curl --parallel followed by gzip -d and cksum of the same files, and the memory it takes
// above an idle run.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hull/base/globals/Globals.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Clock.h"
#include "hull/engine/loop/Loop.h"
#include "hull/resources/controller/UpdateableResourceController.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/resources/version/VersionInfo.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPackages = 200;
constexpr std::size_t kPackageSize = std::size_t{1} << 20;
constexpr double kFrame = 1.0 / 60;

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The packed content and the server, made once per process.
struct Served {
  fs::path root;
  std::string versionFolder;  // server path of the versioned folder
  hull::VersionInfo version;
  std::vector<std::string> packagePaths;  // below the server root
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string error;

  Served() {
    root = fs::temp_directory_path() / ("hull-update-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::mt19937 random(17);
    std::string manifest =
        R"({"AppVersion": "1.0.0", "InternalResourceVersion": 1, "UpdatePrefixUri": "res", "Packages": [)";
    for (int i = 0; i < kPackages; ++i) {
      // Half noise, half a repeated run: about 2:1 under gzip.
      std::string bytes(kPackageSize, '\0');
      for (std::size_t j = 0; j < kPackageSize / 2; ++j) bytes[j] = static_cast<char>(random() & 0xFF);
      for (std::size_t j = kPackageSize / 2; j < kPackageSize; ++j) bytes[j] = static_cast<char>('a' + j % 7);
      const std::string name = "p" + std::to_string(i);
      WriteFile(root / "content/Assets" / name / "data.bin", bytes);
      manifest += (i ? "," : "") + std::string(R"({"Name": ")") + name +
                  R"(", "LoadType": 1, "Compress": true, "Files": "Assets/)" + name + R"(/*"})";
    }
    manifest += "]}";
    WriteFile(root / "manifest.json", manifest);
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "hull-pack";
    const std::string command = "'" + tool.string() + "' --content '" + (root / "content").string() + "' --manifest '" +
                                (root / "manifest.json").string() + "' --out '" + (root / "cdn").string() +
                                "' --app '" + (root / "app").string() + "' --ship none > /dev/null";
    if (std::system(command.c_str()) != 0) {
      error = "hull-pack failed: " + command;
      return;
    }
    fs::remove_all(root / "content");
    versionFolder = "/Android/1.0.0/";
    version = hull::ReadVersionInfo(ReadFile(root / "cdn/Android/1.0.0/Version.txt"));
    for (const auto& entry : fs::directory_iterator(root / "cdn/Android/1.0.0/res")) {
      const std::string file = entry.path().filename().string();
      if (file.rfind("version_", 0) != 0) packagePaths.push_back(versionFolder + "res/" + file);
    }
    server.set_mount_point("/", (root / "cdn").string());
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~Served() {
    server.stop();
    if (thread.joinable()) thread.join();
    fs::remove_all(root);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

Served& Content() {
  static Served served;
  return served;
}

long ResidentKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
  }
  return 0;
}

// Lets the next VmHWM reading start from the current resident size.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

/// One start of the updatable mode on a fresh engine and an empty read-write folder.
class Start {
 public:
  explicit Start(int run) {
    Served& served = Content();
    hull::engine::Log::SetConsole(false);
    clock_ = std::make_shared<hull::engine::ManualClock>();
    hull::engine::Loop::Instance().SetClock(clock_);
    hull::ServiceEntity::CreateBaseServiceEntity();
    WriteFile(served.root / "builtin/Config/UseResourceTypeConfig.json", "{}");
    hull::engine::Resources::SetRoot((served.root / "builtin").string());
    data_ = served.root / ("data-" + std::to_string(run));
    fs::remove_all(data_);
    hull::engine::Device::Default().SetAppPath((served.root / "app/packages").string());
    hull::engine::Device::Default().SetPersistentDataPath(data_.string());
  }
  ~Start() {
    hull::Globals::Reset();
    fs::remove_all(data_);
  }

  void Frame(bool paced) {
    const auto begin = std::chrono::steady_clock::now();
    clock_->Advance(kFrame);
    hull::engine::Loop::Instance().RunFrame();
    auto events = hull::EntityEventSystem::Instance();
    events->Update(static_cast<float>(kFrame), static_cast<float>(kFrame));
    events->LateUpdate();
    if (paced) std::this_thread::sleep_until(begin + std::chrono::duration<double>(kFrame));
  }

  /// Brings the version list in and checks; false when it fails.
  bool Prepare() {
    Served& served = Content();
    auto service = hull::ResourceService::Instance();
    service->InitUpdateableResources(
        served.Url(served.versionFolder) + served.version.SourceVersionData.UpdatePrefixUri, 10);
    controller_ = service->GetResourceController<hull::UpdateableResourceController>();
    const auto& source = served.version.SourceVersionData;
    bool listed = false;
    bool failed = false;
    controller_->UpdateVersionList(
        source.VersionListLength, source.VersionListHashCode, source.VersionListMd5Code,
        source.VersionListCompressedLength, source.VersionListCompressedHashCode,
        hull::UpdateVersionListCallbacks([&](const std::string&, const std::string&) { listed = true; },
                                         [&](const std::string&, const std::string&) { failed = true; }));
    while (!listed && !failed) Frame(false);
    if (failed) return false;
    std::int32_t count = -1;
    controller_->CheckResources(
        [&](std::int32_t, std::int32_t updateCount, std::int64_t, std::int64_t) { count = updateCount; });
    while (count < 0) Frame(false);
    return count == kPackages;
  }

  /// The update itself; seconds of real time, or a negative value when it failed.
  double Update(bool paced) {
    bool done = false;
    bool result = false;
    const auto begin = std::chrono::steady_clock::now();
    controller_->UpdateResources([&](hull::IResourceGroup&, bool ok) {
      done = true;
      result = ok;
    });
    while (!done) Frame(paced);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result ? seconds : -1;
  }

  void Idle(int frames, bool paced) {
    for (int i = 0; i < frames; ++i) Frame(paced);
  }

 private:
  std::shared_ptr<hull::engine::ManualClock> clock_;
  fs::path data_;
  hull::Ref<hull::UpdateableResourceController> controller_;
};

int runs = 0;

void UpdateAt60_Subject(benchmark::State& state) {
  if (!Content().error.empty()) return state.SkipWithError(Content().error.c_str());
  for (auto _ : state) {
    Start start(++runs);
    if (!start.Prepare()) return state.SkipWithError("the version list or the check failed");
    const double seconds = start.Update(true);
    if (seconds < 0) return state.SkipWithError("the update failed");
    state.SetIterationTime(seconds);
  }
  state.counters["target"] = 1.15;
}

// The floor: one package per frame at 60 frames a second, the frames themselves doing nothing.
void UpdateAt60_Baseline(benchmark::State& state) {
  for (auto _ : state) {
    Start start(++runs);
    const auto begin = std::chrono::steady_clock::now();
    start.Idle(kPackages, true);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
}

void UpdateUncapped_Subject(benchmark::State& state) {
  if (!Content().error.empty()) return state.SkipWithError(Content().error.c_str());
  for (auto _ : state) {
    Start start(++runs);
    if (!start.Prepare()) return state.SkipWithError("the version list or the check failed");
    const double seconds = start.Update(false);
    if (seconds < 0) return state.SkipWithError("the update failed");
    state.SetIterationTime(seconds);
  }
  state.counters["target"] = 0.6;
}

// curl --parallel fetching the same files, then gzip -d and cksum over them.
void UpdateUncapped_Baseline(benchmark::State& state) {
  if (std::system("command -v curl > /dev/null 2>&1") != 0) return state.SkipWithError("curl is missing; no baseline");
  Served& served = Content();
  if (!served.error.empty()) return state.SkipWithError(served.error.c_str());
  const fs::path folder = served.root / "curl";
  std::string fetch = "curl -s --fail --parallel --parallel-max 10";
  for (std::size_t i = 0; i < served.packagePaths.size(); ++i) {
    fetch +=
        " -o '" + (folder / ("p" + std::to_string(i) + ".gz")).string() + "' " + served.Url(served.packagePaths[i]);
  }
  const std::string inflate = "gzip -d '" + folder.string() + "'/*.gz";
  const std::string sum = "cksum '" + folder.string() + "'/* > /dev/null";
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto begin = std::chrono::steady_clock::now();
    if (std::system(fetch.c_str()) != 0 || std::system(inflate.c_str()) != 0 || std::system(sum.c_str()) != 0) {
      return state.SkipWithError("the curl baseline failed");
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  fs::remove_all(folder);
}

// Peak resident memory of an update over that of as many idle frames; the "time" is MiB.
void UpdateMemory_Subject(benchmark::State& state) {
  if (!Content().error.empty()) return state.SkipWithError(Content().error.c_str());
  for (auto _ : state) {
    Start start(++runs);
    if (!start.Prepare()) return state.SkipWithError("the version list or the check failed");
    ResetPeak();
    const long before = ResidentKiB("VmRSS:");
    if (start.Update(false) < 0) return state.SkipWithError("the update failed");
    const double grownMiB = static_cast<double>(ResidentKiB("VmHWM:") - before) / 1024;
    state.SetIterationTime(before / 1024.0 + grownMiB);
    state.counters["grown_MiB"] = grownMiB;
    state.counters["target"] = (before / 1024.0 + 64) / (before / 1024.0);
  }
}

void UpdateMemory_Baseline(benchmark::State& state) {
  for (auto _ : state) {
    Start start(++runs);
    ResetPeak();
    start.Idle(kPackages, false);
    state.SetIterationTime(static_cast<double>(ResidentKiB("VmHWM:")) / 1024);
  }
}

}  // namespace

BENCHMARK(UpdateAt60_Subject)
    ->Name("UpdateAt60/Subject")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateAt60_Baseline)
    ->Name("UpdateAt60/Baseline")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateUncapped_Subject)
    ->Name("UpdateUncapped/Subject")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateUncapped_Baseline)
    ->Name("UpdateUncapped/Baseline")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateMemory_Subject)->Name("UpdateMemory/Subject")->UseManualTime()->Iterations(1);
BENCHMARK(UpdateMemory_Baseline)->Name("UpdateMemory/Baseline")->UseManualTime()->Iterations(1);
