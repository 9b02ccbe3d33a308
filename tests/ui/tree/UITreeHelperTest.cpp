/*
 * Checks the opening of panels together with their ancestors, and the closing of panels that
 * belong to another branch or tree. SetUp describes the panels to the tree helper by name, parent,
 * scene and layer. A request then waits behind a mask until its templates are loaded, and opens
 * its chain from the root down. All panels log into one shared list, which Take empties, so each
 * expectation covers only the steps since the last. Other tests cover close clips, the delayed
 * load mask, shutdown and failed loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/resources/objects/GOResourceServices.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/motion/UIAniController.h"
#include "hull/ui/motion/UIMotion.h"
#include "hull/ui/tree/UITreeHelper.h"
#include "ui/panels/PanelFixture.h"

namespace hull {
namespace UISystem::View {

/// Writes down its opens (with layer and value count) and closes (with code).
class UITreeLogPanel : public UIPanelBase {
 public:
  // One list for all panel classes, which keeps the order of events across panels. It outlives the
  // tests, so SetUp clears it.
  static std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
  }
  void OnSetValues(const std::vector<std::any>& values) override { valueCount = values.size(); }
  void OnOpen() override {
    // Reads the layer from the nearest UILayerInfo on the object or its parents, so the log shows
    // where the panel was really placed. It writes -1 if there is none.
    auto layer = UIGo()->GetComponentInParent<UILayerInfo>();
    Heard().push_back("open " + PanelName + " " + std::to_string(layer ? layer->Layer : -1) + " " +
                      std::to_string(valueCount));
  }
  void OnClose(CloseTypeCode code) override {
    Heard().push_back("close " + PanelName + " " + std::to_string(static_cast<int>(code)));
  }
  // Set by OnSetValues and read in OnOpen. The logged count is right only if the values arrive
  // before the panel opens.
  size_t valueCount = 0;
};
// One class per panel name, as the service finds them.
class UIRPanel : public UITreeLogPanel {};
class UICPanel : public UITreeLogPanel {};
class UIGPanel : public UITreeLogPanel {};
class UIC2Panel : public UITreeLogPanel {};
class UIBPanel : public UITreeLogPanel {};
class UIXPanel : public UITreeLogPanel {};
class UILoosePanel : public UITreeLogPanel {};
class UIBrokenPanel : public UITreeLogPanel {};

}  // namespace UISystem::View
}  // namespace hull

// Use it at global scope with the bare class name, since it adds the namespace itself. It names
// the log panel as base, which is in turn registered with UIPanelBase.
#define HULL_TREE_PANEL(Name)                          \
  HULL_REGISTER_TYPE(hull::UISystem::View::Name) {     \
    type.Base<hull::UISystem::View::UITreeLogPanel>(); \
  }
HULL_REGISTER_TYPE(hull::UISystem::View::UITreeLogPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_TREE_PANEL(UIRPanel)
HULL_TREE_PANEL(UICPanel)
HULL_TREE_PANEL(UIGPanel)
HULL_TREE_PANEL(UIC2Panel)
HULL_TREE_PANEL(UIBPanel)
HULL_TREE_PANEL(UIXPanel)
HULL_TREE_PANEL(UILoosePanel)
HULL_TREE_PANEL(UIBrokenPanel)

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kMissing = "Assets/UI/Missing.prefab";
using Values = std::vector<std::any>;

// A fixed description of one panel. The path defaults to one template shared by nearly all panels,
// so loading it once serves them all.
class Info final : public IUIInfo {
 public:
  Info(std::string name, std::string parent, std::string scene, std::int32_t layer, std::string path = kPanel)
      : name_(std::move(name)),
        parent_(std::move(parent)),
        scene_(std::move(scene)),
        layer_(layer),
        path_(std::move(path)) {}
  std::string UIName() const override { return name_; }
  std::string AssetPath() const override { return path_; }
  std::int32_t UILayer() const override { return layer_; }
  std::string UITreeScene() const override { return scene_; }
  std::int32_t UIAniType() const override { return 0; }
  std::string Parent() const override { return parent_; }

 private:
  std::string name_, parent_, scene_;
  std::int32_t layer_;
  std::string path_;
};

class UITreeHelperTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Heard().clear();
    StartPackages();
    tree = UITreeHelper::Instance();
    // Panel_R has the children C, C2 and Broken, and G hangs under C. B is a second root in the
    // same scene, X a root in another scene, and Loose names a parent that nobody describes.
    tree->Init({
        MakeRef<Info>("Panel_R", "", "Main", 10), MakeRef<Info>("Panel_C", "Panel_R", "", 11),
        MakeRef<Info>("Panel_G", "Panel_C", "", 12), MakeRef<Info>("Panel_C2", "Panel_R", "", 13),
        MakeRef<Info>("Panel_B", "", "Main", 14), MakeRef<Info>("Panel_X", "", "Other", 15),
        MakeRef<Info>("Panel_Loose", "Panel_Nobody", "", 16),
        MakeRef<Info>("Panel_Broken", "Panel_R", "", 17, kMissing),
        MakeRef<Info>("Panel_R", "", "Elsewhere", 99),  // a second description of a name is ignored
    });
    services->OnUIChangeComplete = [this] { ++changes; };
    Frames(1, 0);  // the new service joins the frame's updates
  }
  Strings& Heard() { return UISystem::View::UITreeLogPanel::Heard(); }
  /// Takes what was heard since the last call.
  Strings Take() {
    Strings heard = std::move(Heard());
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly.
    Heard().clear();
    return heard;
  }
  static std::int32_t HideMasks() { return MainUIOpenHelper::_hideMaskCount(); }
  static std::int32_t LoadMasks() { return MainUIOpenHelper::_loadMaskCount(); }
  /// Loads the shared template once, so that later requests find it pooled.
  void Pool() {
    Ref<engine::GameObject> prefab;
    GOResourceServices::Instance()->Spawn(kPanel, [&](const Ref<engine::GameObject>& p) { prefab = p; });
    ASSERT_TRUE(FrameUntil([&] { return prefab != nullptr; }));
    // Giving the object back leaves the template pooled, and later requests can then open within
    // the call.
    GOResourceServices::Instance()->UnSpawn(prefab);
  }
  /// A panel object whose "Open" and "Close" clips each last one second and end with their event.
  Ref<engine::GameObject> AnimatedObject() {
    auto go = engine::GameObject::Create("Animated");
    // Kept inactive while it is built, so that playOnAwake, the clips and the references are set
    // before the components wake.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    auto director = go->AddComponent<engine::PlayableDirector>();
    director->playOnAwake = false;
    auto ani = go->AddComponent<UIAniController>();
    for (const char* key : {"Open", "Close"}) {
      auto timeline = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
      auto event = MakeRef<UIMotion::UIEvent>();
      event->Ani = "ani";
      event->EventName = key;
      // The event clip starts at 0.9 and lasts 0.1, which ends the timeline at 1.0 second.
      timeline->CreateTrack<UIMotion::UIEventTrack>()->AddClip(engine::TimelineClip{0.9, 0.1, event, ""});
      ani->PdAniInfos.push_back({key, engine::DirectorWrapMode::None, timeline});
    }
    // The event names its target by the key "ani", and the director resolves that key to this
    // controller.
    director->SetReferenceValue("ani", ani);
    go->AddComponent<PanelComData>()->UIAni = ani;
    go->SetActive(true);
    return go;
  }
  std::vector<std::string> Showing() const {
    std::vector<std::string> names;
    for (const auto& node : tree->ShowingTreeObjects()) names.push_back(node->PanelName());
    return names;
  }

  Ref<UITreeHelper> tree;
  int changes = 0;
};

TEST_F(UITreeHelperTest, TheTablesLinkEachNodeToItsTreeAndDepth) {
  auto g = tree->GetUITreeObject("Panel_G");
  // Depth counts from the root: R is 0, C is 1 and G is 2.
  EXPECT_EQ(g->TreeDeepIndex, 2);
  EXPECT_EQ(g->UITree.lock()->Id, "Panel_R");
  // Still "Main", because the second description of Panel_R, with "Elsewhere", was ignored.
  EXPECT_EQ(g->UITree.lock()->UITreeScene, "Main");
  EXPECT_EQ(tree->GetUITreeObject("Panel_R")->Childs.size(), 3u);
  // The trees are those of R, B and X. Loose belongs to none, as its parent is unknown.
  EXPECT_EQ(tree->UITrees().size(), 3u);
  auto loose = tree->GetUITreeObject("Panel_Loose");
  EXPECT_FALSE(loose->UITree.lock());
  EXPECT_FALSE(loose->Parent.lock());
  EXPECT_TRUE(tree->IsInSameTree(g, tree->GetUITreeObject("Panel_R")));
  // A node does not count as being in the same tree as itself.
  EXPECT_FALSE(tree->IsInSameTree(g, g));
  Ref<UITreeObject> none;
  EXPECT_FALSE(tree->TryGetTreeObject("Panel_Nobody", none));
  EXPECT_THROW(tree->CheckTree("Panel_Nobody", 20, 0, {}), KeyNotFoundError);
  EXPECT_EQ(tree->WaitingCount(), 0);
}

TEST_F(UITreeHelperTest, AChainOpensRootFirstOnceItsTemplatesHaveLoaded) {
  // The layer and the values go to the requested panel alone. R and C open on their own layers, 10
  // and 11, without values.
  services->OpenPanelWithTree("Panel_G", 30, 1, {1, 2, 3});
  services->OpenPanelWithTree("Panel_G", 40, 0, {});  // waiting: dropped
  EXPECT_TRUE(Take().empty());
  // The dropped second request adds no mask, and its layer 40 does not show up in the log below
  // either.
  EXPECT_EQ(HideMasks(), 1);
  EXPECT_EQ(tree->WaitingCount(), 1);
  ASSERT_TRUE(FrameUntil([&] { return tree->WaitingCount() == 0; }));
  EXPECT_EQ(Take(), (Strings{"open Panel_R 10 0", "open Panel_C 11 0", "open Panel_G 30 3"}));
  EXPECT_EQ(HideMasks(), 0);
  EXPECT_GE(changes, 1);
  EXPECT_EQ(Showing(), (Strings{"Panel_R", "Panel_C", "Panel_G"}));

  // A sibling branch closes the other one, deeper levels included, and keeps the root. Every
  // template is pooled now: it all happens in the call, without a mask.
  const int before = changes;
  services->OpenPanelWithTree("Panel_C2", 20, 0);
  EXPECT_EQ(Take(), (Strings{"close Panel_C 2", "close Panel_G 2", "open Panel_C2 20 0"}));
  // The whole switch counts as one change, although two panels closed and one opened.
  EXPECT_EQ(changes, before + 1);
  EXPECT_EQ(HideMasks(), 0);

  // A panel outside any tree, and a tree of another scene, close nothing; another tree of the
  // same scene closes all of the first.
  services->OpenPanelWithTree("Panel_Loose", 20, 0);
  services->OpenPanelWithTree("Panel_X", 20, 0);
  EXPECT_EQ(Take(), (Strings{"open Panel_Loose 20 0", "open Panel_X 20 0"}));
  // B shares the scene "Main" with R, so R's tree closes, while X in "Other" and Loose stay open.
  services->OpenPanelWithTree("Panel_B", 20, 0);
  EXPECT_EQ(Take(), (Strings{"close Panel_R 2", "close Panel_C2 2", "open Panel_B 20 0"}));
  EXPECT_EQ(Showing(), (Strings{"Panel_Loose", "Panel_X", "Panel_B"}));

  // Opening a node closes its own open child.
  services->OpenPanelWithTree("Panel_G", 20, 0);
  // Discards the log of this step. Opening G also closed B, which is why B is absent from the list
  // at the end.
  Take();
  services->OpenPanelWithTree("Panel_C", 21, 0);
  EXPECT_EQ(Take(), (Strings{"close Panel_G 2"}));  // C was open already
  EXPECT_EQ(Showing(), (Strings{"Panel_Loose", "Panel_X", "Panel_R", "Panel_C"}));
}

TEST_F(UITreeHelperTest, AnAncestorPlayingItsCloseClipCountsAsClosedAndIsOpenedAgain) {
  // With the template pooled, the later tree request completes within its call, while the close
  // clip is still playing.
  Pool();
  auto root = services->GetUIPanel("Panel_R", true);
  services->InterOpenPanel(root, AnimatedObject(), 10, 0, {});
  // 70 frames of 1/60 second are about 1.17 seconds, longer than the one-second clip.
  Frames(70, 1.0f / 60);  // past the open clip
  root->ClosePanel(CloseTypeCode::NormalClose);
  Take();
  // During the close clip the service still calls the panel open but the tree node does not. The
  // tree must go by the node, or C would open under a parent that is about to vanish.
  EXPECT_TRUE(services->IsPanelOpen("Panel_R"));
  EXPECT_FALSE(tree->GetUITreeObject("Panel_R")->IsOpen());

  services->OpenPanelWithTree("Panel_C", 20, 0);
  EXPECT_EQ(Take(), (Strings{"open Panel_R 10 0", "open Panel_C 20 0"}));
  Frames(120, 1.0f / 60);  // the old close clip's end changes nothing
  EXPECT_TRUE(tree->GetUITreeObject("Panel_R")->IsOpen());
  EXPECT_EQ(Showing(), (Strings{"Panel_R", "Panel_C"}));
}

TEST_F(UITreeHelperTest, TheLoadMaskComesAfterAFifthOfASecondOfWaitingAndGoesWithTheLastRequest) {
  // A request whose template never arrives.
  auto request = MakeRef<UITreeHelper::CheckingTreeObject>(tree->GetUITreeObject("Panel_X"), 20, 0, Values{});
  tree->ShowHideMask();
  tree->AddUIToWait("Panel_X", request);
  // The wait adds up over frames: 0.15 is below 0.2 seconds, and with the next 0.1 it reaches
  // 0.25, when the load mask appears.
  Frames(1, 0.15f);
  EXPECT_FALSE(tree->IsShowLoad());
  Frames(1, 0.1f);
  EXPECT_TRUE(tree->IsShowLoad());
  EXPECT_EQ(LoadMasks(), 1);
  // Further waiting must not stack a second load mask.
  Frames(3, 0.1f);
  EXPECT_EQ(LoadMasks(), 1);
  tree->ShutDown();
  EXPECT_EQ(HideMasks(), 0);
  // The load mask goes in the next frame, with the table empty.
  Frames(1, 0.1f);
  EXPECT_FALSE(tree->IsShowLoad());
  EXPECT_EQ(LoadMasks(), 0);
}

TEST_F(UITreeHelperTest, ShutDownDropsWaitingRequestsWithTheirMasks) {
  services->OpenPanelWithTree("Panel_G", 20, 0);
  services->OpenPanelWithTree("Panel_X", 20, 0);
  // Each waiting request holds a mask of its own, and shutdown has to release both.
  EXPECT_EQ(HideMasks(), 2);
  tree->ShutDown();
  EXPECT_EQ(HideMasks(), 0);
  EXPECT_EQ(tree->WaitingCount(), 0);
  // Once the template could have arrived, nothing opens.
  Pool();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(Showing().empty());
}

TEST_F(UITreeHelperTest, ATemplateThatFailsToLoadDropsItsRequestAndItsMask) {
  ExpectLog(engine::LogSeverity::Warning, "LoadAsset failure : Assets/UI/Missing.prefab");
  services->OpenPanelWithTree("Panel_Broken", 20, 0);
  ASSERT_TRUE(FrameUntil([&] { return tree->WaitingCount() == 0; }));
  EXPECT_EQ(HideMasks(), 0);
  // Panel_R is the parent of the broken panel but stays closed too: a chain opens as a whole or
  // not at all.
  EXPECT_TRUE(Take().empty());
  // The service goes on.
  services->OpenPanelWithTree("Panel_R", 20, 0);
  ASSERT_TRUE(FrameUntil([&] { return tree->WaitingCount() == 0; }));
  // As the requested panel, R takes the layer 20 from the call and not the 10 of its description.
  EXPECT_EQ(Take(), (Strings{"open Panel_R 20 0"}));
}

}  // namespace
}  // namespace hull::test
