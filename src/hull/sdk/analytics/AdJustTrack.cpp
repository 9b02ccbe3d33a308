/*
 * Brings up the event-attribution service from a prepared object and passes it the game's events.
 * Init instantiates the template, fills its component from the channel settings and starts it,
 * leaving early with a logged error when the template or the component is absent. Events do not go
 * through the held component but through the service's current instance, and a missing or empty
 * token ends the call before that instance is touched.
 */
#include "hull/sdk/analytics/AdJustTrack.h"

#include "hull/engine/assets/Resources.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/sdk/config/SDKConfigDatas.h"

namespace hull {

using engine::AttributionEnvironment;
using engine::AttributionLogLevel;

void AdJustTrack::Init() {
  const auto& settings = SDKConfigDatas::RequireChannelData();
  auto original = engine::Resources::Load<engine::GameObject>("Adjust");
  if (!original) {
    engine::Log::Error("AdJustTrack Init: there is no object template \"Adjust\" among the built-in resources.");
    return;
  }
  auto copy = engine::Instantiate(original);
  // The component is taken from the copy, so the settings below are written to this instance and
  // not to the loaded template.
  _adjust = copy->GetComponent<engine::EventAttributionSdk>();
  if (!_adjust) {
    engine::Log::Error("AdJustTrack Init: the object template \"Adjust\" has no event-attribution component.");
    return;
  }
  _adjust->AppToken = settings.AdJustAppToken;
  _adjust->Environment = settings.IsDevelop ? AttributionEnvironment::Sandbox : AttributionEnvironment::Production;
  _adjust->LogLevel = settings.IsDevelop ? AttributionLogLevel::Verbose : AttributionLogLevel::Info;
  _adjust->InitSdk();
}

void AdJustTrack::Purchase(NullableText eventToken, double amount, const std::string& deduplicationId,
                           const std::string& currency) {
  if (eventToken.IsMissingOrEmpty()) return;
  // The braces take token, amount, currency, deduplication id, so the last two stand in the
  // reverse of the parameter order. Both are strings, and the compiler would not notice them
  // swapped.
  engine::EventAttribution::Current().TrackEvent({std::string(eventToken.View()), amount, currency, deduplicationId});
}

void AdJustTrack::TrackEvent(NullableText eventToken) {
  if (eventToken.IsMissingOrEmpty()) return;
  // std::nullopt sends the event without an amount, which differs from a Purchase of 0.
  engine::EventAttribution::Current().TrackEvent({std::string(eventToken.View()), std::nullopt, {}, {}});
}

}  // namespace hull
