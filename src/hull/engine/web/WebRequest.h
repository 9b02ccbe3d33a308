#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/web/ByteBlock.h"
#include "hull/engine/web/WebClient.h"
#include "hull/engine/web/WebForm.h"

namespace hull::engine {

/// One HTTP(S) or file request, used on the main thread and held by a Ref. Set it up, Send it
/// once, then wait: IsDone() turns true and Completed runs on the main thread in a later
/// MainThread::RunPending, never inside Send. The transfer itself runs on the web client's thread
/// and is not paced by frames. Received bytes are kept (Data, Text) or, with a receiver, handed
/// to it on the main thread in order; the status code and response headers are set before the
/// first chunk. Bytes received but not yet handed over are bounded (MaxPendingBytes): beyond it
/// the transfer pauses until the main thread catches up. Abort, Dispose and the destructor end
/// the transfer, after which nothing more is delivered.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using Receiver = Delegate<bool(std::span<const std::byte>)>;

  explicit WebRequest(std::string url, std::string method = "GET");
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  static Ref<WebRequest> Get(const std::string& url);
  /// A URL-encoded form (application/x-www-form-urlencoded), fields in the given order.
  static Ref<WebRequest> Post(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields);
  /// A multipart form.
  static Ref<WebRequest> Post(const std::string& url, const WebForm& form);
  /// UTF-8 text with the given content type.
  static Ref<WebRequest> Post(const std::string& url, std::string_view text, const std::string& contentType);
  /// Raw bytes with the given content type.
  static Ref<WebRequest> Post(const std::string& url, std::span<const std::byte> bytes,
                              const std::string& contentType = "application/octet-stream");

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }

  /// Sets (or replaces) a request header. A name that is empty or holds anything but visible
  /// characters other than ":", or a value with CR, LF or NUL, throws ArgumentError at once.
  /// Before Send only (InvalidOperationError after).
  void SetRequestHeader(const std::string& name, const std::string& value);
  /// The header's value, or "" when unset.
  std::string RequestHeader(const std::string& name) const;
  /// The body to send, with its "Content-Type" header. Before Send only.
  void SetBody(std::vector<std::byte> body, const std::string& contentType);

  /// Seconds for the whole transfer, for connecting, and of silence (nothing received or sent);
  /// 0 or less means none. A transfer that runs out ends with ConnectionError.
  double Timeout() const { return timeout_; }
  void SetTimeout(double seconds) { timeout_ = seconds; }
  double ConnectTimeout() const { return connectTimeout_; }
  void SetConnectTimeout(double seconds) { connectTimeout_ = seconds; }
  double SilenceTimeout() const { return silenceTimeout_; }
  void SetSilenceTimeout(double seconds) { silenceTimeout_ = seconds; }

  /// Hands each received chunk to `receiver` on the main thread instead of keeping it; returning
  /// false (or throwing) ends the request with DataProcessingError. Before Send only.
  void SetReceiver(Receiver receiver);
  std::size_t MaxPendingBytes() const { return maxPendingBytes_; }
  /// At least 1. Before Send only.
  void SetMaxPendingBytes(std::size_t bytes);

  /// Starts the transfer on the current web client. Throws InvalidOperationError when sent
  /// twice or not held by a Ref, DisposedError after Dispose, ArgumentError for an empty URL.
  void Send();
  /// Ends a running transfer: IsDone() turns true with ConnectionError "Request aborted", and
  /// neither chunks nor Completed follow. Does nothing when not running.
  void Abort();
  /// Aborts, then drops the received bytes, the receiver and the completion handlers.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  WebResult Result() const { return result_; }
  /// The HTTP status (0 before a response, and for files).
  std::int64_t ResponseCode() const { return code_; }
  /// Why it failed; "" on success. A protocol error gives the status line ("HTTP/1.1 404 Not Found").
  const std::string& Error() const { return error_; }
  /// The first response header of that name, compared without letter case; "" when absent.
  std::string ResponseHeader(const std::string& name) const;
  const WebHeaders& ResponseHeaders() const { return responseHeaders_; }
  /// The kept body (empty with a receiver): while the transfer runs, the bytes handed over so far.
  std::span<const std::byte> Data() const { return body_.Bytes(); }
  std::string Text() const { return std::string(reinterpret_cast<const char*>(body_.Data()), body_.Size()); }
  /// Bytes handed over so far, kept or given to the receiver.
  std::uint64_t DownloadedBytes() const { return downloaded_; }

  /// Runs on the main thread when the request ends (not after Abort or Dispose).
  Multicast<void()> Completed;

  class Channel;

 private:
  void CheckUnsent() const;
  void Drain();
  void Finish(WebResult result, std::int64_t code, std::string error);

  std::string url_;
  std::string method_;
  WebHeaders requestHeaders_;
  std::vector<std::byte> requestBody_;
  double timeout_ = 0;
  double connectTimeout_ = 0;
  double silenceTimeout_ = 0;
  Receiver receiver_;
  std::size_t maxPendingBytes_ = 1 << 20;

  Ref<IWebClient> client_;
  Ref<IWebTransfer> transfer_;
  Ref<Channel> channel_;
  bool sent_ = false;
  bool done_ = false;
  bool disposed_ = false;

  WebResult result_ = WebResult::InProgress;
  std::int64_t code_ = 0;
  std::string error_;
  WebHeaders responseHeaders_;
  // A kept body with an announced length is written once, in place, by the client's thread: the
  // channel reserves this block and hands it over with the response; the room past its size is
  // the client's until the transfer ends.
  ByteBlock body_;
  std::uint64_t downloaded_ = 0;
};

}  // namespace hull::engine
