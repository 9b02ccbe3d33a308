#pragma once

#include <string>

#include "hull/base/containers/OrderedMap.h"
#include "hull/core/service/Singleton.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/vendors/InstallAttribution.h"
#include "hull/sdk/analytics/ITrack.h"

namespace hull {

/// Receives the install-attribution service's reports on the scene object "AppsFlyerObject",
/// which survives scene loads. Main thread: the service's calls are handed over to it first.
class AppsFlyerObjectScript : public engine::Behaviour, public engine::IConversionDataListener {
 public:
  /// Logs the data to the service's log and, when the JSON object has "media_source", makes that
  /// the hub's install channel. Text that is not a JSON object is logged as a warning and changes
  /// nothing.
  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;
};

/// The install-attribution service: start-up and the events the game code sends. Main thread.
class AppsFlyerTrack : public Singleton<AppsFlyerTrack>, public ITrack {
 public:
  /// Logs "AppsFlyerTrack Init <application id>" (never the developer key), makes the receiver and
  /// starts the service with the channel's key and application id. Throws NullError without
  /// channel settings.
  void Init() override;
  void Start() override;

  /// A new "AppsFlyerObject" with the receiver, kept across scene loads.
  Ref<AppsFlyerObjectScript> CreateAppsFlyerGameobject();

  /// "af_login", no parameters.
  void TrackLogin();
  /// "af_purchase" with "af_currency" and "af_revenue" (the value's shortest text, with a point);
  /// `tranId` is not sent.
  void TrackPurchase(float value, const std::string& tranId, const std::string& currency);
  /// "LevelStart" with "LevelId".
  void LevelStart(const std::string& levelId);
  /// "LevelStart" with "LevelId" and "success" ("True" or "False").
  void LevelEnd(const std::string& levelId, bool isSuccess);
  void CusEvent(const std::string& eventName, const OrderedMap<std::string, std::string>& paramDic);
};

}  // namespace hull
