/*
 * Checks vector measures and motion, then quaternion rotations, using named axes so that expected
 * directions read plainly. The cases fix the conventions that callers depend on: the sign of
 * angles, the order of Euler turns and the results for zero-length input. Rotations are compared
 * within a tolerance because they go through trigonometry.
 */
#include "hull/base/math/Vector.h"

#include <gtest/gtest.h>

#include "hull/base/math/Quaternion.h"

namespace hull::math {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Vector3 kRight(1, 0, 0);
const Vector3 kUp(0, 1, 0);
const Vector3 kForward(0, 0, 1);

TEST(VectorTest, Measures) {
  const Vector3 v(3, 4, 0);
  EXPECT_EQ(Magnitude(v), 5.0f);
  EXPECT_EQ(SqrMagnitude(v), 25.0f);
  EXPECT_EQ(Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
  EXPECT_EQ(Dot(v, Vector3(1, 1, 1)), 7.0f);
  // Right cross up gives forward; swapping the operands would flip the sign.
  EXPECT_EQ(Cross(kRight, kUp), kForward);
  EXPECT_EQ(Normalized(v), Vector3(0.6f, 0.8f, 0));
  EXPECT_EQ(Normalized(Vector3(0.0f)), Vector3(0.0f));
  // A length of 1e-6 counts as zero, so the result is the zero vector and not a unit vector made
  // from rounding noise.
  EXPECT_EQ(Normalized(Vector2(1e-6f, 0)), Vector2(0.0f));
  EXPECT_FLOAT_EQ(Angle(kRight, kUp), 90.0f);
  EXPECT_FLOAT_EQ(Angle(kRight, Vector3(-2, 0, 0)), 180.0f);
  EXPECT_EQ(Angle(Vector3(0.0f), kUp), 0.0f);
  // The sign is taken around the third argument: about up, forward to right is positive, so right
  // to forward is negative.
  EXPECT_FLOAT_EQ(SignedAngle(kRight, kForward, kUp), -90.0f);
  EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90.0f);
  // In two dimensions counter-clockwise is positive.
  EXPECT_FLOAT_EQ(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f);
  EXPECT_FLOAT_EQ(SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f);
}

TEST(VectorTest, Motion) {
  EXPECT_EQ(Lerp(Vector2(0, 0), Vector2(10, 20), 0.5f), Vector2(5, 10));
  EXPECT_EQ(Lerp(Vector2(0, 0), Vector2(10, 20), -1.0f), Vector2(0, 0));
  EXPECT_EQ(LerpUnclamped(Vector2(0, 0), Vector2(10, 20), 2.0f), Vector2(20, 40));
  EXPECT_EQ(MoveTowards(Vector3(0.0f), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
  EXPECT_EQ(MoveTowards(Vector3(0.0f), Vector3(1, 0, 0), 3.0f), Vector3(1, 0, 0));
  // The length is 50, so each part is scaled by 5 / 50.
  EXPECT_EQ(ClampMagnitude(Vector3(30, 40, 0), 5.0f), Vector3(3, 4, 0));
  EXPECT_EQ(ClampMagnitude(Vector3(1, 0, 0), 5.0f), Vector3(1, 0, 0));
  EXPECT_EQ(Reflect(Vector3(1, -1, 0), kUp), Vector3(1, 1, 0));
  // The length of the axis must not matter: the dot product 8 over the squared length 4 is 2, and
  // 2 * (0, 2, 0) = (0, 4, 0).
  EXPECT_EQ(Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  EXPECT_EQ(Project(Vector3(3, 4, 5), Vector3(0.0f)), Vector3(0.0f));
}

TEST(QuaternionTest, EulerTurnsZThenXThenY) {
  ExpectNear(Rotate(Euler(0, 90, 0), kForward), kRight);
  ExpectNear(Rotate(Euler(90, 0, 0), kForward), -kUp);
  ExpectNear(Rotate(Euler(0, 0, 90), kRight), kUp);
  // Z first, then X, then Y.
  const Quaternion combined = Euler(30, 40, 50);
  const Vector3 v(0.3f, -0.5f, 0.8f);
  // The innermost turn is applied first, so this spells out the order by hand.
  ExpectNear(Rotate(combined, v),
             Rotate(AngleAxis(40, kUp), Rotate(AngleAxis(30, kRight), Rotate(AngleAxis(50, kForward), v))));
  ExpectNear(EulerAngles(combined), Vector3(30, 40, 50), 1e-3f);
  // Angles come back within one turn: -10 returns as 350 and 370 as 10.
  ExpectNear(EulerAngles(Euler(-10, 370, 200)), Vector3(350, 10, 200), 1e-3f);
  // With x at 90 the Y and Z turns share one axis and cannot be told apart, so the whole turn is
  // reported in Y. Precision is poorer here, hence the wider tolerance.
  ExpectNear(EulerAngles(Euler(90, 30, 0)), Vector3(90, 30, 0), 1e-2f);
  // An axis without a direction gives the identity.
  EXPECT_EQ(AngleAxis(45, Vector3(0.0f)), Quaternion(1, 0, 0, 0));
}

TEST(QuaternionTest, LookRotationSlerpAndInverse) {
  ExpectNear(Rotate(LookRotation(kRight), kForward), kRight);
  ExpectNear(Rotate(LookRotation(kRight), kUp), kUp);
  // The up vector is only a hint and need not be perpendicular to the direction.
  const Quaternion tilted = LookRotation(Vector3(0, 1, 1), kUp);
  ExpectNear(Rotate(tilted, kForward), Normalized(Vector3(0, 1, 1)));
  ExpectNear(Rotate(LookRotation(kUp, kUp), kForward), kUp);  // up along forward still looks there
  ExpectNear(Rotate(LookRotation(-kForward, kForward), kForward), -kForward);
  EXPECT_EQ(LookRotation(Vector3(0.0f)), Quaternion(1, 0, 0, 0));

  const Quaternion a = Euler(0, 0, 0);
  const Quaternion b = Euler(0, 90, 0);
  EXPECT_NEAR(Angle(a, Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // The factor is clamped, so 7 ends exactly at b.
  EXPECT_NEAR(Angle(b, Slerp(a, b, 7.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
  ExpectNear(Rotate(Inverse(b) * b, kForward), kForward);
  // b turns forward to right, so its inverse must turn right back to forward.
  ExpectNear(Rotate(Inverse(b), kRight), kForward);
}

}  // namespace
}  // namespace hull::math
