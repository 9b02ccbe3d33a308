/*
 * Runs ImageSliceWithUV::ModifyMesh directly on hand-built quads and checks that a vertex's place
 * within the bounds of the whole mesh ends up in its red and green channels, while blue and alpha
 * keep their values. The fixture gives each test a fresh effect on its own object.
 */
#include <gtest/gtest.h>

#include "hull/effects/ui/ImageSliceWithUV.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

class ImageSliceWithUVTest : public EngineFixture {
 protected:
  static void Quad(engine::VertexHelper& mesh, float left, float right, float bottom, float top) {
    const Color32 colour{10, 20, 30, 40};
    engine::UIVertex quad[4];
    quad[0].position = {left, bottom, 0};
    quad[1].position = {left, top, 0};
    quad[2].position = {right, top, 0};
    quad[3].position = {right, bottom, 0};
    // Four different channel values, so a swapped or overwritten channel shows up in the checks.
    for (auto& corner : quad) corner.color = colour;
    mesh.AddUIVertexQuad(quad);
  }
  Ref<ImageSliceWithUV> effect;
  void SetUp() override {
    EngineFixture::SetUp();
    effect = engine::GameObject::Create("Image")->AddComponent<ImageSliceWithUV>();
  }
};

TEST_F(ImageSliceWithUVTest, WritesTheNormalisedPositionIntoRedAndGreenTruncated) {
  engine::VertexHelper mesh;
  Quad(mesh, -2, 0, 10, 20);  // x from -2 to 2 over two quads, y from 10 to 20
  Quad(mesh, 0, 2, 10, 20);
  effect->ModifyMesh(mesh);
  ASSERT_EQ(mesh.CurrentVertCount(), 12);  // a triangle stream: shared corners repeated
  ASSERT_EQ(mesh.CurrentIndexCount(), 12);
  for (const auto& vertex : mesh.Vertices()) {
    // Red is (x - min) / width * 255 over both quads together: x = 0 gives (0 + 2) / 4 * 255 =
    // 127.5. Bounds taken per quad would give 255 or 0 here.
    const auto expectedRed = vertex.position.x < 0 ? 0 : vertex.position.x == 0 ? 127 : 255;  // 127.5 truncated
    EXPECT_EQ(vertex.color.r, expectedRed) << vertex.position.x;
    EXPECT_EQ(vertex.color.g, vertex.position.y == 20 ? 255 : 0);
    EXPECT_EQ(vertex.color.b, 30);
    EXPECT_EQ(vertex.color.a, 40);
  }
}

TEST_F(ImageSliceWithUVTest, AMeshWithoutWidthGivesRedZeroAndAnEmptyMeshStaysEmpty) {
  engine::VertexHelper mesh;
  // Left and right are both 3, so the width to divide by is 0; the height of 8 still spreads green
  // from 0 to 255.
  Quad(mesh, 3, 3, 0, 8);
  effect->ModifyMesh(mesh);
  for (const auto& vertex : mesh.Vertices()) {
    EXPECT_EQ(vertex.color.r, 0);
    EXPECT_EQ(vertex.color.g, vertex.position.y == 8 ? 255 : 0);
  }
  engine::VertexHelper empty;
  effect->ModifyMesh(empty);
  EXPECT_EQ(empty.CurrentVertCount(), 0);
}

}  // namespace
}  // namespace hull::test
