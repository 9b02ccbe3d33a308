/*
 * Tests two components apart from each other: a renderer that turns a list of points into quads,
 * and a shake that moves a camera around its start pose. The line tests rebuild the geometry
 * directly and compare corner positions, with no frame needed. The shake tests depend on time:
 * activating the object starts the shake, and steps of chosen length then place it at a known
 * point of its cycle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/engine/scene/Transform.h"
#include "hull/ui/components/ShakeCamera.h"
#include "hull/ui/components/UILineRenderer.h"

namespace hull::test {
namespace {

using Corners = std::vector<Vector2>;

class UILineRendererTest : public UiFixture {
 protected:
  Corners Mesh(const std::vector<Vector2Int>& points, float width = 10) {
    auto line = Add<UILineRenderer>("Line", {0, 0}, {100, 100});
    line->LineWidth = width;
    line->SetPoints(points);
    // Builds the mesh at once, so the corners can be read without stepping a frame.
    line->UpdateGeometryNow();
    Corners out;
    for (const auto& vertex : line->Mesh().Vertices()) out.emplace_back(vertex.position);
    return out;
  }
};

// Points are shifted by the rectangle's pivot (0.5, 0.5) as it is, a fraction.
TEST_F(UILineRendererTest, ASegmentIsOneQuadAcrossItsWidthSampledDownTheTexturesMiddle) {
  auto line = Add<UILineRenderer>("Line", {0, 0}, {100, 100});
  line->SetColor(Color(1, 0, 0, 1));
  line->LineWidth = 10;
  line->SetPoints({{0, 0}, {100, 0}});
  line->UpdateGeometryNow();
  const auto& vertices = line->Mesh().Vertices();
  ASSERT_EQ(vertices.size(), 4u);
  // The point (0, 0) shifts to (-0.5, -0.5), and half the width of 10 on either side gives y =
  // -5.5 and 4.5. The corners run lower start, upper start, upper end, lower end; the mitre test
  // relies on this order.
  EXPECT_EQ(Vector2(vertices[0].position), Vector2(-0.5f, -5.5f));
  EXPECT_EQ(Vector2(vertices[1].position), Vector2(-0.5f, 4.5f));
  EXPECT_EQ(Vector2(vertices[2].position), Vector2(99.5f, 4.5f));
  EXPECT_EQ(Vector2(vertices[3].position), Vector2(99.5f, -5.5f));
  EXPECT_EQ(vertices[0].uv0, Vector2(0.5f, 0));
  EXPECT_EQ(vertices[1].uv0, Vector2(0.5f, 1));
  EXPECT_EQ(vertices[2].uv0, Vector2(0.5f, 1));
  EXPECT_EQ(vertices[3].uv0, Vector2(0.5f, 0));
  EXPECT_EQ(vertices[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(line->Mesh().CurrentIndexCount(), 6);

  // A single point makes no segment, and the earlier quad must not stay behind in the mesh.
  line->SetPoints({{5, 5}});
  line->UpdateGeometryNow();
  EXPECT_EQ(line->Mesh().CurrentVertCount(), 0);
}

TEST_F(UILineRendererTest, ARightAngleIsMitredAndSharpOrShortCornersAreNot) {
  // The corner's centre is (99.5, -0.5). The inner corner lies 5 units back and 5 up from it, at
  // (94.5, 4.5), the outer one opposite at (104.5, -5.5). Corners 2 and 3 end the first quad, 4
  // and 5 begin the second.
  auto mitred = Mesh({{0, 0}, {100, 0}, {100, 100}});
  ASSERT_EQ(mitred.size(), 8u);
  // Inner and outer corners of both quads meet, half the width from the centre line.
  for (size_t i : {2u, 5u}) EXPECT_NEAR(glm::distance(mitred[i], Vector2(94.5f, 4.5f)), 0, 1e-3f) << i;
  for (size_t i : {3u, 4u}) EXPECT_NEAR(glm::distance(mitred[i], Vector2(104.5f, -5.5f)), 0, 1e-3f) << i;

  struct Case {
    std::vector<Vector2Int> points;
  };
  // The first path doubles back almost on itself; the second ends in a segment of 4 units, shorter
  // than the 5 that a mitre would cut from it. In both, the first quad keeps its square end at x =
  // 100 - 0.5 = 99.5.
  for (const auto& c : {Case{{{0, 0}, {100, 0}, {0, 10}}}, Case{{{0, 0}, {100, 0}, {100, 4}}}}) {
    auto corners = Mesh(c.points);
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_NEAR(corners[2].x, 99.5f, 1e-3f);
    EXPECT_NEAR(corners[3].x, 99.5f, 1e-3f);
  }
}

TEST_F(UILineRendererTest, AMeshOfMoreThan64000CornersIsNotDrawn) {
  ExpectLog(engine::LogSeverity::Error,
            "Max Verticies size is 64000, current mesh vertcies count is [64004] - Cannot Draw");
  std::vector<Vector2Int> points;
  // 16002 points make 16001 segments of 4 corners, 64004 in all, which is a single quad over the
  // limit.
  for (int i = 0; i < 16002; ++i) points.emplace_back(i * 10, (i % 2) * 10);
  EXPECT_TRUE(Mesh(points).empty());
}

class ShakeCameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RandomHelper::SetSeed(7);
    object = engine::GameObject::Create("Camera");
    // A start pose away from zero shows that the shake is added to the pose and that its end
    // returns there, not to the origin.
    object->Transform()->SetLocalPosition({1, 2, 3});
    // The component is added while the object is inactive, so a test can set its fields before
    // activation starts the shake.
    object->SetActive(false);
    shake = object->AddComponent<ShakeCamera>();
  }
  Vector3 Position() const { return object->Transform()->LocalPosition(); }

  Ref<engine::GameObject> object;
  Ref<ShakeCamera> shake;
};

TEST_F(ShakeCameraTest, TwoCyclesEndAtTheStartPoseAndSwitchTheComponentOffAFrameLater) {
  shake->positionShake = {10, 10, 0};
  shake->angleShake = {0, 0, 30};
  object->SetActive(true);
  Step(1, 0.05);  // a quarter cycle: the sine's peak
  EXPECT_GT(glm::distance(Position(), Vector3(1, 2, 3)), 0.1f);
  EXPECT_NE(object->Transform()->LocalEulerAngles().z, 0);
  Step(1, 0.05);
  Step(3, 0.1);  // 0.4 s in all
  // A cycle lasts 0.2 s, so 0.05 + 0.05 + 3 x 0.1 = 0.4 s completes both.
  EXPECT_EQ(shake->curCycle, 2);
  EXPECT_EQ(Position(), Vector3(1, 2, 3));
  EXPECT_NEAR(object->Transform()->LocalEulerAngles().z, 0, 1e-4f);
  EXPECT_TRUE(shake->Enabled());
  Step(1, 0.1);
  EXPECT_FALSE(shake->Enabled());
  EXPECT_EQ(Position(), Vector3(1, 2, 3));
}

TEST_F(ShakeCameraTest, TheCycleCountIsRoundedHalvesToEvenWhenTheShakeStarts) {
  for (auto [value, cycles] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}, std::pair{2.6f, 3}}) {
    shake->fCycleCount = value;
    // The count is taken again at each activation, so one component can serve all three cases.
    object->SetActive(true);
    EXPECT_EQ(shake->cycleCount, cycles) << value;
    object->SetActive(false);
  }
}

TEST_F(ShakeCameraTest, AHalfPeriodShakeKeepsTheSignOfItsAmplitude) {
  shake->positionShake = {10, 0, 0};
  shake->bothDir = false;
  shake->cycleCount = 4;
  object->SetActive(true);
  for (int frame = 0; frame < 15; ++frame) {
    Step(1, 0.03);
    // The offset from the start x = 1 must have the same sign as the amplitude drawn for the
    // cycle, or be zero, so the product is never negative.
    EXPECT_GE((Position().x - 1) * shake->curPositonShake.x, 0) << frame;
    EXPECT_LE(std::fabs(Position().x - 1), 10.0f + 1e-4f);
  }
}

TEST_F(ShakeCameraTest, ValuesSetAfterEnablingActFromTheNextCycleAndEnablingAgainDoesNotRestart) {
  object->SetActive(true);  // positionShake still zero: the first cycle stays still
  shake->positionShake = {5, 5, 5};
  shake->cycleCount = 3;
  Step(1, 0.1);
  EXPECT_EQ(Position(), Vector3(1, 2, 3));
  // The component is already on, so this must leave the elapsed 0.1 s alone.
  shake->SetEnabled(true);
  EXPECT_FLOAT_EQ(shake->currentTime, 0.1f);
  Step(2, 0.1);  // the second cycle draws a direction
  EXPECT_EQ(shake->curCycle, 1);
  EXPECT_GT(glm::length(shake->curPositonShake), 0);

  // Restart while running: back to the start pose, still until the next cycle.
  Step(1, 0.05);
  shake->Restart();
  EXPECT_EQ(shake->curCycle, 0);
  EXPECT_EQ(Position(), Vector3(1, 2, 3));
  // A quarter cycle in, a moving shake would be at its peak, so a still camera here shows that the
  // restart drew no new direction.
  Step(1, 0.05);
  EXPECT_EQ(Position(), Vector3(1, 2, 3));

  // Restart while off enables it.
  shake->SetEnabled(false);
  shake->Restart();
  EXPECT_TRUE(shake->Enabled());
}

}  // namespace
}  // namespace hull::test
