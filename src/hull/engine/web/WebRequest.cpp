#include "hull/engine/web/WebRequest.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/format/Parse.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/web/HeaderNames.h"

namespace hull::engine {
namespace {
std::string Lookup(const WebHeaders& headers, const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (SameHeaderName(key, name)) return value;
  }
  return "";
}

// A body announced larger than this is not reserved up front: the announcement is the peer's word.
constexpr std::uint64_t kMostReserved = std::uint64_t{256} << 20;

// The body length a response announces, when it is a number; else 0.
std::uint64_t AnnouncedLength(const WebHeaders& headers) {
  std::uint64_t length = 0;
  return TryParse(Lookup(headers, "Content-Length"), length) ? length : 0;
}
}  // namespace

/// Collects a transfer's events on the client's thread and hands them to the main thread in
/// batches: one posted drain at a time, carrying the response, the bytes so far and the end.
///
/// A kept body whose length is announced is written once: the channel reserves the body's block
/// when the first chunk comes, hands the block itself to the main thread in that batch, and
/// copies each chunk straight into its room; a batch then only counts the bytes placed there. The
/// main thread reads the block's start up to what it was handed and the client writes past it,
/// both under this lock, and the block never moves while the client writes: bytes beyond the
/// announced length come in ordinary batches only once the block is full. Other bodies, and
/// bodies for a receiver, come in ordinary batches alone.
class WebRequest::Channel : public IWebTransferListener {
 public:
  struct Batch {
    std::optional<std::pair<std::int64_t, WebHeaders>> response;
    ByteBlock body;          // the kept body's block, empty but for its room; in one batch only
    std::size_t placed = 0;  // bytes written into that block's room, first in order
    ByteBlock bytes;         // the bytes that follow them
    bool complete = false;
    WebResult result = WebResult::InProgress;
    std::int64_t code = 0;
    std::string error;
    bool resume = false;
  };

  Channel(WeakRef<WebRequest> owner, std::size_t limit, bool keep)
      : owner_(std::move(owner)), limit_(limit), keep_(keep) {}

  void OnResponse(std::int64_t code, WebHeaders headers) override {
    std::lock_guard lock(mutex_);
    left_ = std::min(AnnouncedLength(headers), kMostReserved);
    pending_.response.emplace(code, std::move(headers));
    Schedule();
  }

  bool OnData(std::span<const std::byte> chunk) override {
    std::lock_guard lock(mutex_);
    if (closed_) return true;  // dropped; the transfer is going away
    if (std::exchange(mayReserve_, false) && keep_ && left_ > 0) {
      try {
        pending_.body.Reserve(static_cast<std::size_t>(left_));
        place_ = pending_.body.Data();
        room_ = static_cast<std::size_t>(left_);
      } catch (const std::bad_alloc&) {
        // No room for the announced length: the body comes in ordinary batches.
      }
    }
    const std::size_t held = pending_.placed + pending_.bytes.Size();
    if (held > 0 && held + chunk.size() > limit_) {
      paused_ = true;
      return false;
    }
    const std::size_t placed = std::min(room_, chunk.size());
    if (placed > 0) {
      std::memcpy(place_, chunk.data(), placed);
      place_ += placed;
      room_ -= placed;
      pending_.placed += placed;
      left_ -= std::min<std::uint64_t>(left_, placed);
      chunk = chunk.subspan(placed);
    }
    if (!chunk.empty()) {
      // A batch is sized once for what it can hold, so that a large body is not copied as it grows.
      if (pending_.bytes.Empty()) {
        pending_.bytes.Reserve(std::max<std::size_t>(chunk.size(), std::min<std::uint64_t>(left_, limit_)));
      }
      left_ -= std::min<std::uint64_t>(left_, chunk.size());
      pending_.bytes.Append(chunk);
    }
    Schedule();
    return true;
  }

  void OnComplete(WebResult result, std::int64_t code, std::string error) override {
    std::lock_guard lock(mutex_);
    pending_.complete = true;
    pending_.result = result;
    pending_.code = code;
    pending_.error = std::move(error);
    Schedule();
  }

  Batch Take() {
    std::lock_guard lock(mutex_);
    Batch batch = std::move(pending_);
    pending_ = Batch{};
    posted_ = false;
    if (paused_) {
      paused_ = false;
      batch.resume = true;
    }
    return batch;
  }

  /// Nothing is written or handed over after this; the main thread may free the body's block.
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    place_ = nullptr;
    room_ = 0;
    pending_ = Batch{};
  }

 private:
  void Schedule() {
    if (posted_ || closed_) return;
    posted_ = true;
    MainThread::Post([owner = owner_] {
      if (auto request = owner.lock()) request->Drain();
    });
  }

  std::mutex mutex_;
  WeakRef<WebRequest> owner_;
  const std::size_t limit_;
  const bool keep_;  // no receiver: the body is kept
  Batch pending_;
  // Bytes the response announced and that have not arrived yet.
  std::uint64_t left_ = 0;
  // A block is reserved at most once, and only before the first byte.
  bool mayReserve_ = true;
  // The unwritten room of the body's block, wherever the block is now held.
  std::byte* place_ = nullptr;
  std::size_t room_ = 0;
  bool posted_ = false;
  bool paused_ = false;
  bool closed_ = false;
};

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() {
  // The client may be writing into the body's block: it stops before the block goes.
  if (channel_) channel_->Close();
  if (transfer_ && !done_) transfer_->Abort();
}

Ref<WebRequest> WebRequest::Get(const std::string& url) {
  return MakeRef<WebRequest>(url, "GET");
}

Ref<WebRequest> WebRequest::Post(const std::string& url,
                                 const std::vector<std::pair<std::string, std::string>>& fields) {
  return Post(url, EncodeForm(fields), "application/x-www-form-urlencoded");
}

Ref<WebRequest> WebRequest::Post(const std::string& url, const WebForm& form) {
  std::string contentType;
  auto body = form.Encode(contentType);
  auto request = MakeRef<WebRequest>(url, "POST");
  request->SetBody(std::move(body), contentType);
  return request;
}

Ref<WebRequest> WebRequest::Post(const std::string& url, std::string_view text, const std::string& contentType) {
  return Post(url, std::as_bytes(std::span<const char>(text.data(), text.size())), contentType);
}

Ref<WebRequest> WebRequest::Post(const std::string& url, std::span<const std::byte> bytes,
                                 const std::string& contentType) {
  auto request = MakeRef<WebRequest>(url, "POST");
  request->SetBody({bytes.begin(), bytes.end()}, contentType);
  return request;
}

void WebRequest::CheckUnsent() const {
  if (disposed_) throw DisposedError("Web request is disposed.");
  if (sent_) throw InvalidOperationError("Web request was already sent.");
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  CheckUnsent();
  if (name.empty()) throw ArgumentError("Header name is empty.");
  for (unsigned char c : name) {
    if (c <= 32 || c >= 127 || c == ':') {
      throw ArgumentError("Header name '" + name + "' holds a character not allowed in a header name.");
    }
  }
  if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    throw ArgumentError("Header '" + name + "' has a value with a line break or NUL character.");
  }
  for (auto& entry : requestHeaders_) {
    if (SameHeaderName(entry.first, name)) {
      entry.second = value;
      return;
    }
  }
  requestHeaders_.emplace_back(name, value);
}

std::string WebRequest::RequestHeader(const std::string& name) const {
  return Lookup(requestHeaders_, name);
}

void WebRequest::SetBody(std::vector<std::byte> body, const std::string& contentType) {
  CheckUnsent();
  SetRequestHeader("Content-Type", contentType);
  requestBody_ = std::move(body);
}

void WebRequest::SetReceiver(Receiver receiver) {
  CheckUnsent();
  receiver_ = std::move(receiver);
}

void WebRequest::SetMaxPendingBytes(std::size_t bytes) {
  CheckUnsent();
  if (bytes == 0) throw ArgumentError("The pending byte limit must be at least 1.");
  maxPendingBytes_ = bytes;
}

void WebRequest::Send() {
  CheckUnsent();
  if (url_.empty()) throw ArgumentError("Web request address is empty.");
  WeakRef<WebRequest> self = weak_from_this();
  if (self.expired()) throw InvalidOperationError("A web request must be held by a Ref to be sent.");
  WebRequestSpec spec;
  spec.url = url_;
  spec.method = method_;
  spec.headers = requestHeaders_;
  spec.body = requestBody_;
  spec.connectTimeout = std::max(0.0, connectTimeout_);
  spec.silenceTimeout = std::max(0.0, silenceTimeout_);
  spec.totalTimeout = std::max(0.0, timeout_);
  client_ = WebClient::Current();
  channel_ = MakeRef<Channel>(self, maxPendingBytes_, !receiver_);
  sent_ = true;
  transfer_ = client_->Start(std::move(spec), channel_);
}

void WebRequest::Abort() {
  if (!sent_ || done_) return;
  channel_->Close();
  transfer_->Abort();
  done_ = true;
  result_ = WebResult::ConnectionError;
  error_ = "Request aborted";
  client_.reset();
}

void WebRequest::Dispose() {
  if (disposed_) return;
  Abort();
  disposed_ = true;
  body_.Reset();
  receiver_ = nullptr;
  Completed.Clear();
}

std::string WebRequest::ResponseHeader(const std::string& name) const {
  return Lookup(responseHeaders_, name);
}

void WebRequest::Drain() {
  if (done_ || !channel_) return;
  Ref<WebRequest> keep = shared_from_this();  // a receiver may drop the last outside Ref
  Channel::Batch batch = channel_->Take();
  if (batch.response) {
    code_ = batch.response->first;
    responseHeaders_ = std::move(batch.response->second);
  }
  if (batch.body.Capacity() > 0) body_ = std::move(batch.body);
  if (batch.placed > 0 || !batch.bytes.Empty()) {
    downloaded_ += batch.placed + batch.bytes.Size();
    if (receiver_) {
      Receiver receiver = receiver_;
      bool keepGoing = false;
      std::string failure = "The receiver stopped the transfer.";
      try {
        keepGoing = receiver(batch.bytes.Bytes());
      } catch (const std::exception& error) {
        failure = std::string("The receiver failed: ") + error.what();
      }
      if (done_) return;  // the receiver aborted or disposed the request
      if (!keepGoing) {
        channel_->Close();
        transfer_->Abort();
        Finish(WebResult::DataProcessingError, code_, failure);
        return;
      }
    } else {
      body_.Place(batch.placed);
      // Bytes past the block's room come only once the block is full, so growing it here moves
      // nothing the client still writes into.
      if (body_.Capacity() == 0) {
        body_ = std::move(batch.bytes);
      } else {
        body_.Append(batch.bytes.Bytes());
      }
    }
  }
  if (batch.complete) {
    Finish(batch.result, batch.code ? batch.code : code_, std::move(batch.error));
  } else if (batch.resume) {
    transfer_->Resume();
  }
}

void WebRequest::Finish(WebResult result, std::int64_t code, std::string error) {
  done_ = true;
  result_ = result;
  code_ = code;
  error_ = std::move(error);
  client_.reset();
  Multicast<void()> completed = Completed;
  completed.InvokeIfAny();
}

}  // namespace hull::engine
