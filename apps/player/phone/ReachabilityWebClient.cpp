#include "phone/ReachabilityWebClient.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "hull/base/text/Text.h"
#include "hull/engine/device/Device.h"

namespace hull::player {
namespace {

// The host of an address, as a resolver would be asked for it.
std::string HostOf(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

class ReachabilityWebClient::FailedTransfer : public engine::IWebTransfer {
 public:
  FailedTransfer(std::string host, Ref<engine::IWebTransferListener> listener)
      : host_(std::move(host)), listener_(std::move(listener)) {}

  void Resume() override {}
  /// Waits while the failure is being told on another thread; the listener may abort this transfer
  /// from inside its own call.
  void Abort() override {
    std::unique_lock lock(mutex_);
    listener_ = nullptr;
    told_.wait(lock, [this] { return !telling_ || teller_ == std::this_thread::get_id(); });
  }

  /// On the client's worker. No lock is held while the listener runs.
  void Tell() {
    Ref<engine::IWebTransferListener> listener;
    {
      std::lock_guard lock(mutex_);
      listener = std::exchange(listener_, nullptr);
      if (!listener) return;
      telling_ = true;
      teller_ = std::this_thread::get_id();
    }
    try {
      listener->OnComplete(engine::WebResult::ConnectionError, 0, "Could not resolve host: " + host_ + " (no network)");
    } catch (...) {
      Told();
      throw;
    }
    Told();
  }

 private:
  void Told() {
    {
      std::lock_guard lock(mutex_);
      telling_ = false;
    }
    told_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable told_;
  std::string host_;
  Ref<engine::IWebTransferListener> listener_;
  bool telling_ = false;
  std::thread::id teller_;
};

ReachabilityWebClient::ReachabilityWebClient(Ref<engine::IWebClient> inner) : ForwardingWebClient(std::move(inner)) {}

Ref<engine::IWebTransfer> ReachabilityWebClient::Start(engine::WebRequestSpec spec,
                                                       Ref<engine::IWebTransferListener> listener) {
  if (text::StartsWith(spec.url, "file:") ||
      engine::Device::Current().Reachability() != engine::NetworkReachability::NotReachable) {
    return ForwardingWebClient::Start(std::move(spec), std::move(listener));
  }
  auto transfer = MakeRef<FailedTransfer>(HostOf(spec.url), std::move(listener));
  teller_.Submit([transfer] { transfer->Tell(); });
  return transfer;
}

}  // namespace hull::player
