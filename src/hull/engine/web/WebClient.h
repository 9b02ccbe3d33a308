#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// How a web request ended.
enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      ///< no answer: refused, cut, timed out, aborted, refused redirect, unreadable file
  ProtocolError,        ///< the server answered with an error status (400 or above)
  DataProcessingError,  ///< the program's receiver refused or failed on the received data
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// What a transfer sends. Time-outs are in seconds; 0 means none. The silence time-out ends a
/// transfer when no byte moves either way for that long (time spent paused by the receiver aside).
struct WebRequestSpec {
  std::string url;
  std::string method = "GET";
  WebHeaders headers;
  std::vector<std::byte> body;
  double connectTimeout = 0;
  double silenceTimeout = 0;
  double totalTimeout = 0;
};

/// Receives one transfer's events on the client's own thread, in order: OnResponse at most once
/// and before any data (after redirects, with the final status and headers), OnData any number
/// of times, OnComplete exactly once, unless the transfer is aborted: after Abort returns,
/// nothing more is called.
class IWebTransferListener {
 public:
  virtual ~IWebTransferListener() = default;
  virtual void OnResponse(std::int64_t code, WebHeaders headers) = 0;
  /// Returns false to refuse the chunk for now: the transfer pauses, and after Resume the same
  /// bytes (and perhaps more) come again.
  virtual bool OnData(std::span<const std::byte> chunk) = 0;
  virtual void OnComplete(WebResult result, std::int64_t code, std::string error) = 0;
};

/// A running transfer. Safe from any thread.
class IWebTransfer {
 public:
  virtual ~IWebTransfer() = default;
  /// Goes on after the listener refused a chunk.
  virtual void Resume() = 0;
  /// Ends the transfer; the listener hears nothing more once this returns.
  virtual void Abort() = 0;
};

/// The seam to HTTP(S) and local files: the real client runs transfers on its own thread; doubles
/// wrap it (ForwardingWebClient) to inject faults. Start never calls the listener itself.
class IWebClient {
 public:
  virtual ~IWebClient() = default;
  virtual Ref<IWebTransfer> Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) = 0;
};

/// Passes every transfer to another client.
class ForwardingWebClient : public IWebClient {
 public:
  explicit ForwardingWebClient(Ref<IWebClient> inner);
  Ref<IWebTransfer> Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) override {
    return inner_->Start(std::move(spec), std::move(listener));
  }
  const Ref<IWebClient>& Inner() const { return inner_; }

 private:
  Ref<IWebClient> inner_;
};

/// The process-wide web client, kept in the global store: a CurlWebClient, made on first use,
/// unless replaced. Main thread only.
class WebClient {
 public:
  static const Ref<IWebClient>& Current();
  /// Replaces the client; null throws NullError. Transfers already started keep their client.
  static void SetCurrent(Ref<IWebClient> client);
};

}  // namespace hull::engine
