/*
 * Checks scalar helpers for interpolation, wrapping, smoothing and conversion to integers. Most
 * cases pick the edge where a simple formula would go wrong: equal ends, negative input, exact
 * halves, and values just outside the integer range.
 */
#include "hull/base/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hull/base/error/Error.h"

namespace hull::math {
namespace {

TEST(ScalarTest, InterpolationAndWrapping) {
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp01(-2.0f), 0.0f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, 2.0f), 20.0f);
  EXPECT_EQ(LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  // With equal ends the formula would divide by zero, so the result is defined as 0.
  EXPECT_EQ(InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
  EXPECT_FLOAT_EQ(Repeat(7.5f, 3.0f), 1.5f);
  // The result stays in the range from 0 up to the length even for negative input: -1 + 3 = 2.
  EXPECT_FLOAT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
  // 4 is one past the turning point at 3, so the value has come back to 2.
  EXPECT_FLOAT_EQ(PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(PingPong(1.0f, 3.0f), 1.0f);
  // The shorter way round wins: from 350 to 10 is 20 degrees forward, not 340 back.
  EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 540.0f), 180.0f);
  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  // A negative step moves away from the target.
  EXPECT_EQ(MoveTowards(5.0f, 10.0f, -1.0f), 4.0f);
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.5f), -1.0f);
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
}

TEST(ScalarTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float highest = 0.0f;
  // 120 frames of 1/60 second make two seconds, long against the smoothing time of 0.3. The
  // velocity is carried from call to call through the reference.
  for (int frame = 0; frame < 120; ++frame) {
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    highest = std::fmax(highest, value);
  }
  EXPECT_NEAR(value, 10.0f, 0.01f);
  EXPECT_LE(highest, 10.0f);

  // The speed cap limits the first step.
  value = 0.0f;
  velocity = 0.0f;
  value = SmoothDamp(value, 100.0f, velocity, 0.1f, 0.1f, 1.0f);
  // At most 1 unit per second for 0.1 seconds allows a step of 0.1.
  EXPECT_LE(value, 0.1f + 1e-6f);
}

TEST(ScalarTest, GuardedConversionsToIntegers) {
  // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(RoundToInt(-2.5f), -2);
  EXPECT_EQ(RoundToInt(-2.6f), -3);
  EXPECT_EQ(RoundToInt(2.4999998f), 2);
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(-0.5f), 0);
  EXPECT_EQ(CeilToInt(1.0001f), 2);
  // The lowest int is exactly representable as a float and must pass; 2147483648 is one above the
  // highest and must throw.
  EXPECT_EQ(FloorToInt(-2147483648.0f), -2147483647 - 1);
  EXPECT_THROW(FloorToInt(2147483648.0f), OverflowError);
  EXPECT_THROW(RoundToInt(NAN), OverflowError);
  EXPECT_THROW(CeilToInt(-INFINITY), OverflowError);
  EXPECT_THROW(RoundToInt(3e9f), OverflowError);
  EXPECT_EQ(TruncateToInt(-2.5f), -2);
  EXPECT_EQ(TruncateToInt(7.9f), 7);
  EXPECT_THROW(TruncateToInt(NAN), OverflowError);
}

}  // namespace
}  // namespace hull::math
