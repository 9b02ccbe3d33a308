#pragma once

#include "hull/core/service/Singleton.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/vendors/EventAttribution.h"
#include "hull/sdk/analytics/ITrack.h"

namespace hull {

/// The event-attribution service: start-up from the object template "Adjust" of the built-in
/// resources, and the events the game code sends. Main thread.
class AdJustTrack : public Singleton<AdJustTrack>, public ITrack {
 public:
  /// Makes the template's copy, sets the service's component from the channel settings (token;
  /// a development build gives the sandbox and verbose logging, others production and information)
  /// and starts the service. Without the template, logs an error and starts nothing. Throws
  /// NullError without channel settings.
  void Init() override;
  void Start() override {}

  /// Tracks `eventToken` with a revenue of `amount` in `currency`; nothing for a missing or empty
  /// token.
  void Purchase(NullableText eventToken, double amount, const std::string& deduplicationId,
                const std::string& currency);
  /// Tracks `eventToken`; nothing for a missing or empty token.
  void TrackEvent(NullableText eventToken);

 private:
  Ref<engine::EventAttributionSdk> _adjust;
};

}  // namespace hull
