/*
 * Drives a slider, a scrollbar, a scroll view and a text field with simulated pointer, wheel and
 * key events, then checks values, anchors and callbacks. Input goes to the current EventSystem,
 * and Screen converts points measured from the centre into the positions it takes. A control's
 * parts are put together and drawn before the first press on them. Presses, drags and keys act at
 * once, whereas paging while held, inertia and spring-back need frames, which Step supplies.
 */
#include "UiFixture.h"

#include "hull/engine/ui/controls/InputField.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/controls/Scrollbar.h"
#include "hull/engine/ui/controls/Slider.h"

namespace hull::test {
namespace {

using engine::EventSystem;
using engine::Image;
using engine::InputField;
using engine::KeyCode;
using engine::Scrollbar;
using engine::ScrollRect;
using engine::Slider;

class ControlsTest : public UiFixture {
 protected:
  EventSystem& Events() { return EventSystem::Current(); }

  /// A rectangle that fills `parent` (less `inset` on each side).
  Ref<engine::RectTransform> Fill(const std::string& name, const Ref<engine::GameObject>& parent, float inset = 0) {
    // With the anchors at the parent's corners the size counts relative to the parent: an inset of
    // 10 gives -20, so a parent 200 wide leaves 180.
    auto rect = Rect(name, {0, 0}, {-2 * inset, -2 * inset}, parent);
    rect->SetAnchorMin(Vector2(0));
    rect->SetAnchorMax(Vector2(1));
    return rect;
  }

  void Click(Vector2 fromCentre) {
    Events().PointerDown(0, Screen(fromCentre));
    Events().PointerUp(0, Screen(fromCentre));
  }

  /// Presses at `from`, moves in `steps` equal moves to `to` with a frame after each, releases.
  void DragAcross(Vector2 from, Vector2 to, int steps = 1) {
    Events().PointerDown(0, Screen(from));
    // From 0 to 60 in 3 steps the pointer goes to 20, 40 and 60. A single step passes no frame, so
    // press, move and release fall into the same one.
    for (int i = 1; i <= steps; ++i) {
      Events().PointerMove(0, Screen(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
      if (steps > 1) Step();
    }
    Events().PointerUp(0, Screen(to));
  }
};

// A 200 x 20 slider at the centre: a fill area and a handle area that fill it, a 20-wide handle.
struct SliderParts {
  Ref<Slider> slider;
  Ref<engine::RectTransform> fill;
  Ref<engine::RectTransform> handle;
};

TEST_F(ControlsTest, SliderFollowsPressesAndDragsAndDrivesFillAndHandle) {
  auto background = Add<Image>("Slider", {0, 0}, {200, 20});
  auto slider = background->GameObject()->AddComponent<Slider>();
  auto fillArea = Fill("Fill Area", background->GameObject());
  auto fill = Fill("Fill", fillArea->GameObject());
  fill->GameObject()->AddComponent<Image>();
  auto handleArea = Fill("Handle Area", background->GameObject());
  // The height of 0 is a placeholder: the slider stretches the handle over the height of its area,
  // as the check of AnchorMax().y shows.
  auto handle = Rect("Handle", {0, 0}, {20, 0}, handleArea->GameObject());
  handle->GameObject()->AddComponent<Image>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->OnValueChanged() += [&](float value) { values.push_back(value); };
  Draw();

  // A press on the track jumps there; dragging follows at once (no threshold).
  Events().PointerDown(0, Screen({50, 0}));
  Events().PointerMove(0, Screen({-50, 0}));
  Events().PointerUp(0, Screen({-50, 0}));
  // The track runs from -100 to 100. A press at 50 is 150/200 of the way, so 7.5 of 10, and -50 is
  // a quarter, so 2.5.
  EXPECT_EQ(values, (std::vector<float>{7.5f, 2.5f}));
  // The fill ends where the handle sits, both at the normalized value of 0.25.
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.25f);
  EXPECT_FLOAT_EQ(handle->AnchorMax().y, 1);
  // The handle's centre is at -50 and it is 20 wide, so its left edge is at -60.
  EXPECT_EQ(handle->GetWorldCorners()[0].x, Screen({-60, 0}).x);

  // Grabbing the handle 5 units right of its centre keeps that grip: no jump on the press.
  Draw();
  values.clear();
  Events().PointerDown(0, Screen({-45, 0}));
  Events().PointerMove(0, Screen({-25, 0}));
  Events().PointerUp(0, Screen({-25, 0}));
  // Keeping the grip puts the centre at -30, which is 70/200 of the track, so 3.5. The single
  // entry shows that the press itself changed nothing.
  EXPECT_EQ(values, (std::vector<float>{3.5f}));

  slider->SetWholeNumbers(true);
  // Switching to whole numbers rounds the present 3.5 at once.
  EXPECT_EQ(slider->Value(), 4);
  Click({10, 0});  // 5.5 rounds to 6
  EXPECT_EQ(slider->Value(), 6);

  slider->SetDirection(Slider::Direction::RightToLeft);
  Draw();
  Click({-60, 0});  // a fifth from the left is four fifths from the right
  EXPECT_EQ(slider->Value(), 8);
  // The fill now grows from the right, so its left anchor moves and its right one stays at 1.
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);

  // Values are clamped to the range, which starts at 0.
  slider->SetValue(-3);
  EXPECT_EQ(slider->Value(), 0);
  slider->SetInteractable(false);
  // An interactable slider would go to 2 here.
  Click({60, 0});
  EXPECT_EQ(slider->Value(), 0);
}

TEST_F(ControlsTest, ScrollbarStepsTowardsAPressWhileHeldAndFollowsItsHandle) {
  auto background = Add<Image>("Scrollbar", {0, 0}, {20, 200});
  auto bar = background->GameObject()->AddComponent<Scrollbar>();
  auto handle = Fill("Handle", background->GameObject());
  handle->GameObject()->AddComponent<Image>();
  bar->SetHandleRect(handle);
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  bar->SetSize(0.25f);
  // At value 0 the handle takes the lowest quarter of the bar, its size.
  EXPECT_FLOAT_EQ(handle->AnchorMax().y, 0.25f);
  Draw();

  Events().PointerDown(0, Screen({0, 90}));  // above the handle: one page up
  // A page is as large as the handle's size, here 0.25.
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
  Step();  // and another every frame while held
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  Events().PointerUp(0, Screen({0, 90}));
  Step();
  // The release ends the paging, so another frame changes nothing.
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // The handle moves within what its size leaves free: 0.5 * (1 - 0.25) = 0.375.
  EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.375f);

  // Dragging the handle by 30 of the 150 units it can travel.
  Draw();
  std::vector<float> values;
  bar->OnValueChanged() += [&](float value) { values.push_back(value); };
  // The handle now covers -25 to 25, so this press grabs it and does not page. The move adds
  // 30/150 = 0.2 to the value of 0.5.
  DragAcross({0, 0}, {0, 30});
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 0.7f, 1e-5f);

  bar->SetNumberOfSteps(5);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.7 snaps to the nearest.
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  bar->SetValue(2);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
}

// A 200 x 200 vertical view over content 600 high whose top starts at the view's top.
class ScrollTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto background = Add<Image>("Scroll", {0, 0}, {200, 200});
    scroll = background->GameObject()->AddComponent<ScrollRect>();
    content = Rect("Content", {0, 0}, {0, 600}, background->GameObject());
    // Anchors and pivot at the top make an anchored y of 0 mean that both top edges meet. The
    // width follows the view, because the size delta in x is 0.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Set last, since the position is measured from the anchors and the pivot.
    content->SetAnchoredPosition({0, 0});
    content->GameObject()->AddComponent<Image>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->OnValueChanged() += [this](Vector2 position) { positions.push_back(position); };
    Step();
    Draw();
  }

  // How far the view has scrolled down from the top: 0 to 400 within bounds, which is 600 less the
  // 200 in view.
  float Y() const { return content->AnchoredPosition().y; }

  Ref<ScrollRect> scroll;
  Ref<engine::RectTransform> content;
  std::vector<Vector2> positions;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndReportsTheNormalizedPosition) {
  // 1 is the top of the content and 0 its bottom.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  // Without inertia the content must stay where it was released, which the check after the Step
  // confirms.
  scroll->SetInertia(false);
  // The drag starts once past the threshold; from there the content follows the pointer.
  Events().PointerDown(0, Screen({0, 0}));
  // This move passes the threshold and starts the drag, so just the 100 units from 20 to 120 move
  // the content.
  Events().PointerMove(0, Screen({0, 20}));
  Events().PointerMove(0, Screen({0, 120}));
  Events().PointerUp(0, Screen({0, 120}));
  EXPECT_FLOAT_EQ(Y(), 100);
  Step();
  EXPECT_FLOAT_EQ(Y(), 100);
  ASSERT_FALSE(positions.empty());
  // 100 of the 400 units are scrolled away, so 1 - 0.25 is left.
  EXPECT_FLOAT_EQ(positions.back().y, 0.75f);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 400);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(Y(), 200);
}

TEST_F(ScrollTest, ElasticContentStretchesPastItsEdgeAndSpringsBack) {
  // Dragged 200 past the top of a 200-high view, it shows 1 - 1/1.55 of that.
  Events().PointerDown(0, Screen({0, 0}));
  // Starts the drag, so that the next move pulls by exactly 200.
  Events().PointerMove(0, Screen({0, -20}));
  Events().PointerMove(0, Screen({0, -220}));
  EXPECT_NEAR(Y(), -ScrollRect::RubberDelta(200, 200), 1e-3f);
  // About 71 of the 200 units show; the sign is negative because the content is below its place.
  EXPECT_NEAR(Y(), -(1 - 1 / 1.55f) * 200, 1e-3f);
  Events().PointerUp(0, Screen({0, -220}));
  Step(60);
  // A second of frames after the release is enough for the spring to bring it back.
  EXPECT_NEAR(Y(), 0, 0.5f);

  // Clamped content never passes the edge.
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Draw();
  Events().PointerDown(0, Screen({0, 0}));
  Events().PointerMove(0, Screen({0, -20}));
  Events().PointerMove(0, Screen({0, -220}));
  Events().PointerUp(0, Screen({0, -220}));
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollTest, InertiaCarriesTheContentOnAndDecelerates) {
  // At 20 units a frame the pointer runs at about 1200 units a second; the check below asks for no
  // more than a clear movement.
  DragAcross({0, 0}, {0, 60}, 3);
  EXPECT_GT(scroll->Velocity().y, 100);
  float released = Y();
  Step(3);
  EXPECT_GT(Y(), released);
  // Drops the speed left from the drag, so the content stands still in the frames below.
  scroll->StopMovement();
  float stopped = Y();
  Step(3);
  EXPECT_FLOAT_EQ(Y(), stopped);

  // 500 units per second keep 0.135 of themselves after a second.
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  // Without edges no spring can interfere, so the deceleration alone changes the speed.
  scroll->SetVelocity({0, 500});
  Step(60);
  EXPECT_NEAR(scroll->Velocity().y, 67.5f, 0.5f);
}

TEST_F(ScrollTest, TheWheelScrollsAndTheScrollbarFollowsAndDrives) {
  scroll->SetScrollSensitivity(10);
  Events().Scroll(Screen({0, 0}), {0, -3});  // towards the user: further down the content
  // Three units of wheel times a sensitivity of 10.
  EXPECT_FLOAT_EQ(Y(), 30);
  // Back to the top, so that the bar begins at 1.
  scroll->SetNormalizedPosition({0, 1});

  auto background = Add<Image>("Bar", {150, 0}, {20, 200});
  auto bar = background->GameObject()->AddComponent<Scrollbar>();
  auto handle = Fill("Handle", background->GameObject());
  handle->GameObject()->AddComponent<Image>();
  bar->SetHandleRect(handle);
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  scroll->SetVerticalScrollbar(bar);
  // After a frame the scroll view has given the bar its size, 200 of 600 in view, and its value.
  Step();
  EXPECT_NEAR(bar->Size(), 1.0f / 3, 1e-5f);
  EXPECT_FLOAT_EQ(bar->Value(), 1);

  // Down by 30 of the 133.3 units the handle can travel.
  Draw();
  // At value 1 the handle fills the top third, from 33.3 to 100, so the press at 200/3 hits its
  // centre.
  DragAcross({150, 200.0f / 3}, {150, 200.0f / 3 - 30});
  // 30/133.3 is 0.225. The bar loses that from 1, and the content moves by the same share of its
  // 400 units.
  EXPECT_NEAR(bar->Value(), 0.775f, 1e-4f);
  EXPECT_NEAR(Y(), 0.225f * 400, 0.01f);

  // Content that fits needs no scrollbar.
  scroll->SetVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
  // 100 units fit into the view of 200; the next frame switches the bar's object off.
  content->SetSizeDelta({0, 100});
  Step();
  EXPECT_FALSE(background->GameObject()->ActiveSelf());
}

// A 300 x 40 field with a label and a placeholder filling it, text size 20 (10 units a letter).
class FieldTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto background = Add<Image>("Field", {0, 0}, {300, 40});
    field = background->GameObject()->AddComponent<InputField>();
    label = Fill("Text", background->GameObject())->GameObject()->AddComponent<engine::Text>();
    label->SetFontSize(20);
    // Both texts lie over the field. With their raycasts off, the press lands on the field's own
    // image.
    label->SetRaycastTarget(false);
    placeholder = Fill("Placeholder", background->GameObject())->GameObject()->AddComponent<engine::Text>();
    placeholder->SetText("Enter a name");
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    // The three callbacks write to one list, so that their order among each other can be checked.
    field->OnValueChanged() += [this](const std::string& text) { events.push_back("changed " + text); };
    field->OnSubmit() += [this](const std::string& text) { events.push_back("submit " + text); };
    field->OnEndEdit() += [this](const std::string& text) { events.push_back("end " + text); };
    Draw();
  }

  Ref<InputField> field;
  Ref<engine::Text> label;
  Ref<engine::Text> placeholder;
  std::vector<std::string> events;
};

TEST_F(FieldTest, APressFocusesTheFieldAndTypedTextAndKeysEditAtTheCaret) {
  Click({0, 0});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(Events().CurrentSelectedGameObject(), field->GameObject());
  Events().TextInput("hello");
  EXPECT_EQ(label->GetText(), "hello");
  // The placeholder goes as soon as there is text.
  EXPECT_FALSE(placeholder->Enabled());

  Draw();
  // Letters are 10 wide, so the third spans 20 to 30 with its middle at 25. A press at 23 puts the
  // caret before it, and one past 25 would put it after.
  Click({-150 + 23, 8});  // left of the middle of the third letter
  EXPECT_EQ(field->CaretPosition(), 2);
  // With | as the caret: he|llo becomes heX|llo, Backspace gives he|llo, Delete he|lo, Home and A
  // give A|helo, End and Left Ahel|o, and Z gives AhelZ|o, caret 5.
  Events().TextInput("X");
  Events().KeyDown(KeyCode::Backspace);
  Events().KeyDown(KeyCode::Delete);
  Events().KeyDown(KeyCode::Home);
  Events().TextInput("A");
  Events().KeyDown(KeyCode::End);
  Events().KeyDown(KeyCode::Left);
  Events().TextInput("Z");
  EXPECT_EQ(field->Text(), "AhelZo");
  EXPECT_EQ(field->CaretPosition(), 5);

  // Return submits, ends the editing and clears the selection, in that order of callbacks.
  Events().KeyDown(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
  // Keys that just move the caret report no change.
  EXPECT_EQ(events, (std::vector<std::string>{"changed hello", "changed heXllo", "changed hello", "changed helo",
                                              "changed Ahelo", "changed AhelZo", "submit AhelZo", "end AhelZo"}));
  // Text that arrives without a focused field is dropped.
  Events().TextInput("ignored");
  EXPECT_EQ(field->Text(), "AhelZo");
}

TEST_F(FieldTest, EscapeRestoresTheTextAndPressingElsewhereEndsEditing) {
  field->SetText("kept");
  Click({0, 0});
  Events().TextInput("!!");
  // Brings back the text the field had when it got the focus.
  Events().KeyDown(KeyCode::Escape);
  EXPECT_EQ(field->Text(), "kept");
  EXPECT_FALSE(field->IsFocused());

  events.clear();
  // The press is right of the last letter, so the caret goes to the end and "?" is appended.
  Click({0, 0});
  Events().TextInput("?");
  Click({0, 300});  // nothing there
  EXPECT_FALSE(field->IsFocused());
  // Leaving the field by a press elsewhere keeps the text and ends the editing without a submit.
  EXPECT_EQ(events, (std::vector<std::string>{"changed kept?", "end kept?"}));
}

TEST_F(FieldTest, ContentTypesLimitsAndReadOnlyFilterWhatGoesIn) {
  struct Case {
    InputField::ContentType type;
    // 0 means no limit.
    std::int32_t limit;
    std::string typed;
    std::string expected;
  };
  // A minus counts at the start alone, and a second decimal point is dropped. The limit counts
  // characters, not bytes, so four of the Chinese ones fit. Tab and the control character vanish,
  // while the byte that is not valid UTF-8 is replaced.
  const Case cases[] = {
      {InputField::ContentType::IntegerNumber, 0, "-12a.3-", "-123"},
      {InputField::ContentType::DecimalNumber, 0, "-1.2.3x", "-1.23"},
      {InputField::ContentType::Standard, 4, "你好世界啊", "你好世界"},
      {InputField::ContentType::Standard, 0, "a\tb\x01\xff", "ab\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied first, so that nothing from the case before is left to count against the new type
    // and limit.
    field->SetText("");
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    Click({0, 0});
    Events().TextInput(c.typed);
    EXPECT_EQ(field->Text(), c.expected);
    // Ends the editing, so the next case gets the focus afresh with its own press.
    Events().KeyDown(KeyCode::Return);
  }

  // A minus can't go after digits, nor digits before it; setting filters too.
  field->SetCharacterLimit(0);
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetText("4-2x");
  EXPECT_EQ(field->Text(), "42");
  // A lower limit cuts the text already there, from "42" to "4".
  field->SetCharacterLimit(1);
  EXPECT_EQ(field->Text(), "4");

  // A read-only field still takes the focus and moves its caret, as Home shows below, but typing
  // and deleting leave its text alone.
  field->SetReadOnly(true);
  Click({0, 0});
  Events().TextInput("7");
  Events().KeyDown(KeyCode::Backspace);
  Events().KeyDown(KeyCode::Home);
  EXPECT_EQ(field->Text(), "4");
  EXPECT_EQ(field->CaretPosition(), 0);
}

}  // namespace
}  // namespace hull::test
