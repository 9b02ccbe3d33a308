/*
 * Tests a button with state-dependent looks, the helpers that follow its states, a long-press
 * detector and a popup that closes on clicks elsewhere. Pointer events go through the shared event
 * system, so a press passes through the raycast before it reaches a component. The fixture records
 * sounds and tips from the bridge's hooks, and the long-press fixture builds on it to reuse its
 * pointer helpers. Materials, scaling and hold times need frames, which is why most tests step
 * between an action and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/base/format/Format.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/controls/ButtonStateCustomer.h"
#include "hull/ui/controls/LongClick.h"
#include "hull/ui/language/BridgeHotFix.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

class ButtonExTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    BridgeHotFix::Play2DSound() += [this](std::int32_t id) { heard.push_back("sound " + std::to_string(id)); };
    BridgeHotFix::ShowTip() += [this](const std::string& tip) { heard.push_back("tip " + tip); };
    BridgeHotFix::GetLanguage() = [](std::int32_t id) { return "text " + std::to_string(id); };
  }
  /// A button of 100 x 40 at `at` with an icon graphic beneath it.
  Ref<ButtonEx> MakeButton(Vector2 at = {0, 0}) {
    auto image = Add<engine::Image>("Button", at, {100, 40});
    auto icon = Add<engine::Image>("Icon", {0, 0}, {20, 20}, image->GameObject());
    // The icon lies over the middle of the button and must not take the pointer hits meant for it.
    icon->SetRaycastTarget(false);
    auto button = image->GameObject()->AddComponent<ButtonEx>();
    button->SetTargetGraphic(image);
    // The press scale applies to the icon alone, so the button's own clickable area keeps its
    // size.
    button->VisualRoot = icon->Transform();
    return button;
  }
  void Press(Vector2 at) {
    Draw();  // raycasts see what was drawn
    Events().PointerMove(0, Screen(at));
    Events().PointerDown(0, Screen(at));
  }
  void Release(Vector2 at) { Events().PointerUp(0, Screen(at)); }
  void Click(Vector2 at) {
    Press(at);
    Release(at);
  }
  engine::EventSystem& Events() { return engine::EventSystem::Current(); }
  static Ref<engine::Material> MaterialOf(const Ref<ButtonEx>& button) {
    return button->GetComponent<engine::Image>()->Material();
  }
  Strings heard;
};

TEST_F(ButtonExTest, StateMaterialsComeFromOneSharedCacheOnceTheShaderArrived) {
  auto first = MakeButton({-200, 0});
  auto second = MakeButton({200, 0});
  EXPECT_EQ(MaterialOf(first), nullptr);  // asked for when enabled; the shader comes in a later frame
  Step();                                 // the shader arrives, then Start applies the state again
  ASSERT_NE(MaterialOf(first), nullptr);
  EXPECT_EQ(MaterialOf(first), MaterialOf(second));
  EXPECT_FALSE(MaterialOf(first)->IsKeywordEnabled(engine::kGrayKeyword));
  EXPECT_TRUE(BtnDataInfo::keywordMaterDict().contains(""));

  first->SetInteractable(false);  // Disabled: grey, after the shader came for it
  Step();
  // The grey material is now cached, so going back to Disabled applies it at once, with no frame
  // between the call and the check.
  first->SetInteractable(true);
  first->SetInteractable(false);
  ASSERT_NE(MaterialOf(first), nullptr);
  EXPECT_TRUE(MaterialOf(first)->IsKeywordEnabled(engine::kGrayKeyword));
  EXPECT_EQ(first->GetComponentInChildren<engine::Image>(true)->Material(), MaterialOf(first));
  EXPECT_TRUE(BtnDataInfo::keywordMaterDict().contains("GRAY_ON"));
}

TEST_F(ButtonExTest, DefinitionsAreMadeUsableAndTheLaterOfTwoWins) {
  BtnDataInfo::State outlined;
  outlined.StateType = SelectionStateType::Disabled;
  outlined.Effects = Strings{engine::kGrayKeyword, engine::kOutlineKeyword};
  BtnDataInfo::State plain;
  plain.StateType = SelectionStateType::Disabled;
  // Both entries describe Disabled; the outlined one comes last and wins. Its code joins the two
  // effect keywords with an underscore.
  BtnDataInfo twice({plain, outlined});
  EXPECT_EQ(twice.stateDict.at(SelectionStateType::Disabled).SPCode(), "GRAY_ON_OutLine");

  auto button = MakeButton();
  BtnDataInfo broken({plain});
  // The invalid mark makes preparation replace the whole set: a single entry without effects
  // becomes three states, with Disabled turned grey.
  broken.IsValide = false;
  button->StateConf = broken;
  button->_prepareMaterial();
  ASSERT_EQ(button->StateConf->StateDefines.size(), 3u);
  EXPECT_EQ(button->StateConf->stateDict.at(SelectionStateType::Pressed).SPCode(), "DARK_ON");
  EXPECT_EQ(button->StateConf->stateDict.at(SelectionStateType::Disabled).SPCode(), "GRAY_ON");
  EXPECT_EQ(button->StateConf->stateDict.at(SelectionStateType::Normal).SPCode(), "");
}

TEST_F(ButtonExTest, APressSoundsAndScalesAndTheReleaseScalesBack) {
  auto button = MakeButton();
  int clicks = 0;
  button->OnClick() += [&] { ++clicks; };
  Step();
  Press({0, 0});
  // The sound belongs to the press; it is heard before any release or click.
  EXPECT_EQ(heard, (Strings{"sound 20003"}));
  // Nine of the ten steps come after the target is reached, so the scale must hold at 0.98 and not
  // run past it.
  Step(10, 0.01);  // 0.02 at 2 units a second: 0.01 s
  EXPECT_FLOAT_EQ(button->VisualRoot->LocalScale().x, 0.98f);
  Release({0, 0});
  Step(10, 0.01);
  EXPECT_FLOAT_EQ(button->VisualRoot->LocalScale().x, 1);
  EXPECT_EQ(clicks, 1);

  // Switched off while held: the release still brings the scale back.
  Press({0, 0});
  Step(10, 0.01);
  button->SetInteractable(false);
  Release({0, 0});
  Step(10, 0.01);
  EXPECT_FLOAT_EQ(button->VisualRoot->LocalScale().x, 1);
}

TEST_F(ButtonExTest, AClickWhileOffIsReportedAndTipped) {
  auto button = MakeButton();
  int invalid = 0;
  button->OnInvalidClick += [&] { ++invalid; };
  button->SetInteractable(false);
  Step();
  Click({0, 0});
  EXPECT_EQ(invalid, 1);
  EXPECT_TRUE(heard.empty());  // no sound, no tip without a tip id
  // A press on a disabled button must not shrink it either.
  EXPECT_FLOAT_EQ(button->VisualRoot->LocalScale().x, 1);
  button->InvalidClickLangId = 105;
  Click({0, 0});
  EXPECT_EQ(heard, (Strings{"tip text 105"}));

  // A click that switches the button off is a valid click, not an invalid one.
  button->SetInteractable(true);
  int clicks = 0;
  button->OnClick() += [&] {
    ++clicks;
    button->SetInteractable(false);
  };
  heard.clear();
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  // Still the two clicks made while the button was off. Validity is therefore settled before the
  // handler's change can count, and the tip id that is still set produces no third tip.
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(heard, (Strings{"sound 20003"}));
}

TEST_F(ButtonExTest, CustomersReplaceTheMaterialAndFollowTheStates) {
  auto button = MakeButton();
  auto lockIcon = Add<engine::Image>("Lock", {0, 0}, {10, 10}, button->GameObject());
  auto lockShown = lockIcon->GameObject()->AddComponent<CBS_ShowIfDisable>();
  auto face = Add<engine::Image>("Face", {0, 0}, {10, 10}, button->GameObject());
  auto faceShown = face->GameObject()->AddComponent<CBS_ShowIfEnable>();
  auto shifted = Add<engine::Image>("Shifted", {0, 0}, {10, 10}, button->GameObject());
  auto offset = shifted->GameObject()->AddComponent<CBS_Offset>();
  offset->PressOffset = {0, -4};
  button->SetInteractable(false);
  Step();  // the first pass collects and tells nobody the state
  EXPECT_TRUE(lockIcon->GameObject()->ActiveSelf());
  EXPECT_TRUE(face->GameObject()->ActiveSelf());
  // The customers are collected by now, so from here on state changes reach them. Switching on and
  // then off makes sure that a real change to Disabled happens.
  button->Refresh();
  button->SetInteractable(true);
  button->SetInteractable(false);
  EXPECT_TRUE(lockIcon->GameObject()->ActiveSelf());
  EXPECT_FALSE(face->GameObject()->ActiveSelf());
  button->SetInteractable(true);
  EXPECT_FALSE(lockIcon->GameObject()->ActiveSelf());
  // The face was inactive when this change came, so customers on hidden objects must still be
  // told, or they could never show themselves again.
  EXPECT_TRUE(face->GameObject()->ActiveSelf());

  Press({0, 0});
  EXPECT_EQ(shifted->RectTransform()->AnchoredPosition(), Vector2(0, -4));
  // The point is 100 above the centre of a button reaching only 20 up, so the offset must be
  // undone even when the release misses the button.
  Release({0, 100});
  EXPECT_EQ(shifted->RectTransform()->AnchoredPosition(), Vector2(0, 0));
}

class LongClickTest : public ButtonExTest {
 protected:
  void SetUp() override {
    ButtonExTest::SetUp();
    auto area = Add<engine::Image>("Hold", {0, 0}, {100, 100});
    hold = area->GameObject()->AddComponent<LongClick>();
    hold->TriggerTime = 0.5f;
    hold->ClickType = 1;
    hold->ClickInterval = 0.2f;
    // Both callbacks write to one list, so the tests see clicks and long presses in the order they
    // came.
    hold->Init([this] { calls.push_back("click"); },
               [this](Vector3 at) { calls.push_back(Format("long {0:F2} at {1}", hold->onTouchTime, at.x)); });
    Step();
  }
  Ref<LongClick> hold;
  Strings calls;
};

TEST_F(LongClickTest, AHoldFiresAtTheTriggerAndRepeatsAfterMoreThanTheInterval) {
  Press({0, 0});
  // Twenty steps of 0.05 s hold for 1 s. After firing at 0.50, four steps give just 0.20, which is
  // not more than the interval, so the fifth fires at 0.75 and the next five lead to 1.00. The
  // release adds no click.
  Step(20, 0.05);
  Release({0, 0});
  EXPECT_EQ(calls, (Strings{"long 0.50 at 500", "long 0.75 at 500", "long 1.00 at 500"}));  // more than 0.2 s each
  Press({0, 0});
  // Held for 0.25 s, half the trigger time, so the release counts as a plain click.
  Step(5, 0.05);
  Release({0, 0});
  EXPECT_EQ(calls.back(), "click");
}

TEST_F(LongClickTest, ADragAfterTheLongPressSuppressesTheClick) {
  Press({0, 0});
  // 0.6 s passes the trigger at 0.5 but not the repeat at 0.75, so exactly one long press is
  // recorded.
  Step(12, 0.05);
  Events().PointerMove(0, Screen({30, 0}));
  // The pointer returns to where it was pressed, so the drag has to be remembered; comparing only
  // press and release positions would miss it.
  Events().PointerMove(0, Screen({0, 0}));
  EXPECT_TRUE(hold->isDrag);
  hold->ClearTime();  // the hold time is back under the trigger, but the drag still counts
  Release({0, 0});
  EXPECT_EQ(calls, (Strings{"long 0.50 at 500"}));
  Press({0, 0});  // a new press forgets the old drag
  Release({0, 0});
  EXPECT_EQ(calls.back(), "click");
}

TEST_F(ButtonExTest, AReleaseOutsideTheAreaClosesThePopup) {
  auto popup = Add<RaycastTargetLit>("Popup", {0, 0}, {200, 200});
  auto closer = popup->GameObject()->AddComponent<InAreaClick>();
  int outside = 0;
  closer->OnClickOtherArea += [&] { ++outside; };
  Step();
  // The popup reaches 100 units from its centre, so (50, 50) is inside and (300, 0) is outside.
  Click({50, 50});
  Step();
  EXPECT_TRUE(popup->GameObject()->ActiveSelf());
  Click({300, 0});
  Step();
  EXPECT_EQ(outside, 1);
  EXPECT_FALSE(popup->GameObject()->ActiveSelf());
  // With no vertices it still received the click inside, so hits depend on its rectangle and not
  // on drawn geometry.
  EXPECT_TRUE(popup->Mesh().Vertices().empty());  // it draws nothing
}

}  // namespace
}  // namespace hull::test
