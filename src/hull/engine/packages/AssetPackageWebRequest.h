#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/routine/AsyncOperation.h"
#include "hull/engine/web/WebClient.h"

namespace hull::engine {

class AssetPackage;
class WebRequest;

/// A GET request whose answer is opened as a package. Set it up, Send it once, then wait: the
/// operation completes on the main thread in a later frame, never inside Send, with the package
/// opened and loaded, or with a failure: the transfer's own, or DataProcessingError when the check
/// refused the bytes or they are no package that can be loaded (Error says why). Main thread only.
class AssetPackageWebRequest final : public AsyncOperation,
                                     public std::enable_shared_from_this<AssetPackageWebRequest> {
 public:
  /// Throws what the received bytes are not; its message becomes the request's error.
  using Check = Delegate<void(std::span<const std::byte>)>;

  explicit AssetPackageWebRequest(std::string url);
  ~AssetPackageWebRequest();
  static Ref<AssetPackageWebRequest> Get(std::string url);

  const std::string& Url() const;
  /// The transfer, for headers and time-outs before Send.
  WebRequest& Transfer() const { return *request_; }
  /// Runs on the received bytes before they are opened. Before Send only.
  void SetCheck(Check check);

  /// Starts the transfer. Throws InvalidOperationError when sent twice or not held by a Ref, and
  /// otherwise as WebRequest::Send.
  void Send();
  /// Ends a running transfer: the operation is done with ConnectionError, and its Completed
  /// listeners are not called.
  void Abort();
  /// Aborts and drops the listeners.
  void Dispose();

  WebResult Result() const { return result_; }
  /// "" on success.
  const std::string& Error() const { return error_; }
  std::int64_t ResponseCode() const;
  /// The package once done with success; null otherwise.
  const Ref<AssetPackage>& Package() const { return package_; }

 private:
  void OnTransferDone();

  Ref<WebRequest> request_;
  Check check_;
  WebResult result_ = WebResult::InProgress;
  std::string error_;
  Ref<AssetPackage> package_;
};

}  // namespace hull::engine
