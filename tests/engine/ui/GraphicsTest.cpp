/*
 * Builds small trees of images under the fixture's canvas, calls Draw and compares the resulting
 * draw list and meshes with values worked out by hand. Positions are given from the canvas centre,
 * and Screen turns them into the pixels that the list holds. The tests follow the path from
 * hierarchy to plan, from plan to mesh, and from mesh to coloured, clipped vertices. Changes to an
 * object are followed by another Draw before the list or mesh is read, since that is where they
 * take effect.
 */
#include "UiFixture.h"

#include "hull/engine/ui/canvas/RectMask2D.h"

namespace hull::test {
namespace {

using engine::Image;

class GraphicsTest : public UiFixture {
 protected:
  // The sprite covers its whole 64 x 32 texture, so its texture coordinates run over the full 0 to
  // 1 range. The border defaults to zero; the slicing test passes one.
  Ref<engine::Sprite> MakeSprite(Vector4 border = Vector4(0)) {
    auto texture = engine::Texture2D::Create(64, 32, "Atlas");
    return engine::Sprite::Create(texture, hull::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, border);
  }
};

// Shifts every vertex right by 7 units.
class Shift final : public engine::BaseMeshEffect {
 public:
  // Edits the vertices in place after the image has filled them, so the image's own rectangle
  // stays as it was and just the drawn mesh moves.
  void ModifyMesh(engine::VertexHelper& vertices) override {
    for (auto& v : vertices.Vertices()) v.position.x += 7;
  }
};

TEST_F(GraphicsTest, ImagesDrawInHierarchyOrderWithTheirTextureAndColour) {
  auto back = Add<Image>("Back", {0, 0}, {200, 100});
  back->SetColor(Color(1, 0, 0, 1));
  auto front = Add<Image>("Front", {10, 0}, {20, 20});
  front->SetSprite(MakeSprite());
  const auto& list = Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  // An image without a sprite draws with a null texture, so the two images need a command each.
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[1].texture, front->Sprite()->Texture());
  // Vertex 0 is the bottom left corner: a 200 x 100 image centred on the canvas starts at (-100,
  // -50).
  EXPECT_EQ(list.vertices[0].position, Screen({-100, -50}));
  EXPECT_EQ(list.vertices[0].color, Color32(255, 0, 0, 255));
  // Two quads of two triangles each: 2 x 6 indices.
  EXPECT_EQ(list.indices.size(), 12u);
  EXPECT_LT(back->Depth(), front->Depth());
}

// Each frame draws from a plan kept between frames; every change of the tree must reach it.
TEST_F(GraphicsTest, WhatIsDrawnFollowsEveryChangeOfTheTree) {
  auto a = Add<Image>("A", {0, 0}, {10, 10});
  auto b = Add<Image>("B", {0, 0}, {10, 10});
  // Draws first, so that the plan is brought up to date, then joins the names of the drawn objects
  // from back to front. The plan holds weak references, and lock() is dereferenced unchecked, so a
  // destroyed graphic left in the plan would crash here.
  auto order = [&] {
    Draw();
    std::string out;
    for (const auto& weak : canvas->DrawnGraphics()) out += weak.lock()->GameObject()->Name();
    return out;
  };
  EXPECT_EQ(order(), "AB");
  b->Transform()->SetAsFirstSibling();
  EXPECT_EQ(order(), "BA");
  a->GameObject()->SetActive(false);
  EXPECT_EQ(order(), "B");
  a->GameObject()->SetActive(true);
  b->SetEnabled(false);
  EXPECT_EQ(order(), "A");
  auto c = Add<Image>("C", {0, 0}, {10, 10}, a->GameObject());
  EXPECT_EQ(order(), "AC");
  // With no parent, C is no longer below the canvas and drops out of its plan, though the object
  // itself lives on.
  c->Transform()->SetParent(nullptr, false);
  EXPECT_EQ(order(), "A");
  // This destroys the Image component, not its object. B is still disabled from above, so nothing
  // remains to draw.
  engine::DestroyImmediate(a);
  EXPECT_EQ(order(), "");
  auto nested = Add<Image>("N", {0, 0}, {10, 10});
  // A nested canvas alone changes nothing: N stays in the outer plan until sorting is overridden,
  // and then moves to the inner canvas's own list.
  auto inner = nested->GameObject()->AddComponent<engine::Canvas>();
  EXPECT_EQ(order(), "N");
  inner->SetOverrideSorting(true);  // now drawn as a canvas of its own
  EXPECT_EQ(order(), "");
  EXPECT_EQ(inner->DrawnGraphics().size(), 1u);
}

TEST_F(GraphicsTest, SlicedAndFilledImagesBuildTheirMeshes) {
  auto sliced = Add<Image>("Sliced", {0, 0}, {200, 100});
  sliced->SetSprite(MakeSprite({8, 8, 8, 8}));
  sliced->SetType(Image::Type::Sliced);
  auto bar = Add<Image>("Bar", {0, 0}, {200, 20});
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  auto dial = Add<Image>("Dial", {0, 0}, {100, 100});
  dial->SetType(Image::Type::Filled);
  dial->SetFillAmount(0.5f);
  Draw();
  // Slicing cuts the image into 3 x 3 cells with four vertices of their own. The cells run up a
  // column before going on to the next, so cell 1 is left middle and cell 3 opens the middle
  // column, 8 units in from the left edge at -100.
  EXPECT_EQ(sliced->Mesh().CurrentVertCount(), 9 * 4);
  EXPECT_FLOAT_EQ(sliced->Mesh().Vertices()[4].position.x, -100);          // left column, middle row
  EXPECT_FLOAT_EQ(sliced->Mesh().Vertices()[4 * 3].position.x, -100 + 8);  // middle column
  auto barVertices = bar->Mesh().Vertices();
  ASSERT_EQ(barVertices.size(), 4u);
  // A quarter of 200 is 50, so the right edge lies at -50. The texture coordinate is cut at the
  // same share; otherwise the picture would be squeezed into the bar instead of being cut off.
  EXPECT_FLOAT_EQ(barVertices[2].position.x, -100 + 50);
  EXPECT_FLOAT_EQ(barVertices[2].uv0.x, 0.25f);
  // Half a turn clockwise from the bottom covers the left half.
  for (const auto& v : dial->Mesh().Vertices()) EXPECT_LE(v.position.x, 0.001f);
  // Guards the loop above, which would also pass on an empty mesh.
  EXPECT_GT(dial->Mesh().CurrentIndexCount(), 0);
  // A fill of zero gives no vertices at all, not a quad of zero width.
  bar->SetFillAmount(0);
  Draw();
  EXPECT_EQ(bar->Mesh().CurrentVertCount(), 0);
}

TEST_F(GraphicsTest, KeywordsGreyDarkenAndOutlineWhatIsDrawn) {
  auto image = Add<Image>("Image", {0, 0}, {10, 10});
  image->SetColor(Color(1, 0, 0, 1));
  auto material = engine::Material::Create(engine::Shader::Find("UI"));
  image->SetMaterial(material);
  EXPECT_EQ(Draw().vertices[0].color, Color32(255, 0, 0, 255));

  material->EnableKeyword(engine::kDarkKeyword);
  // Dark halves the colour channels and leaves alpha alone: 255 / 2 = 127.5, cut to 127.
  EXPECT_EQ(Draw().vertices[0].color, Color32(127, 0, 0, 255));
  material->DisableKeyword(engine::kDarkKeyword);
  material->EnableKeyword(engine::kGrayKeyword);
  const auto& grey = Draw();
  // Grey is the weighted brightness, not the mean: pure red gives 0.299 x 255 = 76.2, so 76 in all
  // three channels. The command carries the grey flag as well.
  EXPECT_EQ(grey.vertices[0].color, Color32(76, 76, 76, 255));
  EXPECT_EQ(grey.commands[0].effects, engine::kDrawGray);
  material->DisableKeyword(engine::kGrayKeyword);
  material->EnableKeyword(engine::kOutlineKeyword);
  const auto& outlined = Draw();
  EXPECT_EQ(outlined.vertices.size(), 9u * 4);  // eight copies behind, then the image
  // Vertices are drawn in list order, so the black copies must come first or they would cover the
  // image.
  EXPECT_EQ(outlined.vertices[0].color, Color32(0, 0, 0, 255));
  EXPECT_EQ(outlined.vertices.back().color, Color32(255, 0, 0, 255));
}

TEST_F(GraphicsTest, GroupsFadeMasksClipAndMeshEffectsEdit) {
  auto panel = Rect("Panel", {0, 0}, {100, 100});
  panel->GameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  panel->GameObject()->AddComponent<engine::RectMask2D>();
  auto inside = Add<Image>("Inside", {0, 0}, {20, 20}, panel->GameObject());
  auto outside = Add<Image>("Outside", {300, 0}, {20, 20}, panel->GameObject());
  inside->GameObject()->AddComponent<Shift>();
  const auto& list = Draw();
  // Outside spans x 290 to 310 while the mask ends at 50, so it is culled whole: it gets no
  // command, and its depth is -1.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_TRUE(list.commands[0].clip);
  // The clip rectangle is in pixels: the canvas centre is (500, 400), and half of the 100 x 100
  // panel reaches 50 to each side.
  EXPECT_EQ(list.commands[0].clipRect, hull::Rect(450, 350, 100, 100));
  // Half of 255 is 127.5, which rounds up here to 128.
  EXPECT_EQ(list.vertices[0].color.a, 128);
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, Screen({-10 + 7, 0}).x);
  EXPECT_EQ(outside->Depth(), -1);
}

TEST_F(GraphicsTest, DamagedPicturesLeaveTheTextureAndSayWhy) {
  auto texture = engine::Texture2D::Create(2, 2, "Icon");
  std::vector<std::byte> junk(5, std::byte{1});
  // The log is announced before the call that writes it. This first load has to run while no
  // decoder is set, so it must stay ahead of SetDecoder.
  ExpectLog(engine::LogSeverity::Warning, "Texture 'Icon': no picture decoder");
  EXPECT_FALSE(texture->LoadImage(junk));
  // This decoder refuses whatever it is given, which leads to the second message. The texture must
  // keep its old size after a failed load.
  engine::Texture2D::SetDecoder(
      [](std::span<const std::byte>, std::int32_t&, std::int32_t&, std::vector<Color32>&) { return false; });
  ExpectLog(engine::LogSeverity::Warning, "Texture 'Icon': the picture is damaged");
  EXPECT_FALSE(texture->LoadImage(junk));
  EXPECT_EQ(texture->Width(), 2);
}

}  // namespace
}  // namespace hull::test
