/*
 * Checks the helpers that change or query transform hierarchies, and those that place rectangles
 * and fit text. The fixture builds a five-node tree whose names double as expected search results
 * and path texts. Layer, tag and rendering tests walk that tree, while the rectangle tests add
 * canvas elements and compare coordinates worked out from their anchored positions. State carries
 * over inside a test: many expectations depend on the calls before them, so the order of the steps
 * matters.
 */
#include "hull/helpers/transform/TransformExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "hull/engine/render/Renderer.h"
#include "hull/engine/ui/canvas/Camera.h"

namespace hull::Helper::ExtensionMethods {
namespace {

using engine::GameObject;
using engine::Transform;

class TransformExtensionsTest : public test::UiFixture {
 protected:
  // R > A > B > C, with A also holding D.
  void SetUp() override {
    UiFixture::SetUp();
    r = Node("R", nullptr);
    a = Node("A", r);
    b = Node("B", a);
    c = Node("C", b);
    d = Node("D", a);
  }
  static Ref<Transform> Node(const std::string& name, const Ref<Transform>& parent) {
    auto object = GameObject::Create(name);
    if (parent) object->Transform()->SetParent(parent, false);
    return object->Transform();
  }
  static std::vector<std::string> Names(const std::vector<Ref<Transform>>& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes) names.push_back(node->Name());
    return names;
  }
  Ref<Transform> r, a, b, c, d;
};

TEST_F(TransformExtensionsTest, LayersWithFiltersIgnoresAndSavedMaps) {
  b->GameObject()->SetLayer(3);
  // Nodes on the ignored layer 3 keep it, but the walk goes on below them: B stays at 3 while its
  // child C moves to 5.
  SetLayer(r, 5, 3);
  EXPECT_EQ(r->GameObject()->Layer(), 5);
  EXPECT_EQ(b->GameObject()->Layer(), 3);
  EXPECT_EQ(c->GameObject()->Layer(), 5);

  std::vector<std::string> acted;
  // A refused node does not stop the walk either: A keeps layer 5 while its descendants are
  // changed. The action runs for accepted nodes only.
  SetLayer(
      a, 7, [](Ref<Transform> node) { return node->Name() != "A"; },
      [&](Ref<Transform> node) { acted.push_back(node->Name()); });
  EXPECT_EQ(acted, (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(a->GameObject()->Layer(), 5);

  LayerDictionary saved;
  SetLayerAndSaveDic(r, 8, &saved);
  // The second save must not overwrite the first. The map still holds the five layers from before
  // both calls, so restoring brings back 5 and 7, not 8.
  SetLayerAndSaveDic(r, 9, &saved);
  EXPECT_EQ(saved.size(), 5u);
  EXPECT_EQ(c->GameObject()->Layer(), 9);
  SetLayerByDic(r, &saved);
  EXPECT_EQ(r->GameObject()->Layer(), 5);
  EXPECT_EQ(b->GameObject()->Layer(), 7);
  // A null map is accepted by both functions: restoring does nothing, and saving still sets the
  // layer.
  SetLayerByDic(r, nullptr);
  SetLayerAndSaveDic(d, 2, nullptr);
  EXPECT_EQ(d->GameObject()->Layer(), 2);

  SetLayer(r, "UI");
  EXPECT_EQ(c->GameObject()->Layer(), 5);
  // The third argument names the layer to ignore. All nodes are on it at this point, so none
  // changes to Water.
  SetLayer(r, "Water", "UI");
  EXPECT_EQ(c->GameObject()->Layer(), 5);
  SetLayer(r->GameObject(), 1);
  SetLayer(Ref<GameObject>(), 1);
  EXPECT_EQ(GetLayer(c->GameObject()), 1);
  EXPECT_EQ(GetLayer(c), 1);
  // Layer calls tolerate a null object: setting is skipped and reading gives 0. An unknown layer
  // name is an error.
  EXPECT_EQ(GetLayer(Ref<GameObject>()), 0);
  EXPECT_THROW(SetLayer(r, "no such layer"), ArgumentError);
}

TEST_F(TransformExtensionsTest, RenderLayersAndTags) {
  c->GameObject()->SetActive(false);
  c->GameObject()->AddComponent<engine::Renderer>();
  a->GameObject()->AddComponent<engine::Renderer>();
  // Only nodes with a Renderer change: inactive C is reached, while B, lying between A and C,
  // keeps layer 0.
  SetRenderLayer(r, "Water");
  EXPECT_EQ(c->GameObject()->Layer(), 4);
  EXPECT_EQ(a->GameObject()->Layer(), 4);
  EXPECT_EQ(b->GameObject()->Layer(), 0);

  // The tag spreads downward from A, so the root above it stays untagged.
  SetTag(a->GameObject(), "Player");
  EXPECT_EQ(c->GameObject()->Tag(), "Player");
  EXPECT_EQ(r->GameObject()->Tag(), "Untagged");
  SetTag(Ref<Transform>(), "Player");
  EXPECT_THROW(SetTag(r, "Undefined tag"), ArgumentError);
}

TEST_F(TransformExtensionsTest, AxisSettersAndResets) {
  a->SetPosition(Vector3(1, 2, 3));
  SetPositionX(b, 5);
  AddPositionY(b, 1);
  // B starts at its parent's position (1, 2, 3). Setting x to 5 and adding 1 to y gives (5, 3, 3),
  // which is (4, 1, 0) relative to A and the base for the local steps that follow.
  EXPECT_EQ(b->Position(), Vector3(5, 3, 3));
  SetLocalPositionZ(b, 9);
  AddLocalPositionX(b, -1);
  EXPECT_EQ(b->LocalPosition(), Vector3(3, 1, 9));
  SetLocalScaleY(b, 2);
  AddLocalScaleZ(b, 0.5f);
  EXPECT_EQ(b->LocalScale(), Vector3(1, 2, 1.5f));
  ResetWorldTransform(b);
  EXPECT_EQ(b->Position(), Vector3(0, 0, 0));
  EXPECT_EQ(b->LocalScale(), Vector3(1, 1, 1));
  // A zero local position puts B exactly on its parent, so its world position becomes A's (1, 2,
  // 3).
  ResetLocalTransform(b);
  EXPECT_EQ(b->Position(), Vector3(1, 2, 3));

  auto loose = Node("loose", nullptr);
  loose->SetPosition(Vector3(7, 7, 7));
  SetAlignParent(loose, c);
  EXPECT_EQ(loose->Parent(), c);
  EXPECT_EQ(loose->Position(), c->Position());
  EXPECT_EQ(SetParentChild(loose, r, "D"), loose);
  EXPECT_EQ(loose->Parent(), d);
  // The name search covers the nodes below r and not r itself. A failed search returns null and
  // leaves the current parent in place.
  EXPECT_EQ(SetParentChild(loose, r, "R"), nullptr);
  EXPECT_EQ(loose->Parent(), d);
  EXPECT_THROW(SetPositionX(Ref<Transform>(), 1), NullError);
}

TEST_F(TransformExtensionsTest, ChildPeerAndParentQueries) {
  EXPECT_EQ(Names(FindChildrens(r, "")), (std::vector<std::string>{"R", "A", "B", "C", "D"}));
  EXPECT_EQ(FindChildren(r, "R"), nullptr);
  EXPECT_EQ(FindChildren(r, "C"), c);
  EXPECT_EQ(Names(FindPeers(b)), (std::vector<std::string>{"D"}));
  EXPECT_EQ(Names(FindPeers(b, true)), (std::vector<std::string>{"B", "D"}));
  // C is an only child, so it has no peers unless it is counted itself.
  EXPECT_TRUE(FindPeers(c).empty());
  EXPECT_EQ(Names(FindPeers(c, true)), (std::vector<std::string>{"C"}));
  EXPECT_EQ(FindPeer(b, "D"), d);
  // The name is resolved from the parent, so a path such as B/C can lead deeper than the peers
  // themselves.
  EXPECT_EQ(FindPeer(b, "B/C"), c);
  EXPECT_EQ(FindParent(c, "A"), a);
  EXPECT_EQ(FindParent(c, "C"), nullptr);
  // The root has no parent to search from, which is an error and not an empty result.
  EXPECT_THROW(FindPeers(r), InvalidOperationError);
  EXPECT_THROW(FindParent(r, "x"), InvalidOperationError);

  d->GameObject()->SetActive(false);
  // Inactive D is no longer listed as a peer. The child lookups skip inactive nodes as well,
  // unless false is passed.
  EXPECT_EQ(Names(FindPeers(b, true)), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(FindChildrens(d, "D").empty());
  EXPECT_EQ(GetLastChild(a), b);
  EXPECT_EQ(GetLastChild(a, false), d);
  b->GameObject()->SetActive(false);
  EXPECT_EQ(GetFirstChild(a), nullptr);
  EXPECT_EQ(GetFirstChild(a, false), b);
  EXPECT_EQ(GetFirstChild(c), nullptr);
  EXPECT_EQ(GetFirstChild(Ref<Transform>()), nullptr);
  // The upward search passes over inactive ancestors too, so B is not found although it is C's
  // parent.
  EXPECT_EQ(FindParent(c, "B"), nullptr);

  DeleteChildrens(a);
  // Deletion is deferred: both children remain attached until the next step of the engine, so
  // callers must not rely on an immediate count.
  EXPECT_EQ(a->ChildCount(), 2);
  Step();
  EXPECT_EQ(a->ChildCount(), 0);
}

TEST_F(TransformExtensionsTest, HierarchyPaths) {
  // The root's name is left out unless requested, though a direct child of the root and the root
  // itself still show it.
  EXPECT_EQ(GetHierarchyPath(c), "A/B/C");
  EXPECT_EQ(GetHierarchyPath(c, "/", true), "R/A/B/C");
  EXPECT_EQ(GetHierarchyPath(c, ".", false), "A.B.C");
  EXPECT_EQ(GetHierarchyPath(a), "R/A");
  EXPECT_EQ(GetHierarchyPath(r), "R");
  EXPECT_EQ(GetHierarchyPath(c->GameObject()), "A/B/C");
  EXPECT_EQ(GetHierarchyPath(Ref<Transform>()), "");
  EXPECT_EQ(GetHierarchyPath(Ref<GameObject>()), "");
}

TEST_F(TransformExtensionsTest, RectangleSetters) {
  auto rect = Rect("panel", Vector2(10, 20), Vector2(100, 50));
  SetSizeDeltaWidth(rect, 30);
  SetSizeDeltaHeight(rect, 40);
  EXPECT_EQ(rect->SizeDelta(), Vector2(30, 40));
  SetAnchoredPositionX(rect, 1);
  SetAnchoredPositionY(rect, 2);
  SetAnchoredPositionZ(rect, 3);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(1, 2));
  // The anchored position has two components, so the z value is written to the transform's local
  // position.
  EXPECT_EQ(rect->Transform()->LocalPosition().z, 3);
  rect->Transform()->SetLocalScale(Vector3(2, 2, 2));
  ResetRectTransform(rect);
  EXPECT_EQ(rect->Transform()->LocalScale(), Vector3(1, 1, 1));
  // Zero offsets place the rectangle's edges on its anchors, replacing the size set earlier.
  EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
  EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));
}

TEST_F(TransformExtensionsTest, ScreenAndWorldPointsInRectangles) {
  auto rect = Rect("panel", Vector2(100, 0), Vector2(200, 200));
  engine::Canvas::ForceUpdateCanvases();
  // The outputs start at values no result should equal, so a call that fails to write them is
  // noticed.
  Vector2 local(9, 9);
  GetScreenToUILocal(nullptr, rect, Screen(Vector2(150, 10)), local);
  // The panel is anchored at x = 100, so canvas point (150, 10) becomes (50, 10) inside it.
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
  Vector3 world(9, 9, 9);
  GetScreenToUIWorld(nullptr, rect, Screen(Vector2(0, 0)), world);
  EXPECT_NEAR(world.x, 500, 1e-3f);
  auto from = Rect("from", Vector2(-50, 30), Vector2(10, 10));
  Vector2 moved;
  ReCalculateUIPosition(nullptr, from, rect, moved);
  // Moving from (-50, 30) into the space of a panel at (100, 0) subtracts the panel's position:
  // -50 - 100 = -150, and y stays 30.
  EXPECT_NEAR(moved.x, -150, 1e-3f);
  EXPECT_NEAR(moved.y, 30, 1e-3f);

  auto cameraObject = GameObject::Create("main");
  cameraObject->SetTag("MainCamera");
  auto camera = cameraObject->AddComponent<engine::Camera>();
  // The orthographic size is half the visible height, and the 1000 by 800 view makes half the
  // width 1.25 times that.
  const float halfWidth = camera->OrthographicSize() * 1000.0f / 800.0f;
  bool over = true;
  // The flag reports being outside the view: false means visible. It starts as true so that the
  // first check proves it was written.
  ObjectIsInCamera(nullptr, Vector3(0, 0, 10), over);
  EXPECT_FALSE(over);
  ObjectIsInCamera(nullptr, Vector3(halfWidth, 0, 10), over);
  EXPECT_FALSE(over) << "the right edge counts as on screen";
  ObjectIsInCamera(nullptr, Vector3(halfWidth * 1.01f, 0, 10), over);
  EXPECT_TRUE(over);
  Vector2 ui;
  WorldConvertToUI(nullptr, rect, Vector3(0, 0, 10), over, ui);
  EXPECT_FALSE(over);
  // A point on the camera's axis lands at the canvas centre, which is 100 to the left of this
  // panel.
  EXPECT_NEAR(ui.x, -100, 1e-3f);
}

TEST_F(TransformExtensionsTest, EllipsisCutsWhatDoesNotFit) {
  // The fixed font at size 10 gives narrow characters 5 units: a 50-wide line holds 10.
  auto text = Add<engine::Text>("label", Vector2(0, 0), Vector2(50, 12));
  text->SetFontSize(10);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  SetTextWithEllipsis(text, "short");
  EXPECT_EQ(text->GetText(), "short");
  SetTextWithEllipsis(text, "abcdefghijklmnopqrst");
  // Ten of the twenty letters fit, and three are given up for the ellipsis, leaving seven.
  EXPECT_EQ(text->GetText(), "abcdefg\u2026");

  // Fewer than three characters visible: nothing of the text is kept, never a negative cut.
  auto narrow = Add<engine::Text>("narrow", Vector2(0, 0), Vector2(10, 12));
  // Ten units hold two letters, and 2 - 3 would be negative, so the kept length stops at zero.
  narrow->SetFontSize(10);
  SetTextWithEllipsis(narrow, "abcdef");
  EXPECT_EQ(narrow->GetText(), "\u2026");
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
