// The holders of the current vendor services, and what stands in for each where none is present:
// a service that never finishes starting, so that it writes nothing to the log, and that answers
// each request of the game code with a failure in a later frame.
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/vendors/Analytics.h"
#include "hull/engine/vendors/EventAttribution.h"
#include "hull/engine/vendors/InstallAttribution.h"
#include "hull/engine/vendors/RewardedAds.h"
#include "hull/engine/vendors/SocialLogin.h"

namespace hull::engine {

HULL_REGISTER_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                   UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther);
HULL_REGISTER_ENUM(AnalyticsLogLevel, Verbose, Debug, Info, Warning, Error, Assert);
HULL_REGISTER_ENUM(AttributionEnvironment, Sandbox, Production);
HULL_REGISTER_ENUM(AttributionLogLevel, Verbose, Debug, Info, Warn, Error, Suppress);

// These three fields are the ones InitSdk passes to the service, so a setting added to the
// component has to be listed here and handed over there as well.
HULL_REGISTER_TYPE(EventAttributionSdk) {
  type.Base<Behaviour>()
      .Field("AppToken", &EventAttributionSdk::AppToken)
      .Field("Environment", &EventAttributionSdk::Environment)
      .Field("LogLevel", &EventAttributionSdk::LogLevel);
}

namespace {

class NoInstallAttribution : public IInstallAttribution {
 public:
  void Init(const std::string&, const std::string&, Ref<IConversionDataListener>) override {}
  void Start() override {}
  void SendEvent(const std::string&, const OrderedMap<std::string, std::string>&) override {}
  void Log(const std::string&, const std::string&) override {}
};

class NoEventAttribution : public IEventAttribution {
 public:
  void Init(const AttributionConfig&) override {}
  void TrackEvent(const AttributionEvent&) override {}
};

class NoAnalytics : public IAnalytics {
 public:
  void SetLogLevel(AnalyticsLogLevel) override {}
  // Drops the callback without running it, so a caller that waits for an available check before
  // OpenDefaultApp never gets that far.
  void CheckAndFixDependenciesAsync(Delegate<void(DependencyStatus)>) override {}
  void OpenDefaultApp() override {}
  void SetCrashReportUncaughtExceptionsAsFatal(bool) override {}
  void LogEvent(const std::string&, std::span<const AnalyticsParameter>) override {}
};

class NoSocialLogin : public ISocialLogin {
 public:
  bool IsInitialized() override { return false; }
  // Dropping the callback agrees with IsInitialized, which stays false: a caller waiting for the
  // start just keeps waiting.
  void Init(Delegate<void()>) override {}
  void ActivateApp() override {}
  bool IsLoggedIn() override { return false; }
  void LogInWithReadPermissions(const std::vector<std::string>&,
                                Delegate<void(const SocialLoginResult&)> done) override {
    // The failure is posted, not called directly, because the interface promises that a callback
    // never runs inside the call that asked for it. The lambda holds its own copy of `done`, as
    // the parameter is gone by the time it runs. An empty delegate is not posted at all. The
    // non-empty text is what marks the result as a failure.
    if (done) MainThread::Post([done] { done({"There is no social login on this platform."}); });
  }
  std::string AccessTokenUserId() override { return {}; }
  void RequestCurrentProfile(Delegate<void(const SocialProfileResult&)> done) override {
    // Posted for the same reason as the login failure; the second value leaves Email empty.
    if (done) MainThread::Post([done] { done({"There is no social login on this platform.", {}}); });
  }
};

class NoRewardedAdNetwork : public IRewardedAdNetwork {
 public:
  void Initialize(Delegate<void(const std::vector<AdapterStatus>&)>) override {}
  void Load(const std::string&, Delegate<void(const Ref<IRewardedAd>&, const std::string&)> done) override {
    // A null advert with an error text is how the interface reports a failed load, so callers need
    // no special case for a platform without ads.
    if (done) MainThread::Post([done] { done(nullptr, "There is no ad network on this platform."); });
  }
};

template <class I, class Absent>
struct Slot {
  Ref<I> service = MakeRef<Absent>();
};

template <class I, class Absent>
I& Get() {
  // Needs no null check because of the slot's rule. The slot owns the service, so a caller should
  // ask again after a Set instead of keeping the reference.
  return *Globals::Get<Slot<I, Absent>>().service;
}

template <class I, class Absent>
void Set(Ref<I> service, const char* what) {
  // Checked before the slot is touched, so a refused call leaves the current service in place.
  // `what` completes the message, as in "The ad network is null."
  if (!service) throw NullError(std::string("The ") + what + " is null.");
  Globals::Get<Slot<I, Absent>>().service = std::move(service);
}

}  // namespace

IInstallAttribution& InstallAttribution::Current() {
  return Get<IInstallAttribution, NoInstallAttribution>();
}
void InstallAttribution::SetCurrent(Ref<IInstallAttribution> service) {
  Set<IInstallAttribution, NoInstallAttribution>(std::move(service), "install-attribution service");
}

IEventAttribution& EventAttribution::Current() {
  return Get<IEventAttribution, NoEventAttribution>();
}
void EventAttribution::SetCurrent(Ref<IEventAttribution> service) {
  Set<IEventAttribution, NoEventAttribution>(std::move(service), "event-attribution service");
}

void EventAttributionSdk::InitSdk() {
  EventAttribution::Current().Init({AppToken, Environment, LogLevel});
}

IAnalytics& Analytics::Current() {
  return Get<IAnalytics, NoAnalytics>();
}
void Analytics::SetCurrent(Ref<IAnalytics> service) {
  Set<IAnalytics, NoAnalytics>(std::move(service), "analytics service");
}

ISocialLogin& SocialLogin::Current() {
  return Get<ISocialLogin, NoSocialLogin>();
}
void SocialLogin::SetCurrent(Ref<ISocialLogin> service) {
  Set<ISocialLogin, NoSocialLogin>(std::move(service), "social-login service");
}

IRewardedAdNetwork& RewardedAdNetwork::Current() {
  return Get<IRewardedAdNetwork, NoRewardedAdNetwork>();
}
void RewardedAdNetwork::SetCurrent(Ref<IRewardedAdNetwork> network) {
  Set<IRewardedAdNetwork, NoRewardedAdNetwork>(std::move(network), "ad network");
}

}  // namespace hull::engine
