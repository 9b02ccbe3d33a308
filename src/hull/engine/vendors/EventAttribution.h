#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {

enum class AttributionEnvironment : std::int32_t { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel : std::int32_t { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Suppress = 5 };

struct AttributionConfig {
  std::string AppToken;
  AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel LogLevel = AttributionLogLevel::Info;
};

/// One event for the event-attribution service: a token the service's dashboard defines, with an
/// optional revenue in `Currency` and an id that keeps the service from counting it twice.
struct AttributionEvent {
  std::string EventToken;
  std::optional<double> Revenue;
  std::string Currency;
  std::string DeduplicationId;
};

/// The event-attribution service. Calls come from the main thread; it reports nothing back.
class IEventAttribution {
 public:
  virtual ~IEventAttribution() = default;
  /// Names "sandbox" or "production" as the service's environment by `config.Environment`.
  virtual void Init(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
};

/// The current event-attribution service; by default none is present and every call is accepted.
class EventAttribution {
 public:
  static IEventAttribution& Current();
  /// Null throws NullError.
  static void SetCurrent(Ref<IEventAttribution> service);
};

/// The service's settings as a component of an object template ("engine.EventAttributionSdk"),
/// so that a build can carry them among its built-in resources.
class EventAttributionSdk : public Behaviour {
 public:
  std::string AppToken;
  AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel LogLevel = AttributionLogLevel::Info;

  /// Starts the current service with these settings.
  void InitSdk();
};

}  // namespace hull::engine
