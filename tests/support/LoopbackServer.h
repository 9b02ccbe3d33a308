#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hull::test {

/// One part of a multipart body, as the server decoded it.
struct RecordedPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

/// One request as the server saw it.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::string query;                                ///< the text after "?", as sent
  std::multimap<std::string, std::string> headers;  ///< names as sent
  std::string body;                                 ///< raw, except for multipart bodies, which are in `parts`
  std::vector<RecordedPart> parts;                  ///< the parts of a multipart body, in order
  int remotePort = 0;                               ///< the client's port: equal ports mean a reused connection

  /// The first header of that name, compared without letter case; "" when absent.
  std::string Header(const std::string& name) const;
};

/// An HTTP server on 127.0.0.1 and a free port, serving in-memory files and a folder, for tests.
/// Byte ranges ("Range: bytes=a-b", "bytes=a-") get 206 with Content-Range unless ignored. Faults
/// are scripted per path; a fault set with an empty path applies to every path without its own.
/// Every member is safe from any thread; the server runs on its own threads until Stop or
/// destruction.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const;
  /// "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path = "/") const;

  /// Serves `content` at `path` (which starts with "/").
  void AddFile(const std::string& path, std::string content,
               const std::string& contentType = "application/octet-stream");
  /// Serves the files under `directory` at "/" + their relative paths (in-memory files win).
  void ServeFolder(const std::string& directory);
  /// Answers `path` with a redirect to `location`.
  void AddRedirect(const std::string& path, const std::string& location, int status = 302);

  /// Announces the whole length but closes the connection after `bytes` bytes of body.
  void CutAfter(std::int64_t bytes, const std::string& path = "");
  /// Answers range requests with 200 and the whole file.
  void IgnoreRanges(const std::string& path = "");
  /// Answers range requests with 206 and the part from `from` to the end, whatever was asked.
  void WrongRange(std::int64_t from, const std::string& path = "");
  /// Answers with `status` and a small HTML page.
  void ErrorPage(int status = 500, const std::string& path = "");
  /// Serves the content with the byte at `offset` (of the whole file) inverted.
  void FlipByte(std::int64_t offset, const std::string& path = "");
  /// Sends body bytes for ever (chunked), until the client goes away or the server stops.
  void EndlessBody(const std::string& path = "");
  /// Sends a small gzip body, marked "Content-Encoding: gzip", that inflates to `inflatedBytes` zeros.
  void GzipBomb(std::int64_t inflatedBytes, const std::string& path = "");
  /// Reads the request and never answers, until the server stops.
  void Silence(const std::string& path = "");
  /// Sends the body at about `bytesPerSecond`.
  void Throttle(std::int64_t bytesPerSecond, const std::string& path = "");
  /// Removes every fault.
  void ClearFaults();

  /// Requests received for `path` (all methods).
  int RequestCount(const std::string& path) const;
  std::optional<RecordedRequest> LastRequest(const std::string& path) const;
  std::vector<RecordedRequest> Requests() const;

  /// Stops answering and closes; waits for the server's threads. Stopping twice does nothing.
  void Stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

/// A gzip member holding `count` zero bytes.
std::string GzipOfZeros(std::int64_t count);

}  // namespace hull::test
