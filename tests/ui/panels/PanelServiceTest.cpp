/*
 * Opens, closes and disposes panels through the panel service and checks the results, largely
 * against a log of hook calls. UIRecordPanel appends to one static list as the service drives it,
 * UIOtherPanel writes to the same list, and tests compare that list with the sequence they expect.
 * A panel gets its object from the built-in template written in SetUp, from the package pool once
 * StartPackages has run, or from AnimatedObject, whose clips make opening and closing take time.
 * Clips and disposal timers advance through Frames, while package loads are awaited with
 * FrameUntil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/resources/objects/GOObjectPoolServices.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/motion/UIAniController.h"
#include "hull/ui/motion/UIMotion.h"
#include "hull/ui/panels/CusCanvasScaler.h"
#include "hull/ui/panels/ResourceSeams.h"
#include "ui/panels/PanelFixture.h"

namespace hull {
namespace UISystem::View {

using Strings = std::vector<std::string>;

/// A panel that writes down every hook the service and its base reach.
class UIRecordPanel : public UIPanelBase {
 public:
  // One list for the whole process, shared by both panel classes, so an entry does not tell which
  // panel wrote it. It outlives a test, which is why SetUp clears it.
  static Strings& Heard() {
    static Strings heard;
    return heard;
  }
  void OnSetValues(const std::vector<std::any>& values) override {
    Heard().push_back("values " + std::to_string(values.size()));
  }
  // With closeInOpen set, the panel closes itself while the service is still inside its open call,
  // so the service has to notice the close when this hook returns.
  void OnOpen() override {
    Heard().push_back("open");
    if (closeInOpen) ClosePanel(CloseTypeCode::ShutDown);
  }
  void OnRefresh(bool isOpen) override { Heard().push_back(isOpen ? "refresh open" : "refresh"); }
  void AddEvent() override { Heard().push_back("add"); }
  void DelEvent() override { Heard().push_back("del"); }
  void OnShowEnd() override { Heard().push_back("shown"); }
  // The code is logged as its number: the tests below read 1 for NormalClose and -1 for ShutDown.
  void OnClose(CloseTypeCode code) override { Heard().push_back("close " + std::to_string(static_cast<int>(code))); }
  void OnHideEnd() override { Heard().push_back("hidden"); }
  // Counted instead of logged, so the number of frames a test runs does not change the hook
  // sequence it compares.
  void OnUpdate() override { ++updates; }
  void OnDiepose() override { Heard().push_back("disposed"); }
  bool closeInOpen = false;
  int updates = 0;
};
// Inherits the logging hooks unchanged. Being a class of its own, it lets a test hold two panels
// at once and see which class a panel name resolved to.
class UIOtherPanel : public UIRecordPanel {};

}  // namespace UISystem::View
}  // namespace hull

// Registration makes the class known to the type registry, which is where the service finds it
// when the GetHotUITypes hook returns null or is not set.
HULL_REGISTER_TYPE(hull::UISystem::View::UIRecordPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(hull::UISystem::View::UIOtherPanel) {
  type.Base<hull::UISystem::View::UIRecordPanel>();
}

namespace hull::test {
namespace {

using UISystem::View::UIRecordPanel;
using Strings = std::vector<std::string>;
constexpr const char* kRecord = "Panel_Record";

class PanelServiceTest : public PanelFixture {
 protected:
  // The base SetUp has to run first, because it fills in `builtin` and copies the sample's
  // resources there; the template is then written into that copy.
  void SetUp() override {
    PanelFixture::SetUp();
    UIRecordPanel::Heard().clear();
    // A template of the built-in resources, with a child table that exports nothing.
    WriteTestFile(builtin, "UI/Test/Record.json",
                  R"({"name": "Record", "components": [{"type": "engine.RectTransform"}, {"type": "PanelComData"}]})");
  }
  Strings& Heard() { return UIRecordPanel::Heard(); }
  // Returns null both when the open fails and when the panel is of another class. The two values
  // passed here are what OnSetValues logs as "values 2", and layer 20 is the one the parent checks
  // look for.
  Ref<UIRecordPanel> OpenRecord(const std::string& path = "UI/Test/Record", bool async = false) {
    return std::dynamic_pointer_cast<UIRecordPanel>(services->OpenPanel(kRecord, path, 20, 0, async, {1, 2}));
  }
  /// A panel object bound to a code-made object whose "Open" and "Close" clips each last one
  /// second and end with their event.
  Ref<engine::GameObject> AnimatedObject(double closeSeconds = 1) {
    // The object stays inactive until its components, clips and references are all in place, so
    // activation at the end meets a complete setup.
    auto go = engine::GameObject::Create("Animated");
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    auto director = go->AddComponent<engine::PlayableDirector>();
    // Without this the director could start by itself on activation, before the panel asks for a
    // clip.
    director->playOnAwake = false;
    auto ani = go->AddComponent<UIAniController>();
    for (const char* key : {"Open", "Close"}) {
      auto timeline = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
      auto event = MakeRef<UIMotion::UIEvent>();
      event->Ani = "ani";
      event->EventName = key;
      // The event clip fills the last 0.1 s of its timeline. With closeSeconds at 100, "Close" has
      // its event from 99.9 to 100, while "Open" keeps 0.9 to 1 whatever the argument is.
      const double end = std::string(key) == "Close" ? closeSeconds : 1;
      timeline->CreateTrack<UIMotion::UIEventTrack>()->AddClip(engine::TimelineClip{end - 0.1, 0.1, event, ""});
      ani->PdAniInfos.push_back({key, engine::DirectorWrapMode::None, timeline});
    }
    // The key must equal the `Ani` string given to the events above, since that name is how an
    // event finds its controller through the director.
    director->SetReferenceValue("ani", ani);
    go->AddComponent<PanelComData>()->UIAni = ani;
    go->SetActive(true);
    return go;
  }
};

// Each "Panel_" in a name becomes "UI" and "Panel" is appended, so "Panel_A_Panel_B" turns into
// "UIA_" + "UIB" + "Panel". The service then puts "UISystem.View." in front before it asks the
// hook for the class.
TEST_F(PanelServiceTest, PanelNamesNameTheirClassesAndMissesAreCachedWithTheirErrors) {
  EXPECT_EQ(UICodeHelper::GetPanelName("Panel_StartPage"), "UIStartPagePanel");
  EXPECT_EQ(UICodeHelper::GetPanelName("Shop"), "ShopPanel");
  EXPECT_EQ(UICodeHelper::GetPanelName("Panel_A_Panel_B"), "UIA_UIBPanel");
  EXPECT_EQ(UICodeHelper::GetType("Btn_Ok"), "ButtonEx");
  EXPECT_EQ(UICodeHelper::GetType("List_Items"), "");

  int asked = 0;
  // The counter shows how often the service really asks. Two failed opens of the same name must
  // leave it at 1, because the second is answered from the remembered miss.
  services->GetHotUITypes = [&](const std::string& name) -> const Type* {
    ++asked;
    return name == "UISystem.View.UIOtherPanel" ? &Type::Of<UISystem::View::UIOtherPanel>() : nullptr;
  };
  ExpectLog(engine::LogSeverity::Error, "转换错误\nUISystem.View.UINopePanel");
  ExpectLog(engine::LogSeverity::Error, "CreateUIPanelBase Panel_Nope UINopePanel failed");
  EXPECT_EQ(services->OpenPanelSync("Panel_Nope", "UI/Test/Record", 20, 0), nullptr);
  EXPECT_EQ(services->OpenPanelSync("Panel_Nope", "UI/Test/Record", 20, 0), nullptr);
  EXPECT_EQ(asked, 1) << "a miss is remembered";

  auto other = services->OpenPanelSync("Panel_Other", "UI/Test/Record", 20, 0);
  ASSERT_TRUE(std::dynamic_pointer_cast<UISystem::View::UIOtherPanel>(other));
  auto record = OpenRecord();  // the hook knows nothing of it: the registry does
  ASSERT_TRUE(record);
  EXPECT_EQ(record->PanelName, kRecord);
  EXPECT_EQ(record->UIGo()->Name(), kRecord);
}

TEST_F(PanelServiceTest, LayersStandInNumberOrderAndLaterPanelsInFront) {
  // The layers are requested out of order on purpose: sibling order has to follow the layer
  // number, not the order of creation.
  for (int layer : {60, 10, 90, 50}) services->LayerHelper->GetLayerParent(layer);
  EXPECT_EQ(LayerNames(), (Strings{"[UI_10]", "[UI_50]", "[UI_60]", "[UI_90]"}));
  EXPECT_EQ(services->LayerHelper->GetLayerParent(60), services->LayerHelper->GetLayerParent(60));

  auto record = OpenRecord();
  auto other = services->OpenPanelSync("Panel_Other", "UI/Test/Record", 20, 0);
  auto layer = services->LayerHelper->GetLayerParent(20)->Transform();
  EXPECT_EQ(record->UIGo()->Transform()->Parent(), layer);
  EXPECT_EQ(other->UIGo()->Transform()->SiblingIndex(), 1);
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);
  // `record` still refers to the same panel, as a hidden panel is reused on reopening. Its object
  // moves from sibling 0 to 1, which pushes the other panel behind it.
  OpenRecord();  // reopened: in front again
  EXPECT_EQ(record->UIGo()->Transform()->SiblingIndex(), 1);
  // Had the open hooks run again, the last entry would be "shown" instead of "values 2".
  OpenRecord();  // open already: only its values
  EXPECT_EQ(Heard().back(), "values 2");
}

TEST_F(PanelServiceTest, AnOpenWithoutClipsRunsItsHooksInOrderAndClosesAtOnce) {
  Strings opened, closed;
  services->OnPanelOpened() += [&](const Ref<UIPanelBase>& panel) { opened.push_back(panel->PanelName); };
  services->OnPanelClosed() += [&](const Ref<UIPanelBase>& panel) { closed.push_back(panel->PanelName); };
  int once = 0;
  // Adding 1 and 10 keeps the two callbacks apart in one sum: 11 means each ran once, whereas 10
  // would mean that the second had replaced the first.
  services->RegisterOpenOneCall(kRecord, [&](const Ref<UIPanelBase>&) { once += 1; });
  services->RegisterOpenOneCall(kRecord, [&](const Ref<UIPanelBase>&) { once += 10; });
  int changes = 0;
  services->OnUIChangeComplete = [&] { ++changes; };

  auto record = OpenRecord();
  // With no clip to wait for, the whole sequence finishes inside the open call, so no frame is run
  // before the check.
  EXPECT_EQ(Heard(), (Strings{"values 2", "open", "refresh open", "add", "shown"}));
  EXPECT_FALSE(record->IsOpening());
  EXPECT_TRUE(services->IsPanelOpen(kRecord));
  EXPECT_EQ(opened, Strings{kRecord});
  EXPECT_EQ(once, 11);

  Heard().clear();
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);
  EXPECT_EQ(Heard(), (Strings{"del", "close 1", "hidden"}));
  EXPECT_FALSE(record->UIGo()->ActiveSelf());
  EXPECT_EQ(closed, Strings{kRecord});
  EXPECT_EQ(changes, 1);
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);  // closed: ignored
  EXPECT_EQ(changes, 1);

  OpenRecord();
  EXPECT_EQ(once, 11) << "one-shot callbacks ran once";
  services->ClosePanel(kRecord, CloseTypeCode::ShutDown);
  services->ClosePanel(kRecord, CloseTypeCode::TreeClose);
  EXPECT_EQ(changes, 1) << "only a normal close completes a change";
}

TEST_F(PanelServiceTest, APanelClosedByItsOwnOpenIsNeitherRefreshedNorRecordedAsOpen) {
  // Creating the panel object ahead of the open gives the test a chance to set closeInOpen;
  // OpenRecord then picks up this same object by its name.
  auto panel = std::dynamic_pointer_cast<UIRecordPanel>(services->GetUIPanel(kRecord, true));
  panel->closeInOpen = true;
  int opened = 0;
  services->OnPanelOpened() += [&](const Ref<UIPanelBase>&) { ++opened; };
  OpenRecord();
  // There is no "del" between "open" and "close -1": the close comes before AddEvent, so there are
  // no events to remove.
  EXPECT_EQ(Heard(), (Strings{"values 2", "open", "close -1", "hidden"}));
  EXPECT_FALSE(services->IsPanelOpen(kRecord));
  EXPECT_EQ(opened, 0);
}

TEST_F(PanelServiceTest, ClipsAnimateOpenAndCloseAndAReopenSupersedesTheCloseClip) {
  auto panel = std::dynamic_pointer_cast<UIRecordPanel>(services->GetUIPanel(kRecord, true));
  services->InterOpenPanel(panel, AnimatedObject(), 20, 0, {});
  EXPECT_TRUE(panel->IsOpening());
  EXPECT_TRUE(services->IsPanelOpen(kRecord));
  // 5 frames of 0.1 s reach 0.5 s, short of the end event in the clip's last tenth. The 7 frames
  // further down bring it to 1.2 s, past the end, and only then are events added.
  Frames(5, 0.1f);
  EXPECT_TRUE(panel->IsOpening()) << "the clip still runs: no events yet";
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "add"), 0);
  Frames(7, 0.1f);
  EXPECT_FALSE(panel->IsOpening());
  EXPECT_EQ(Heard().back(), "shown");

  Heard().clear();
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);
  EXPECT_TRUE(panel->IsCloseing());
  EXPECT_TRUE(panel->UIGo()->ActiveSelf());
  Frames(5, 0.1f);
  // The panel already has its animated object, so the template path plays no part here; the open
  // clip starts over on the same object.
  OpenRecord();  // halfway through the close clip
  EXPECT_FALSE(panel->IsCloseing());
  // 1.5 s covers both the 0.5 s the close clip had left and the full second of the new open clip.
  // So a late "hidden" would show up, and the single "add" has had time to arrive.
  Frames(15, 0.1f);  // the old close clip's end, had it come, is stale now
  EXPECT_TRUE(panel->UIGo()->ActiveSelf());
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_TRUE(services->IsPanelOpen(kRecord));
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "hidden"), 0);
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "add"), 1) << "events once per open";
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "del"), 1);
}

// Whether a hidden panel may be disposed depends on where its object came from: IsNotDispose is
// false for one from the pool and true for one made from a built-in template.
TEST_F(PanelServiceTest, PooledPanelsAreDisposedAfterThirtyScaledSecondsHiddenBuiltInOnesNever) {
  StartPackages();
  auto pooled = services->OpenPanelSync(kRecord, kPanel, 20, 0);
  ASSERT_TRUE(pooled && pooled->IsInit());
  EXPECT_FALSE(pooled->IsNotDispose);
  auto other = services->OpenPanelSync("Panel_Other", "UI/Test/Record", 20, 0);
  EXPECT_TRUE(other->IsNotDispose);
  services->ClosePanel(CloseTypeCode::NormalClose, {kRecord, "Panel_Other"});

  // 120 x 0.25 is exactly 30, with no rounding in binary, so this pins the limit itself: at 30.0 s
  // the panel is kept, and the next frame, at 30.25 s, disposes it.
  Frames(120, 0.25f);  // 30.0 s hidden: still kept
  Ref<UIPanelBase> found;
  // TryGetOpenedPanel also finds a panel that is closed but not yet disposed, while
  // TryGetOpeningPanel does not.
  EXPECT_TRUE(services->TryGetOpenedPanel(kRecord, found));
  EXPECT_FALSE(services->TryGetOpeningPanel(kRecord, found));
  Frames(1, 0.25f);
  EXPECT_FALSE(services->TryGetOpenedPanel(kRecord, found));
  EXPECT_FALSE(pooled->IsInit());
  EXPECT_EQ(Heard().back(), "disposed");
  EXPECT_TRUE(services->TryGetOpenedPanel("Panel_Other", found));

  // A later open makes a new panel object from the pool's parked instance.
  auto again = services->OpenPanelSync(kRecord, kPanel, 20, 0);
  EXPECT_NE(again, pooled);
  EXPECT_TRUE(again->IsShowing());
}

TEST_F(PanelServiceTest, StoppedTimeKeepsHiddenPanelsAndDisposeAllSparesRunningCloseClips) {
  StartPackages();
  auto pooled = services->OpenPanelSync(kRecord, kPanel, 20, 0);
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);
  // Frames with a zero time step do not age a hidden panel, however many are run.
  // DisposeAllClosePanel does not wait for the limit and takes it at once.
  Frames(400, 0.0f);
  EXPECT_TRUE(pooled->IsInit());
  services->DisposeAllClosePanel();
  EXPECT_FALSE(pooled->IsInit());

  auto animated = std::dynamic_pointer_cast<UIRecordPanel>(services->GetUIPanel("Panel_Other", true));
  services->InterOpenPanel(animated, AnimatedObject(), 20, 0, {});
  // 1.2 s lets the one-second open clip finish, so the close that follows starts from a fully open
  // panel.
  Frames(12, 0.1f);
  services->ClosePanel("Panel_Other", CloseTypeCode::NormalClose);
  services->DisposeAllClosePanel();
  EXPECT_TRUE(animated->IsInit()) << "its close clip still runs";
}

TEST_F(PanelServiceTest, APanelWhoseCloseClipOutlastsThirtySecondsEndsItsCloseBeforeDisposal) {
  auto panel = std::dynamic_pointer_cast<UIRecordPanel>(services->GetUIPanel(kRecord, true));
  services->InterOpenPanel(panel, AnimatedObject(100), 20, 0, {});
  Frames(12, 0.1f);
  Strings closed;
  services->OnPanelClosed() += [&](const Ref<UIPanelBase>& gone) { closed.push_back(gone->PanelName); };
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);
  // Cleared after the close call, which has already logged "del" and "close 1", so just the late
  // end of the close is compared.
  Heard().clear();
  // 130 x 0.25 is 32.5 s, beyond the 30 s limit but far from the end of the 100 s close clip. The
  // disposal therefore has to finish the close itself: "hidden" and the closed event come first,
  // then "disposed".
  Frames(130, 0.25f);
  EXPECT_EQ(Heard(), (Strings{"hidden", "disposed"}));
  EXPECT_EQ(closed, Strings{kRecord});
  EXPECT_FALSE(services->IsPanelOpen(kRecord));
  EXPECT_FALSE(panel->IsCloseing());
}

// The close arrives before the panel has an object. The request is not aborted: the object is
// still made, then parked inactive under the pool's transform, and the panel stays uninitialised
// with no opened event.
TEST_F(PanelServiceTest, AsynchronousOpensComeFromThePoolOnceAndACancelledOneGoesBack) {
  StartPackages();
  // Closed while waiting: the object arrives and goes straight back to the pool.
  int opened = 0;
  services->OnPanelOpened() += [&](const Ref<UIPanelBase>&) { ++opened; };
  auto cancelled = OpenRecord(kPanel, true);
  services->ClosePanel(kRecord, CloseTypeCode::NormalClose);
  auto pool = GOObjectPoolServices::Instance()->GetPoolTrans(kPanel);
  ASSERT_TRUE(FrameUntil([&] { return pool->ChildCount() == 1; }));
  EXPECT_FALSE(cancelled->IsInit());
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(pool->GetChild(0)->GameObject()->ActiveSelf());

  // With the template at hand, the pool hands an instance over inside the open.
  auto again = OpenRecord(kPanel, true);
  EXPECT_TRUE(again->IsShowing());
  EXPECT_EQ(opened, 1);
}

TEST_F(PanelServiceTest, TwoAsynchronousOpensBeforeTheObjectArrivesOpenItOnceAsTheFirstAsked) {
  StartPackages();
  auto panel = OpenRecord(kPanel, true);
  // This request differs in layer (30) and in values (none), so the checks below can tell which
  // one won: "values 2" appears once and the parent is layer 20.
  services->OpenPanel(kRecord, kPanel, 30, 0, true, {});  // waiting: ignored
  EXPECT_FALSE(panel->IsInit());
  ASSERT_TRUE(FrameUntil([&] { return panel->IsShowing(); }));
  EXPECT_EQ(Heard(), (Strings{"values 2", "open", "refresh open", "add", "shown"}));
  EXPECT_EQ(panel->UIGo()->Transform()->Parent(), services->LayerHelper->GetLayerParent(20)->Transform());
}

TEST_F(PanelServiceTest, ShutDownHidesEveryPanelAtOnceAndForgetsOneShotCallbacks) {
  auto panel = std::dynamic_pointer_cast<UIRecordPanel>(services->GetUIPanel(kRecord, true));
  services->InterOpenPanel(panel, AnimatedObject(), 20, 0, {});
  // After 0.2 s the one-second open clip is still running, so ShutDown has to cut across an
  // animation. No frame follows it, which proves that the hiding does not wait for a close clip.
  Frames(2, 0.1f);
  int once = 0;
  services->RegisterOpenOneCall("Panel_Other", [&](const Ref<UIPanelBase>&) { ++once; });
  services->ShutDown();
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_FALSE(panel->UIGo()->ActiveSelf());
  EXPECT_FALSE(services->IsPanelOpen(kRecord));
  services->OpenPanelSync("Panel_Other", "UI/Test/Record", 20, 0);
  EXPECT_EQ(once, 0);
  EXPECT_GT(panel->updates, 0) << "open panels got their frames while open";
}

TEST_F(PanelServiceTest, SafeAreaOffsetsTakeOnlyTheVerticalInsetsInCanvasUnits) {
  engine::Device::Default().SetScreenSize(1080, 2400);
  // A safe area a fraction of a pixel taller than the screen must give plain zero, not a tiny
  // positive offset.
  engine::Device::Default().SetSafeArea({0, 0, 1080, 2400.0005f});
  EXPECT_EQ(UIServices::GetSafeAreaOffsetMax(2).second, Vector2(0, 0));
  engine::Device::Default().SetSafeArea({30, 20, 1020, 2300});  // 80 px notch at the top, 20 at the bottom
  // The argument divides pixels into canvas units. The safe area's top is 20 + 2300 = 2320,
  // leaving 80 of 2400, so max is -80 / 2 = -40 and min is 20 / 2 = 10. The 30 px at the side are
  // dropped.
  const auto [min, max] = UIServices::GetSafeAreaOffsetMax(2);
  EXPECT_EQ(min, Vector2(0, 10));
  EXPECT_EQ(max, Vector2(0, -40));
}

TEST_F(PanelServiceTest, TheControlsSeamsReachTheRealServices) {
  // Set before the object is activated, because SafeAreaFix takes the service's offset when it
  // comes alive.
  services->OffsetMax = {0, -40};
  auto go = engine::GameObject::Create("Fix");
  go->SetActive(false);
  auto rect = go->AddComponent<engine::RectTransform>();
  go->AddComponent<SafeAreaFix>();
  go->SetActive(true);
  EXPECT_EQ(rect->OffsetMax(), Vector2(0, -40));

  ASSERT_TRUE(std::dynamic_pointer_cast<ResourceSpriteLoader>(ImageEX::SpriteLoader()));
  // This check has to come before StartPackages, since it relies on there being no resource
  // controller; -1 then stands for a request that was not accepted.
  EXPECT_EQ(ImageEX::SpriteLoader()->LoadSprite("Assets/UI/Icon.png", [](Ref<engine::Sprite>) {}), -1)
      << "no resource controller yet";
  StartPackages();
  ExpectLog(engine::LogSeverity::Warning, "LoadAsset failure : Assets/Base/Notes.txt");
  bool delivered = false;
  const std::int32_t serial =
      ImageEX::SpriteLoader()->LoadSprite(kNotes, [&](Ref<engine::Sprite>) { delivered = true; });
  EXPECT_GE(serial, 0);
  // The package is read on a transfer thread, in real time.
  ASSERT_TRUE(FrameUntil([&] {
    // The failure never reaches the callback, so the warning in the log is the one sign that the
    // load has ended and that `delivered` can be judged.
    for (const auto& line : LogLines()) {
      if (line.find("LoadAsset failure : Assets/Base/Notes.txt") != std::string::npos) return true;
    }
    return false;
  }));
  EXPECT_FALSE(delivered) << "a text is no sprite";
}

TEST_F(PanelServiceTest, TheCanvasScalesByWidthOnPhonesAndByHeightInAColumnOnTablets) {
  auto canvas = services->UICanvas;
  auto scaler = canvas->GetComponent<CusCanvasScaler>();
  ASSERT_TRUE(scaler);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);  // 720 x 1280
  auto phone = services->LayerHelper->GetLayerParent(10);
  engine::Device::Default().SetScreenSize(1080, 2520);  // 9:21
  scaler->Handle();
  // Width decides on a phone: 1080 / 720 = 1.5.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);

  engine::Device::Default().SetScreenSize(1536, 2048);  // 3:4
  scaler->Handle();
  // Height decides on a tablet: 2048 / 1280 = 1.6, where the width would have given 2.13. The
  // canvas is then 1536 / 1.6 = 960 units wide, so a 720-unit column leaves 120 free on either
  // side.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.6f);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);
  // Requested after the rescale, because a layer takes its anchors from the screen shape at the
  // time it is made.
  auto column = services->LayerHelper->GetLayerParent(20);
  EXPECT_EQ(column->AnchorMin(), Vector2(0.5f, 0));
  EXPECT_EQ(column->SizeDelta(), Vector2(720, 0));
  EXPECT_EQ(phone->AnchorMax(), Vector2(1, 1)) << "made on the phone: fills the canvas";
}

}  // namespace
}  // namespace hull::test
