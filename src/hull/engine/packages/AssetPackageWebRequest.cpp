/*
 * Downloads bytes through a WebRequest and turns them into an AssetPackage as one awaitable
 * operation. Send hooks OnTransferDone to the transfer's completion. That method copies the
 * transfer's outcome, runs the optional check, loads the package and completes the operation.
 * Abort and Dispose end it early without notifying listeners.
 */
#include "hull/engine/packages/AssetPackageWebRequest.h"

#include "hull/base/error/Error.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/web/WebRequest.h"

namespace hull::engine {

AssetPackageWebRequest::AssetPackageWebRequest(std::string url) : request_(MakeRef<WebRequest>(std::move(url))) {}

AssetPackageWebRequest::~AssetPackageWebRequest() {
  request_->Dispose();
}

Ref<AssetPackageWebRequest> AssetPackageWebRequest::Get(std::string url) {
  return MakeRef<AssetPackageWebRequest>(std::move(url));
}

const std::string& AssetPackageWebRequest::Url() const {
  return request_->Url();
}

void AssetPackageWebRequest::SetCheck(Check check) {
  if (request_->IsSent()) throw InvalidOperationError("The check must be set before the request is sent.");
  check_ = std::move(check);
}

std::int64_t AssetPackageWebRequest::ResponseCode() const {
  return request_->ResponseCode();
}

void AssetPackageWebRequest::Send() {
  WeakRef<AssetPackageWebRequest> weak = weak_from_this();
  // The listener below reaches this object through the weak reference. Without an owning Ref, lock
  // would yield null and the operation would never complete.
  if (weak.expired()) throw InvalidOperationError("A package web request must be held by a Ref to be sent.");
  if (request_->IsSent()) throw InvalidOperationError("The package web request was sent already.");
  request_->Completed += [weak] {
    if (auto self = weak.lock()) self->OnTransferDone();
  };
  request_->Send();
}

void AssetPackageWebRequest::OnTransferDone() {
  if (IsDone()) return;
  result_ = request_->Result();
  error_ = request_->Error();
  if (result_ == WebResult::Success) {
    // A throw from the check or from loading turns a successful transfer into DataProcessingError,
    // with the exception's text as the error.
    try {
      auto data = request_->Data();
      if (check_) check_(data);
      package_ = AssetPackage::LoadFromMemory(std::vector<std::byte>(data.begin(), data.end()));
    } catch (const std::exception& error) {
      result_ = WebResult::DataProcessingError;
      error_ = error.what();
    }
  }
  request_->Dispose();  // the bytes now live in the package
  Complete();
}

void AssetPackageWebRequest::Abort() {
  if (IsDone() || !request_->IsSent()) return;
  request_->Abort();
  result_ = WebResult::ConnectionError;
  error_ = "Request aborted";
  Completed.Clear();
  Complete();
}

void AssetPackageWebRequest::Dispose() {
  // Abort returns early for an unsent or finished request, so the listeners are dropped here
  // first.
  Completed.Clear();
  Abort();
  request_->Dispose();
}

}  // namespace hull::engine
