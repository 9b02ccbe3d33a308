/*
 * Checks the geometry helpers for straight lines, Bezier curves, thrown bodies and point paths
 * with inputs small enough to work out by hand. The Bezier tests go from binomial rows through the
 * static evaluators to the curve objects that carry their own progress. Degenerate input is
 * covered too: coinciding points, too few control points, rows that overflow and a path of one
 * point.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "hull/helpers/curves/BezierHelper.h"
#include "hull/helpers/curves/LineFunction.h"
#include "hull/helpers/curves/ParabolaHelper.h"
#include "hull/helpers/curves/SimplePath.h"

namespace hull::Helper {
namespace {

// Compares each component with a tolerance, for results that pass through roots or inexact
// fractions.
void ExpectVector(const Vector3& got, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.x, expected.x, tolerance);
  EXPECT_NEAR(got.y, expected.y, tolerance);
  EXPECT_NEAR(got.z, expected.z, tolerance);
}

TEST(LineFunctionTest, SolvesForEitherCoordinate) {
  const LineFunction diagonal(Vector2(0, 0), Vector2(2, 2));
  // The coefficients satisfy Ax + By + C = 0. With -2, 2 and 0, x = 1 gives y = 2 / 2 = 1.
  EXPECT_EQ(diagonal.A(), -2);
  EXPECT_EQ(diagonal.B(), 2);
  EXPECT_EQ(diagonal.C(), 0);
  EXPECT_TRUE(diagonal.IsValid());
  EXPECT_EQ(diagonal.GetValueFromX(1), 1);
  EXPECT_EQ(diagonal.GetValueFromY(3), 3);

  const LineFunction vertical(Vector2(1, 0), Vector2(1, 5));
  // A vertical line has no single y for an x, so the largest float is returned as a marker. A
  // horizontal line does the same when asked for x.
  EXPECT_EQ(vertical.GetValueFromX(1), std::numeric_limits<float>::max());
  EXPECT_EQ(vertical.GetValueFromY(2), 1);
  const LineFunction horizontal(Vector2(0, 4), Vector2(3, 4));
  EXPECT_EQ(horizontal.GetValueFromY(4), std::numeric_limits<float>::max());
  EXPECT_EQ(horizontal.GetValueFromX(9), 4);
  EXPECT_FALSE(LineFunction(Vector2(1, 1), Vector2(1, 1)).IsValid());
}

TEST(BezierHelperTest, BinomialRows) {
  EXPECT_EQ(BezierHelper::GetYangHui(2), (std::vector<std::int32_t>{1, 1}));
  // The argument is the number of entries in the row, so 5 gives the coefficients of the fourth
  // power.
  EXPECT_EQ(BezierHelper::GetYangHui(5), (std::vector<std::int32_t>{1, 4, 6, 4, 1}));
  // The largest entry of row 34 still fits in 32 signed bits. Row 35 would need 2333606220, above
  // the limit of 2147483647.
  EXPECT_EQ(BezierHelper::GetYangHui(34)[16], 1166803110);
  EXPECT_THROW(BezierHelper::GetYangHui(35), OverflowError);
  EXPECT_THROW(BezierHelper::GetYangHui(1), IndexError);
  EXPECT_THROW(BezierHelper::GetYangHui(0), IndexError);
  EXPECT_THROW(BezierHelper::GetYangHui(-1), OverflowError);
}

TEST(BezierHelperTest, CurvesThroughControlPoints) {
  // The middle point has weight 2 * 0.5 * 0.5 = 0.5, so 10 contributes 5 and the two zero ends
  // nothing.
  EXPECT_EQ(BezierHelper::GetBezier2Value(0, 10, 0, 0.5f), 5);
  const std::vector<float> three{0, 10, 0};
  EXPECT_EQ(BezierHelper::GetBezier2Value(three, 0.5f), 5);
  EXPECT_THROW(BezierHelper::GetBezier2Value(std::vector<float>{1, 2}, 0.5f), IndexError);
  EXPECT_EQ(BezierHelper::GetBezierValue(three, 0.5f), 5);
  EXPECT_EQ(BezierHelper::GetBezierValue(std::vector<float>{0, 4}, 0.25f), 1);
  // A row passed in must have a coefficient for every control point; two for three points is
  // refused.
  const std::vector<std::int32_t> shortRow{1, 1};
  EXPECT_THROW(BezierHelper::GetBezierValue(three, shortRow, 0.5f), IndexError);
  // 0.375 is 3 * 0.5^3, so the third argument is the coefficient and the first two add up to the
  // power. At t = 0.5 the sample cannot tell which exponent belongs to t.
  EXPECT_EQ(BezierHelper::GetBezier(2, 1, 3, 0.5f), 0.375f);
  ExpectVector(BezierHelper::GetBezier2Value(Vector3(0, 0, 0), Vector3(2, 4, 0), Vector3(4, 0, 0), 0.5f),
               Vector3(2, 2, 0));

  const std::vector<Vector3> points{Vector3(0, 0, 0), Vector3(2, 4, 0), Vector3(4, 0, 0)};
  ExpectVector(BezierHelper::GetBezierVector3(points, 0.5f), Vector3(2, 2, 0));
  // At t = 1 only the last point counts. Its weight contains (1 - t)^0, so 0 to the power 0 has to
  // give 1.
  ExpectVector(BezierHelper::GetBezierVector3(points, BezierHelper::GetYangHui(3), 1.0f), Vector3(4, 0, 0));

  std::vector<Vector3> growing{Vector3(0, 0, 0)};
  // This overload appends the new end point to the caller's list before evaluating, so repeated
  // calls make it grow even when the point is the same.
  ExpectVector(BezierHelper::GetBezierVector3(growing, Vector3(2, 0, 0), 0.5f), Vector3(1, 0, 0));
  EXPECT_EQ(growing.size(), 2u);
  BezierHelper::GetBezierVector3(growing, Vector3(2, 0, 0), 0.5f);
  EXPECT_EQ(growing.size(), 3u);

  // The result is the first point moved one unit towards the second. Coinciding points have no
  // direction and give the first point back.
  ExpectVector(BezierHelper::GetBezierCurAngle(Vector3(1, 1, 1), Vector3(1, 1, 5)), Vector3(1, 1, 2));
  ExpectVector(BezierHelper::GetBezierCurAngle(Vector3(1, 1, 1), Vector3(1, 1, 1)), Vector3(1, 1, 1));
}

TEST(BezierHelperTest, CurveObjectsAdvanceUntilTheEnd) {
  BezierFloat curve({0, 10, 0});
  EXPECT_EQ(curve.GetPosValue(0.5f), 5);
  // Update adds its argument to BezierValue and evaluates there: 0.25 gives 2 * 0.25 * 0.75 * 10 =
  // 3.75. Progress is not clamped, so the later step to 1.5 gives -15.
  BezierFloat fresh({0, 10, 0});
  EXPECT_EQ(fresh.Update(0.25f), 3.75f);
  EXPECT_EQ(fresh.Update(0.25f), 5);
  EXPECT_FALSE(fresh.IsEnd());
  fresh.Update(0.25f);
  fresh.Update(0.25f);
  EXPECT_TRUE(fresh.IsEnd());
  EXPECT_EQ(fresh.BezierValue, 1);
  EXPECT_EQ(fresh.ReturnValue, 0);
  // Past the end the polynomial extrapolates.
  EXPECT_LT(fresh.Update(0.5f), 0);

  BezierVec2 flat({Vector2(0, 0), Vector2(4, 2)});
  EXPECT_EQ(flat.GetPosValue(0.5f), Vector2(2, 1));
  BezierVec3 space({Vector3(0, 0, 0), Vector3(0, 0, 8)});
  EXPECT_EQ(space.GetPosValue(0.25f), Vector3(0, 0, 2));
  EXPECT_THROW(BezierFloat({1}), IndexError);
}

TEST(ParabolaHelperTest, FlightArithmetic) {
  // An apex of 5 under gravity 10 needs an upward speed of sqrt(2 * 10 * 5) = 10. Rise and fall
  // take 1 second each, so 10 units across need a speed of 5.
  ExpectVector(ParabolaHelper::GetParabolaInitVelocity(Vector3(0, 0, 0), Vector3(10, 0, 0), -10, 5, 0),
               Vector3(5, 10, 0));
  // The apex never lies below the start.
  ExpectVector(ParabolaHelper::GetParabolaInitVelocity(Vector3(0, 5, 0), Vector3(0, 0, 10), -10, -20, 0),
               Vector3(0, 0, 10));
  // Gravity changes the velocity before the move: y speed 2 - 10 * 0.1 = 1, times 0.1 gives 0.1.
  ExpectVector(ParabolaHelper::GetParabolaNextPosition(Vector3(0, 0, 0), Vector3(1, 2, 0), -10, 0.1f),
               Vector3(0.1f, 0.1f, 0));
  // The rise takes half the flight, so gravity is the vertical speed over half the time: 10 / (2 *
  // 0.5) = 10.
  EXPECT_FLOAT_EQ(ParabolaHelper::GetParabolaGravity(2, 10), 10);
  EXPECT_FLOAT_EQ(ParabolaHelper::GetParabolaGravity(Vector3(0, 0, 0), Vector3(0, 0, 10), 5, 0, 10), 10);
  // d = 12 at 2 m/s accelerating by 2: t = (sqrt(4 + 48) - 2) / 2.
  const float t = (std::sqrt(52.0f) - 2.0f) / 2.0f;
  EXPECT_FLOAT_EQ(ParabolaHelper::GetParabolaGravity(Vector3(0, 0, 0), Vector3(12, 0, 0), 2, 2, 6), 6 / (t * 0.5f));
  const auto level = ParabolaHelper::GetParabolaGravity(Vector3(0, 0, 0), Vector3(20, 0, 0), 10, 10);
  EXPECT_FLOAT_EQ(level.first, 10);
  EXPECT_FLOAT_EQ(level.second, 10);
  const auto drop = ParabolaHelper::GetParabolaGravity(Vector3(0, 5, 0), Vector3(20, 0, 0), 10, 10);
  EXPECT_FLOAT_EQ(drop.first, 20 / (1 + std::sqrt(0.0f)));
  EXPECT_FLOAT_EQ(drop.second, 0);
  EXPECT_FLOAT_EQ(ParabolaHelper::GetParabolaGravity(10, 5, Vector3(0, 0, 0), Vector3(10, 0, 0)), 10);
}

TEST(SimplePathTest, SegmentsAndLength) {
  SimplePath path;
  path.IsLoop = true;
  path.Path = {Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(3, 4, 0)};
  std::vector<std::pair<std::int32_t, Vector3>> seen;
  path.LoopGetLines([&](std::int32_t index, Vector3 start, Vector3 end) {
    seen.emplace_back(index, end);
    EXPECT_EQ(start, path.Path[static_cast<std::size_t>(index)]);
  });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].second, Vector3(0, 0, 0));
  // The length is 3 + 4 = 7. The closing segment of length 5 is visited by LoopGetLines but not
  // counted here.
  EXPECT_FLOAT_EQ(path.CountDis(), 7);

  path.IsLoop = false;
  int segments = 0;
  path.LoopGetLines([&](std::int32_t, Vector3, Vector3) { ++segments; });
  EXPECT_EQ(segments, 2);
  EXPECT_FLOAT_EQ(path.CountDis(), 7);

  SimplePath single;
  single.IsLoop = true;
  single.Path = {Vector3(1, 2, 3)};
  segments = 0;
  single.LoopGetLines([&](std::int32_t, Vector3 start, Vector3 end) {
    ++segments;
    EXPECT_EQ(start, end);
  });
  // A looped path of one point still yields one segment, from the point to itself.
  EXPECT_EQ(segments, 1);
  EXPECT_EQ(single.CountDis(), 0);
}

}  // namespace
}  // namespace hull::Helper
