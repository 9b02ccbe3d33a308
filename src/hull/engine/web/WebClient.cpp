/*
 * Keeps the current web client in one slot of the global store and refuses null for it and for
 * wrapped clients.
 */
#include "hull/engine/web/WebClient.h"

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/web/CurlWebClient.h"

namespace hull::engine {
namespace {
struct CurrentWebClient {
  Ref<IWebClient> client;
};
}  // namespace

ForwardingWebClient::ForwardingWebClient(Ref<IWebClient> inner) : inner_(std::move(inner)) {
  if (!inner_) throw NullError("Inner web client is null.");
}

const Ref<IWebClient>& WebClient::Current() {
  auto& slot = Globals::Get<CurrentWebClient>();
  // A client set before the first call fills the slot, so no libcurl client is made here.
  if (!slot.client) slot.client = MakeRef<CurlWebClient>();
  return slot.client;
}

void WebClient::SetCurrent(Ref<IWebClient> client) {
  if (!client) throw NullError("Web client is null.");
  Globals::Get<CurrentWebClient>().client = std::move(client);
}

}  // namespace hull::engine
