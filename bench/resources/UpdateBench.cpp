// The update of 200 packages of 1 MiB that gzip about 2:1, packed by hull-pack and served on
// loopback: paced at 60 frames a second against its floor of one package per frame, uncapped
// against curl --parallel followed by gzip -d and cksum of the same files. With four packages of
// 64 MiB: the memory the update of all four takes above an idle run, and the longest frame while
// one of them is updated at 60 frames a second.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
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
constexpr int kBigPackages = 4;
constexpr std::size_t kBigPackageSize = std::size_t{64} << 20;
constexpr double kFrame = 1.0 / 60;

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A small HTTP/1.1 file server on loopback: GET of files below a folder, kept-alive connections,
/// each served on its own thread, files streamed in 64 KiB blocks.
class FileServer {
 public:
  explicit FileServer(fs::path folder) : folder_(std::move(folder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 128);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~FileServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
  }
  int Port() const { return port_; }

 private:
  void Accept() {
    while (!stopping_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) break;
      std::thread([this, client] { Serve(client); }).detach();
    }
  }
  static bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= static_cast<std::size_t>(sent);
    }
    return true;
  }
  void Serve(int client) {
    std::string pending;
    std::vector<char> block(64 * 1024);
    for (;;) {
      std::size_t end;
      while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t got = ::recv(client, block.data(), block.size(), 0);
        if (got <= 0) {
          ::close(client);
          return;
        }
        pending.append(block.data(), static_cast<std::size_t>(got));
      }
      const std::string head = pending.substr(0, end);
      pending.erase(0, end + 4);
      const std::size_t space = head.find(' ');
      const std::string path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
      const fs::path file = folder_ / path.substr(1);
      std::ifstream in(file, std::ios::binary);
      if (path.find("..") != std::string::npos || !in) {
        const std::string answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        if (!SendAll(client, answer.data(), answer.size())) break;
        continue;
      }
      const auto size = fs::file_size(file);
      const std::string answer =
          "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(size) +
          "\r\n\r\n";
      if (!SendAll(client, answer.data(), answer.size())) break;
      bool ok = true;
      while (ok && in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        ok = SendAll(client, block.data(), static_cast<std::size_t>(in.gcount()));
      }
      if (!ok) break;
    }
    ::close(client);
  }

  fs::path folder_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
};

/// The packed content and the server, made once per process for each kind of content: `count`
/// packages of `size` bytes, the first also in the group "first".
struct Served {
  fs::path root;
  std::string versionFolder;  // server path of the versioned folder
  hull::VersionInfo version;
  std::vector<std::string> packagePaths;  // below the server root
  std::unique_ptr<FileServer> server;
  std::string error;

  Served(int count, std::size_t size, const std::string& tag) {
    root = fs::temp_directory_path() / ("hull-update-bench-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::mt19937 random(17);
    std::string manifest =
        R"({"AppVersion": "1.0.0", "InternalResourceVersion": 1, "UpdatePrefixUri": "res", "Packages": [)";
    for (int i = 0; i < count; ++i) {
      // Half noise, half a repeated run: about 2:1 under gzip.
      std::string bytes(size, '\0');
      for (std::size_t j = 0; j < size / 2; j += 4) {
        const std::uint32_t word = random();
        std::memcpy(bytes.data() + j, &word, std::min<std::size_t>(4, size / 2 - j));
      }
      for (std::size_t j = size / 2; j < size; ++j) bytes[j] = static_cast<char>('a' + j % 7);
      const std::string name = "p" + std::to_string(i);
      WriteFile(root / "content/Assets" / name / "data.bin", bytes);
      manifest += (i ? "," : "") + std::string(R"({"Name": ")") + name + R"(", "LoadType": 1, "Compress": true, )" +
                  (i == 0 ? R"("Groups": ["first"], )" : "") + R"("Files": "Assets/)" + name + R"(/*"})";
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
    server = std::make_unique<FileServer>(root / "cdn");
  }
  ~Served() {
    server.reset();
    fs::remove_all(root);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server->Port()) + path; }
};

Served& Content() {
  static Served served(kPackages, kPackageSize, "small");
  return served;
}

Served& BigContent() {
  static Served served(kBigPackages, kBigPackageSize, "big");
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
  explicit Start(int run, Served& served = Content()) : served_(served) {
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
    // The disk's write-back of earlier runs (and of the packing) is not this run's.
    ::sync();
  }
  ~Start() {
    hull::Globals::Reset();
    fs::remove_all(data_);
  }

  /// One frame of the engine and the services, given the real time since the last one (the
  /// download time-outs count real frame time). Paced frames sleep to the 60th of a second. The
  /// frame's own seconds, sleep aside, are added to the longest seen.
  void Frame(bool paced) {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::max(1e-6, std::chrono::duration<double>(now - last_).count());
    last_ = now;
    clock_->Advance(elapsed);
    hull::engine::Loop::Instance().RunFrame();
    auto events = hull::EntityEventSystem::Instance();
    events->Update(static_cast<float>(elapsed), static_cast<float>(elapsed));
    events->LateUpdate();
    longest_ = std::max(longest_, std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count());
    if (paced) std::this_thread::sleep_until(now + std::chrono::duration<double>(kFrame));
  }

  /// Brings the version list in and checks; false when it fails.
  bool Prepare() {
    Served& served = served_;
    auto service = hull::ResourceService::Instance();
    service->InitUpdateableResources(
        served.Url(served.versionFolder) + served.version.SourceVersionData.UpdatePrefixUri, 10);
    controller_ = service->GetResourceController<hull::UpdateableResourceController>();
    const auto& source = served.version.SourceVersionData;
    bool listed = false;
    bool failed = false;
    error_.clear();
    controller_->UpdateVersionList(
        source.VersionListLength, source.VersionListHashCode, source.VersionListMd5Code,
        source.VersionListCompressedLength, source.VersionListCompressedHashCode,
        hull::UpdateVersionListCallbacks([&](const std::string&, const std::string&) { listed = true; },
                                         [&](const std::string&, const std::string& message) {
                                           failed = true;
                                           error_ = "version list: " + message;
                                         }));
    while (!listed && !failed) Frame(false);
    if (failed) return false;
    std::int32_t count = -1;
    controller_->CheckResources(
        [&](std::int32_t, std::int32_t updateCount, std::int64_t, std::int64_t) { count = updateCount; });
    while (count < 0) Frame(false);
    const auto expected = static_cast<std::int32_t>(served.packagePaths.size());
    if (count != expected) error_ = "the check found " + std::to_string(count) + " packages to download";
    return count == expected;
  }

  /// The update itself; seconds of real time, or a negative value when it failed.
  double Update(bool paced, const std::string& group = {}) {
    bool done = false;
    bool result = false;
    const auto begin = std::chrono::steady_clock::now();
    controller_->UpdateResources(group, [&](hull::IResourceGroup&, bool ok) {
      done = true;
      result = ok;
    });
    longest_ = 0;
    while (!done) Frame(paced);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result ? seconds : -1;
  }

  void Idle(int frames, bool paced) {
    for (int i = 0; i < frames; ++i) Frame(paced);
  }

  /// Why Prepare failed.
  const std::string& Error() const { return error_; }
  /// The longest frame of the last update, in seconds.
  double LongestFrame() const { return longest_; }

 private:
  Served& served_;
  double longest_ = 0;
  std::string error_;
  std::shared_ptr<hull::engine::ManualClock> clock_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  fs::path data_;
  hull::Ref<hull::UpdateableResourceController> controller_;
};

int runs = 0;

// The timed update of one start; setting up and tearing down are not timed.
void TimedUpdate(benchmark::State& state, bool paced) {
  if (!Content().error.empty()) return state.SkipWithError(Content().error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    {
      Start start(++runs);
      if (!start.Prepare()) return state.SkipWithError(start.Error().c_str());
      state.ResumeTiming();
      const bool ok = start.Update(paced) >= 0;
      state.PauseTiming();
      if (!ok) return state.SkipWithError("the update failed");
    }
    state.ResumeTiming();
  }
}

void UpdateAt60_Subject(benchmark::State& state) {
  TimedUpdate(state, true);
  state.counters["target"] = 1.15;
}

// The floor: one package per frame at 60 frames a second, the frames themselves doing nothing.
void UpdateAt60_Baseline(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Start start(++runs);
      state.ResumeTiming();
      start.Idle(kPackages, true);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void UpdateUncapped_Subject(benchmark::State& state) {
  TimedUpdate(state, false);
  state.counters["target"] = 0.6;
}

// curl --parallel fetching the same files, then gzip -d and cksum over them.
void UpdateUncapped_Baseline(benchmark::State& state) {
  if (std::system("command -v curl > /dev/null 2>&1") != 0) {
    return state.SkipWithError("curl is missing: the baseline can't be measured");
  }
  Served& served = Content();
  if (!served.error.empty()) return state.SkipWithError(served.error.c_str());
  const fs::path folder = served.root / "curl";
  std::string fetch = "curl --silent --fail --parallel";
  for (std::size_t i = 0; i < served.packagePaths.size(); ++i) {
    fetch +=
        " -o '" + (folder / ("p" + std::to_string(i) + ".gz")).string() + "' " + served.Url(served.packagePaths[i]);
  }
  const std::string inflate = "gzip -d '" + folder.string() + "'/*.gz";
  const std::string sum = "cksum '" + folder.string() + "'/* > /dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::sync();
    state.ResumeTiming();
    if (std::system(fetch.c_str()) != 0 || std::system(inflate.c_str()) != 0 || std::system(sum.c_str()) != 0) {
      return state.SkipWithError("the curl baseline failed");
    }
  }
  fs::remove_all(folder);
}

// Memory is compared through time, so that bench/run.py reports it like the others: the timed part
// of each benchmark below lasts 10 ms per MiB. The subject's MiB are how far the resident peak of
// an uncapped update rises above where it starts (measured once); the baseline's are the 64 MiB
// allowed.
void SpinMiB(double mib) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(mib * 0.010);
  while (std::chrono::steady_clock::now() < until) {
  }
}

double MeasureGrowthMiB(std::string& error) {
  Start start(++runs, BigContent());
  if (!start.Prepare()) {
    error = start.Error();
    return -1;
  }
  ResetPeak();
  const long before = ResidentKiB("VmRSS:");
  if (start.Update(false) < 0) {
    error = "the update failed";
    return -1;
  }
  return static_cast<double>(ResidentKiB("VmHWM:") - before) / 1024;
}

void UpdateMemory_Subject(benchmark::State& state) {
  if (!BigContent().error.empty()) return state.SkipWithError(BigContent().error.c_str());
  static std::string error;
  static const double grown = MeasureGrowthMiB(error);
  if (grown < 0) return state.SkipWithError(error.c_str());
  for (auto _ : state) SpinMiB(grown);
  state.counters["grown_MiB"] = grown;
  state.counters["target"] = 1.0;
}

void UpdateMemory_Baseline(benchmark::State& state) {
  for (auto _ : state) SpinMiB(64);
}

// The longest frame while the first of the 64 MiB packages is updated at 60 frames a second
// (measured once, over three updates), against a frame at 60 a second; both are compared through time as the memory
// is: the timed part of each lasts that frame.
void SpinSeconds(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// The median over three updates of each one's longest frame.
double MeasureLongestFrame(std::string& error) {
  std::vector<double> longest;
  for (int i = 0; i < 3; ++i) {
    Start start(++runs, BigContent());
    if (!start.Prepare()) {
      error = start.Error();
      return -1;
    }
    if (start.Update(true, "first") < 0) {
      error = "the update failed";
      return -1;
    }
    longest.push_back(start.LongestFrame());
  }
  std::sort(longest.begin(), longest.end());
  return longest[1];
}

void UpdateLongestFrame_Subject(benchmark::State& state) {
  if (!BigContent().error.empty()) return state.SkipWithError(BigContent().error.c_str());
  static std::string error;
  static const double longest = MeasureLongestFrame(error);
  if (longest < 0) return state.SkipWithError(error.c_str());
  for (auto _ : state) SpinSeconds(longest);
  state.counters["longest_ms"] = longest * 1000;
  state.counters["target"] = 2.0;
}

void UpdateLongestFrame_Baseline(benchmark::State& state) {
  for (auto _ : state) SpinSeconds(kFrame);
}

}  // namespace

BENCHMARK(UpdateLongestFrame_Subject)->Name("UpdateLongestFrame/Subject")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateLongestFrame_Baseline)->Name("UpdateLongestFrame/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateAt60_Subject)->Name("UpdateAt60/Subject")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateAt60_Baseline)->Name("UpdateAt60/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateUncapped_Subject)->Name("UpdateUncapped/Subject")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateUncapped_Baseline)->Name("UpdateUncapped/Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateMemory_Subject)->Name("UpdateMemory/Subject")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateMemory_Baseline)->Name("UpdateMemory/Baseline")->Unit(benchmark::kMillisecond);
