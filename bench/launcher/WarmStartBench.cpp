// A warm start of the sample: the real player, headless and uncapped, against the sample server
// on loopback, with everything already downloaded. Timed from the start of the process to the
// game's "running" line, against the launcher's own fixed wait before it enters the game (0.5 s).
// Needs the release build's player, server and packed sample beside the bench folder.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
    const auto at = seen.find("http://127.0.0.1:");
    const fs::path channel = folder_ / "app/builtin/Config/ChannelConfigData/ChannelConfigData_Sample.json";
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(channel));
    json["CDNPath"] = seen.substr(at, seen.find("/\n", at) - at);
    std::ofstream(channel) << json.dump(2);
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

}  // namespace
