#pragma once

#include <string>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// What the install-attribution service tells the application about its install and about app
/// opens from links. The service may call from any thread.
class IConversionDataListener {
 public:
  virtual ~IConversionDataListener() = default;
  /// `conversionData` is a JSON object text.
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The install-attribution service: it learns where an install came from and receives named
/// events. Calls come from the main thread; failures stay inside the service (it queues or drops
/// events it can't send yet).
class IInstallAttribution {
 public:
  virtual ~IInstallAttribution() = default;
  /// `devKey` is a secret: an adapter never logs it.
  virtual void Init(const std::string& devKey, const std::string& appId, Ref<IConversionDataListener> listener) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(const std::string& eventName, const OrderedMap<std::string, std::string>& values) = 0;
  /// Writes one line to the service's own log.
  virtual void Log(const std::string& tag, const std::string& text) = 0;
};

/// The current install-attribution service, kept in the global store. By default none is present:
/// every call is accepted and nothing is reported.
class InstallAttribution {
 public:
  static IInstallAttribution& Current();
  /// Null throws NullError.
  static void SetCurrent(Ref<IInstallAttribution> service);
};

}  // namespace hull::engine
