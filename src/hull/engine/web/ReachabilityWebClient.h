#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "hull/engine/web/WebClient.h"

namespace hull::engine {

/// The network as the device sees it: while the current device's reachability is NotReachable,
/// every transfer to an address other than "file:" fails as on a phone without a network (no
/// response, ConnectionError, "Could not resolve host: ..."), without reaching any server; local
/// files are still read. Otherwise transfers pass to the inner client. The reachability is asked
/// at each Start (main thread). Failures are told on the client's own thread, never inside Start;
/// after Abort returns, the listener hears nothing. Destroying the client drops failures not yet
/// told.
class ReachabilityWebClient : public ForwardingWebClient {
 public:
  explicit ReachabilityWebClient(Ref<IWebClient> inner);
  ~ReachabilityWebClient() override;

  Ref<IWebTransfer> Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) override;

  class FailedTransfer;

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Ref<FailedTransfer>> pending_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace hull::engine
