/*
 * Checks a controller that holds named groups of states, together with the effects that follow
 * those groups and change other objects. SetUp builds an inactive panel with three groups, and a
 * test adds effects and fills in their fields while it sleeps. Start then wakes the panel and runs
 * one frame, by which time the default states have been applied. After that, changing a group's
 * index drives its effects, and the tests read the targets or a shared journal. The last test
 * reaches the same state through a JSON template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/UiFixture.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/ui/controls/ImageEX.h"
#include "hull/ui/language/BridgeHotFix.h"
#include "hull/ui/state/ComStateGroupController.h"
#include "hull/ui/state/StateEffects.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

/// An effect that writes down each state it is told.
class Probe final : public StateEffectInfoBase<InfoBase> {
 public:
  // Borrowed from the fixture. It must be set before a state is delivered, because SetState uses
  // it without a check.
  Strings* journal = nullptr;
  // Writes entries such as "Tab=1", so one journal can tell apart probes that follow different
  // groups.
  void SetState(std::int32_t index) override {
    journal->push_back(GroupInfo.StateGroupName + "=" + std::to_string(index));
  }
};

class ComStateGroupTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    panel = Rect("Panel", {0, 0}, {100, 100})->GameObject();
    panel->SetActive(false);  // fields first, then Awake
    controller = panel->AddComponent<ComStateGroupController>();
    // The default of 1 differs from zero, so a test can tell an applied default from an untouched
    // index. Single has just one state, which makes index 1 out of range there.
    controller->ComStateGroups.push_back(Group("Tab", {"a", "b", "c"}, 1));
    controller->ComStateGroups.push_back(Group("Lock", {"open", "locked"}, 0));
    controller->ComStateGroups.push_back(Group("Single", {"only"}, 0));
  }
  static ComStateGroup Group(std::string name, Strings states, std::int32_t defaultIndex) {
    ComStateGroup group;
    group.GroupName = std::move(name);
    group.StateName = std::move(states);
    group.DefaultIndex = defaultIndex;
    return group;
  }
  // Adds the effect to the panel, or to the object given, and links it to the controller
  // afterwards. The object therefore has to be inactive at this point: an effect that wakes
  // without a controller logs an error, as the orphan below does.
  template <class E>
  Ref<E> Effect(const Ref<engine::GameObject>& on = nullptr) {
    auto effect = (on ? on : panel)->AddComponent<E>();
    effect->StateGroup = controller;
    return effect;
  }
  Ref<Probe> Follow(const std::string& group) {
    auto probe = Effect<Probe>();
    probe->GroupInfo.StateGroupName = group;
    probe->journal = &journal;
    return probe;
  }
  // Use it only for groups that SetUp has added. A failed EXPECT does not end the function, and
  // the pointer is dereferenced next.
  ComStateGroup& Get(const std::string& name) {
    ComStateGroup* group = nullptr;
    EXPECT_TRUE(controller->GetStateGroup(name, group));
    return *group;
  }
  /// Wakes the panel and runs its first frame.
  void Start() {
    // Waking comes first so that the effects are bound when the frame runs. Set the fields of
    // effects and targets before calling this.
    panel->SetActive(true);
    Step();
  }

  Ref<engine::GameObject> panel;
  Ref<ComStateGroupController> controller;
  Strings journal;
};

TEST_F(ComStateGroupTest, IndexesInRangeReapplyTheirEffectsThenTellListeners) {
  Follow("Tab");
  Start();
  EXPECT_EQ(journal, (Strings{"Tab=1"}));  // the default, applied once before the first frame
  auto& tab = Get("Tab");
  // Subscribed after Start, so the default state leaves no "changed" entry in the journal.
  tab.OnChanged() += [&](std::int32_t index) { journal.push_back("changed " + std::to_string(index)); };

  // Tab has three states, so 0 to 2 are valid. Both 3 and -1 are refused with a warning and the
  // index stays at 1.
  ExpectLog(engine::LogSeverity::Warning, "Tab 设置超出索引 Count : 3 index: 3");
  ExpectLog(engine::LogSeverity::Warning, "Tab 索引不可为负 index: -1");
  EXPECT_FALSE(tab.SetIndex(3));
  EXPECT_FALSE(tab.SetIndex(-1));
  EXPECT_EQ(tab.CurIndex(), 1);
  EXPECT_TRUE(tab.SetIndex(2));
  EXPECT_TRUE(tab.SetIndex(2));  // the same index notifies again
  // Each accepted SetIndex writes two entries, the effect's first and the listener's second, so
  // listeners see targets that are already updated.
  EXPECT_EQ(journal, (Strings{"Tab=1", "Tab=2", "changed 2", "Tab=2", "changed 2"}));

  EXPECT_FALSE(tab.Reversal());  // 2 becomes 0
  EXPECT_EQ(tab.CurIndex(), 0);
  // From 0 the call returns true, while the step back to 0 above returned false. The result is
  // thus not a sign of failure by itself.
  EXPECT_TRUE(tab.Reversal());
  // One match in the list is enough, and an empty list matches nothing.
  EXPECT_TRUE(tab.IsIndex({0, 1}));
  EXPECT_FALSE(tab.IsIndex({}));
  // Single stands at 0, so its reversal asks for index 1. With a count of 1 that is out of range,
  // and the call warns and returns false.
  ExpectLog(engine::LogSeverity::Warning, "Single 设置超出索引 Count : 1 index: 1");
  EXPECT_FALSE(Get("Single").Reversal());
}

TEST_F(ComStateGroupTest, MissingGroupsAndControllersAreLogged) {
  Start();
  ExpectLog(engine::LogSeverity::Error, "Panel 没有找到控制器:Nope");
  ExpectLog(engine::LogSeverity::Error, "Panel 没有查询到控制组: Nope");
  EXPECT_EQ(controller->GetCurIndex("Nope"), -1);
  // Starts as a valid pointer on purpose, to show that a failed lookup resets it to null and does
  // not leave the old group in place.
  ComStateGroup* group = &Get("Tab");
  EXPECT_FALSE(controller->GetStateGroup("Nope", group));
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(controller->dataCount, 3);

  auto orphan = Rect("Orphan", {0, 0}, {10, 10})->GameObject();
  // The orphan is active, so the probe wakes inside AddComponent. The expectation has to come
  // before that call.
  ExpectLog(engine::LogSeverity::Error, "Orphan 的关联控制器为空");
  orphan->AddComponent<Probe>();
}

TEST_F(ComStateGroupTest, ConditionsShowHideAndEnableByTheirFirstRelation) {
  auto target = Rect("Target", {0, 0}, {10, 10})->GameObject();
  auto button = Add<engine::Image>("Button", {0, 0}, {10, 10})->GameObject()->AddComponent<engine::Button>();
  auto shown = Effect<StateEffect_Active>();
  shown->Target = target;
  // The first entry's relation governs the whole list. This effect shows its target when Tab is 1
  // or Lock is 0, although the second entry says And.
  shown->GroupInfos = {{{"Tab"}, {1}, StateRelationType::Or}, {{"Lock"}, {0}, StateRelationType::And}};
  auto clickable = Effect<StateEffect_BtnClick>();
  clickable->Target = button;
  // The same two conditions with the relations swapped: And comes first, so both must hold.
  clickable->GroupInfos = {{{"Tab"}, {1}, StateRelationType::And}, {{"Lock"}, {0}, StateRelationType::Or}};
  Start();

  struct Case {
    std::int32_t tab, lock;
    bool shown, clickable;
  };
  // With Tab 1 and Lock 1 the first condition alone shows the target, but the button is disabled
  // because Lock is not 0. With 0 and 0 the second alone shows it. With 2 and 1 neither holds.
  for (const Case& c :
       {Case{1, 0, true, true}, Case{1, 1, true, false}, Case{0, 0, true, false}, Case{2, 1, false, false}}) {
    Get("Tab").SetIndex(c.tab);
    Get("Lock").SetIndex(c.lock);
    EXPECT_EQ(target->ActiveSelf(), c.shown) << c.tab << c.lock;
    EXPECT_EQ(button->Interactable(), c.clickable) << c.tab << c.lock;
  }
  // The last case left both conditions false, so the inverted effect now shows the target. Check
  // applies the changed field without waiting for a new state.
  shown->IsHide = true;
  shown->Check();
  EXPECT_TRUE(target->ActiveSelf());

  // Three entries under Or: the third alone is enough; a missing group holds only for -1.
  shown->IsHide = false;
  // Tab is still 2 and Lock still 1, so the first two entries fail and the result rests on the
  // missing group.
  shown->GroupInfos = {{{"Tab"}, {0}, StateRelationType::Or},
                       {{"Lock"}, {0}, StateRelationType::And},
                       {{"Gone"}, {-1}, StateRelationType::And}};
  ExpectLog(engine::LogSeverity::Error, "Gone");
  shown->Check();
  EXPECT_TRUE(target->ActiveSelf());
}

TEST_F(ComStateGroupTest, TableEffectsApplyTheirEntryOrTheirMissingEntryRule) {
  // Stands in for the language table and makes the id visible in the text. It is set before Start
  // because text effects may ask for it as soon as defaults are applied.
  BridgeHotFix::GetLanguage() = [](std::int32_t id) { return "text " + std::to_string(id); };
  auto image = Add<engine::Image>("Image", {0, 0}, {10, 10});
  auto label = Add<engine::Text>("Label", {0, 0}, {10, 10});
  label->SetFontSize(30);
  auto color = Effect<StateEffect_Color>();
  color->GroupInfo.StateGroupName = "Tab";
  color->Graphic = image;
  color->DefaultColor = Color(0, 0, 1);
  // Only state 2 has an entry. In the other states the effect falls back to DefaultColor, whereas
  // the font size effect below leaves its label alone.
  color->Infos = {{{2}, Color(1, 0, 0)}};
  auto size = Effect<StateEffect_FontSize>();
  size->GroupInfo.StateGroupName = "Tab";
  size->Text = label;
  size->Infos = {{{2}, 0, 18}};
  auto words = Effect<StateEffect_Text>();
  words->GroupInfo.StateGroupName = "Lock";
  words->Target = label;
  words->Infos = {{{1}, 44}};
  auto rect = Rect("Moved", {5, 5}, {100, 50});
  auto layout = Effect<StateEffect_RT>();
  layout->GroupInfo.StateGroupName = "Tab";
  layout->Target = rect;
  RTInfo taller;
  taller.Index = 2;
  taller.IsChangeSize = true;
  // Limits the size change to the height: 300 by 80 applied to a 100 by 50 rect gives 100 by 80.
  taller.ChangeSizeDir = 1;
  taller.Size = {300, 80};
  taller.IsChangePos = true;
  taller.Pos = {0, -20};
  layout->Infos = {taller};
  Start();

  EXPECT_EQ(image->GetColor(), Color(0, 0, 1));  // index 1 has no entry: the default colour
  EXPECT_EQ(label->FontSize(), 30);              // no entry: unchanged
  EXPECT_EQ(label->GetText(), "");
  Get("Tab").SetIndex(2);
  Get("Lock").SetIndex(1);
  EXPECT_EQ(image->GetColor(), Color(1, 0, 0));
  EXPECT_EQ(label->FontSize(), 18);
  EXPECT_EQ(label->GetText(), "text 44");
  EXPECT_EQ(rect->SizeDelta(), Vector2(100, 80));  // only the height
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, -20));
}

TEST_F(ComStateGroupTest, SpriteLanguageAndGreyEffects) {
  BridgeHotFix::GetLanguage() = [](std::int32_t id) { return "text " + std::to_string(id); };
  ExpectLog(engine::LogSeverity::Warning, "default sprite");  // the test has no built-in resources
  ExpectLog(engine::LogSeverity::Error, "No resource service");
  auto icon = Rect("Icon", {0, 0}, {10, 10})->GameObject();
  icon->SetActive(false);
  auto image = icon->AddComponent<ImageEX>();
  icon->SetActive(true);
  auto gray = icon->AddComponent<ImageGray>();
  gray->GrayMaterial = engine::Material::Create(nullptr);
  auto sprite = Effect<StateEffect_Sprite>();
  sprite->GroupInfo.StateGroupName = "Lock";
  sprite->Target = image;
  // Lock has an icon for state 0 only, while the grey effect below has an entry for state 1 only.
  // One change of Lock therefore tests both.
  sprite->Infos = {{{0}, "Icons/open"}};
  auto greyed = Effect<StateEffect_ImageEffect>();
  greyed->GroupInfo.StateGroupName = "Lock";
  greyed->Gray = gray;
  greyed->Infos = {{{1}}};
  auto label = Add<engine::Text>("Label", {0, 0}, {10, 10});
  auto language = Effect<StateEffect_Language>();
  language->GroupInfo.StateGroupName = "Tab";
  language->_targetLabel = label;
  language->Infos = {{{1}, 12}};
  Start();

  EXPECT_EQ(image->Url(), "Icons/open");
  EXPECT_EQ(image->Material(), nullptr);
  EXPECT_EQ(label->GetText(), "text 12");
  ExpectLog(engine::LogSeverity::Warning, "没有此状态图标:\n1");
  // State 1 has no icon, so the url is cleared with a warning, and the same change puts the grey
  // material on the image.
  Get("Lock").SetIndex(1);
  EXPECT_EQ(image->Url(), "");
  EXPECT_EQ(image->Material(), gray->GrayMaterial);
  // Replaces the shown text at once; Tab does not have to change.
  language->SetLanguage(13);
  EXPECT_EQ(label->GetText(), "text 13");
}

TEST_F(ComStateGroupTest, EffectsBindOnceAndLateOnesWaitForTheNextChange) {
  auto probe = Follow("Tab");
  controller->AddGroup(probe.get());  // already bound when it woke... once it wakes
  Start();
  // The probe has now been added twice by hand besides binding itself on waking. A double binding
  // would show as extra entries, but Start and SendChange write one each.
  controller->AddGroup(probe.get());
  controller->SendChange("Tab");
  EXPECT_EQ(journal, (Strings{"Tab=1", "Tab=1"}));

  journal.clear();
  auto late = Rect("Late", {0, 0}, {10, 10})->GameObject();
  late->SetActive(false);
  // The object is inactive while the probe's controller, group and journal are set, so it wakes
  // with all three in place.
  auto lateProbe = Effect<Probe>(late);
  lateProbe->GroupInfo.StateGroupName = "Lock";
  lateProbe->journal = &journal;
  late->SetActive(true);  // bound now, told nothing yet
  Step();
  EXPECT_TRUE(journal.empty());
  Get("Lock").SetIndex(1);
  EXPECT_EQ(journal, (Strings{"Lock=1"}));
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

TEST_F(ComStateGroupTest, ATemplateBindsItsEffectsWhenCopiedIntoTheScene) {
  auto templateRoot = engine::ReadObjectTemplate(Json::parse(R"({"name": "Card",
    "components": [{"type": "ComStateGroupController", "fields": {"ComStateGroups": [
      {"GroupName": "Lock", "StateName": ["open", "locked"], "DefaultIndex": 1}]}},
      {"type": "engine.RectTransform"}],
    "children": [{"name": "Padlock", "components": [{"type": "engine.RectTransform"},
      {"type": "StateEffect_Active", "fields": {"StateGroup": {"object": ""}, "Target": {"object": "Padlock/Icon"},
        "GroupInfos": [{"StateGroupName": "Lock", "UseIndexs": [1], "RelationType": "Or"}]}}],
      "children": [{"name": "Icon"}]}]})"),
                                                 "UI/Card.json");
  // The copy must refer to its own Icon and controller, not the template's. The default index 1 is
  // in UseIndexs, so the icon starts active, and index 0 then hides it.
  auto card = engine::Instantiate(templateRoot, canvasObject->Transform());
  Step();
  auto icon = engine::GameObject::Find("Card(Clone)/Padlock/Icon");
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->ActiveSelf());
  ComStateGroup* lock = nullptr;
  ASSERT_TRUE(card->GetComponent<ComStateGroupController>()->GetStateGroup("Lock", lock));
  lock->SetIndex(0);
  EXPECT_FALSE(icon->ActiveSelf());
}

}  // namespace
}  // namespace hull::test
