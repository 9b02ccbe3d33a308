// The sample's content server: serves one folder on the loopback address, with byte ranges, and
// can hold its total output to a number of bytes per second so that a download can be watched.
//
//   hull-sample-server --root DIR [--port N] [--throttle BYTES_PER_SECOND] [--access-log FILE]
//
// Port 0 takes a free one. The first line on standard output is "Serving DIR at http://127.0.0.1:PORT/".
// SIGINT and SIGTERM stop it.

#include <httplib.h>
#include <sys/socket.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Paces every connection together: each chunk books its share of the rate on one timeline.
class Throttle {
 public:
  explicit Throttle(std::int64_t bytesPerSecond) : rate_(bytesPerSecond) {}

  std::size_t ChunkSize() const {
    return rate_ > 0 ? static_cast<std::size_t>(std::clamp<std::int64_t>(rate_ / 20, 256, 65536)) : 65536;
  }

  /// Waits until `bytes` may go out.
  void Pass(std::size_t bytes) {
    if (rate_ <= 0) return;
    Clock::time_point slot;
    {
      std::lock_guard lock(mutex_);
      const auto now = Clock::now();
      if (next_ < now) next_ = now;
      slot = next_;
      next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(bytes) / rate_));
    }
    std::this_thread::sleep_until(slot);
  }

 private:
  std::int64_t rate_;
  std::mutex mutex_;
  Clock::time_point next_ = Clock::now();
};

/// One line per request, for whoever wants to see what was fetched.
class AccessLog {
 public:
  explicit AccessLog(const std::string& path) {
    if (!path.empty()) out_.open(path, std::ios::app);
  }
  void Write(const httplib::Request& req, int status, std::int64_t bytes) {
    if (!out_.is_open()) return;
    std::lock_guard lock(mutex_);
    const std::string range = req.get_header_value("Range");
    out_ << req.method << ' ' << req.path << ' ' << (range.empty() ? "-" : range) << ' ' << status << ' ' << bytes
         << '\n';
    out_.flush();
  }

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

// The file a request names, or nothing when it is missing or would leave the root.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& requestPath) {
  if (requestPath.empty() || requestPath[0] != '/') return std::nullopt;
  const fs::path relative = fs::path(requestPath.substr(1)).lexically_normal();
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::error_code error;
  const fs::path file = fs::weakly_canonical(root / relative, error);
  if (error) return std::nullopt;
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end() || !fs::is_regular_file(file, error)) return std::nullopt;
  return file;
}

std::atomic<bool> g_stop{false};
extern "C" void OnStop(int) {
  g_stop = true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"hull-sample-server: serves a content folder on the loopback address"};
  std::string rootText;
  int port = 47800;
  std::int64_t throttleRate = 0;
  std::string accessLogPath;
  cli.add_option("--root", rootText, "the folder to serve")->required()->check(CLI::ExistingDirectory);
  cli.add_option("--port", port, "the port; 0 takes a free one")->check(CLI::Range(0, 65535));
  cli.add_option("--throttle", throttleRate, "bytes per second for all downloads together; 0 for no limit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--access-log", accessLogPath, "append one line per request to FILE");
  CLI11_PARSE(cli, argc, argv);

  const fs::path root = fs::canonical(rootText);
  auto throttle = std::make_shared<Throttle>(throttleRate);
  auto accessLog = std::make_shared<AccessLog>(accessLogPath);

  httplib::Server server;
  // Headers and body go out as separate writes: without this, a reused connection waits for the
  // client's delayed acknowledgement between them.
  server.set_tcp_nodelay(true);
  // The address may be taken again while connections of an earlier run wait out their close on
  // it; without this a restart on the same port fails for a minute. A port that another server
  // still listens on stays refused.
  server.set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    auto file = Resolve(root, req.path);
    if (!file) {
      res.status = 404;
      res.set_content("Not Found", "text/plain");
      accessLog->Write(req, 404, 0);
      return;
    }
    const auto size = static_cast<std::int64_t>(fs::file_size(*file));
    std::int64_t begin = 0, end = size;  // [begin, end)
    res.status = 200;
    // One range is answered here; the library would otherwise slice what it is given again.
    const httplib::Ranges ranges = req.ranges;
    const_cast<httplib::Request&>(req).ranges.clear();
    if (ranges.size() == 1) {
      auto [first, last] = ranges[0];
      if (first < 0) {
        begin = std::max<std::int64_t>(0, size - last);
      } else {
        begin = first;
        end = last < 0 ? size : std::min<std::int64_t>(size, last + 1);
      }
      if (begin >= size || begin >= end) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        accessLog->Write(req, 416, 0);
        return;
      }
      res.status = 206;
      res.set_header("Content-Range",
                     "bytes " + std::to_string(begin) + "-" + std::to_string(end - 1) + "/" + std::to_string(size));
    }
    res.set_header("Accept-Ranges", "bytes");
    accessLog->Write(req, res.status, end - begin);
    auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
    const std::string type = file->extension() == ".txt" ? "text/plain" : "application/octet-stream";
    res.set_content_provider(static_cast<std::size_t>(end - begin), type,
                             [in, begin, throttle](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               std::string chunk(std::min(length, throttle->ChunkSize()), '\0');
                               in->seekg(begin + static_cast<std::int64_t>(offset));
                               in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                               if (in->gcount() != static_cast<std::streamsize>(chunk.size())) return false;
                               throttle->Pass(chunk.size());
                               return sink.write(chunk.data(), chunk.size());
                             });
  });

  const int bound = port == 0                                ? server.bind_to_any_port("127.0.0.1")
                    : server.bind_to_port("127.0.0.1", port) ? port
                                                             : -1;
  if (bound < 0) {
    std::fprintf(stderr, "hull-sample-server: can't listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  // The signal only raises a flag; stopping the server is left to an ordinary thread.
  std::thread watcher([&server] {
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
  });
  std::printf("Serving %s at http://127.0.0.1:%d/\n", root.c_str(), bound);
  std::fflush(stdout);
  server.listen_after_bind();
  g_stop = true;
  watcher.join();
  return 0;
}
