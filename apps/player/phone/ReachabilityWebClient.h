#pragma once

#include "hull/engine/web/WebClient.h"
#include "hull/engine/workers/WorkerPool.h"

namespace hull::player {

/// The network as the simulated phone sees it: while the current device's reachability is
/// NotReachable, every transfer to an address other than "file:" fails as on a phone without a
/// network (no response, ConnectionError, "Could not resolve host: ..."), without reaching any
/// server; local files are still read. Otherwise transfers pass to the inner client. The
/// reachability is asked at each Start (main thread). Failures are told on a worker thread of the
/// client's own, never inside Start; after Abort returns, the listener hears nothing. Destroying
/// the client drops failures not yet told and waits for one being told.
class ReachabilityWebClient : public engine::ForwardingWebClient {
 public:
  explicit ReachabilityWebClient(Ref<engine::IWebClient> inner);

  Ref<engine::IWebTransfer> Start(engine::WebRequestSpec spec, Ref<engine::IWebTransferListener> listener) override;

  class FailedTransfer;

 private:
  engine::WorkerPool teller_{1};
};

}  // namespace hull::player
