#pragma once

#include <memory>

#include "hull/engine/files/IFileSystem.h"
#include "hull/engine/web/WebClient.h"

namespace hull::engine {

/// The real web client on libcurl. One worker thread drives every transfer, so connections to a
/// host are reused. Only http and https are spoken, redirects too (at most 10, never to file:);
/// certificates are verified; no Accept-Encoding is sent and bodies arrive as sent. "file://"
/// addresses are read from `files` on the worker thread, the path exactly as written after
/// "file://" (no percent-decoding); a "Range: bytes=a-b" header applies to them too, and their
/// response code is 0. Destroying the client ends its transfers without telling their listeners.
class CurlWebClient : public IWebClient {
 public:
  /// `files` serves file addresses (the operating system's when null); it is used on the worker thread.
  explicit CurlWebClient(Ref<IFileSystem> files = nullptr);
  ~CurlWebClient() override;

  Ref<IWebTransfer> Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace hull::engine
