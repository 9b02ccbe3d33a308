/*
 * Checks the vector and angle helpers against results worked out by hand, then the camera fitting
 * for tall and wide screens. Screen2DHelper takes the screen size from the default device and
 * publishes its last result through static getters, so each check sets the size, calls a fit and
 * only then reads the getters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "hull/base/error/Error.h"
#include "hull/core/math/MathHelper.h"
#include "hull/core/math/Screen2DHelper.h"
#include "hull/engine/device/Device.h"

namespace hull::test {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathHelperTest, ComparesAndSigns) {
  EXPECT_TRUE(MathHelper::FloatEqual(1.0f, 1.0009f));
  // The default tolerance lies between the two differences, 0.0009 and 0.0021.
  EXPECT_FALSE(MathHelper::FloatEqual(1.0f, 1.0021f));
  EXPECT_TRUE(MathHelper::FloatEqual(1.0f, 1.4f, 0.5f));
  // Zero counts as positive, so the sign is never 0 here.
  EXPECT_EQ(MathHelper::GetSign(0.0f), 1);
  EXPECT_EQ(MathHelper::GetSign(-0.1f), -1);
  EXPECT_EQ(MathHelper::Min(-5, 3), -5);
  EXPECT_EQ(MathHelper::Max(INT64_MIN, INT64_MAX), INT64_MAX);
}

TEST(MathHelperTest, DirectionsAndDistances) {
  // Degrees measured on the ground plane, from +Z towards +X.
  ExpectNear(MathHelper::GetVecBySingle(90), {1, 0, 0});
  ExpectNear(MathHelper::GetVecBySingle(0), {0, 0, 1});
  ExpectNear(MathHelper::ToNoY({1, 2, 3}), {1, 0, 3});
  ExpectNear(MathHelper::ToNoZ({1, 2, 3}), {1, 2, 0});
  // Points this close give a zero vector; there is no direction worth normalising.
  ExpectNear(MathHelper::ToDir({0, 0, 0}, {0.000005f, 0, 0}), {0, 0, 0});
  // The flag drops Z before normalising, so (3, 4, 12) becomes (3, 4, 0) with length 5.
  ExpectNear(MathHelper::ToDir({0, 0, 0}, {3, 4, 12}, true), {0.6f, 0.8f, 0});
  ExpectNear(MathHelper::ToDir({0, 0, 0}, {3, 4, 12}), {3 / 13.0f, 4 / 13.0f, 12 / 13.0f});
  EXPECT_FLOAT_EQ(MathHelper::ToDis({0, 0, 0}, {3, 4, 12}), 13);
  EXPECT_FLOAT_EQ(MathHelper::ToDis({0, 0, 0}, {3, 4, 12}, true), 5);
  EXPECT_FLOAT_EQ(MathHelper::ToSqrDis({1, 1, 1}, {4, 5, 1}), 25);
  // The comparison is strict: a distance of exactly 5 is not below 5.
  EXPECT_FALSE(MathHelper::DisIsMin({0, 0, 0}, {3, 4, 0}, 5));
  EXPECT_TRUE(MathHelper::DisIsMin({0, 0, 0}, {3, 4, 100}, 5.1f, true));
}

TEST(MathHelperTest, PerpendicularsTurnAwayFromTheCentre) {
  float h = 1 / std::sqrt(2.0f);
  // The perpendicular of (x, 0, z) starts as (z, 0, -x), here (h, 0, -h). It points the same way
  // as the second argument (1, 0, 0), so it is flipped.
  ExpectNear(MathHelper::GetVerticalDir({1, 0, 1}, {1, 0, 0}), {-h, 0, h});
  ExpectNear(MathHelper::GetVerticalDir({1, 0, 1}, {-1, 0, 0}), {h, 0, -h});
  // With a zero second argument there is nothing to turn away from, and the unflipped
  // perpendicular is kept.
  ExpectNear(MathHelper::GetVerticalDir({0, 0, 1}, {0, 0, 0}), {1, 0, 0});
  ExpectNear(MathHelper::GetVerticalDir({0, 0, 1}, {1, 0, 0}), {-1, 0, 0});
  ExpectNear(MathHelper::GetVerticalDir({2, 0, 0}, {0, 0, 0}), {0, 0, -1});
}

TEST(MathHelperTest, AnglesAndRotations) {
  struct Case {
    glm::vec2 dir;
    float angle;
  };
  // The results equal atan2(y, x) in degrees plus 90, so they are not wrapped to 0..360: (-1, -1)
  // gives -135 + 90 = -45, not 315. The zero vector gives 90.
  for (auto [dir, angle] : {Case{{1, 0}, 90}, Case{{0, 1}, 180}, Case{{-1, 0}, 270}, Case{{0, -1}, 0},
                            Case{{-1, -1}, -45}, Case{{0, 0}, 90}}) {
    EXPECT_NEAR(MathHelper::GetAngle(dir), angle, 1e-3f) << dir.x << "," << dir.y;
  }
  for (glm::vec3 right : {glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(-3, 4, 0)}) {
    // The rotation carries the Y axis onto the given direction, whose length doesn't matter.
    glm::vec3 turned = MathHelper::XLookRotation2D(right) * glm::vec3(0, 1, 0);
    ExpectNear(turned, glm::normalize(right));
  }
}

class Screen2DHelperTest : public testing::Test {
 protected:
  void SetScreen(std::int32_t width, std::int32_t height) { engine::Device::Default().SetScreenSize(width, height); }
};

TEST_F(Screen2DHelperTest, FitsTheCameraToTheScreenAndPublishesBothHalves) {
  // Narrower than the 720 x 1280 design: 0.5625 / 0.45 * 5 = 6.25 keeps the design width visible,
  // and half of that width is 6.25 * 0.45 = 2.8125.
  SetScreen(1080, 2400);
  EXPECT_NEAR(Screen2DHelper::CountOrthographicSizeWidth(5, 720, 1280, 1.4f), 6.25f, 1e-4f);
  EXPECT_NEAR(Screen2DHelper::NowOrthographicSize(), 6.25f, 1e-4f);
  EXPECT_NEAR(Screen2DHelper::NowWorldWidth(), 2.8125f, 1e-5f);
  EXPECT_NEAR(Screen2DHelper::NowWorldHight(), 6.25f, 1e-4f);

  // Wider than the design (0.75 against 0.5625), so the size stays 5 and the half width grows to 5
  // * 0.75 = 3.75.
  SetScreen(1080, 1440);
  EXPECT_EQ(Screen2DHelper::CountOrthographicSizeWidth(5, 720, 1280, 1.4f), 5);
  EXPECT_NEAR(Screen2DHelper::NowWorldWidth(), 3.75f, 1e-5f) << "half the visible width, not the last fit's";
  EXPECT_EQ(Screen2DHelper::NowWorldHight(), 5);

  SetScreen(2400, 1080);
  EXPECT_EQ(Screen2DHelper::CountOrthographicSize(5, 1280, 720, 1.4f), 5);
  EXPECT_NEAR(Screen2DHelper::NowWorldWidth(), 5 * 2400 / 1080.0f, 1e-4f);
  // Narrower than 16:9, so the size grows to 1.7778 / 1.3333 * 5, about 6.67, and the half width
  // is the design's own, about 8.89.
  SetScreen(1440, 1080);
  float size = Screen2DHelper::CountOrthographicSize(5, 1280, 720, 1.4f);
  EXPECT_NEAR(size, (1280 / 720.0f) / (1440 / 1080.0f) * 5, 1e-4f);
  EXPECT_NEAR(Screen2DHelper::NowWorldWidth(), (1280 / 720.0f) * 5, 1e-4f);
  EXPECT_EQ(Screen2DHelper::NowWorldHight(), size);
}

}  // namespace hull::test
