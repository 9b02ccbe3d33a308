/*
 * Checks the integer and float range types by theme: reading, ratios, arithmetic, equality and
 * text. An integer range is half open, so its end is not part of it, while a float range includes
 * both ends and may run downwards. Values walks an integer range through its enumerator, so that
 * the visited numbers can be compared with a plain vector. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/core/ranges/FloatRange.h"
#include "hull/core/ranges/IntRange.h"

namespace hull::test {

// MoveNext has to run before the first Current, so an empty range leaves the vector empty without
// Current being read.
std::vector<std::int32_t> Values(IntRange range) {
  std::vector<std::int32_t> values;
  auto walk = range.GetEnumerator();
  while (walk.MoveNext()) values.push_back(walk.Current());
  return values;
}

TEST(IntRangeTest, DescribesAHalfOpenRun) {
  IntRange range(2, 5);
  EXPECT_FALSE(range.Contains(5));
  EXPECT_TRUE(range.Contains(2));
  EXPECT_FALSE(range.Contains(1));
  EXPECT_EQ(range.Last(), 4);
  EXPECT_EQ(range.Distance(), 3);
  EXPECT_EQ(range.End(), 5);
  // The index is added to the start without a bounds check, so index 10 gives 2 + 10 = 12 although
  // the range ends at 5.
  EXPECT_EQ(range[1], 3);
  EXPECT_EQ(range[10], 12);
  EXPECT_EQ(range.WithoutLast(), IntRange(2, 4));
  EXPECT_EQ(IntRange::FirstToLast(3, 4), IntRange(3, 7));
  EXPECT_EQ(range.ToString(), "{ 2, 3, 4 }");
  EXPECT_EQ(Values(range), (std::vector<std::int32_t>{2, 3, 4}));

  EXPECT_EQ(IntRange(3, 3).ToString(), "{  }");
  EXPECT_TRUE(Values(IntRange(3, 3)).empty());
  EXPECT_TRUE(Values(IntRange(5, 2)).empty());
  EXPECT_EQ(Values(IntRange(INT32_MAX - 1, INT32_MAX)), (std::vector<std::int32_t>{INT32_MAX - 1}));
  // The last value, INT32_MIN - 1, does not fit into 32 bits. A walk that compared with a wrapped
  // last value could run on from 0, so this row asks for an empty result.
  EXPECT_TRUE(Values(IntRange(0, INT32_MIN)).empty());
  EXPECT_EQ(IntRange::empty, IntRange(0, 0));
}

TEST(IntRangeTest, RatiosAreClamped) {
  IntRange range(0, 10);
  EXPECT_EQ(range.GetRatio(15), 1.0f);
  EXPECT_EQ(range.GetRatio(-3), 0.0f);
  EXPECT_EQ(range.GetPercentage(5), 50.0f);
  // A range without length offers no divisor. The ratio then becomes a step: 1 when the value
  // reaches the start, 0 when it lies below.
  EXPECT_EQ(IntRange(4, 4).GetRatio(4), 1.0f);
  EXPECT_EQ(IntRange(4, 4).GetRatio(3), 0.0f);
}

TEST(IntRangeTest, ArithmeticMovesAndScalesBothEnds) {
  struct Case {
    IntRange actual, expected;
  };
  for (auto [actual, expected] : {
           // Division cuts toward zero, so -3 / 2 gives -1 and 7 / 2 gives 3. An integer divisor
           // of zero gives 0 to 0 instead of raising, and INT32_MAX + 1 wraps to INT32_MIN.
           Case{IntRange(-3, 7) / 2, {-1, 3}},
           Case{IntRange(-3, 7) / 0, {0, 0}},
           Case{IntRange(-3, 7) * 2, {-6, 14}},
           Case{IntRange(1, 2) + 3, {4, 5}},
           Case{IntRange(1, 2) - 3, {-2, -1}},
           Case{IntRange(-3, 7) / 2.0f, {-1, 3}},
           Case{IntRange(-3, 7) * 0.5f, {-1, 3}},
           Case{IntRange(INT32_MAX, 0) + 1, {INT32_MIN, 1}},
       }) {
    EXPECT_EQ(actual, expected) << actual.start << "," << actual.end;
  }
  // With a float operand the result must fit back into 32 bits. 1 / 0.0f is infinite and 1 * 3e9f
  // lies above INT32_MAX, so both raise.
  EXPECT_THROW(IntRange(1, 2) / 0.0f, OverflowError);
  EXPECT_THROW(IntRange(1, 2) * 3e9f, OverflowError);
  IntRange fromPair = std::pair{1, 4};
  EXPECT_EQ(fromPair, IntRange(1, 4));
}

TEST(IntRangeTest, EqualityAndHash) {
  EXPECT_TRUE(IntRange(1, 2).Equals(IntRange(1, 2)));
  EXPECT_NE(IntRange(1, 2), IntRange(1, 3));
  EXPECT_TRUE(IntRange(1, 2).Equals(std::any(IntRange(1, 2))));
  EXPECT_FALSE(IntRange(1, 2).Equals(std::any(FloatRange(1, 2))));
  EXPECT_EQ(IntRange(1, 2).GetHashCode(), IntRange(1, 2).GetHashCode());
  // Swapped ends must change the hash, which a plain sum of start and end would not do.
  EXPECT_NE(IntRange(1, 2).GetHashCode(), IntRange(2, 1).GetHashCode());
}

TEST(FloatRangeTest, MeasuresARangeInEitherDirection) {
  FloatRange range(3, 1);
  EXPECT_EQ(range.Min(), 1);
  EXPECT_EQ(range.Max(), 3);
  EXPECT_EQ(range.Direction(), -1);
  EXPECT_EQ(FloatRange(2, 2).Direction(), -1);
  EXPECT_EQ(FloatRange(1, 2).Direction(), 1);
  EXPECT_EQ(range.Length(), 2);
  EXPECT_EQ(range.Center(), 2);
  EXPECT_EQ(range.Reverse(), FloatRange(1, 3));
  EXPECT_TRUE(range.Contains(2.0f));
  EXPECT_TRUE(range.Contains(3.0f));
  EXPECT_TRUE(range.Contains(FloatRange(2, 1)));
  EXPECT_FALSE(range.Contains(FloatRange(2, 4)));
  // Sharing just the point 1 is no overlap, although Contains counts both ends as inside.
  EXPECT_FALSE(FloatRange(0, 1).Overlaps(FloatRange(1, 2)));
  EXPECT_TRUE(FloatRange(0, 1).Overlaps(FloatRange(0.9f, 2)));
  EXPECT_EQ(FloatRange(1, 3).ScaleFromStart(2), FloatRange(1, 5));
  EXPECT_EQ(FloatRange(1, 3).MirrorAround(0), FloatRange(-1, -3));
  EXPECT_EQ(FloatRange::unit, FloatRange(0, 1));
  EXPECT_EQ(FloatRange::ToRect(FloatRange(3, 1), FloatRange(-1, 4)), Rect(1, -1, 2, 5));
  // Each axis is put in order first. The extents are half sizes: x runs from 1 to 3 and gives 1, y
  // runs from -1 to 4 and gives 2.5.
  Bounds box = FloatRange::ToBounds(FloatRange(3, 1), FloatRange(-1, 4), FloatRange(0, 0));
  EXPECT_EQ(box.center, Vector3(2, 1.5f, 0));
  EXPECT_EQ(box.extents, Vector3(1, 2.5f, 0));
}

TEST(FloatRangeTest, ArithmeticEqualityAndText) {
  EXPECT_EQ(FloatRange(1, 2) + 1.0f, FloatRange(2, 3));
  EXPECT_EQ(FloatRange(1, 2) - 1.0f, FloatRange(0, 1));
  EXPECT_EQ(FloatRange(1, 2) * 2, FloatRange(2, 4));
  EXPECT_EQ(FloatRange(1, 2) / 2.0f, FloatRange(0.5f, 1));
  FloatRange fromPair = std::pair{1.0f, 2.0f};
  EXPECT_EQ(fromPair, FloatRange(1, 2));

  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(FloatRange(nan, 1) == FloatRange(nan, 1));
  // Equals takes two NaNs as the same where == does not. The hash has to agree with Equals, so
  // both zeros share one hash and so do both signs of NaN.
  EXPECT_TRUE(FloatRange(nan, 1).Equals(FloatRange(nan, 1)));
  EXPECT_TRUE(FloatRange(0.0f, 1).Equals(FloatRange(-0.0f, 1)));
  EXPECT_EQ(FloatRange(0.0f, 1).GetHashCode(), FloatRange(-0.0f, 1).GetHashCode());
  EXPECT_EQ(FloatRange(nan, 1).GetHashCode(), FloatRange(-nan, 1).GetHashCode());
  EXPECT_FALSE(FloatRange(1, 2).Equals(std::any(IntRange(1, 2))));

  EXPECT_EQ(FloatRange(0.1f, -2.5f).ToString(), "[0.1,-2.5]");
  EXPECT_EQ(FloatRange(1, 3).ToString(), "[1,3]");
}

}  // namespace hull::test
