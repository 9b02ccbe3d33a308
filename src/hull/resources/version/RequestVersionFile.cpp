/*
 * Runs a series of web requests as a chain of completion handlers. StartRequest stores the
 * callbacks and sends the first request; its handler parses the reply and then retries, asks for
 * the test file or finishes. The request slots, the parsed version info and the retry count carry
 * the state from one handler to the next.
 */
#include "hull/resources/version/RequestVersionFile.h"

#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/log/LogHelper.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Loop.h"
#include "hull/resources/version/VersionInfoHelper.h"

namespace hull {

namespace {

// Applies to each attempt, so a series in which all six time out takes about 30 seconds to reach
// failAct.
constexpr double RequestTimeoutSeconds = 5;

Ref<engine::WebRequest> SendGet(const std::string& url) {
  Ref<engine::WebRequest> request = engine::WebRequest::Get(url);
  request->SetTimeout(RequestTimeoutSeconds);
  return request;
}

// Takes the finished request out of its slot and ends it; the caller reads it before it goes.
Ref<engine::WebRequest> TakeRequest(Ref<engine::WebRequest>& slot) {
  Ref<engine::WebRequest> request = std::move(slot);
  slot.reset();
  return request;
}

}  // namespace

RequestVersionFile::~RequestVersionFile() {
  DisposeRequests();
}

// Leaves both slots empty, so calling it again does nothing.
void RequestVersionFile::DisposeRequests() {
  if (m_CheckVersionRequest) TakeRequest(m_CheckVersionRequest)->Dispose();
  if (m_CheckTestVersionRequest) TakeRequest(m_CheckTestVersionRequest)->Dispose();
}

void RequestVersionFile::StartRequest(const std::string& url, Delegate<void(VersionInfo)> endAct,
                                      Delegate<void()> failAct) {
  // Both checks come before DisposeRequests, so a throw leaves a running series untouched.
  if (!endAct) throw NullError("endAct is empty.");
  if (!failAct) throw NullError("failAct is empty.");
  DisposeRequests();
  // The random number is drawn once per series: retries reuse the same address.
  m_CheckVersionUrl = Format("{0}{1}?random={2}", url, VersionFileName, RandomHelper::RandInt64());
  m_CheckTestVersionUrl = Format("{0}{1}?random={2}", url, TestVersionFileName, RandomHelper::RandInt64());
  engine::Log::Info("StartRequestVersionInfo " + m_CheckVersionUrl + " " + m_CheckTestVersionUrl);
  _endAct = std::move(endAct);
  _failAct = std::move(failAct);
  _retryCount = 0;
  RequestVersion();
}

void RequestVersionFile::RequestVersion() {
  m_CheckVersionRequest = SendGet(m_CheckVersionUrl);
  // The handler holds a bare `this`, so the destructor has to end the request.
  m_CheckVersionRequest->Completed += [this] { OnRequestVersionComplete(); };
  m_CheckVersionRequest->Send();
}

void RequestVersionFile::OnRequestVersionComplete() {
  // Empties the slot first, because Retry may put a new request there; the local Ref holds this
  // one until its result is read.
  Ref<engine::WebRequest> request = TakeRequest(m_CheckVersionRequest);
  std::string failure;
  if (request->Result() == engine::WebResult::Success) {
    const std::string text = request->Text();
    engine::Log::Info(text);
    try {
      m_VersionInfo = ReadVersionInfo(text);
    } catch (const FormatError& error) {
      failure = error.what();
    }
  } else {
    failure = request->Error();
  }
  request->Dispose();

  if (!failure.empty()) {
    LogHelper::LogError(Format("RequestVersionError {0} RetryCount {1}", failure, _retryCount), LogTags::Default);
    ++_retryCount;
    Retry();
    return;
  }
  if (VersionInfoHelper::CheckWhiteList(m_VersionInfo.TestAccountList)) {
    RequsetTestVersion();
  } else {
    Finish(m_VersionInfo);
  }
}

// Sends the next attempt at once, without a delay. The count is already raised: failures one to
// five give 1 to 5 and retry, the sixth gives 6 and ends the series.
void RequestVersionFile::Retry() {
  if (engine::Loop::Instance().Quitting()) return;
  if (_retryCount <= RetryCount) {
    RequestVersion();
    return;
  }
  _retryCount = 0;
  // Runs a local copy, since the member would go with the object if the callback destroys it.
  const Delegate<void()> failAct = _failAct;
  failAct();  // may destroy this object
}

void RequestVersionFile::RequsetTestVersion() {
  m_CheckTestVersionRequest = SendGet(m_CheckTestVersionUrl);
  m_CheckTestVersionRequest->Completed += [this] { OnRequestTestVersionComplete(); };
  m_CheckTestVersionRequest->Send();
}

void RequestVersionFile::OnRequestTestVersionComplete() {
  Ref<engine::WebRequest> request = TakeRequest(m_CheckTestVersionRequest);
  bool found = false;
  VersionInfo testInfo;
  if (request->Result() == engine::WebResult::Success) {
    const std::string text = request->Text();
    engine::Log::Info(text);
    try {
      testInfo = ReadVersionInfo(text);
      found = true;
    } catch (const FormatError& error) {
      LogHelper::Log(Format("Version_Test.txt is not a version file: {0}", error.what()), LogTags::Default);
    }
  }
  request->Dispose();
  // A failed test request isn't retried; the normal version info, already parsed, is used instead.
  if (!found) {
    LogHelper::Log("未找到测试资源版本，使用正常版本！！", LogTags::Default);
    Finish(m_VersionInfo);
    return;
  }
  Finish(std::move(testInfo));
}

void RequestVersionFile::Finish(VersionInfo versionInfo) {
  // Must precede the call below, which moves `versionInfo` away.
  VersionInfoHelper::UsedSourceVersionData() = versionInfo.SourceVersionData;
  const Delegate<void(VersionInfo)> endAct = _endAct;
  endAct(std::move(versionInfo));  // may destroy this object
}

}  // namespace hull
