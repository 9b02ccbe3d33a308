/*
 * Drives AdController from preloading through showing to the final answer, against a scripted
 * advert network and a clock moved by Step. A scene names a group, a group lists units, and a unit
 * holds the id that is loaded from the network. The usual path is Start, NetworkUp, AnswerLoad for
 * the waiting loads, a Step to let the answers reach the controller, then ShowAd. Show notices are
 * raised from another thread, and the reward result comes back through the callback after further
 * steps. Delays are checked by stepping to just before and just after them.
 */
#include <gtest/gtest.h>

#include "hull/engine/loop/Time.h"
#include "hull/sdk/adverts/AdController.h"
#include "hull/sdk/adverts/AdGameObjectHelper.h"
#include "sdk/SdkFixture.h"

namespace hull {
namespace {

using engine::LogSeverity;
using test::ScriptedRewardedAd;

struct Scene : IAdSceneConfig {
  Scene(std::int32_t id, std::int32_t group) : id(id), group(group) {}
  std::int32_t id, group;
  std::int32_t Id() const override { return id; }
  std::string Name() const override { return "scene"; }
  std::int32_t IosGroupId() const override { return 0; }
  // The group under test is returned here while the iOS id is 0, so these tests rely on the
  // Android id being the one looked up.
  std::int32_t AndroidGroupId() const override { return group; }
};

struct Group : IAdGroupConfig {
  Group(std::int32_t id, std::vector<std::int32_t> units, std::int32_t loadType)
      : id(id), units(std::move(units)), loadType(loadType) {}
  std::int32_t id;
  std::vector<std::int32_t> units;
  // The tests use three values: 0 does not preload, 1 loads while no unit of the group is ready,
  // and 2 keeps all units loaded.
  std::int32_t loadType;
  std::int32_t Id() const override { return id; }
  std::vector<std::int32_t> Units() const override { return units; }
  std::int32_t LoadType() const override { return loadType; }
};

struct Unit : IAdUnitConfig {
  // The defaults give a 30 second pause after a failed load and a platform the controller accepts;
  // platform 1 is refused, as the last test shows.
  Unit(std::int32_t id, std::string placement, std::int32_t noFill = 30, std::int32_t platform = 2)
      : id(id), placement(std::move(placement)), noFill(noFill), platform(platform) {}
  std::int32_t id;
  std::string placement;
  std::int32_t noFill, platform;
  std::int32_t Id() const override { return id; }
  std::string Name() const override { return "unit"; }
  std::int32_t Platform() const override { return platform; }
  std::int32_t Type() const override { return 0; }
  std::int32_t LoadCount() const override { return 0; }
  std::int32_t LimitMinutes() const override { return 0; }
  std::string PlacementId() const override { return placement; }
  std::int32_t NoFillWait() const override { return noFill; }
};

struct AdvertsTest : test::SdkFixture {
  std::vector<int> answers;  // 1 rewarded, 0 not

  static Ref<AdController> Ads() { return AdController::Instance(); }
  // Answers go into the fixture's list in the order they arrive, so a test can check their number
  // as well as their values: a show answered twice would leave two entries.
  Delegate<void(bool)> Record() {
    return [this](bool rewarded) { answers.push_back(rewarded ? 1 : 0); };
  }

  /// Scene 1 (the default) and scene 2 on group 10 of units 1 and 2, loading by `loadType`.
  void Start(std::int32_t loadType = 2, bool isDebug = false) {
    Ads()->Init({MakeRef<Scene>(1, 10), MakeRef<Scene>(2, 10)}, {MakeRef<Group>(10, std::vector{1, 2}, loadType)},
                {MakeRef<Unit>(1, "ca-1"), MakeRef<Unit>(2, "ca-2")}, false, isDebug);
  }
  /// Brings the network up and runs until the first preload pass has asked for its loads.
  void NetworkUp() {
    // This first step lets the controller start up before the network answers; without it there
    // may be no initialization callback to finish. The six steps after that make 0.6 s, just past
    // the 0.5 s at which the preload pass comes.
    Step();
    ads->FinishInit();
    Step(6, 0.1);
  }
  double Now() const { return engine::Time::GameTime(); }
};

TEST_F(AdvertsTest, UnitsPreloadOnceTheNetworkIsUpAndListenersHearReadiness) {
  Start();
  std::vector<std::string> heard;
  auto first = Delegate<void(bool)>([&](bool ready) { heard.push_back(ready ? "a:ready" : "a:none"); });
  Ads()->AddAdStateChangeEvent(1, first);
  Ads()->AddAdStateChangeEvent(1, [&](bool ready) { heard.push_back(ready ? "b:ready" : "b:none"); });
  Step();  // the first pass finds the network down and loads nothing
  EXPECT_TRUE(ads->loadedUnits.empty());
  ads->FinishInit();
  Step(4, 0.1);
  EXPECT_TRUE(ads->loadedUnits.empty());  // the pass comes 0.5 s after the start
  Step(2, 0.1);
  EXPECT_EQ(ads->loadedUnits, (std::vector<std::string>{"ca-1", "ca-2"}));
  const auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Adapter: rewarded is initialized."), lines.end());

  EXPECT_FALSE(Ads()->IsAdReady(1));
  // Loads are answered oldest first, so this fills unit 1. One ready unit is enough for the scene,
  // and both listeners hear of it in the order they were added.
  ads->AnswerLoad(true);
  Step();
  EXPECT_TRUE(Ads()->IsAdReady(1));
  EXPECT_TRUE(Ads()->IsAdReady(99));  // an unknown scene answers for the default one
  EXPECT_EQ(heard, (std::vector<std::string>{"a:ready", "b:ready"}));
  Ads()->RemoveAdStateChangeEvent(1, first);
  ads->AnswerLoad(true);
  Step();
  EXPECT_EQ(heard.back(), "b:ready");
  // The second advert adds one entry, from "b" alone: two from the first load plus one makes
  // three. Had the removal of `first` failed, there would be four.
  EXPECT_EQ(heard.size(), 3u);

  // Load type 2 keeps every unit loaded: with both ready, a pass asks for nothing.
  Step(170, 0.1);
  EXPECT_EQ(ads->loadedUnits.size(), 2u);
}

// Unit 1 is filled and unit 2 fails. While unit 1 is ready, the group asks for nothing even when
// passes come round. Once the held advert cannot be shown, unit 1 is requested again at once but
// unit 2 has to wait out its pause.
TEST_F(AdvertsTest, LoadTypeOneLoadsOnlyWhileNoUnitIsReadyAndReplacesAnExpiredAdvert) {
  Start(1);
  NetworkUp();
  ASSERT_EQ(ads->loads.size(), 2u);
  auto ad = ads->AnswerLoad(true);
  ExpectLog(LogSeverity::Error, "Rewarded ad failed to load an ad with error : No fill.");
  ads->AnswerLoad(false);
  Step(160, 0.1);  // past the no-fill pause of unit 2 and several passes: unit 1 is ready
  EXPECT_EQ(ads->loadedUnits.size(), 2u);
  ad->canShow = false;  // the held advert expired
  Step(160, 0.1);
  EXPECT_EQ(ads->loadedUnits, (std::vector<std::string>{"ca-1", "ca-2", "ca-1"}));  // unit 2 still paused
  // The repeated load of unit 1 is left unanswered, so it is not requested twice. Unit 2 is,
  // because 48 s have now passed since its failure, more than its 30 s pause.
  Step(160, 0.1);
  EXPECT_EQ(ads->loadedUnits, (std::vector<std::string>{"ca-1", "ca-2", "ca-1", "ca-2"}));
  EXPECT_TRUE(ad->destroyed);
}

TEST_F(AdvertsTest, AFailedLoadWaitsOutItsNoFillPause) {
  Ads()->Init({MakeRef<Scene>(1, 10)}, {MakeRef<Group>(10, std::vector{1}, 2)}, {MakeRef<Unit>(1, "ca-1", 30)}, false,
              false);
  NetworkUp();
  ExpectLog(LogSeverity::Error, "Rewarded ad failed to load an ad with error : No fill.");
  ads->AnswerLoad(false);
  const double failedAt = Now();
  Step();
  // Steps of 0.1 s up to 29.9 s after the failure check that no pass in between breaks the pause.
  // The 16 s that follow leave room for the next pass, since the load comes with a pass and not at
  // the exact end of the pause.
  while (Now() < failedAt + 29.9) {
    Step(1, 0.1);
    ASSERT_TRUE(ads->loads.empty()) << Now() - failedAt;
  }
  Step(160, 0.1);
  ASSERT_EQ(ads->loads.size(), 1u);
  // The failed load and one retry. The retry is still waiting for its answer, so later passes do
  // not add a third.
  EXPECT_EQ(ads->loadedUnits.size(), 2u);
}

// A reward counts if it comes late enough after the show began, or if the safety check is off, and
// it may still arrive shortly after the close. With the check on, 2 s is too early and 5.5 s is
// enough. Without a reward, the answer is held back for about a second after the close, in case
// one follows.
TEST_F(AdvertsTest, TheRewardCountsByTheTimingOfItsNoticesAfterTheClose) {
  Start();
  NetworkUp();
  ads->AnswerLoad(true);
  ads->AnswerLoad(true);
  Step();
  struct Case {
    const char* name;
    bool safeCheck;
    double rewardAt;  // seconds after the start; negative: no reward
    double closeAt;
    int answer;
  };
  const Case cases[] = {
      {"too fast, checked", true, 2, 3, 0},
      {"too fast, unchecked", false, 2, 3, 1},
      {"slow enough", true, 5.5, 6, 1},
      {"closed without reward", true, -1, 6, 0},
      {"reward just after the close", true, 6.5, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keep a ready unit: answer what the preload asked for.
    for (int i = 0; i < 20 && !Ads()->IsAdReady(1); ++i) {
      // A shown advert is used up, so each case first steps until the preload has asked for new
      // ones and answers them. Twenty rounds limit the wait to 2 s; the ASSERT below reports if
      // that was not enough.
      Step(1, 0.1);
      while (!ads->loads.empty()) ads->AnswerLoad(true);
    }
    Step();
    ASSERT_TRUE(Ads()->IsAdReady(1));
    AdGameObjectHelper::Instance()->IsAdSafeCheck = c.safeCheck;
    answers.clear();
    const double start = Now();
    Ads()->ShowAd(1, Record());
    ASSERT_FALSE(ads->shown.empty());
    auto* ad = ads->shown.back();
    ASSERT_EQ(ad->shows, 1);
    bool rewarded = false, closed = false;
    double answeredAt = -1;
    // Notices are raised in the first step at or after their time, and the loop ends with the
    // answer. The 12 s limit stops a show that is never answered from hanging the test; the size
    // check below then fails.
    while (Now() < start + 12 && answeredAt < 0) {
      const double t = Now() - start;
      if (!rewarded && c.rewardAt >= 0 && t >= c.rewardAt) {
        rewarded = true;
        test::FromOtherThread([&] { ad->notices.Rewarded(); });
      }
      if (!closed && t >= c.closeAt) {
        closed = true;
        test::FromOtherThread([&] { ad->notices.Closed(); });
      }
      Step(1, 0.1);
      if (!answers.empty()) answeredAt = Now() - start;
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.answer);
    if (c.rewardAt < 0) {
      EXPECT_GE(answeredAt, c.closeAt + 1);
    }
    // For a close at 6 s and a reward at 6.5 s the answer must come before 7.8 s; for a close at 6
    // s without a reward, between 7 s and 7.3 s.
    EXPECT_LT(answeredAt, std::max(c.closeAt, c.rewardAt) + 1.3);
  }
}

TEST_F(AdvertsTest, ARewardAfterTheShowWasSettledIsIgnored) {
  Start();
  NetworkUp();
  ads->AnswerLoad(true);
  ads->AnswerLoad(true);
  Step();
  Ads()->ShowAd(1, Record());
  auto* ad = ads->shown.back();
  test::FromOtherThread([&] { ad->notices.Closed(); });
  // 1.5 s is longer than the wait for a late reward, so the show is settled as not rewarded before
  // the reward is raised below.
  Step(15, 0.1);
  ASSERT_EQ(answers, std::vector<int>{0});
  // The reward arrives too late: it must neither stop the preloading nor reward the next show.
  test::FromOtherThread([&] { ad->notices.Rewarded(); });
  Step(10, 0.1);
  ASSERT_EQ(ads->loads.size(), 1u);  // the shown unit is loaded again
  ads->AnswerLoad(true);
  Step(100, 0.1);
  Ads()->ShowAd(1, Record());
  auto* next = ads->shown.back();
  // The second show must use another advert, otherwise its notices would be those of the settled
  // show and the test would prove nothing. Its own close without a reward has to give a second 0.
  ASSERT_NE(next, ad);
  test::FromOtherThread([&] { next->notices.Closed(); });
  Step(15, 0.1);
  EXPECT_EQ(answers, (std::vector<int>{0, 0}));
}

TEST_F(AdvertsTest, AShowWithNothingToShowAnswersFalseAtOnce) {
  Ads()->Init({MakeRef<Scene>(1, 10), MakeRef<Scene>(3, 77)}, {MakeRef<Group>(10, std::vector{1}, 0)},
              {MakeRef<Unit>(1, "ca-1")}, false, false);
  NetworkUp();
  EXPECT_TRUE(ads->loadedUnits.empty());  // load type 0 never preloads
  // The group exists but holds no loaded advert, while scene 3 names group 77, which is not
  // configured. Both shows must answer without a step in between, so callers are not left waiting.
  Ads()->ShowAd(1, Record());
  ExpectLog(LogSeverity::Error, "GetAdGroup Not Find AdGroup groupId：77!!");
  Ads()->ShowAd(3, Record());
  EXPECT_FALSE(Ads()->IsAdReady(3));
  EXPECT_EQ(answers, (std::vector<int>{0, 0}));
}

TEST_F(AdvertsTest, AnAdvertThatFailsToOpenAnswersFalseASecondLater) {
  Start();
  NetworkUp();
  ads->AnswerLoad(true);
  Step();
  Ads()->ShowAd(1, Record());
  auto* ad = ads->shown.back();
  ExpectLog(LogSeverity::Error, "Rewarded ad failed to open full screen content with error : busy");
  test::FromOtherThread([&] { ad->notices.FailedToOpen("busy"); });
  // 0.9 s after the failure there is no answer yet; at 1.2 s there is one. The failure goes
  // through the same delay as a close without a reward.
  Step(9, 0.1);
  EXPECT_TRUE(answers.empty());
  Step(3, 0.1);
  EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(AdvertsTest, TheTrackHookNamesTheSceneThatWasShown) {
  std::vector<std::string> hooked;
  AdTrackHelper::OnAdShowComplete() = [&](const Ref<IAdSceneConfig>& scene, const Ref<IAdUnitConfig>& unit) {
    hooked.push_back(std::to_string(scene->Id()) + "/" + std::to_string(unit->Id()));
  };
  Start();
  NetworkUp();
  ads->AnswerLoad(true);
  ads->AnswerLoad(true);
  Step();
  // The answer starts another show: the hook still names scene 2, the one that was shown.
  Ads()->ShowAd(2, [&](bool rewarded) {
    answers.push_back(rewarded);
    Ads()->ShowAd(1, Record());
  });
  test::FromOtherThread([&] { ads->shown.back()->notices.Closed(); });
  Step(15, 0.1);
  // Scene 2 was shown with unit 1. That advert is used up, so the nested show of scene 1 takes
  // unit 2, which gives "1/2" at the end.
  EXPECT_EQ(hooked, std::vector<std::string>{"2/1"});
  ASSERT_EQ(ads->shown.size(), 2u);

  // An unknown scene shows at the default one, but the hook is not called for it.
  test::FromOtherThread([&] { ads->shown.back()->notices.Closed(); });
  Step(15, 0.1);
  for (int i = 0; i < 20 && !Ads()->IsAdReady(1); ++i) {
    Step(1, 0.1);
    while (!ads->loads.empty()) ads->AnswerLoad(true);
  }
  Ads()->ShowAd(99, Record());
  test::FromOtherThread([&] { ads->shown.back()->notices.Closed(); });
  Step(15, 0.1);
  // Three shows gave three answers but two hook entries: scene 99 is answered like the others, yet
  // has no scene config of its own to name.
  EXPECT_EQ(answers, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(hooked, (std::vector<std::string>{"2/1", "1/2"}));
}

TEST_F(AdvertsTest, UnitsTakeTheDebugFlagOfTheirOwnInit) {
  Start(2, true);
  NetworkUp();
  EXPECT_EQ(ads->loadedUnits, (std::vector<std::string>{AdmobAd::TestUnitId, AdmobAd::TestUnitId}));
  // Drops the debug units' unanswered loads. `loadedUnits` is kept, so the requests of the second
  // Init appear at positions 2 and 3.
  ads->loads.clear();
  Start(2, false);  // new units, loading their configured ids
  ads->FinishInit();
  Step(6, 0.1);
  EXPECT_EQ(ads->loadedUnits.size(), 4u);
  EXPECT_EQ(ads->loadedUnits[2], "ca-1");
  EXPECT_EQ(ads->loadedUnits[3], "ca-2");
}

TEST_F(AdvertsTest, AUnitOfAnUnsupportedPlatformIsLoggedAndLeftOut) {
  ExpectLog(LogSeverity::Error, "Not Support Platform!! PlatformId：1");
  // Unit 5 has an unsupported platform and unit 6 has no config at all. Both are skipped while
  // unit 1, listed between them, still loads and shows.
  Ads()->Init({MakeRef<Scene>(1, 10)}, {MakeRef<Group>(10, std::vector{5, 1, 6}, 2)},
              {MakeRef<Unit>(5, "fb-5", 30, 1), MakeRef<Unit>(1, "ca-1")}, false, false);
  EXPECT_FALSE(Ads()->GetAdVessa(5));
  NetworkUp();
  EXPECT_EQ(ads->loadedUnits, std::vector<std::string>{"ca-1"});
  ads->AnswerLoad(true);
  Step();
  EXPECT_TRUE(Ads()->IsAdReady(1));
  Ads()->ShowAd(1, Record());
  EXPECT_EQ(ads->shown.size(), 1u);
}

}  // namespace
}  // namespace hull
