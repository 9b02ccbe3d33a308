/*
 * Checks a text component that shortens numbers, counts them over time, runs clocks, reports
 * clicked links and fits a scroll view to its content. The component writes into a toolkit label,
 * and the tests read the outcome there through Shown(), so they judge what ends up on screen.
 * Simulated time advances by stepping frames, and most checks stand shortly before or after a
 * computed moment. The wording of clock and language texts comes from BridgeHotFix hooks, replaced
 * here by functions that echo their arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/ui/controls/TextEx.h"
#include "hull/ui/language/BridgeHotFix.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

class TextExTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    label = Add<engine::Text>("Label", {0, 0}, {400, 60});
    label->SetFontSize(20);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    text = label->GameObject()->AddComponent<TextEx>();
    text->Text = label;
    // Echoing the bare seconds makes the shown text equal to the counter's current value.
    BridgeHotFix::SecondToUI() = [](std::int64_t seconds, UITextTimeType) { return std::to_string(seconds); };
  }
  std::string Shown() const { return label->GetText(); }
  /// Frames of a tenth of a second.
  void Tenths(int count) { Step(count, 0.1); }

  Ref<engine::Text> label;
  Ref<TextEx> text;
};

TEST_F(TextExTest, NumbersAreShortenedAboveTheLimitAndFormattedBelowIt) {
  struct Case {
    std::int32_t limit;
    std::string format;
    float value;
    std::string shown;
  };
  // KBM_Min is the limit below which a number stays whole: 12345 is shown in full under a limit of
  // 100000, while 1234 becomes 1.2k under a limit of 0. Small values such as 0.5 and 12 have
  // nothing to shorten even then. KBMFormat shapes the numbers left whole, so F1 turns 12 into
  // 12.0.
  for (const Case& c :
       {Case{0, "", 0, "0"}, Case{0, "", 0.5f, "0.5"}, Case{0, "", 1234, "1.2k"}, Case{0, "F1", 12, "12.0"},
        Case{100000, "", 12345, "12345"}, Case{100000, "F1", 1234.5f, "1234.5"}, Case{-1, "", 2500000, "2.5M"}}) {
    text->KBM_Min = c.limit;
    text->KBMFormat = c.format;
    EXPECT_EQ(text->GetValueText(c.value), c.shown) << c.limit << " " << c.value;
  }
}

TEST_F(TextExTest, PlanTextsFollowTheValueTypeAndTemplate) {
  BridgeHotFix::GetLanguage() = [](std::int32_t id) { return id == 7 ? std::string("Lv.{0} of {1}") : "?"; };
  struct Case {
    TextExValueType type;
    std::int32_t useTemplate;
    float value, max;
    std::string shown;
  };
  // For 5 of 10, N shows both numbers, Progress the percentage 100 x 5 / 10 = 50 without a sign,
  // and PlanValue just the value. UseTemplate 2 fetches the pattern for TemplateId from the
  // language hook; UseTemplate 1, with no TemplateStr set here, gives the same text as no
  // template.
  for (const Case& c :
       {Case{TextExValueType::N, 0, 5, 10, "5/10"}, Case{TextExValueType::N, 1, 5, 10, "5/10"},
        Case{TextExValueType::Progress, 0, 5, 10, "50"},
        Case{TextExValueType::Progress, 0, 5, 0, "0"},  // an empty maximum is 0 %
        Case{TextExValueType::PlanValue, 0, 5, 10, "5"}, Case{TextExValueType::N, 2, 3, 9, "Lv.3 of 9"}}) {
    text->ValueType = c.type;
    text->UseTemplate = c.useTemplate;
    text->TemplateId = 7;
    text->SetNumber_Plan(c.value, c.max);
    EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.type) << " " << c.useTemplate;
  }
  EXPECT_EQ(text->Value(), 0);  // the plan texts leave Value alone

  text->UseTemplate = 1;
  text->TemplateStr = "{0}+{1}";
  text->SetProperty("ATK", 12);
  EXPECT_EQ(Shown(), "ATK+12");
  text->UseTemplate = 0;
  // Without a template, name and number are simply joined, so the space between them has to be
  // part of the name.
  text->SetProperty("ATK ", 12);
  EXPECT_EQ(Shown(), "ATK 12");
}

TEST_F(TextExTest, NumbersCountFromTheLastOneAndAPlainSetStopsACount) {
  text->SetNumber(7);
  EXPECT_EQ(Shown(), "7");
  EXPECT_EQ(text->Value(), 7);
  // Counts from 7, the value left by the plain set, to 10 in one second. At 0.5 s the value lies
  // strictly between them, and at 1.1 s the count is over.
  text->SetNumber(10, 1);
  Tenths(5);
  EXPECT_GT(text->Value(), 7);
  EXPECT_LT(text->Value(), 10);
  Tenths(6);
  EXPECT_EQ(Shown(), "10");
  EXPECT_EQ(text->oldValue, 10);

  text->SetNumber(50, 1);
  Tenths(3);
  text->SetNumber(5);  // without animation: the running count must not come back
  // The stopped count had 0.7 s left. Waiting a full second would let it reach 50 if it were still
  // running.
  Tenths(10);
  EXPECT_EQ(Shown(), "5");
  EXPECT_EQ(text->Value(), 5);
}

TEST_F(TextExTest, AnimatedPlanTextsCompleteAndEndSilentlyWithTheirObject) {
  int done = 0;
  text->SetNumber_Plan_Ani(0, 8, 10, 0.5f, [&] { ++done; });
  Tenths(6);
  EXPECT_EQ(Shown(), "8/10");
  EXPECT_EQ(done, 1);

  // Two animations are started on the same text, and the object is destroyed 0.2 s into them. done
  // stays at 1 from the first run, so an animation that is cut off does not report completion.
  text->SetNumber_Plan_Ani(0, 8, 10, 0.5f, [&] { ++done; });
  text->SetNumber(3, 1);
  Tenths(2);
  engine::Destroy(label->GameObject());
  Tenths(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

TEST_F(TextExTest, ASecondCounterCountsDownToOneOrUpForEver) {
  Strings down;
  text->OnCheckTime = [&] { down.push_back(Shown()); };
  text->SetSecondTime(3, UITextTimeType::T0);
  Tenths(50);
  // The first entry comes from SetSecondTime itself, the others from the refreshes a second apart.
  // The countdown ends at 1 and does not show 0.
  EXPECT_EQ(down, (Strings{"3", "2", "1"}));
  EXPECT_FALSE(text->IsUpdateTime);

  down.clear();
  // The last argument of 1 makes the counter go up. 2.5 s hold two refreshes after the start
  // value, 3, 4 and 5, and it goes on running.
  text->SetSecondTime(3, UITextTimeType::T0, 1);
  Tenths(25);
  EXPECT_EQ(down, (Strings{"3", "4", "5"}));
  EXPECT_TRUE(text->IsUpdateTime);
}

TEST_F(TextExTest, ALongFrameRefreshesOnceAndCarriesTheRest) {
  int runs = 0;
  text->OnCheckTime = [&] { ++runs; };
  text->SetSecondTime(100, UITextTimeType::T0);
  // oneTime.y is the interval between refreshes and oneTime.x the time gathered so far. The 0.25 s
  // frame covers two intervals but refreshes once, which together with the call from SetSecondTime
  // makes 2 runs, and 0.25 - 0.1 = 0.15 is carried over. That remainder already exceeds the
  // interval, so the next tiny frame refreshes again.
  text->oneTime.y = 0.1f;
  Step(1, 0.25);
  EXPECT_EQ(runs, 2);
  EXPECT_NEAR(text->oneTime.x, 0.15f, 1e-5f);
  Step(1, 0.001);
  EXPECT_EQ(runs, 3);
}

TEST_F(TextExTest, MomentTextsStopByTheirRules) {
  BridgeHotFix::GetOldTime() = [](std::int64_t at, UITextTimeType, std::int32_t) {
    return "since " + std::to_string(at);
  };
  BridgeHotFix::GetFutureTime() = [](std::int64_t at, UITextTimeType, std::int32_t) {
    return "until " + std::to_string(at);
  };
  int left = 2;
  // Answers true twice and then false, and the false ends the updates. The decrement happens on
  // each call, so left goes from 2 to -1 over three questions.
  BridgeHotFix::FutureTime_Out() = [&](std::int64_t) { return left-- > 0; };
  BridgeHotFix::OldTime_OutMax() = [](std::int64_t, std::int32_t) { return true; };

  // A moment of 0 is shown once and starts no updates.
  text->SetOldTime(0, UITextTimeType::T3, 0);
  EXPECT_EQ(Shown(), "since 0");
  EXPECT_FALSE(text->IsUpdateTime);
  // The hook above reports every moment as over its limit, so a limit of 0 has to leave that
  // answer without effect.
  text->SetOldTime(100, UITextTimeType::T3, 0);  // no limit: for ever
  Tenths(30);
  EXPECT_TRUE(text->IsUpdateTime);
  text->SetOldTime(100, UITextTimeType::T3, 5);  // over its limit at once
  EXPECT_FALSE(text->IsUpdateTime);

  text->SetFutureTime(900, UITextTimeType::T1);
  EXPECT_EQ(Shown(), "until 900");
  Tenths(50);
  EXPECT_FALSE(text->IsUpdateTime);
  EXPECT_EQ(left, -1);  // asked three times: at the start and after two refreshes

  text->SetSecondTime(10, UITextTimeType::T0);
  text->SetDateTime(5, UITextTimeType::T2);  // shown once; the counter keeps running
  // The date text comes from the same hook as the future times, hence the word "until".
  EXPECT_EQ(Shown(), "until 5");
  EXPECT_TRUE(text->IsUpdateTime);
}

TEST_F(TextExTest, AClickOnALinkReportsItsId) {
  Strings clicked;
  text->OnClickLink = [&](const std::string& id) { clicked.push_back(id); };
  text->SetText("<link=shop>Shop</link> and more");
  Draw();
  auto& events = engine::EventSystem::Current();
  // The label is 400 wide and aligned left, so the text starts at -200 and the four letters of
  // "Shop" reach to -160. -190 is inside the link; 150 is past the end of the whole text.
  for (Vector2 at : {Vector2(-190, 0), Vector2(150, 0)}) {  // on "Shop" (20 units a letter pair), then beside
    events.PointerMove(0, Screen(at));
    events.PointerDown(0, Screen(at));
    events.PointerUp(0, Screen(at));
  }
  EXPECT_EQ(clicked, (Strings{"shop"}));
}

TEST_F(TextExTest, AScrollViewTextSizesItsViewAtTheEndOfTheFrame) {
  auto view = Add<engine::ScrollRect>("View", {0, 0}, {300, 100});
  text->ScrollView = view;
  text->ValueType = TextExValueType::ScrollView;
  text->LayoutElement = label->GameObject()->AddComponent<engine::LayoutElement>();
  // Caps the height requested from the layout. Four lines need 4 x 24 = 96 and are cut to 50, with
  // scrolling on; a single line asks for its 24 and turns scrolling off.
  text->ChangeScrollViewHightMaxValue = 50;
  label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);

  text->SetText("one\ntwo\nthree\nfour");                 // 4 lines of 24 units
  EXPECT_EQ(text->LayoutElement->PreferredHeight(), -1);  // not before the end of the frame
  Step();
  EXPECT_TRUE(view->Vertical());
  EXPECT_EQ(text->LayoutElement->PreferredHeight(), 50);
  text->SetText("one");
  Step();
  EXPECT_FALSE(view->Vertical());
  EXPECT_EQ(text->LayoutElement->PreferredHeight(), 24);

  text->ChangeScrollViewHightMaxValue = 0;  // the view keeps its size; scrolling only when needed
  // Five lines need 5 x 24 = 120 units, more than the 100 of the view, so scrolling comes on
  // again.
  text->SetText("one\ntwo\nthree\nfour\nfive");
  Step();
  EXPECT_TRUE(view->Vertical());

  text->LayoutElement = nullptr;
  ExpectLog(engine::LogSeverity::Error, "没有动态高度需要的组件");
  // Without a layout element there is nothing to carry the new height, so the call logs an error.
  text->SyncChangeScrollViewHight(10);
}

}  // namespace
}  // namespace hull::test
