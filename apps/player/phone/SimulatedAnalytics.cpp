#include "hull/base/format/Format.h"
#include "hull/engine/vendors/Analytics.h"
#include "hull/engine/vendors/EventAttribution.h"
#include "hull/engine/vendors/InstallAttribution.h"
#include "phone/SimulatedVendors.h"

namespace hull::player {
namespace {

std::string Describe(const engine::AnalyticsParameter& parameter) {
  return std::visit(
      [&](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
          return parameter.Name + "=" + value;
        } else {
          return parameter.Name + "=" + Format("{0}", value);
        }
      },
      parameter.Value);
}

// Analytics and crash reports: its dependencies are always there; events are written, not sent.
class SimulatedAnalytics : public engine::IAnalytics {
 public:
  explicit SimulatedAnalytics(Ref<VendorThread> vendors) : vendors_(std::move(vendors)) {}

  void SetLogLevel(engine::AnalyticsLogLevel level) override {
    SimulatedPhone::Say("analytics log level " + std::to_string(static_cast<std::int32_t>(level)));
  }
  void CheckAndFixDependenciesAsync(Delegate<void(engine::DependencyStatus)> done) override {
    SimulatedPhone::Say("analytics checks its dependencies");
    vendors_->Run([done] {
      if (done) done(engine::DependencyStatus::Available);
    });
  }
  void OpenDefaultApp() override { SimulatedPhone::Say("analytics opens its default app"); }
  void SetCrashReportUncaughtExceptionsAsFatal(bool fatal) override {
    SimulatedPhone::Say(std::string("crash reports treat uncaught exceptions as ") + (fatal ? "fatal" : "non-fatal"));
  }
  void LogEvent(const std::string& name, std::span<const engine::AnalyticsParameter> parameters) override {
    std::string line = "analytics event " + name;
    for (const auto& parameter : parameters) line += " " + Describe(parameter);
    SimulatedPhone::Say(line);
  }

 private:
  Ref<VendorThread> vendors_;
};

// Install attribution: the install was organic. The developer key is never written.
class SimulatedInstallAttribution : public engine::IInstallAttribution {
 public:
  explicit SimulatedInstallAttribution(Ref<VendorThread> vendors) : vendors_(std::move(vendors)) {}

  void Init(const std::string&, const std::string& appId, Ref<engine::IConversionDataListener> listener) override {
    SimulatedPhone::Say("install attribution starts for app '" + appId + "'");
    listener_ = std::move(listener);
  }
  void Start() override {
    SimulatedPhone::Say("install attribution reports the install");
    if (!listener_) return;
    vendors_->Run([listener = listener_] {
      listener->onConversionDataSuccess(R"({"af_status":"Organic","media_source":"organic","is_first_launch":true})");
    });
  }
  void SendEvent(const std::string& name, const OrderedMap<std::string, std::string>& values) override {
    std::string line = "install attribution event " + name;
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    SimulatedPhone::Say(line);
  }
  void Log(const std::string& tag, const std::string& text) override {
    SimulatedPhone::Say("install attribution log " + tag + ": " + text);
  }

 private:
  Ref<VendorThread> vendors_;
  Ref<engine::IConversionDataListener> listener_;
};

// Event attribution: it reports nothing back, so it only writes what it is told.
class SimulatedEventAttribution : public engine::IEventAttribution {
 public:
  void Init(const engine::AttributionConfig& config) override {
    SimulatedPhone::Say(std::string("event attribution starts in ") +
                        (config.Environment == engine::AttributionEnvironment::Production ? "production" : "sandbox"));
  }
  void TrackEvent(const engine::AttributionEvent& event) override {
    std::string line = "event attribution event " + event.EventToken;
    if (event.Revenue) line += " revenue " + Format("{0}", *event.Revenue) + " " + event.Currency;
    SimulatedPhone::Say(line);
  }
};

}  // namespace

void InstallSimulatedAnalytics(SimulatedPhone& phone) {
  engine::Analytics::SetCurrent(MakeRef<SimulatedAnalytics>(phone.Vendors()));
  engine::InstallAttribution::SetCurrent(MakeRef<SimulatedInstallAttribution>(phone.Vendors()));
  engine::EventAttribution::SetCurrent(MakeRef<SimulatedEventAttribution>());
}

}  // namespace hull::player
