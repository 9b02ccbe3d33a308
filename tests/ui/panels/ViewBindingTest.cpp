/*
 * Opens a panel from a JSON template and checks that its child objects, buttons, groups and
 * sub-views can be reached by name. SetUp writes the template before a test calls Open, which asks
 * the panel service for the panel synchronously and casts the result to the class registered here.
 * The tests then click at screen positions or call the panel directly. They read the outcome from
 * the help counter, the sub-view's list of calls and the expected log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/text/Text.h"
#include "ui/panels/PanelFixture.h"

namespace hull {
namespace UISystem::View {
// Open casts the service's result to this class, so a panel created under another class makes Open
// return null and the tests stop at their first assertion.
class UIViewsPanel : public UIPanelBase {
 public:
  int help = 0;
  // Counts the clicks that reach the help button, which shows whether handlers are attached.
  void OnClickBtn_Help() override { ++help; }
};
}  // namespace UISystem::View
}  // namespace hull

HULL_REGISTER_TYPE(hull::UISystem::View::UIViewsPanel) {
  type.Base<hull::UIPanelBase>();
}

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

/// A sub-view that counts what its object tells it.
class Counter : public UIComBase {
 public:
  // Kept in call order, so a test can check the sequence of lifecycle calls as well as their
  // number.
  Strings heard;
  void OnInit() override { heard.push_back("init"); }
  void AddEvent() override { heard.push_back("enable"); }
  void DelEvent() override { heard.push_back("disable"); }
  void OnRefresh(bool isOpen) override { heard.push_back(isOpen ? "refresh open" : "refresh"); }
  void OnDiepose() override { heard.push_back("dispose"); }
};

// Four buttons in a row (two close buttons of one name, a back and a help button), a label, a
// plain exported object and a group of two.
constexpr const char* kTemplate = R"({"name": "Views", "components": [
  {"type": "engine.RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1]}},
  {"type": "PanelComData", "fields": {
    "BtnGroup": [{"object": "Btn_Close"}, {"object": "Second/Btn_Close"}, {"object": "Btn_Back"},
                 {"object": "Btn_Help"}],
    "ComGroup": [{"Target": {"object": "Label"}, "ComGroup": [{"object": "Label", "component": "engine.Text"}]},
                 {"Target": {"object": "Sub"}, "ComGroup": []}],
    "OBJGroup": [{"Targte": {"object": "Items"}, "Group": [{"object": "Items/A"}, {"object": "Items/B"}]}]}}],
  "children": [
    {"name": "Btn_Close", "components": [{"type": "engine.RectTransform", "fields": {"SizeDelta": [100, 60],
      "AnchoredPosition": [-240, 0]}}, {"type": "engine.Image"}, {"type": "engine.Button"}]},
    {"name": "Second", "components": [{"type": "engine.RectTransform"}], "children": [
      {"name": "Btn_Close", "components": [{"type": "engine.RectTransform", "fields": {"SizeDelta": [100, 60],
        "AnchoredPosition": [-80, 0]}}, {"type": "engine.Image"}, {"type": "engine.Button"}]}]},
    {"name": "Btn_Back", "components": [{"type": "engine.RectTransform", "fields": {"SizeDelta": [100, 60],
      "AnchoredPosition": [80, 0]}}, {"type": "engine.Image"}, {"type": "engine.Button"}]},
    {"name": "Btn_Help", "components": [{"type": "engine.RectTransform", "fields": {"SizeDelta": [100, 60],
      "AnchoredPosition": [240, 0]}}, {"type": "engine.Image"}, {"type": "engine.Button"}]},
    {"name": "Label", "components": [{"type": "engine.RectTransform"}, {"type": "engine.Text"}]},
    {"name": "Sub", "active": false, "components": [{"type": "engine.RectTransform"}]},
    {"name": "Items", "children": [{"name": "A"}, {"name": "B"}]}]})";

class ViewBindingTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // The file has to exist before Open runs, because the panel is requested by this path without
    // its extension.
    WriteTestFile(builtin, "UI/Test/Views.json", kTemplate);
  }
  // Also serves to show a closed panel again: a pointer from an earlier call still refers to the
  // panel that reappears.
  Ref<UISystem::View::UIViewsPanel> Open() {
    return std::dynamic_pointer_cast<UISystem::View::UIViewsPanel>(
        services->OpenPanelSync("Panel_Views", "UI/Test/Views", 20, 0));
  }
};

TEST_F(ViewBindingTest, ChildrenAreFoundByNameAndExactClassAndMissesAreLogged) {
  auto panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->GetText("Label"));
  EXPECT_EQ(panel->GetOBJ("Sub")->Name(), "Sub");
  EXPECT_FALSE(panel->GetOBJ("Sub")->IsAsset()) << "the copy's child, not the template's";
  EXPECT_TRUE(panel->GetRectTra("Sub"));
  auto items = panel->GetGroup("Items");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->Name(), "B");
  EXPECT_EQ(panel->GetButton("Btn_Back")->GameObject()->Name(), "Btn_Back");
  EXPECT_EQ(panel->GetButtonEx("Btn_Back"), nullptr) << "a plain button is no ButtonEx, quietly";

  // The expected log has to be announced before the call that writes it. Label carries an
  // engine.Text, and asking for engine::Graphic does not match it.
  ExpectLog(engine::LogSeverity::Error, " Not Find [Label] The Type Is [engine.Graphic]");
  EXPECT_EQ(panel->GetChild<engine::Graphic>("Label"), nullptr);
  ExpectLog(engine::LogSeverity::Error, "没有找到目标 [Nothing]");
  EXPECT_EQ(panel->GetText("Nothing"), nullptr);
  EXPECT_TRUE(panel->GetGroup("Nothing").empty());
  ExpectLog(engine::LogSeverity::Error, " Not Find ButtonEx [Btn_Nothing]");
  EXPECT_EQ(panel->GetButton("Btn_Nothing"), nullptr);
  ExpectLog(engine::LogSeverity::Error, "没有控制器管理器");
  EXPECT_EQ(panel->GetController("State"), nullptr);
}

TEST_F(ViewBindingTest, EveryCloseButtonClosesThePanelOnlyWhileItIsOpen) {
  auto panel = Open();
  // The two Btn_Close objects, one of them nested under Second, and Btn_Back make three. Btn_Help
  // is not among them.
  ASSERT_EQ(panel->allCloseBtn.size(), 3u);
  // The buttons are 100 wide and their positions lie 160 apart, so one click can hit only one of
  // them.
  for (float x : {-240.0f, -80.0f, 80.0f}) {
    Click({x, 0});
    EXPECT_FALSE(panel->IsShowing()) << x;
    Click({x, 0});  // hidden now: nothing to click
    Open();
  }
  Click({240, 0});
  EXPECT_EQ(panel->help, 1);
  EXPECT_TRUE(panel->IsShowing());
  // Closing must detach the handlers, not just hide the object. With the object active again,
  // clicks on a close button and on help still leave the count at 1.
  services->ClosePanel("Panel_Views", CloseTypeCode::NormalClose);
  auto go = panel->UIGo();
  go->SetActive(true);  // shown by hand, but closed: the buttons are detached
  Click({-240, 0});
  Click({240, 0});
  EXPECT_EQ(panel->help, 1);
}

TEST_F(ViewBindingTest, ASubViewIsBoundOncePerObjectAndFollowsItsObject) {
  auto panel = Open();
  auto counter = panel->GetCom<Counter>("Sub");
  ASSERT_TRUE(counter);
  // A second request for the same object returns the sub-view already bound, and "init" is
  // therefore heard once.
  EXPECT_EQ(panel->GetCom<Counter>("Sub"), counter);
  EXPECT_EQ(counter->heard, (Strings{"init", "enable"})) << "enabled at binding, though inactive";
  EXPECT_TRUE(counter->IsShowing());

  // Sub starts inactive in the template. Showing it adds the second "enable" and "refresh open";
  // hiding it adds "disable" and "dispose".
  counter->ShowCom(true);  // becomes active
  counter->ShowCom(false);
  EXPECT_EQ(counter->heard, (Strings{"init", "enable", "enable", "refresh open", "disable", "dispose"}));
  EXPECT_FALSE(counter->IsShowing());
  EXPECT_EQ(panel->GetGroup_UICom<Counter>("Items").size(), 2u);
  // Items/A and Items/B have no RectTransform. Their places are kept as null, so the result still
  // lines up with the group's indexes.
  EXPECT_EQ(panel->GetGroup_MonoCom<engine::RectTransform>("Items"),
            (std::vector<Ref<engine::RectTransform>>{nullptr, nullptr}));
}

}  // namespace
}  // namespace hull::test
