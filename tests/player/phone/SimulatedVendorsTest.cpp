/*
 * Checks the simulated store, login, advert and analytics services behind the engine's vendor
 * interfaces. Requests are answered on a vendor thread; callbacks wrapped in PostToMainThread, and
 * those of the shell's own helpers, run on the main thread in a later frame. The tests record text
 * and thread of each callback in a Heard, let the vendors finish, step a frame where the shell is
 * to hear, and then compare. What the vendors did is also read from the \"Phone: \" lines in the
 * log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "hull/engine/java/JavaBridge.h"
#include "hull/engine/vendors/Analytics.h"
#include "hull/engine/vendors/InstallAttribution.h"
#include "hull/engine/vendors/RewardedAds.h"
#include "hull/engine/vendors/SocialLogin.h"
#include "hull/engine/vendors/VendorCallback.h"
#include "hull/sdk/billing/GooglePlayBillingHelper.h"
#include "hull/sdk/login/GooglePlayLoginTool.h"
#include "phone/SimulatedPhone.h"
#include "phone/SimulatedVendors.h"
#include "support/EngineFixture.h"

namespace hull::player {
namespace {

using engine::JavaValue;

// Where a callback ran: the vendor's side must be another thread, the shell's the main thread.
struct Heard {
  // Guards both lists, which grow together: threads[i] is the thread that reported what[i].
  std::mutex mutex;
  std::vector<std::string> what;
  std::vector<std::thread::id> threads;
  void Add(std::string line) {
    std::lock_guard lock(mutex);
    what.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
};

// A callback object as the shell hands to Java, recording each call and its thread.
class RecordingProxy : public engine::JavaProxy {
 public:
  RecordingProxy(std::string interfaceName, Heard& heard) : JavaProxy(std::move(interfaceName)), heard_(heard) {}
  // Flattens a call into one line: the method name, then each string after a space and each string
  // list as its size, such as \" [2]\". Arguments of other types leave no trace.
  JavaValue Invoke(std::string_view method, std::span<const JavaValue> args) override {
    std::string line(method);
    for (const auto& arg : args) {
      if (const auto* text = std::get_if<std::string>(&arg)) line += " " + *text;
      if (const auto* texts = std::get_if<std::vector<std::string>>(&arg))
        line += " [" + std::to_string(texts->size()) + "]";
    }
    heard_.Add(line);
    return {};
  }

 private:
  // Not owned: the Heard has to outlive every call the vendor thread may still make through this
  // proxy.
  Heard& heard_;
};

class SimulatedVendorsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhoneSettings settings;
    // No waiting time, yet the answers still come from the vendor thread and not from inside the
    // call.
    settings.vendorAnswerSeconds = 0;
    settings.advertNoFillEvery = 2;
    phone = SimulatedPhone::Install(settings);
  }

  // The vendors answer on their thread; the shell hears the answers in the next frame.
  void Settle() {
    // Waiting comes first so that the answers are already queued for the main thread when the
    // frame runs; the other way round they would be heard one frame too late.
    phone->WaitForVendors();
    Step();
  }

  bool Said(const std::string& line) const {
    auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), "Phone: " + line) != lines.end();
  }

  void ExpectAllOnMainThread(const Heard& heard) {
    for (const auto& thread : heard.threads) EXPECT_EQ(thread, mainThread);
  }

  void ExpectNoneOnMainThread(const Heard& heard) {
    // With nothing recorded the loop would pass without having checked a thread.
    ASSERT_FALSE(heard.threads.empty());
    for (const auto& thread : heard.threads) EXPECT_NE(thread, mainThread);
  }

  Ref<SimulatedPhone> phone;
  // Taken when the fixture is built, on the thread that then runs the test.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SimulatedVendorsTest, StoreLoginAnswersFromItsThreadAndTheShellHearsOnTheMainThread) {
  Heard vendor;
  auto tool = engine::JavaClass::Find(GooglePlayLoginTool::ClassName);
  Ref<engine::JavaObject> proxy =
      MakeRef<RecordingProxy>("hull.plugin.GooglePlayLogin.IGooglePlayLoginCallBack", vendor);
  // Calls the bridge directly with a bare proxy, so nothing moves the answer to the main thread
  // and no frame has to be stepped.
  tool->CallStatic("StartLogin", std::string("web-client"), proxy);
  phone->WaitForVendors();
  ExpectNoneOnMainThread(vendor);
  EXPECT_EQ(vendor.what, std::vector<std::string>({"LoginSuccess gp-1001 Hull Player "}));

  Heard shell;
  GooglePlayLoginTool::StartLogin(
      "web-client",
      [&](const std::string& id, const std::string& name, const std::string&) { shell.Add(id + " " + name); },
      [&](const std::string& error) { shell.Add("fail " + error); });
  // Holds even if the vendor has answered already, because the shell's callback waits for the next
  // frame.
  EXPECT_TRUE(shell.what.empty()) << "never inside the call";
  Settle();
  EXPECT_EQ(shell.what, std::vector<std::string>({"gp-1001 Hull Player"}));
  ExpectAllOnMainThread(shell);
  EXPECT_TRUE(Said("store login as gp-1001"));
}

TEST_F(SimulatedVendorsTest, SocialLoginStartsLogsInAndKnowsTheProfile) {
  auto& social = engine::SocialLogin::Current();
  EXPECT_FALSE(social.IsInitialized());
  Heard vendor, shell;
  // Passed without PostToMainThread, so it runs on the vendor thread itself.
  social.Init([&] { vendor.Add("init"); });
  phone->WaitForVendors();
  ExpectNoneOnMainThread(vendor);
  EXPECT_TRUE(social.IsInitialized());

  // Three requests go out before a single Settle. The answers have to come in the order asked, so
  // this first profile request fails although the login after it succeeds, and the last one finds
  // the profile.
  social.RequestCurrentProfile(engine::PostToMainThread(Delegate<void(const engine::SocialProfileResult&)>(
      [&](const engine::SocialProfileResult& profile) { shell.Add("profile error " + profile.Error); })));
  EXPECT_EQ(social.AccessTokenUserId(), "");
  social.LogInWithReadPermissions(
      {"public_profile", "email"},
      engine::PostToMainThread(Delegate<void(const engine::SocialLoginResult&)>(
          [&](const engine::SocialLoginResult& result) { shell.Add("login '" + result.Error + "'"); })));
  social.RequestCurrentProfile(engine::PostToMainThread(Delegate<void(const engine::SocialProfileResult&)>(
      [&](const engine::SocialProfileResult& profile) { shell.Add("profile " + profile.Email); })));
  Settle();
  EXPECT_EQ(shell.what,
            std::vector<std::string>({"profile error Nobody is logged in.", "login ''", "profile player@example.com"}));
  ExpectAllOnMainThread(shell);
  EXPECT_TRUE(social.IsLoggedIn());
  EXPECT_EQ(social.AccessTokenUserId(), "fb-1001");
  EXPECT_TRUE(Said("social login as fb-1001 (public_profile, email)"));
}

TEST_F(SimulatedVendorsTest, BillingSellsListsAndConsumesEachPurchaseOnItsOwnCallback) {
  Heard vendor;
  auto tool = engine::JavaClass::Find(GooglePlayBillBridge::ClassName);
  Ref<engine::JavaObject> init = MakeRef<RecordingProxy>(GPBInitCallBack::InterfaceName, vendor);
  tool->CallStatic("Init", init);
  phone->WaitForVendors();
  ExpectNoneOnMainThread(vendor);
  EXPECT_EQ(vendor.what, std::vector<std::string>({"InitSuccess"}));

  GooglePlayBillingHelper::Init();
  EXPECT_FALSE(GooglePlayBillingHelper::IsInit());
  // This frame only delivers the connection. The listing is requested in response to it and needs
  // a round of its own, hence the second Settle.
  Settle();
  EXPECT_TRUE(GooglePlayBillingHelper::IsInit());
  Settle();  // the listing made after connecting: nothing owned yet
  std::vector<std::string> owned;
  EXPECT_TRUE(GooglePlayBillingHelper::GetNotCustomOrders(owned));
  EXPECT_TRUE(owned.empty());

  // Two purchases at once: each answer reaches its own callback, on the main thread.
  Heard shell;
  // Started without settling in between, so two purchases are open together. The tokens are
  // numbered in order of sale, and \"1\" in the expected text is ok printed as a number.
  GooglePlayBillingHelper::StartPay("gems.small", "order-1", [&](bool ok, const std::string& token) {
    shell.Add("first " + std::to_string(ok) + " " + token);
  });
  GooglePlayBillingHelper::StartPay("gems.large", "order-2", [&](bool ok, const std::string& token) {
    shell.Add("second " + std::to_string(ok) + " " + token);
  });
  Settle();
  EXPECT_EQ(shell.what, std::vector<std::string>({"first 1 simulated-purchase-1", "second 1 simulated-purchase-2"}));
  ExpectAllOnMainThread(shell);
  EXPECT_TRUE(Said("store sells gems.large for order order-2"));

  // Purchases show up in GetNotCustomOrders once a new listing has been asked for and heard.
  GooglePlayBillingHelper::QueryPurchases();
  Settle();
  ASSERT_TRUE(GooglePlayBillingHelper::GetNotCustomOrders(owned));
  EXPECT_EQ(owned, std::vector<std::string>({"simulated-purchase-1", "simulated-purchase-2"}));

  GooglePlayBillingHelper::Custom("simulated-purchase-1");
  EXPECT_TRUE(Said("store consumes a purchase of gems.small"));
  // The token is already used up, so the same call now finds nothing. Both log lines are there
  // right after the call, without a Settle.
  GooglePlayBillingHelper::Custom("simulated-purchase-1");
  EXPECT_TRUE(Said("store has no unconsumed purchase to consume"));
  GooglePlayBillingHelper::QueryPurchases();
  Settle();
  ASSERT_TRUE(GooglePlayBillingHelper::GetNotCustomOrders(owned));
  // The vector still held two tokens from the call before, so GetNotCustomOrders has to replace
  // its content rather than append.
  EXPECT_EQ(owned, std::vector<std::string>({"simulated-purchase-2"}));
}

TEST_F(SimulatedVendorsTest, AdvertsFillRewardAndCloseAndSometimesDontFill) {
  auto& network = engine::RewardedAdNetwork::Current();
  Heard vendor, shell;
  network.Initialize([&](const std::vector<engine::AdapterStatus>& adapters) {
    vendor.Add(adapters.at(0).Name + " " + std::to_string(adapters.at(0).Ready));
  });
  phone->WaitForVendors();
  ExpectNoneOnMainThread(vendor);
  EXPECT_EQ(vendor.what, std::vector<std::string>({"SimulatedRewarded 1"}));

  using Loaded = Delegate<void(const Ref<engine::IRewardedAd>&, const std::string&)>;
  std::vector<Ref<engine::IRewardedAd>> ads;
  for (int i = 0; i < 2; ++i) {
    network.Load("unit-a",
                 engine::PostToMainThread(Loaded([&](const Ref<engine::IRewardedAd>& ad, const std::string& error) {
                   shell.Add(ad ? "filled" : "no fill: " + error);
                   // Runs on the main thread inside Settle, so the vector needs no lock. A load
                   // without an advert pushes a null Ref, which keeps ads[i] in step with load i.
                   ads.push_back(ad);
                 })));
  }
  Settle();
  // The setting says every second load finds nothing.
  EXPECT_EQ(shell.what, std::vector<std::string>({"filled", "no fill: No fill."}));
  EXPECT_TRUE(Said("advert network has no advert for unit-a"));
  ASSERT_TRUE(ads.at(0));
  auto ad = ads[0];
  EXPECT_TRUE(ad->CanShowAd());

  // Clears the texts but not the thread ids, so the thread check at the end covers the two loads
  // as well.
  shell.what.clear();
  engine::RewardedAdNotices notices;
  notices.Rewarded = engine::PostToMainThread(Delegate<void()>([&] { shell.Add("rewarded"); }));
  notices.Closed = engine::PostToMainThread(Delegate<void()>([&] { shell.Add("closed"); }));
  notices.FailedToOpen = engine::PostToMainThread(
      Delegate<void(const std::string&)>([&](const std::string& e) { shell.Add("failed " + e); }));
  ad->Show(notices);
  // An advert can be shown once, and it is used up as soon as Show is called, before any notice
  // has arrived.
  EXPECT_FALSE(ad->CanShowAd());
  // The second Show gets only FailedToOpen, with no further reward or close, so three notices are
  // expected and not four.
  ad->Show(notices);
  Settle();
  EXPECT_EQ(shell.what,
            std::vector<std::string>({"rewarded", "closed", "failed The advert was already shown or released."}));
  ExpectAllOnMainThread(shell);
}

TEST_F(SimulatedVendorsTest, AnalyticsWritesEventsAndAnswersItsChecksFromItsThread) {
  Heard vendor;
  engine::Analytics::Current().CheckAndFixDependenciesAsync(
      [&](engine::DependencyStatus status) { vendor.Add(std::to_string(static_cast<int>(status))); });
  phone->WaitForVendors();
  ExpectNoneOnMainThread(vendor);
  EXPECT_EQ(vendor.what, std::vector<std::string>({"0"}));

  const engine::AnalyticsParameter parameters[] = {{"level", std::int64_t{3}}, {"price", 0.5}, {"name", "forest"}};
  engine::Analytics::Current().LogEvent("level_start", parameters);
  // The event is in the log as soon as LogEvent returns. The parameters keep their order and type:
  // the integer prints as 3 and the double as 0.5 without padding zeros.
  EXPECT_TRUE(Said("analytics event level_start level=3 price=0.5 name=forest"));

  // Only the success answer is recorded. If another one came instead, the list would stay empty
  // and the size check would stop the test.
  struct Listener : engine::IConversionDataListener {
    Heard* heard = nullptr;
    void onConversionDataSuccess(const std::string& data) override { heard->Add(data); }
    void onConversionDataFail(const std::string&) override {}
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
  };
  auto listener = MakeRef<Listener>();
  // Has to be set before Init hands the listener over, since the answer on the vendor thread goes
  // through this pointer.
  listener->heard = &vendor;
  vendor.what.clear();
  // Emptied together with the texts, so the thread check below sees the install answer alone and
  // not the earlier dependency check.
  vendor.threads.clear();
  auto& installs = engine::InstallAttribution::Current();
  installs.Init("secret-dev-key", "com.hull.sample", listener);
  installs.Start();
  phone->WaitForVendors();
  ExpectNoneOnMainThread(vendor);
  ASSERT_EQ(vendor.what.size(), 1u);
  EXPECT_NE(vendor.what[0].find("\"media_source\":\"organic\""), std::string::npos);
  // The key given to Init must not turn up in any line of the log.
  for (const auto& line : LogLines()) EXPECT_EQ(line.find("secret-dev-key"), std::string::npos) << line;
}

}  // namespace
}  // namespace hull::player
