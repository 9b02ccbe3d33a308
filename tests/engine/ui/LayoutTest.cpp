/*
 * Lays out panels with vertical, horizontal and grid groups, runs Draw to let the layout settle,
 * and compares the sizes and edges with sums done by hand. Item supplies children with preferred
 * sizes, and TopOf measures where they end up. The last test counts rebuilds instead, to show that
 * an unchanged tree costs no work.
 */
#include "UiFixture.h"

#include "hull/engine/ui/layout/LayoutGroup.h"

namespace hull::test {
namespace {

using engine::LayoutElement;
using engine::RectTransform;

class LayoutTest : public UiFixture {
 protected:
  // The starting size of 10 x 10 is there to be replaced by the group. With the default of -1 an
  // item takes no share of the leftover height.
  Ref<RectTransform> Item(const Ref<engine::GameObject>& parent, float preferredWidth, float preferredHeight,
                          float flexible = -1) {
    auto rect = Rect("Item", {0, 0}, {10, 10}, parent);
    auto element = rect->GameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(preferredWidth);
    element->SetPreferredHeight(preferredHeight);
    element->SetFlexibleHeight(flexible);
    return rect;
  }
  // Top edge measured down from the parent's top, in canvas units.
  static float TopOf(const RectTransform& child, const RectTransform& parent) {
    // Corner 1 is the top left one and y grows upwards, so a child below its parent's top gives a
    // positive distance.
    return parent.GetWorldCorners()[1].y - child.GetWorldCorners()[1].y;
  }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndFlexibleSpace) {
  auto panel = Rect("Panel", {0, 0}, {300, 400});
  auto group = panel->GameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->SetPadding({10, 10, 20, 20});
  group->SetSpacing(5);
  // Without this the leftover height would be shared among all three children; now it goes to b,
  // the one with a flexible height.
  group->SetChildForceExpandHeight(false);
  auto a = Item(panel->GameObject(), 100, 50);
  auto b = Item(panel->GameObject(), 100, 60, 1);
  auto c = Item(panel->GameObject(), 100, 40);
  Draw();

  EXPECT_FLOAT_EQ(TopOf(*a, *panel), 20);
  EXPECT_FLOAT_EQ(a->Rect().height, 50);
  // 300 less 10 of padding on each side. The preferred width of 100 gives way, as the width is
  // still expanded by default.
  EXPECT_FLOAT_EQ(a->Rect().width, 280);  // forced to the inner width
  // Top padding 20, a's height 50 and spacing 5 make 75.
  EXPECT_FLOAT_EQ(TopOf(*b, *panel), 75);
  // b takes what is left: 400 - 40 padding - 10 spacing - 90 others.
  EXPECT_FLOAT_EQ(b->Rect().height, 260);
  // 75 + 260 + 5 = 340, and c's 40 then end at 380, just above the bottom padding.
  EXPECT_FLOAT_EQ(TopOf(*c, *panel), 340);
  // The preferred height counts b at its own 60, not at the 260 it was stretched to.
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 40 + 10 + 150);
}

TEST_F(LayoutTest, HorizontalGroupAlignsChildrenItDoesNotSize) {
  auto panel = Rect("Panel", {0, 0}, {300, 100});
  auto group = panel->GameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // With control and expansion off the children keep their own sizes, and the group just places
  // them.
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildAlignment(engine::TextAnchor::MiddleRight);
  auto a = Rect("A", {0, 0}, {50, 20}, panel->GameObject());
  auto b = Rect("B", {0, 0}, {70, 30}, panel->GameObject());
  Draw();
  // The children take 120 of the 300 units, and the free 180 stay on the left: b touches the
  // panel's right edge and a ends where b begins.
  EXPECT_FLOAT_EQ(b->GetWorldCorners()[2].x, panel->GetWorldCorners()[2].x);
  EXPECT_FLOAT_EQ(a->GetWorldCorners()[2].x, b->GetWorldCorners()[0].x);
  EXPECT_FLOAT_EQ(a->Rect().width, 50);
  // Half of what a leaves free: (100 - 20) / 2 = 40.
  EXPECT_FLOAT_EQ(TopOf(*a, *panel), 40);  // centred vertically
}

TEST_F(LayoutTest, GridFillsRowsFromTheCornerAndFitterSizesToContent) {
  auto panel = Rect("Panel", {0, 0}, {250, 10});
  auto grid = panel->GameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({100, 40});
  grid->SetSpacing({10, 5});
  auto fitter = panel->GameObject()->AddComponent<engine::ContentSizeFitter>();
  // The panel's height of 10 is just a start; the fitter replaces it with what the grid asks for.
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Ref<RectTransform>> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Rect("Cell", {0, 0}, {1, 1}, panel->GameObject()));
  Draw();
  // Two columns fit in 250; five cells make three rows.
  EXPECT_FLOAT_EQ(panel->Rect().height, 3 * 40 + 2 * 5);
  EXPECT_FLOAT_EQ(cells[1]->GetWorldCorners()[0].x - cells[0]->GetWorldCorners()[0].x, 110);
  // Cell 2 opens the second row, one cell height and one gap down: 40 + 5.
  EXPECT_FLOAT_EQ(TopOf(*cells[2], *panel), 45);
  EXPECT_EQ(cells[4]->Rect().Size(), Vector2(100, 40));
}

TEST_F(LayoutTest, NothingChangedRebuildsNothingAndOneLabelRebuildsOneMesh) {
  auto panel = Rect("Panel", {0, 0}, {400, 700});
  panel->GameObject()->AddComponent<engine::VerticalLayoutGroup>();
  std::vector<Ref<engine::Text>> labels;
  for (int i = 0; i < 20; ++i) {
    auto label = Add<engine::Text>("Label", {0, 0}, {10, 10}, panel->GameObject());
    label->SetText("Line " + std::to_string(i));
    labels.push_back(label);
  }
  Draw();
  auto& registry = engine::CanvasUpdateRegistry::Instance();
  // The counters run on across draws, so the test compares them with the values noted after the
  // first Draw has settled everything.
  auto layouts = registry.LayoutRebuilds();
  auto meshes = engine::Graphic::MeshRebuilds();
  auto vertices = engine::UiRenderer::VertexRebuilds();
  Draw();
  Step(3);
  Draw();
  EXPECT_EQ(registry.LayoutRebuilds(), layouts);
  EXPECT_EQ(engine::Graphic::MeshRebuilds(), meshes);
  EXPECT_EQ(engine::UiRenderer::VertexRebuilds(), vertices);

  labels[3]->SetText("Changed");
  Draw();
  // One of twenty labels changes: its mesh alone is rebuilt, and the group is laid out again once.
  // A higher count means that a change spreads further than it has to.
  EXPECT_EQ(engine::Graphic::MeshRebuilds(), meshes + 1);
  EXPECT_EQ(registry.LayoutRebuilds(), layouts + 1);
}

}  // namespace
}  // namespace hull::test
