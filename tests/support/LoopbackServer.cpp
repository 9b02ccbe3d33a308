#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace hull::test {
namespace {
struct Faults {
  std::int64_t cutAfter = -1;
  bool ignoreRanges = false;
  int errorStatus = 0;
  std::int64_t flipAt = -1;
  bool endless = false;
  std::int64_t gzipBomb = -1;
  bool silence = false;
  std::int64_t throttle = 0;
  std::int64_t wrongRangeFrom = -1;
};

struct File {
  std::string content;
  std::string contentType;
};

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
// The library keeps idle connections open and polls them for a while before it notices a stop.
// Shutting down every accepted connection of our port wakes those threads at once; the library
// still closes the descriptors itself.
void ShutDownConnections(int port) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{}, peer{};
    socklen_t size = sizeof(local);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET) continue;
    size = sizeof(peer);
    if (ntohs(local.sin_port) != port || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
    ::shutdown(fd, SHUT_RDWR);
  }
}
}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (SameText(key, name)) return value;
  }
  return "";
}

struct LoopbackServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, File> files;
  std::string folder;
  std::map<std::string, std::pair<std::string, int>> redirects;
  std::map<std::string, Faults> faults;
  std::vector<RecordedRequest> requests;

  Faults& FaultsFor(const std::string& path) {
    std::lock_guard lock(mutex);
    return faults[path];
  }

  // Waits up to `duration`; false when the server is stopping.
  bool Sleep(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, duration, [&] { return stopping; });
  }

  std::optional<File> Find(const std::string& path) {
    std::string base;
    {
      std::lock_guard lock(mutex);
      auto found = files.find(path);
      if (found != files.end()) return found->second;
      base = folder;
    }
    if (base.empty() || path.find("..") != std::string::npos) return std::nullopt;
    std::filesystem::path file = std::filesystem::path(base) / path.substr(1);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return File{content.str(), "application/octet-stream"};
  }

  void Handle(const httplib::Request& req, httplib::Response& res, std::string body,
              std::vector<RecordedPart> parts = {}) {
    // Ranges are answered here alone: the library would slice the body again on its own. Its
    // request object is a plain local, so clearing its parsed ranges is sound.
    const httplib::Ranges ranges = req.ranges;
    const_cast<httplib::Request&>(req).ranges.clear();
    RecordedRequest record{req.method, req.path, "", {}, std::move(body), std::move(parts), req.remote_port};
    auto query = req.target.find('?');
    if (query != std::string::npos) record.query = req.target.substr(query + 1);
    for (const auto& [name, value] : req.headers) {
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
        record.headers.emplace(name, value);
      }
    }
    Faults fault;
    std::optional<std::pair<std::string, int>> redirect;
    {
      std::lock_guard lock(mutex);
      requests.push_back(record);
      auto own = faults.find(req.path);
      if (own != faults.end()) {
        fault = own->second;
      } else if (auto all = faults.find(""); all != faults.end()) {
        fault = all->second;
      }
      if (auto found = redirects.find(req.path); found != redirects.end()) redirect = found->second;
    }

    if (fault.silence) {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return stopping; });
      res.status = 503;
      return;
    }
    if (redirect) {
      res.status = redirect->second;
      res.set_header("Location", redirect->first);
      return;
    }
    if (fault.errorStatus) {
      res.status = fault.errorStatus;
      res.set_content("<html><body>Error " + std::to_string(fault.errorStatus) + "</body></html>", "text/html");
      return;
    }
    if (fault.endless) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(4096, 'x');
        if (!Sleep(std::chrono::milliseconds(1))) return false;
        return sink.write(block.data(), block.size());
      });
      return;
    }
    if (fault.gzipBomb >= 0) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(GzipOfZeros(fault.gzipBomb), "application/octet-stream");
      return;
    }

    auto file = Find(req.path);
    if (!file) {
      res.status = 404;
      res.set_content("<html><body>Not Found</body></html>", "text/html");
      return;
    }
    std::string content = std::move(file->content);
    if (fault.flipAt >= 0 && fault.flipAt < static_cast<std::int64_t>(content.size())) {
      content[static_cast<size_t>(fault.flipAt)] = static_cast<char>(~content[static_cast<size_t>(fault.flipAt)]);
    }
    const auto size = static_cast<std::int64_t>(content.size());
    std::int64_t begin = 0, end = size;  // [begin, end)
    res.status = 200;
    if (ranges.size() == 1 && !fault.ignoreRanges) {
      auto [first, last] = ranges[0];
      if (first < 0) {  // a suffix: the last `last` bytes
        begin = std::max<std::int64_t>(0, size - last);
      } else {
        begin = first;
        end = last < 0 ? size : std::min<std::int64_t>(size, last + 1);
      }
      if (fault.wrongRangeFrom >= 0) {
        begin = std::min(fault.wrongRangeFrom, std::max<std::int64_t>(0, size - 1));
        end = size;
      }
      if (begin >= size || begin >= end) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
      }
      res.status = 206;
      res.set_header("Content-Range",
                     "bytes " + std::to_string(begin) + "-" + std::to_string(end - 1) + "/" + std::to_string(size));
    }
    auto slice =
        std::make_shared<std::string>(content.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
    const std::int64_t cut = fault.cutAfter;
    const std::int64_t throttle = fault.throttle;
    res.set_content_provider(
        slice->size(), file->contentType,
        [this, body = slice, cut, throttle, sent = std::int64_t{0}](size_t offset, size_t length,
                                                                    httplib::DataSink& sink) mutable {
          size_t slice = std::min<size_t>(length, 16384);
          if (throttle > 0) slice = std::min<size_t>(slice, std::max<std::int64_t>(1, throttle / 20));
          if (cut >= 0 && sent + static_cast<std::int64_t>(slice) > cut) {
            slice = static_cast<size_t>(std::max<std::int64_t>(0, cut - sent));
            if (slice) sink.write(body->data() + offset, slice);
            return false;  // drops the connection
          }
          if (!sink.write(body->data() + offset, slice)) return false;
          sent += static_cast<std::int64_t>(slice);
          if (throttle > 0 && !Sleep(std::chrono::milliseconds(1000 * static_cast<std::int64_t>(slice) / throttle))) {
            return false;
          }
          return true;
        });
  }
};

LoopbackServer::LoopbackServer() : state_(std::make_shared<State>()) {
  State& state = *state_;
  auto handler = [&state](const httplib::Request& req, httplib::Response& res) { state.Handle(req, res, req.body); };
  // Bodies are recorded as sent; multipart ones part by part.
  auto reading = [&state](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    std::vector<RecordedPart> parts;
    if (req.is_multipart_form_data()) {
      reader(
          [&](const httplib::MultipartFormData& part) {
            parts.push_back({part.name, part.filename, part.content_type, ""});
            return true;
          },
          [&](const char* data, size_t length) {
            parts.back().content.append(data, length);
            return true;
          });
    } else {
      reader([&](const char* data, size_t length) {
        body.append(data, length);
        return true;
      });
    }
    state.Handle(req, res, std::move(body), std::move(parts));
  };
  state.server.Get(".*", handler);
  state.server.Post(".*", reading);
  state.server.Put(".*", reading);
  state.server.Delete(".*", handler);
  state.server.set_tcp_nodelay(true);
  state.server.set_keep_alive_timeout(1);
  state.server.set_read_timeout(2);
  state.server.set_write_timeout(2);
  state.port = state.server.bind_to_any_port("127.0.0.1");
  if (state.port <= 0) throw std::runtime_error("The loopback server could not bind a port.");
  state.thread = std::thread([&state] { state.server.listen_after_bind(); });
  // Stop only works on a running server, so wait until it runs.
  while (!state.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  Stop();
}

void LoopbackServer::Stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (state_->thread.joinable()) {
    state_->server.stop();
    ShutDownConnections(state_->port);
    state_->thread.join();
  }
}

int LoopbackServer::Port() const {
  return state_->port;
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

void LoopbackServer::AddFile(const std::string& path, std::string content, const std::string& contentType) {
  std::lock_guard lock(state_->mutex);
  state_->files[path] = File{std::move(content), contentType};
}

void LoopbackServer::ServeFolder(const std::string& directory) {
  std::lock_guard lock(state_->mutex);
  state_->folder = directory;
}

void LoopbackServer::AddRedirect(const std::string& path, const std::string& location, int status) {
  std::lock_guard lock(state_->mutex);
  state_->redirects[path] = {location, status};
}

void LoopbackServer::CutAfter(std::int64_t bytes, const std::string& path) {
  state_->FaultsFor(path).cutAfter = bytes;
}

void LoopbackServer::WrongRange(std::int64_t from, const std::string& path) {
  state_->FaultsFor(path).wrongRangeFrom = from;
}

void LoopbackServer::IgnoreRanges(const std::string& path) {
  state_->FaultsFor(path).ignoreRanges = true;
}
void LoopbackServer::ErrorPage(int status, const std::string& path) {
  state_->FaultsFor(path).errorStatus = status;
}
void LoopbackServer::FlipByte(std::int64_t offset, const std::string& path) {
  state_->FaultsFor(path).flipAt = offset;
}
void LoopbackServer::EndlessBody(const std::string& path) {
  state_->FaultsFor(path).endless = true;
}
void LoopbackServer::GzipBomb(std::int64_t inflatedBytes, const std::string& path) {
  state_->FaultsFor(path).gzipBomb = inflatedBytes;
}
void LoopbackServer::Silence(const std::string& path) {
  state_->FaultsFor(path).silence = true;
}
void LoopbackServer::Throttle(std::int64_t bytesPerSecond, const std::string& path) {
  state_->FaultsFor(path).throttle = bytesPerSecond;
}

void LoopbackServer::ClearFaults() {
  std::lock_guard lock(state_->mutex);
  state_->faults.clear();
}

int LoopbackServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->requests.begin(), state_->requests.end(),
                                        [&](const RecordedRequest& r) { return r.path == path; }));
}

std::optional<RecordedRequest> LoopbackServer::LastRequest(const std::string& path) const {
  std::lock_guard lock(state_->mutex);
  for (auto it = state_->requests.rbegin(); it != state_->requests.rend(); ++it) {
    if (it->path == path) return *it;
  }
  return std::nullopt;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

std::string GzipOfZeros(std::int64_t count) {
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  static const std::string zeros(1 << 16, '\0');
  std::string out;
  char buffer[1 << 14];
  std::int64_t left = count;
  int flush;
  do {
    auto take = static_cast<uInt>(std::min<std::int64_t>(left, static_cast<std::int64_t>(zeros.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = take;
    left -= take;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof(buffer);
      deflate(&stream, flush);
      out.append(buffer, sizeof(buffer) - stream.avail_out);
    } while (stream.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  return out;
}

}  // namespace hull::test
