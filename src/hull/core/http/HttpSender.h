#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/web/WebForm.h"
#include "hull/engine/web/WebRequest.h"

namespace hull {

/// Texts by name, sent in insertion order: a query, a form or request headers.
using HttpForm = OrderedMap<std::string, std::string>;

/// The outcome of one request of an HttpSender, handed to its callback. Valid during the callback
/// only: the request is released when the callback returns.
class HttpResponse {
 public:
  /// `request` is null when nothing was sent (no network).
  HttpResponse(Ref<engine::Behaviour> holder, Ref<engine::WebRequest> request);

  /// Set by a caller that found the content damaged: the response then counts as failed.
  bool IsCrcError() const { return isCrcError_; }
  void SetIsCrcError(bool value) { isCrcError_ = value; }
  /// The component passed to the request, as passed (may be null).
  const Ref<engine::Behaviour>& Holder() const { return holder_; }
  /// The finished request, or null when nothing was sent.
  const Ref<engine::WebRequest>& Request() const { return request_; }

  /// The HTTP status; -1 without a request.
  std::int64_t ResponseCode() const;
  /// The server answered with an error status.
  bool IsHttpError() const;
  /// Nothing was sent, or the connection failed.
  bool IsNetworkError() const;
  /// Anything but a success, or a damaged content.
  bool IsAnyError() const;
  /// The body, when the request succeeded and the content is not marked damaged; else empty.
  std::string Text() const;
  std::span<const std::byte> Data() const;
  /// "Http Error: 404, Message: ...", "Network Error: -1, Message: No Network", "Network Error: code,
  /// Message: ...", "Network Error: code, Message: File crc check failed", or "".
  std::string ErrorMessage() const;

 private:
  bool Succeeded() const;

  bool isCrcError_ = false;
  Ref<engine::Behaviour> holder_;
  Ref<engine::WebRequest> request_;
};

/// Sends GET and POST requests to `BaseUrl` + a path, waits for them in a routine and hands the
/// response to the callback in the frame after completion. With no network at all the callback
/// runs at once, before the call returns, with a response without request; otherwise failures come
/// in the response and are never thrown. A request waits on `holder` (the shared routine host when
/// it is null or destroyed); if that component is destroyed or deactivated meanwhile, nothing is
/// delivered. A time-out of 0 or less leaves the platform's default. Malformed arguments (a bad
/// header name, say) throw at the call. Main thread.
class HttpSender {
 public:
  using Callback = Delegate<void(HttpResponse&)>;

  explicit HttpSender(std::string baseUrl);

  /// The shared sender, with an empty base address; made once, under its own lock.
  static const Ref<HttpSender>& DefaultInstance();

  const std::string& BaseUrl() const { return baseUrl_; }
  void SetBaseUrl(std::string baseUrl) { baseUrl_ = std::move(baseUrl); }

  /// "key=value&..." with keys and values percent-encoded (RFC 3986), in the map's order.
  static std::string HttpArgsJoin(const HttpForm& form);

  /// GET of BaseUrl + switcher, with "?" and the joined form when it has entries.
  void HttpGet(const Ref<engine::Behaviour>& holder, std::string_view switcher, const HttpForm& form,
               Callback onCompleted, std::int32_t timeoutSeconds = -1);
  /// POST of the fields as a URL-encoded form.
  void HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, const HttpForm& form,
                Callback onCompleted, std::int32_t timeoutSeconds = -1);
  /// POST of the text `form` in UTF-8, of type `contentType`.
  void HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, std::string_view form,
                const std::string& contentType, Callback onCompleted, std::int32_t timeoutSeconds = -1);
  /// POST of a multipart form.
  void HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, const engine::WebForm& form,
                Callback onCompleted, std::int32_t timeoutSeconds = -1);
  /// POST of an empty URL-encoded form to BaseUrl + switcher + "?" + formArgsString.
  void HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, std::string_view formArgsString,
                Callback onCompleted, std::int32_t timeoutSeconds = -1);
  /// POST of raw bytes with the header "Content-Type" set to `contentType`.
  void HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, std::span<const std::byte> buffer,
                Callback onCompleted, std::int32_t timeoutSeconds = -1,
                const std::string& contentType = "application/json");
  /// POST of raw bytes with each entry of `headerToBuild` set as a request header, in order.
  void HttpPostWithHeader(const Ref<engine::Behaviour>& holder, std::string_view switcher,
                          std::span<const std::byte> buffer, Callback onCompleted, std::int32_t timeoutSeconds = -1,
                          const HttpForm& headerToBuild = {});

 private:
  std::string Address(std::string_view switcher) const;
  /// Starts `request` (built but not sent), or calls back at once when there is no network.
  static void Send(const Ref<engine::Behaviour>& holder, const Delegate<Ref<engine::WebRequest>()>& build,
                   Callback onCompleted, std::int32_t timeoutSeconds);

  std::string baseUrl_;
};

}  // namespace hull
