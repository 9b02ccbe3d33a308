/*
 * Checks what the three trackers pass to their vendors: the settings at start-up, the exact names
 * and parameters of events, and the handling of answers that arrive on a vendor's thread.
 * TrackHelper::Init reads the channel settings, so a test that needs other settings or files
 * changes them first. Conversion data crosses to the main thread and takes effect at the next
 * Step, while the analytics dependency check does its work directly in the vendor's callback.
 */
#include <gtest/gtest.h>

#include "hull/engine/scene/GameObject.h"
#include "hull/sdk/analytics/AdJustTrack.h"
#include "hull/sdk/analytics/AppsFlyerTrack.h"
#include "hull/sdk/analytics/FireBaseTrack.h"
#include "hull/sdk/analytics/TrackHelper.h"
#include "hull/sdk/hub/SDKHelper.h"
#include "sdk/SdkFixture.h"

namespace hull {
namespace {

using engine::AnalyticsParameter;
using engine::AttributionEnvironment;
using engine::AttributionLogLevel;
using engine::DependencyStatus;
using engine::LogSeverity;

struct TrackTest : test::SdkFixture {
  // Looks for `text` anywhere within a log line, so a match does not depend on what precedes or
  // follows it.
  bool Logged(const std::string& text) const {
    for (const auto& line : LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(TrackTest, StartingTheTrackersPassesTheChannelSettingsAndNeverLogsTheKey) {
  TrackHelper::Init();
  EXPECT_EQ(installs->devKey, "secret-dev-key");
  EXPECT_EQ(installs->appId, "app-7");
  EXPECT_TRUE(Logged("AppsFlyerTrack Init app-7"));
  // The key has to reach the vendor, as checked above, but must stay out of the log. The app id
  // may be logged.
  EXPECT_FALSE(Logged("secret-dev-key"));
  auto receiver = engine::GameObject::Find("AppsFlyerObject");
  ASSERT_TRUE(receiver);
  EXPECT_TRUE(receiver->GetComponent<AppsFlyerObjectScript>());
  ASSERT_EQ(attribution->inits.size(), 1u);
  EXPECT_EQ(attribution->inits[0].AppToken, "adjust-token");
  EXPECT_EQ(attribution->inits[0].Environment, AttributionEnvironment::Sandbox);
  EXPECT_EQ(attribution->inits[0].LogLevel, AttributionLogLevel::Verbose);
  EXPECT_EQ(analytics->levels, std::vector{engine::AnalyticsLogLevel::Debug});
  EXPECT_TRUE(analytics->check);
  // Init hands over the settings without starting the install tracker; that waits for
  // TrackHelper::Start.
  EXPECT_EQ(installs->starts, 0);
  TrackHelper::Start();
  EXPECT_EQ(installs->starts, 1);
}

TEST_F(TrackTest, AReleaseBuildTracksInProductionAndLeavesTheAnalyticsLogAlone) {
  // IsDevelop is left out here, and a missing flag has to mean a release build: production
  // environment, Info level and no change to the analytics log level.
  WriteChannel(R"({"AdJustAppToken": "live"})");
  TrackHelper::Init();
  ASSERT_EQ(attribution->inits.size(), 1u);
  EXPECT_EQ(attribution->inits[0].Environment, AttributionEnvironment::Production);
  EXPECT_EQ(attribution->inits[0].LogLevel, AttributionLogLevel::Info);
  EXPECT_TRUE(analytics->levels.empty());
}

TEST_F(TrackTest, WithoutTheAttributionTemplateTheOtherTrackersStillStart) {
  // SetUp has already written the template, so it is deleted here, before Init looks for it. The
  // error is logged, the attribution vendor gets no Init call, and the analytics check is still
  // requested.
  std::remove((app / "Adjust.json").c_str());
  ExpectLog(LogSeverity::Error, "no object template \"Adjust\"");
  TrackHelper::Init();
  EXPECT_TRUE(attribution->inits.empty());
  EXPECT_TRUE(analytics->check);
}

TEST_F(TrackTest, EventsCarryTheirNamesAndParametersExactly) {
  auto appsFlyer = AppsFlyerTrack::Instance();
  appsFlyer->TrackLogin();
  // The price is a float and has to be sent as "4.99". Widened to double it is about 4.98999977,
  // so formatting it as a double with many digits would break the expected text.
  appsFlyer->TrackPurchase(4.99f, "order-1", "USD");
  appsFlyer->LevelStart("3");
  appsFlyer->LevelEnd("3", true);
  appsFlyer->LevelEnd("4", false);
  appsFlyer->CusEvent("tutorial", {{"step", "2"}, {"skipped", "no"}});
  EXPECT_EQ(installs->events,
            (std::vector<std::string>{"af_login", "af_purchase af_currency=USD af_revenue=4.99", "LevelStart LevelId=3",
                                      "LevelStart LevelId=3 success=True", "LevelStart LevelId=4 success=False",
                                      "tutorial step=2 skipped=no"}));

  auto fireBase = FireBaseTrack::Instance();
  fireBase->TrackLogin();
  // 0.5 has an exact binary form, so the float compares equal to the double 0.5 expected below.
  fireBase->TrackPurchase(0.5f, "order-2", "EUR");
  fireBase->LevelStart("5");
  fireBase->LevelEnd("5", false);
  const AnalyticsParameter custom[] = {{"gold", std::int64_t{3}}};
  fireBase->CusEvent("shop", custom);
  using P = std::vector<AnalyticsParameter>;
  const std::vector<std::pair<std::string, P>> expected = {
      {"login", {}},
      {"purchase", {{"currency", "EUR"}, {"value", 0.5}, {"transaction_id", "order-2"}}},
      {"level_start", {{"level_name", "5"}}},
      {"level_end", {{"level_name", "5"}, {"success", "False"}}},
      {"shop", {{"gold", std::int64_t{3}}}},
  };
  EXPECT_EQ(analytics->events, expected);

  auto adjust = AdJustTrack::Instance();
  // An event without a token, whether empty or null, is dropped before it reaches the vendor, and
  // so is a purchase with an empty token.
  adjust->TrackEvent("");
  adjust->TrackEvent(nullptr);
  adjust->Purchase("", 1.0, "d", "USD");
  EXPECT_TRUE(attribution->events.empty());
  adjust->Purchase("buy-token", 2.5, "dedup-1", "USD");
  adjust->TrackEvent("level-token");
  ASSERT_EQ(attribution->events.size(), 2u);
  EXPECT_EQ(attribution->events[0].EventToken, "buy-token");
  EXPECT_EQ(attribution->events[0].Revenue, 2.5);
  EXPECT_EQ(attribution->events[0].Currency, "USD");
  EXPECT_EQ(attribution->events[0].DeduplicationId, "dedup-1");
  EXPECT_EQ(attribution->events[1].EventToken, "level-token");
  // A plain event leaves the revenue unset, which differs from a revenue of 0.
  EXPECT_FALSE(attribution->events[1].Revenue);
}

// A conversion report is queued on the vendor's thread and applied by the next Step. That is when
// the channel changes and the listeners are called, so they run on the main thread.
TEST_F(TrackTest, ConversionDataFromTheServiceThreadSetsTheInstallChannelInALaterFrame) {
  AppsFlyerTrack::Instance()->Init();
  std::vector<std::string> heard;
  SDKHelper::OnGetInstallChanel() += [&](const std::string& channel) { heard.push_back(channel); };
  test::FromOtherThread([&] { installs->listener->onConversionDataSuccess(R"({"media_source": "ads_net"})"); });
  EXPECT_EQ(SDKHelper::InstallChanel(), "");  // nothing before the main thread has it
  Step();
  EXPECT_EQ(SDKHelper::InstallChanel(), "ads_net");
  EXPECT_EQ(heard, std::vector<std::string>{"ads_net"});

  // Data without a source, or that is no JSON object, changes nothing.
  ExpectLog(LogSeverity::Warning, "conversion data");
  // Six reports in one go: valid JSON without a media source, broken text, an array instead of an
  // object, a failure, and two about app-open attribution. After the step the channel from the
  // first report must still stand.
  test::FromOtherThread([&] {
    installs->listener->onConversionDataSuccess(R"({"af_status": "Organic"})");
    installs->listener->onConversionDataSuccess("{broken");
    installs->listener->onConversionDataSuccess("[1]");
    installs->listener->onConversionDataFail("timeout");
    installs->listener->onAppOpenAttribution("link");
    installs->listener->onAppOpenAttributionFailure("bad link");
  });
  Step();
  EXPECT_EQ(SDKHelper::InstallChanel(), "ads_net");
  // All seven reports reach the vendor's log in order of arrival, including those that did not
  // change the channel, with the raw text kept as received.
  EXPECT_EQ(installs->log, (std::vector<std::string>{
                               R"(didReceiveConversionData: {"media_source": "ads_net"})",
                               R"(didReceiveConversionData: {"af_status": "Organic"})",
                               "didReceiveConversionData: {broken",
                               "didReceiveConversionData: [1]",
                               "didReceiveConversionDataWithError: timeout",
                               "onAppOpenAttribution: link",
                               "onAppOpenAttributionFailure: bad link",
                           }));

  // A report that arrives after the receiver is gone reaches nobody.
  engine::DestroyImmediate(engine::GameObject::Find("AppsFlyerObject"));
  test::FromOtherThread([&] { installs->listener->onConversionDataSuccess(R"({"media_source": "late"})"); });
  Step();
  EXPECT_EQ(SDKHelper::InstallChanel(), "ads_net");
}

TEST_F(TrackTest, TheDependencyCheckConfiguresCrashReportsOnlyWhenAvailable) {
  FireBaseHelper().Init();
  ExpectLog(LogSeverity::Error, "Could not resolve all Firebase dependencies: UnavailableMissing");
  // No Step follows: the result is handled on the answering thread itself, which is why the
  // scripted analytics locks its flags.
  test::FromOtherThread([&] { analytics->check(DependencyStatus::UnavailableMissing); });
  EXPECT_FALSE(analytics->appOpened);
  EXPECT_FALSE(analytics->crashFatal);
  int errors = 0;
  for (const auto& line : LogLines()) errors += line.find("Could not resolve") != std::string::npos;
  // A failed check is logged once, and neither the app nor the crash reports are touched.
  EXPECT_EQ(errors, 1);

  // A second Init requests a new check, replacing the stored callback, so success can be tested
  // after the failure.
  FireBaseHelper().Init();
  test::FromOtherThread([&] { analytics->check(DependencyStatus::Available); });
  EXPECT_TRUE(analytics->appOpened);
  EXPECT_TRUE(analytics->crashFatal);
}

}  // namespace
}  // namespace hull
