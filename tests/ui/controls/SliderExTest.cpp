/*
 * Exercises a progress bar, its light variant without a toolkit slider, a drop-down list and two
 * layout components on UI objects moved forward frame by frame. SliderExTest ties a bar to a
 * toolkit slider and a number text, so a value set on the bar can be read back from the text and a
 * drag on the slider shows up there too. Animated runs are checked by stepping simulated time to
 * just before and just after the expected end. DropdownTest swaps the item presenter for one that
 * renders synchronously, so the rendered options can be compared right after a click. Two tests
 * build their components from JSON templates instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/ui/controls/Slider.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/controls/SliderEx.h"
#include "hull/ui/controls/TextEx.h"
#include "hull/ui/lists/ItemPresent.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

class SliderExTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A toolkit slider 200 units wide with a fill, and a linked number text.
    auto track = Add<engine::Image>("Slider", {0, 0}, {200, 20});
    auto area = Rect("Fill Area", {0, 0}, {200, 20}, track->GameObject());
    auto fill = Rect("Fill", {0, 0}, {0, 0}, area->GameObject());
    fill->GameObject()->AddComponent<engine::Image>();
    slider = track->GameObject()->AddComponent<engine::Slider>();
    slider->SetFillRect(fill);
    auto label = Add<engine::Text>("Value", {0, 40}, {200, 30});
    text = label->GameObject()->AddComponent<TextEx>();
    text->Text = label;
    bar = track->GameObject()->AddComponent<SliderEx>();
    bar->TextValue = text;
    // Starts the bar at 0 with a maximum of 1, so the values in most tests read as shares of the
    // full length.
    bar->Init(0, 1);
  }
  /// Frames of a twentieth of a second.
  void Run(double seconds) { Step(static_cast<int>(seconds * 20 + 0.5), 0.05); }

  Ref<engine::Slider> slider;
  Ref<TextEx> text;
  Ref<SliderEx> bar;
  // Laps and completion go into one list, so the tests check their order as well as their number.
  Strings calls;
};

TEST_F(SliderExTest, ABarOfItsOwnStaysInItsRange) {
  auto track = Rect("Track", {0, 0}, {300, 20});
  auto mover = Rect("Mover", {0, 0}, {10, 10}, track->GameObject());
  auto filled = Add<engine::Image>("Filled", {0, 0}, {300, 20});
  SliderInfo info;
  info.SetMaxValue(10);
  info.UseImage = true;
  info.FlilImage = filled;
  // Values are limited at both ends. 12 becomes the maximum 10 and fills the image completely, 10
  // / 10 = 1; -1 becomes 0 and empties it.
  info.SetValue(12);
  EXPECT_EQ(info.Value(), 10);
  EXPECT_EQ(filled->FillAmount(), 1);
  info.SetValue(-1);
  EXPECT_EQ(info.Value(), 0);
  EXPECT_EQ(filled->FillAmount(), 0);

  info.UseImage = false;
  // Without the image, the bar moves Flil along the track instead. The track is 300 wide and the
  // start at 20 leaves 280 to travel. 99 is limited to 10 and lands at 20 + 280 = 300; 5 of 10
  // lands at 20 + 140 = 160. The mover's own y of 7 is kept.
  info.BeginX = 20;
  info.MaxRectTr = track;
  info.Flil = mover;
  mover->SetAnchoredPosition({0, 7});
  info.SetValue(99);
  EXPECT_EQ(info.MaxSize(), 280);
  EXPECT_EQ(mover->AnchoredPosition(), Vector2(300, 7));
  info.SetValue(5);
  EXPECT_EQ(mover->AnchoredPosition(), Vector2(160, 7));
}

TEST_F(SliderExTest, ValuesAboveTheMaximumShowTheMaximumAndTheTextFollows) {
  bar->SetValue(0.25f);
  bar->SetValue(3);
  EXPECT_EQ(bar->Value(), 1);
  // oldValue is the value from before the last set, here 0.25, while the 3 was stored as the
  // maximum 1.
  EXPECT_EQ(bar->oldValue, 0.25f);
  bar->SetData(0.5f);
  EXPECT_EQ(text->GetText(), "0.5/1");
}

TEST_F(SliderExTest, AnimatedMovesTakeTheirShareOfTheRunTime) {
  int done = 0;
  // A time of 0 leaves the duration to the bar's default. The checks at 0.4 s and 0.55 s enclose
  // the expected end at 0.5 s.
  bar->SetData_Ani(0.5f, 0, [&] { ++done; });  // half the range: half a second
  Run(0.4);
  EXPECT_LT(bar->Value(), 0.5f);
  Run(0.15);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(text->GetText(), "0.5/1");

  // With a time of 2 the move from 0.5 to 1 lasts two seconds: it is still short of the end at 1.9
  // s and there at 2.05 s.
  bar->SetData_Ani(1, 2);
  Run(1.9);
  EXPECT_LT(bar->Value(), 1);
  Run(0.15);
  EXPECT_EQ(bar->Value(), 1);
}

TEST_F(SliderExTest, ALapRunReportsEveryLap) {
  bar->SetValue(0.25f);
  bar->ToEnd(
      3, [&](std::int32_t laps) { calls.push_back("lap " + std::to_string(laps)); }, [&] { calls.push_back("done"); });
  Run(0.4);  // the first leg is linear: 0.75 s from 0.25 to 1
  // The expected value is 0.25 + 0.4 = 0.65. One frame moves the bar by 0.05, so the tolerance of
  // 0.02 notices a run that is a whole frame off.
  EXPECT_NEAR(bar->Value(), 0.25f + 0.75f * 0.4f / 0.75f, 0.02f);
  // The laps should end at 0.75, 1.75 and 2.75 s, because those after the first cover the whole
  // range. The checks at 0.8, 1.85 and 2.9 s each come shortly after one of these ends, so exactly
  // one more lap may be in the list.
  Run(0.4);
  EXPECT_EQ(calls, (Strings{"lap 1"}));
  Run(1.05);
  EXPECT_EQ(calls, (Strings{"lap 1", "lap 2"}));
  Run(1.05);
  EXPECT_EQ(calls, (Strings{"lap 1", "lap 2", "lap 3", "done"}));

  // A count of 0 runs a single lap, just as 1 does. Init puts the bar back to its start first, so
  // that lap takes a full second and fits into the 1.1 s.
  for (std::int32_t count : {1, 0}) {
    calls.clear();
    bar->Init(0, 1);
    bar->ToEnd(
        count, [&](std::int32_t laps) { calls.push_back("lap " + std::to_string(laps)); },
        [&] { calls.push_back("done"); });
    Run(1.1);
    EXPECT_EQ(calls, (Strings{"lap 1", "done"})) << count;
  }
}

TEST_F(SliderExTest, ToBeginRunsToTheStartOrWithMinusToTheMaximum) {
  struct Case {
    bool minus;
    float time, target;
  };
  // A full range takes one second, so from 0.25 the way down to 0 needs 0.25 s and, with IsMinus,
  // the way up to 1 needs 0.75 s. Each case is looked at 0.1 s before its end and again 0.05 s
  // after it.
  for (const Case& c : {Case{false, 0.25f, 0}, Case{true, 0.75f, 1}}) {
    bar->Init(0, 1);
    bar->IsMinus = c.minus;
    bar->SetValue(0.25f);
    bool done = false;
    bar->ToBegin(1, nullptr, [&] { done = true; });
    Run(c.time - 0.1);
    EXPECT_FALSE(done) << c.minus;
    Run(0.15);
    EXPECT_TRUE(done) << c.minus;
    EXPECT_FLOAT_EQ(bar->Value(), c.target);
  }
}

TEST_F(SliderExTest, StoppingTheMoveStopsTheTextAndDestructionEndsItAll) {
  bar->SetData_Ani(1, 1);
  Run(0.3);
  EXPECT_TRUE(bar->ClearEffect());
  // Copied right after the stop. If the text had an animation of its own still running, it would
  // differ from this copy a second later.
  const std::string frozen = text->GetText();
  Run(1);
  EXPECT_EQ(text->GetText(), frozen);
  // The result tells whether there was a move to stop, so a second call finds nothing and returns
  // false.
  EXPECT_FALSE(bar->ClearEffect());

  bar->ToEnd(
      3, [&](std::int32_t) { calls.push_back("lap"); }, [&] { calls.push_back("done"); });
  // 1.2 s covers the first lap, shortened by where the bar had stopped, and part of the second.
  // The object is therefore destroyed in the middle of a lap, after which neither another lap nor
  // the completion may be reported.
  Run(1.2);
  engine::Destroy(bar->GameObject());
  Run(3);
  EXPECT_EQ(calls, (Strings{"lap"}));
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

TEST_F(SliderExTest, ADraggedSliderUpdatesOnlyTheText) {
  bar->InitTouch(0, 10);
  EXPECT_TRUE(bar->isTouch);
  bar->InitTouch(0, 10);  // the listener is there once
  Draw();
  auto& events = engine::EventSystem::Current();
  events.PointerMove(0, Screen({50, 0}));  // three quarters along the track
  events.PointerDown(0, Screen({50, 0}));
  events.PointerUp(0, Screen({50, 0}));
  // The track reaches from -100 to 100, so x = 50 is 150 of 200 units along it: 0.75 x 10 = 7.5.
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  EXPECT_EQ(text->GetText(), "7.5/10");
  EXPECT_EQ(slider->OnValueChanged().Count(), 1u);

  auto bare = Rect("Bare", {0, 0}, {10, 10})->GameObject()->AddComponent<SliderEx>();
  // A bar that uses no toolkit slider cannot be dragged. InitTouch logs the error but still takes
  // over the range, so the maximum is 5 afterwards.
  bare->UseSlider = false;
  ExpectLog(engine::LogSeverity::Error, "需要滑动条");
  bare->InitTouch(0, 5);
  EXPECT_EQ(bare->MaxValue(), 5);
}

// Drop-downs.

TEST_F(SliderExTest, ATemplateSetsTheLightBarByItsFieldNames) {
  auto original = engine::ReadObjectTemplate(Json::parse(R"({
    "name": "Bar",
    "components": [{"type": "SliderEx", "fields": {
      "UseSlider": false, "defaultRunSliderTime": 2,
      "SliderInfo": {"MinValue": 0, "MaxValue": 10, "_value": 4, "UseImage": true, "BeginX": -50}}}]
  })"),
                                             "Bar.json");
  auto made = original->GetComponent<SliderEx>();
  EXPECT_FALSE(made->UseSlider);
  EXPECT_EQ(made->defaultRunSliderTime, 2);
  EXPECT_EQ(made->SliderInfo.MaxValue(), 10);
  // The key _value is read back through Value(). 4 lies between the limits 0 and 10, so it comes
  // through unchanged.
  EXPECT_EQ(made->SliderInfo.Value(), 4);
  EXPECT_TRUE(made->SliderInfo.UseImage);
  EXPECT_EQ(made->SliderInfo.BeginX, -50);
}

// Renders the whole list inside ShowItems, passing each option as a std::string in the data
// argument and a null item object. Render callbacks used with it must therefore not touch the
// object.
class FakePresenter final : public IItemPresent {
 public:
  RenderListItem render;
  Strings shown;
  void SetRenderListItem(RenderListItem renderListItem) override { render = std::move(renderListItem); }
  void ShowItems(const std::vector<std::string>& options) override {
    shown = options;
    for (size_t i = 0; i < options.size(); ++i) render(static_cast<std::int32_t>(i), nullptr, options[i]);
  }
  // With these sizes a list of n items is 40n + 10(n - 1) high before the drop-down applies its
  // own limit.
  float DefaultItemHeight() const override { return 40; }
  float ItemSpacing() const override { return 10; }
};

class DropdownTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto root = Rect("Dropdown", {0, 0}, {200, 40})->GameObject();
    // The object stays inactive until the label, arrow, list and presenter are linked, so the
    // drop-down wakes with its parts complete.
    root->SetActive(false);
    dropdown = root->AddComponent<DropdownEX>();
    dropdown->Label = Add<engine::Text>("Label", {0, 0}, {150, 40}, root);
    dropdown->Btn_Arrow = Add<engine::Image>("Arrow", {90, 0}, {20, 20}, root)->GameObject()->AddComponent<ButtonEx>();
    dropdown->Selects = Rect("Selects", {0, -100}, {200, 10}, root);
    presenter = MakeRef<FakePresenter>();
    dropdown->ItemPresent = presenter;
    dropdown->MaxY = 100;
    root->SetActive(true);
  }
  Ref<DropdownEX> dropdown;
  Ref<FakePresenter> presenter;
  Strings rendered;
};

TEST_F(DropdownTest, TheArrowOpensTheListAndAChoiceClosesIt) {
  EXPECT_FALSE(dropdown->SelectsIsShow());
  dropdown->Init({"Low", "Mid", "High"}, [&](std::int32_t index, const Ref<engine::GameObject>&, const std::any& data) {
    rendered.push_back(std::to_string(index) + " " + std::any_cast<std::string>(data));
  });
  EXPECT_EQ(dropdown->Label->GetText(), "Low");
  EXPECT_EQ(dropdown->Selects->SizeDelta(), Vector2(200, 100));  // 3 x 40 + 2 x 10, at most 100
  Draw();
  auto& events = engine::EventSystem::Current();
  events.PointerMove(0, Screen({90, 0}));
  events.PointerDown(0, Screen({90, 0}));
  events.PointerUp(0, Screen({90, 0}));
  EXPECT_TRUE(dropdown->SelectsIsShow());
  EXPECT_EQ(rendered, (Strings{"0 Low", "1 Mid", "2 High"}));

  std::vector<std::int32_t> chosen;
  // The handler is set after Init, so the default choice is not reported to it. It hears the click
  // on index 2 and then the same index again from Refresh, which gives the two entries below.
  dropdown->SetEvent([&](std::int32_t index) { chosen.push_back(index); });
  dropdown->OnClickValue(2);
  EXPECT_EQ(dropdown->Label->GetText(), "High");
  EXPECT_FALSE(dropdown->SelectsIsShow());
  dropdown->Refresh();
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{2, 2}));

  ExpectLog(engine::LogSeverity::Error, "has no option 5");
  // Three options allow the indices 0 to 2. Any other one is logged and dropped: the value stays 2
  // and the handler is not called.
  dropdown->SetValue(5);
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(DropdownTest, TheSecondInitTellsTheDefaultAndOneOptionIsOneItemHigh) {
  std::vector<std::int32_t> chosen;
  // A handler passed to Init itself already hears the first choice, so the list holds index 0 when
  // Init returns.
  dropdown->Init({"Only"}, nullptr, [&](std::int32_t index) { chosen.push_back(index); });
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{0}));
  // A single item has no gap to add: 1 x 40 + 0 x 10 = 40, which is below the limit of 100.
  EXPECT_EQ(dropdown->Selects->SizeDelta().y, 40);
}

TEST_F(DropdownTest, ATemplateSetsThePresenterAndTheOptions) {
  auto original = engine::ReadObjectTemplate(Json::parse(R"({
    "name": "Dropdown",
    "components": [{"type": "DropdownEX", "fields": {
      "ItemPresent": {"object": "List", "component": "ItemPresent"},
      "MaxY": 80, "dropdownInfos": ["A", "B"]}}],
    "children": [{"name": "List", "components": [{"type": "ItemPresent"}]}]
  })"),
                                             "Dropdown.json");
  // The reference to List has to be redirected to the copy's own child. Otherwise the copy would
  // drive the presenter that belongs to the template.
  auto copy = engine::Instantiate(original);
  auto made = copy->GetComponent<DropdownEX>();
  auto list = copy->Transform()->Find("List")->GameObject()->GetComponent<ItemPresent>();
  ASSERT_TRUE(list);
  EXPECT_EQ(made->ItemPresent, std::static_pointer_cast<IItemPresent>(list)) << "the copy's own presenter";
  EXPECT_EQ(made->MaxY, 80);
  EXPECT_EQ(made->dropdownInfos, (Strings{"A", "B"}));
}

TEST_F(DropdownTest, LayoutFixesFollowTheScreen) {
  auto fixed = Rect("Full", {0, 0}, {0, 0});
  fixed->SetAnchorMin({0, 0});
  fixed->SetAnchorMax({1, 1});
  fixed->GameObject()->AddComponent<SafeAreaFix>();
  EXPECT_EQ(fixed->OffsetMax(), Vector2(0, 0));  // no inset
  engine::Device::Default().SetSafeArea({0, 0, 1000, 740});
  auto notched = Rect("Notched", {0, 0}, {0, 0});
  notched->SetAnchorMin({0, 0});
  notched->SetAnchorMax({1, 1});
  notched->GameObject()->AddComponent<SafeAreaFix>();
  // The safe area starts at the origin and is cut at the top, so the upper edge of the stretched
  // rectangle moves down by 60 while its right edge stays.
  EXPECT_EQ(notched->OffsetMax(), Vector2(0, -60));

  engine::Device::Default().SetScreenSize(1080, 1920);
  engine::Canvas::ForceUpdateCanvases();
  auto sized = Rect("Sized", {0, 0}, {10, 10});
  sized->GameObject()->AddComponent<SyncRectTransformSize>();
  // The size is taken over during a frame, so one has to run before it is read.
  Step();
  EXPECT_EQ(sized->SizeDelta(), Vector2(1080, 1920));
}

}  // namespace
}  // namespace hull::test
