/*
 * Decides at each Start whether a request goes to the inner client or fails for want of a network.
 * A failing one becomes a FailedTransfer in a queue; the worker takes them out in order and tells
 * each listener. The queue and the stop flag share the client's mutex, while each failed transfer
 * has a mutex of its own against Abort.
 */
#include "hull/engine/web/ReachabilityWebClient.h"

#include <mutex>
#include <string>
#include <utility>

#include "hull/base/text/Text.h"
#include "hull/engine/device/Device.h"

namespace hull::engine {
namespace {

// The host of an address, as a resolver would be asked for it.
std::string HostOf(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // From "user@host:80" this leaves "host:80", and the port goes below. A bracketed IPv6 host such
  // as "[::1]:80" is cut at its bracket instead, since it holds colons itself.
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

class ReachabilityWebClient::FailedTransfer : public IWebTransfer {
 public:
  FailedTransfer(std::string host, Ref<IWebTransferListener> listener)
      : host_(std::move(host)), listener_(std::move(listener)) {}

  void Resume() override {}
  void Abort() override {
    std::lock_guard lock(mutex_);
    listener_ = nullptr;
  }

  /// On the worker thread. Held while the listener runs, so that Abort waits for it; the listener
  /// may abort this transfer itself.
  void Tell() {
    std::lock_guard lock(mutex_);
    // Taking the listener out means it is told at most once, and the local reference keeps it
    // alive if it aborts this transfer during the call.
    if (Ref<IWebTransferListener> listener = std::exchange(listener_, nullptr)) {
      listener->OnComplete(WebResult::ConnectionError, 0, "Could not resolve host: " + host_ + " (no network)");
    }
  }

 private:
  std::recursive_mutex mutex_;
  std::string host_;
  Ref<IWebTransferListener> listener_;
};

ReachabilityWebClient::ReachabilityWebClient(Ref<IWebClient> inner)
    : ForwardingWebClient(std::move(inner)), worker_([this] { Run(); }) {}

ReachabilityWebClient::~ReachabilityWebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

Ref<IWebTransfer> ReachabilityWebClient::Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) {
  if (text::StartsWith(spec.url, "file:") || Device::Current().Reachability() != NetworkReachability::NotReachable) {
    return ForwardingWebClient::Start(std::move(spec), std::move(listener));
  }
  auto transfer = MakeRef<FailedTransfer>(HostOf(spec.url), std::move(listener));
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(transfer);
  }
  wake_.notify_one();
  return transfer;
}

void ReachabilityWebClient::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    Ref<FailedTransfer> next = std::move(pending_.front());
    pending_.pop_front();
    // Released during the call, because the listener may start another request, which locks the
    // same mutex.
    lock.unlock();
    next->Tell();
    lock.lock();
  }
}

}  // namespace hull::engine
