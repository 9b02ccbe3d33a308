#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/web/WebRequest.h"
#include "hull/resources/version/VersionInfo.h"

namespace hull {

/// Fetches the version file of a versioned content folder, retrying quickly, and the test version
/// file instead for a whitelisted test account. One object serves one series of requests at a
/// time. Main thread only; the callbacks run in later frames, never inside StartRequest.
///
/// The object may be destroyed at any time, inside its own callbacks too: destruction ends the
/// requests in flight, after which no callback runs.
class RequestVersionFile {
 public:
  /// Retries after the first attempt of a series.
  static constexpr std::int32_t RetryCount = 5;
  static constexpr std::string_view VersionFileName = "Version.txt";
  static constexpr std::string_view TestVersionFileName = "Version_Test.txt";

  RequestVersionFile() = default;
  ~RequestVersionFile();
  RequestVersionFile(const RequestVersionFile&) = delete;
  RequestVersionFile& operator=(const RequestVersionFile&) = delete;

  /// Starts a series for `url`, the versioned content folder ending with "/". Later exactly one of
  /// `endAct` (with the version file to use, after it is stored as the used source version data)
  /// or `failAct` (after the last failed attempt) runs, unless the application quits first or this
  /// object is destroyed. A series already running is abandoned without a callback. An empty
  /// callback throws NullError.
  void StartRequest(const std::string& url, Delegate<void(VersionInfo)> endAct, Delegate<void()> failAct);

 private:
  void RequestVersion();
  void OnRequestVersionComplete();
  void RequsetTestVersion();
  void Retry();
  void OnRequestTestVersionComplete();
  void Finish(VersionInfo versionInfo);
  void DisposeRequests();

  Ref<engine::WebRequest> m_CheckVersionRequest;
  Ref<engine::WebRequest> m_CheckTestVersionRequest;
  std::string m_CheckVersionUrl;
  std::string m_CheckTestVersionUrl;
  VersionInfo m_VersionInfo;
  Delegate<void(VersionInfo)> _endAct;
  Delegate<void()> _failAct;
  std::int32_t _retryCount = 0;
};

}  // namespace hull
