#include "hull/core/http/HttpSender.h"

#include "hull/base/globals/Globals.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/routine/Routine.h"

namespace hull {

namespace {

struct SenderState {
  std::mutex instanceLock;
  std::atomic<HttpSender*> made{nullptr};
  Ref<HttpSender> defaultInstance;
};

std::vector<std::pair<std::string, std::string>> Fields(const HttpForm& form) {
  std::vector<std::pair<std::string, std::string>> fields;
  fields.reserve(form.size());
  for (const auto& [key, value] : form) fields.emplace_back(key, value);
  return fields;
}

// Waits for the request, then delivers it in the next frame on the shared host.
engine::Routine AwaitResponse(Ref<engine::WebRequest> request, Ref<engine::Behaviour> holder,
                              HttpSender::Callback onCompleted) {
  co_await request;
  CoroutineHelper::DelayToDo(DELAY::WaitForNextFrame, [request, holder, onCompleted] {
    HttpResponse response(holder, request);
    try {
      if (onCompleted) onCompleted(response);
    } catch (...) {
      request->Dispose();
      throw;
    }
    request->Dispose();
  });
}

}  // namespace

HttpResponse::HttpResponse(Ref<engine::Behaviour> holder, Ref<engine::WebRequest> request)
    : holder_(std::move(holder)), request_(std::move(request)) {}

bool HttpResponse::Succeeded() const {
  return request_ && request_->Result() == engine::WebResult::Success && !isCrcError_;
}

std::int64_t HttpResponse::ResponseCode() const {
  return request_ ? request_->ResponseCode() : -1;
}

bool HttpResponse::IsHttpError() const {
  return request_ && request_->Result() == engine::WebResult::ProtocolError;
}

bool HttpResponse::IsNetworkError() const {
  return !request_ || request_->Result() == engine::WebResult::ConnectionError;
}

bool HttpResponse::IsAnyError() const {
  return !Succeeded();
}

std::string HttpResponse::Text() const {
  return Succeeded() ? request_->Text() : std::string();
}

std::span<const std::byte> HttpResponse::Data() const {
  return Succeeded() ? request_->Data() : std::span<const std::byte>();
}

std::string HttpResponse::ErrorMessage() const {
  if (!request_) return StringHelper::FormatS("Network Error: {0}, Message: {1}", -1, "No Network");
  switch (request_->Result()) {
    case engine::WebResult::ProtocolError:
      return StringHelper::FormatS("Http Error: {0}, Message: {1}", ResponseCode(), request_->Error());
    case engine::WebResult::ConnectionError:
      return StringHelper::FormatS("Network Error: {0}, Message: {1}", ResponseCode(), request_->Error());
    default:
      break;
  }
  if (isCrcError_) return StringHelper::FormatS("Network Error: {0}, Message: File crc check failed", ResponseCode());
  return {};
}

HttpSender::HttpSender(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

const Ref<HttpSender>& HttpSender::DefaultInstance() {
  auto& state = Globals::Get<SenderState>();
  if (state.made.load(std::memory_order_acquire) == nullptr) {
    std::lock_guard lock(state.instanceLock);
    if (state.made.load(std::memory_order_relaxed) == nullptr) {
      state.defaultInstance = MakeRef<HttpSender>("");
      state.made.store(state.defaultInstance.get(), std::memory_order_release);
    }
  }
  return state.defaultInstance;
}

std::string HttpSender::HttpArgsJoin(const HttpForm& form) {
  return engine::EncodeForm(Fields(form));
}

std::string HttpSender::Address(std::string_view switcher) const {
  std::string address = baseUrl_;
  address += switcher;
  return address;
}

void HttpSender::Send(const Ref<engine::Behaviour>& holder, const Delegate<Ref<engine::WebRequest>()>& build,
                      Callback onCompleted, std::int32_t timeoutSeconds) {
  if (engine::Device::Current().Reachability() == engine::NetworkReachability::NotReachable) {
    if (onCompleted) {
      HttpResponse response(holder, nullptr);
      onCompleted(response);
    }
    return;
  }
  Ref<engine::WebRequest> request = build();
  if (timeoutSeconds > 0) request->SetTimeout(timeoutSeconds);
  Ref<engine::Behaviour> runner =
      engine::IsAlive(holder) ? holder : Ref<engine::Behaviour>(CoroutineMonoHelper::Instance());
  Ref<engine::Coroutine> routine = runner->StartCoroutine(AwaitResponse(request, holder, std::move(onCompleted)));
  try {
    request->Send();
  } catch (...) {
    runner->StopCoroutine(routine);
    throw;
  }
}

void HttpSender::HttpGet(const Ref<engine::Behaviour>& holder, std::string_view switcher, const HttpForm& form,
                         Callback onCompleted, std::int32_t timeoutSeconds) {
  std::string address = Address(switcher);
  if (!form.empty()) address += "?" + HttpArgsJoin(form);
  Send(
      holder, [&] { return engine::WebRequest::Get(address); }, std::move(onCompleted), timeoutSeconds);
}

void HttpSender::HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, const HttpForm& form,
                          Callback onCompleted, std::int32_t timeoutSeconds) {
  Send(
      holder, [&] { return engine::WebRequest::Post(Address(switcher), Fields(form)); }, std::move(onCompleted),
      timeoutSeconds);
}

void HttpSender::HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, std::string_view form,
                          const std::string& contentType, Callback onCompleted, std::int32_t timeoutSeconds) {
  Send(
      holder, [&] { return engine::WebRequest::Post(Address(switcher), form, contentType); }, std::move(onCompleted),
      timeoutSeconds);
}

void HttpSender::HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher, const engine::WebForm& form,
                          Callback onCompleted, std::int32_t timeoutSeconds) {
  Send(
      holder, [&] { return engine::WebRequest::Post(Address(switcher), form); }, std::move(onCompleted),
      timeoutSeconds);
}

void HttpSender::HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher,
                          std::string_view formArgsString, Callback onCompleted, std::int32_t timeoutSeconds) {
  Send(
      holder,
      [&] {
        return engine::WebRequest::Post(Address(switcher) + "?" + std::string(formArgsString),
                                        std::vector<std::pair<std::string, std::string>>{});
      },
      std::move(onCompleted), timeoutSeconds);
}

void HttpSender::HttpPost(const Ref<engine::Behaviour>& holder, std::string_view switcher,
                          std::span<const std::byte> buffer, Callback onCompleted, std::int32_t timeoutSeconds,
                          const std::string& contentType) {
  Send(
      holder, [&] { return engine::WebRequest::Post(Address(switcher), buffer, contentType); }, std::move(onCompleted),
      timeoutSeconds);
}

void HttpSender::HttpPostWithHeader(const Ref<engine::Behaviour>& holder, std::string_view switcher,
                                    std::span<const std::byte> buffer, Callback onCompleted,
                                    std::int32_t timeoutSeconds, const HttpForm& headerToBuild) {
  Send(
      holder,
      [&] {
        auto request = engine::WebRequest::Post(Address(switcher), buffer);
        for (const auto& [name, value] : headerToBuild) request->SetRequestHeader(name, value);
        return request;
      },
      std::move(onCompleted), timeoutSeconds);
}

}  // namespace hull
