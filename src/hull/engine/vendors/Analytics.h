#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// Whether the analytics service's own dependencies on the device are usable.
enum class DependencyStatus : std::int32_t {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

enum class AnalyticsLogLevel : std::int32_t { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Assert = 5 };

/// A named event parameter with a text or a number.
struct AnalyticsParameter {
  AnalyticsParameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
  AnalyticsParameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
  AnalyticsParameter(std::string name, double value) : Name(std::move(name)), Value(value) {}
  AnalyticsParameter(std::string name, std::int64_t value) : Name(std::move(name)), Value(value) {}
  std::string Name;
  std::variant<std::string, double, std::int64_t> Value;
  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

/// The analytics and crash-reporting service. Calls come from the main thread, except those made
/// from the dependency check's continuation.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void SetLogLevel(AnalyticsLogLevel level) = 0;
  /// Checks, and where it can fixes, the service's dependencies; `done` runs once with the result
  /// on a worker thread of the service, never inside this call.
  virtual void CheckAndFixDependenciesAsync(Delegate<void(DependencyStatus)> done) = 0;
  /// Makes the service's default application instance; only after an available check.
  virtual void OpenDefaultApp() = 0;
  virtual void SetCrashReportUncaughtExceptionsAsFatal(bool fatal) = 0;
  virtual void LogEvent(const std::string& name, std::span<const AnalyticsParameter> parameters) = 0;
};

/// The current analytics service; by default none is present: events are dropped and the
/// dependency check never finishes.
class Analytics {
 public:
  static IAnalytics& Current();
  /// Null throws NullError.
  static void SetCurrent(Ref<IAnalytics> service);
};

}  // namespace hull::engine
