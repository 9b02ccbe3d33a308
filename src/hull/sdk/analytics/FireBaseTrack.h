#pragma once

#include <span>
#include <string>

#include "hull/core/service/Singleton.h"
#include "hull/engine/vendors/Analytics.h"
#include "hull/sdk/analytics/ITrack.h"

namespace hull {

/// Starts the analytics and crash-reporting service.
class FireBaseHelper : public ITrack {
 public:
  /// Switches the service's log to debug in a development build, then checks its dependencies.
  /// The check finishes on a worker thread: when they are available it opens the default
  /// application and makes uncaught exceptions fatal in crash reports; otherwise it logs the error
  /// "Could not resolve all Firebase dependencies: <status>". Throws NullError without channel
  /// settings.
  void Init() override;
  void Start() override {}
};

/// The events the game code sends to the analytics service, under the service's standard names.
/// Main thread.
class FireBaseTrack : public Singleton<FireBaseTrack> {
 public:
  /// "login", no parameters.
  void TrackLogin();
  /// "purchase" with "currency" (text), "value" (number) and "transaction_id" (text), in order.
  void TrackPurchase(float value, const std::string& transaction_id, const std::string& currency);
  /// "level_start" with "level_name".
  void LevelStart(const std::string& levelId);
  /// "level_end" with "level_name" and "success" ("True" or "False").
  void LevelEnd(const std::string& levelId, bool isSuccess);
  void CusEvent(const std::string& eventName, std::span<const engine::AnalyticsParameter> parameters = {});
};

}  // namespace hull
