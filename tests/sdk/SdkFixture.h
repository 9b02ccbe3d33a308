#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hull/engine/java/ScriptedJavaBridge.h"
#include "hull/engine/vendors/Analytics.h"
#include "hull/engine/vendors/EventAttribution.h"
#include "hull/engine/vendors/InstallAttribution.h"
#include "hull/engine/vendors/RewardedAds.h"
#include "hull/engine/vendors/SocialLogin.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace hull::test {

/// Runs `work` on a thread of its own and waits for it, as a vendor answering from its thread.
inline void FromOtherThread(const std::function<void()>& work) {
  // The join means `work` has ended on return, so lambdas may capture the caller's locals by
  // reference, and what the thread wrote is visible to the test without further locking. An
  // exception leaving `work` would end the process, so assertions that throw do not belong in it.
  std::thread thread(work);
  thread.join();
}

/// Vendors written for the tests: each records what the shell asks and keeps the callbacks, which
/// the test answers (from another thread).
struct ScriptedInstallAttribution : engine::IInstallAttribution {
  std::string devKey, appId;
  Ref<engine::IConversionDataListener> listener;
  int starts = 0;
  std::vector<std::string> events;  // "name k=v k=v"
  std::vector<std::string> log;     // "tag: text"
  void Init(const std::string& key, const std::string& id, Ref<engine::IConversionDataListener> l) override {
    devKey = key;
    appId = id;
    listener = std::move(l);
  }
  void Start() override { ++starts; }
  // Flattens an event into one line in the map's own order, so tests compare names, values and
  // order together: af_currency=USD and af_revenue=4.99 under "af_purchase" give "af_purchase
  // af_currency=USD af_revenue=4.99".
  void SendEvent(const std::string& name, const OrderedMap<std::string, std::string>& values) override {
    std::string line = name;
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    events.push_back(line);
  }
  void Log(const std::string& tag, const std::string& text) override { log.push_back(tag + ": " + text); }
};

struct ScriptedEventAttribution : engine::IEventAttribution {
  std::vector<engine::AttributionConfig> inits;
  std::vector<engine::AttributionEvent> events;
  void Init(const engine::AttributionConfig& config) override { inits.push_back(config); }
  void TrackEvent(const engine::AttributionEvent& event) override { events.push_back(event); }
};

struct ScriptedAnalytics : engine::IAnalytics {
  // Guards the two flags below, which are set from inside the dependency check's callback and so
  // on the answering thread.
  std::mutex mutex;
  std::vector<engine::AnalyticsLogLevel> levels;
  Delegate<void(engine::DependencyStatus)> check;
  bool appOpened = false;
  bool crashFatal = false;
  std::vector<std::pair<std::string, std::vector<engine::AnalyticsParameter>>> events;
  void SetLogLevel(engine::AnalyticsLogLevel level) override { levels.push_back(level); }
  void CheckAndFixDependenciesAsync(Delegate<void(engine::DependencyStatus)> done) override { check = done; }
  void OpenDefaultApp() override {
    std::lock_guard lock(mutex);
    appOpened = true;
  }
  void SetCrashReportUncaughtExceptionsAsFatal(bool fatal) override {
    std::lock_guard lock(mutex);
    crashFatal = fatal;
  }
  void LogEvent(const std::string& name, std::span<const engine::AnalyticsParameter> parameters) override {
    // The span does not own its parameters, so they are copied for comparison after the call has
    // returned.
    events.emplace_back(name, std::vector<engine::AnalyticsParameter>(parameters.begin(), parameters.end()));
  }
};

struct ScriptedSocialLogin : engine::ISocialLogin {
  bool initialized = false, initWorks = true, loggedIn = false;
  std::string userId = "fb-user";
  int activations = 0;
  Delegate<void()> init;
  std::vector<std::string> permissions;
  Delegate<void(const engine::SocialLoginResult&)> login;
  Delegate<void(const engine::SocialProfileResult&)> profile;
  bool IsInitialized() override { return initialized; }
  void Init(Delegate<void()> done) override { init = done; }
  void ActivateApp() override { ++activations; }
  bool IsLoggedIn() override { return loggedIn; }
  void LogInWithReadPermissions(const std::vector<std::string>& asked,
                                Delegate<void(const engine::SocialLoginResult&)> done) override {
    permissions = asked;
    login = done;
  }
  // Empty until the test sets `loggedIn`, whatever `userId` holds.
  std::string AccessTokenUserId() override { return loggedIn ? userId : ""; }
  void RequestCurrentProfile(Delegate<void(const engine::SocialProfileResult&)> done) override { profile = done; }
  /// Finishes the start-up from another thread.
  void FinishInit() {
    // Set before the callback runs, so that the callback already sees the outcome. With
    // `initWorks` false the callback still comes, but IsInitialized stays false, which plays a
    // failed start-up.
    initialized = initWorks;
    FromOtherThread([done = init] { done(); });
  }
};

struct ScriptedRewardedAd : engine::IRewardedAd {
  std::string unitId;
  bool canShow = true, destroyed = false;
  int shows = 0;
  engine::RewardedAdNotices notices;
  // Points at the network's `shown` list; null for an advert not made by AnswerLoad, which then
  // records its show in `shows` alone.
  std::vector<ScriptedRewardedAd*>* shownList = nullptr;
  bool CanShowAd() override { return canShow && !destroyed; }
  std::string ResponseInfo() override { return "response of " + unitId; }
  void Show(engine::RewardedAdNotices given) override {
    ++shows;
    // An advert can be shown once: after this CanShowAd is false. Tests also clear `canShow` by
    // hand to play an advert that expired while held.
    canShow = false;
    if (shownList) shownList->push_back(this);
    // Kept so that the test can raise Rewarded, Closed or FailedToOpen at the moment it chooses.
    notices = std::move(given);
  }
  void Destroy() override { destroyed = true; }
};

struct ScriptedAdNetwork : engine::IRewardedAdNetwork {
  Delegate<void(const std::vector<engine::AdapterStatus>&)> init;
  struct Load {
    std::string unitId;
    Delegate<void(const Ref<engine::IRewardedAd>&, const std::string&)> done;
  };
  std::vector<Load> loads;               // asked, not yet answered
  std::vector<std::string> loadedUnits;  // every unit id asked for, in order
  // Holds a reference to each advert handed out, which keeps the raw pointers in `shown` valid
  // even after the shell has dropped its own references.
  std::vector<Ref<ScriptedRewardedAd>> made;
  std::vector<ScriptedRewardedAd*> shown;  // in the order they were shown
  void Initialize(Delegate<void(const std::vector<engine::AdapterStatus>&)> done) override { init = done; }
  void Load(const std::string& unitId,
            Delegate<void(const Ref<engine::IRewardedAd>&, const std::string&)> done) override {
    loads.push_back({unitId, done});
    // Unlike `loads`, this list does not shrink when a load is answered, so its size counts all
    // requests so far.
    loadedUnits.push_back(unitId);
  }
  void FinishInit(std::vector<engine::AdapterStatus> adapters = {{"rewarded", true}}) {
    FromOtherThread([done = init, adapters] { done(adapters); });
  }
  /// Answers the oldest load: an advert, or none with `error`.
  Ref<ScriptedRewardedAd> AnswerLoad(bool fill, const std::string& error = "No fill.") {
    auto load = loads.front();
    // Removed before the callback runs, so a load requested from within the callback joins the
    // list as a new entry and is not lost.
    loads.erase(loads.begin());
    Ref<ScriptedRewardedAd> ad;
    if (fill) {
      ad = MakeRef<ScriptedRewardedAd>();
      ad->unitId = load.unitId;
      ad->shownList = &shown;
      made.push_back(ad);
    }
    FromOtherThread([&] { load.done(ad, fill ? std::string() : error); });
    return ad;
  }
};

/// The engine with channel settings among the built-in resources ("Test", a development build
/// unless the test writes other settings) and scripted vendors installed.
class SdkFixture : public EngineFixture {
 protected:
  void SetUp() override;

  /// Replaces the channel settings with this JSON object.
  void WriteChannel(const std::string& json);

  // GoogleTest builds a new fixture for each test, so this directory and the scripted objects
  // below start fresh and no records carry over.
  TempDir app;
  Ref<engine::ScriptedJavaBridge> phone = MakeRef<engine::ScriptedJavaBridge>();
  Ref<ScriptedInstallAttribution> installs = MakeRef<ScriptedInstallAttribution>();
  Ref<ScriptedEventAttribution> attribution = MakeRef<ScriptedEventAttribution>();
  Ref<ScriptedAnalytics> analytics = MakeRef<ScriptedAnalytics>();
  Ref<ScriptedSocialLogin> social = MakeRef<ScriptedSocialLogin>();
  Ref<ScriptedAdNetwork> ads = MakeRef<ScriptedAdNetwork>();
};

}  // namespace hull::test
