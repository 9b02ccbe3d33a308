/*
 * Starts the analytics and crash-reporting service and translates game events into its named
 * events with typed parameters. Start-up is asynchronous: Init only requests the dependency check,
 * and the default application is opened later in the continuation, so Init returning does not mean
 * the service is ready. The event methods keep no state; each builds its parameters on the stack
 * and hands them to the current service instance.
 */
#include "hull/sdk/analytics/FireBaseTrack.h"

#include "hull/base/format/Format.h"
#include "hull/engine/log/Log.h"
#include "hull/sdk/config/SDKConfigDatas.h"

namespace hull {

using engine::Analytics;
using engine::AnalyticsParameter;

void FireBaseHelper::Init() {
  // The log level is set before the check is requested, so the check already runs under it.
  if (SDKConfigDatas::RequireChannelData().IsDevelop)
    Analytics::Current().SetLogLevel(engine::AnalyticsLogLevel::Debug);
  // The continuation runs on the service's thread: it touches that service and the log only, and
  // does not look the service up in the global store from there.
  auto* service = &Analytics::Current();
  service->CheckAndFixDependenciesAsync([service](engine::DependencyStatus status) {
    // Each status other than Available ends here, with neither the application opened nor the
    // crash-report setting changed.
    if (status != engine::DependencyStatus::Available) {
      engine::Log::Error(Format("Could not resolve all Firebase dependencies: {0}", status));
      return;
    }
    service->OpenDefaultApp();
    service->SetCrashReportUncaughtExceptionsAsFatal(true);
  });
}

void FireBaseTrack::TrackLogin() {
  Analytics::Current().LogEvent("login", {});
}

void FireBaseTrack::TrackPurchase(float value, const std::string& transaction_id, const std::string& currency) {
  // The cast makes "value" a number parameter instead of text. Widening keeps the float's exact
  // value, so 0.99f is sent as about 0.9900000095. The array is local and only needs to last until
  // LogEvent returns.
  const AnalyticsParameter parameters[] = {
      {"currency", currency}, {"value", static_cast<double>(value)}, {"transaction_id", transaction_id}};
  Analytics::Current().LogEvent("purchase", parameters);
}

void FireBaseTrack::LevelStart(const std::string& levelId) {
  const AnalyticsParameter parameters[] = {{"level_name", levelId}};
  Analytics::Current().LogEvent("level_start", parameters);
}

void FireBaseTrack::LevelEnd(const std::string& levelId, bool isSuccess) {
  // ToString turns the flag into text, so "success" is a text parameter, not a number.
  const AnalyticsParameter parameters[] = {{"level_name", levelId}, {"success", ToString(isSuccess)}};
  Analytics::Current().LogEvent("level_end", parameters);
}

// The span is only a view: the caller's array must stay alive during the call. Leaving it out
// sends the event without parameters.
void FireBaseTrack::CusEvent(const std::string& eventName, std::span<const AnalyticsParameter> parameters) {
  Analytics::Current().LogEvent(eventName, parameters);
}

}  // namespace hull
