/*
 * Tests the random helper for repeatable sequences, bounds, refused arguments, byte order and
 * weighted picks. The static calls draw from one shared generator that SetSeed restarts, so the
 * number and order of draws after a seed are part of what is tested. Several tests use this by
 * seeding twice and comparing two ways of consuming the same sequence.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/core/random/RandomHelper.h"

namespace hull::test {

// Takes values from many kinds of draw into one list, so a single comparison covers them. Each
// draw has its own statement, which fixes the order in which they use up the sequence.
std::vector<double> DrawMix() {
  std::vector<double> out;
  out.push_back(RandomHelper::GetRandom());
  out.push_back(RandomHelper::GetRandom(10));
  out.push_back(RandomHelper::GetRandom(-5, 5));
  out.push_back(RandomHelper::RandomNumber(1.0, 2.0));
  out.push_back(RandomHelper::RandomNumber(1.0f, 2.0f));
  out.push_back(RandomHelper::GetRandomS());
  out.push_back(static_cast<double>(RandomHelper::RandUInt64()));
  auto v = RandomHelper::RandomVec3();
  out.insert(out.end(), {v.x, v.y, v.z});
  return out;
}

TEST(RandomHelperTest, TheSameSeedRepeatsTheSequence) {
  RandomHelper::SetSeed(7);
  auto first = DrawMix();
  RandomHelper::SetSeed(7);
  EXPECT_EQ(DrawMix(), first);
  RandomHelper::SetSeed(8);
  EXPECT_NE(DrawMix(), first);
}

TEST(RandomHelperTest, TheSequenceOfASeedIsFixedOnEveryPlatform) {
  // The generator and its mapping are ours, so these figures must never change.
  RandomHelper::SetSeed(7);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(RandomHelper::GetRandom(1000));
  // The checks continue one sequence, so an extra draw anywhere above would shift all the figures
  // after it.
  EXPECT_EQ(draws, (std::vector<std::int32_t>{700, 278, 839, 981, 990}));
  EXPECT_DOUBLE_EQ(RandomHelper::GetRandomDouble(), 0.87277393874513198);
  EXPECT_FLOAT_EQ(RandomHelper::GetRandomS(), -0.878495812f);
  // A separate generator starts afresh. Its first value is about 0.7006 of 2^64, which scaled to
  // 1000 agrees with the first draw of 700.
  EXPECT_EQ(RandomGenerator(7).Next(), 12923355070828475994ull);
}

TEST(RandomHelperTest, DrawsStayInTheirBounds) {
  RandomHelper::SetSeed(1);
  std::set<std::int32_t> small;
  for (int i = 0; i < 20000; ++i) {
    auto r = RandomHelper::GetRandom(-3, 4);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 4);
    small.insert(r);
    // The span is 2^32 - 1, too wide for a signed 32-bit difference.
    auto wide = RandomHelper::GetRandom(INT32_MIN, INT32_MAX);
    ASSERT_LT(wide, INT32_MAX);
    ASSERT_GE(RandomHelper::GetRandom(), 0);
    ASSERT_LT(RandomHelper::GetRandom(), INT32_MAX);
    double d = RandomHelper::GetRandomDouble();
    ASSERT_TRUE(d >= 0.0 && d < 1.0);
    float s = RandomHelper::GetRandomS();
    ASSERT_TRUE(s >= -1.0f && s < 1.0f);
    float f = RandomHelper::RandomNumber(2.0f, 3.0f);
    // The upper bound is allowed here, unlike for the integers, since rounding to float can land
    // on it.
    ASSERT_TRUE(f >= 2.0f && f <= 3.0f);
    auto sign = RandomHelper::GetRandomSign();
    ASSERT_TRUE(sign == 1 || sign == -1);
    for (char c : RandomHelper::RandomLetter()) ASSERT_TRUE(c >= 'A' && c <= 'Y') << c;
  }
  // The upper bound is exclusive, so -3 to 3 makes seven values, and each must have come up.
  EXPECT_EQ(small.size(), 7u);
  // An empty range is no error: the lower bound comes back. Only a reversed range raises.
  EXPECT_EQ(RandomHelper::GetRandom(0), 0);
  EXPECT_EQ(RandomHelper::RandomNumber(5, 5), 5);
  EXPECT_EQ(RandomHelper::RandomVec3OutY().y, 0.0f);
  EXPECT_EQ(RandomHelper::RandomVec3OutZ().z, 0.0f);
  auto up = RandomHelper::RandomUpVec3OutZ();
  EXPECT_TRUE(up.y >= 0.0f && up.z == 0.0f);
}

TEST(RandomHelperTest, RefusesReversedOrNegativeBounds) {
  EXPECT_THROW(RandomHelper::GetRandom(-1), ArgumentError);
  EXPECT_THROW(RandomHelper::GetRandom(3, 2), ArgumentError);
  EXPECT_THROW(RandomHelper::RandomNumber(3, 2), ArgumentError);
}

TEST(RandomHelperTest, FillsBytesAndReadsThemLittleEndian) {
  RandomHelper::SetSeed(3);
  std::array<std::uint8_t, 8> bytes{};
  RandomHelper::GetRandomBytes(bytes);
  RandomHelper::SetSeed(3);
  std::uint64_t expected = 0;
  // Starts at the last byte and shifts it upwards, so bytes[0] ends as the lowest eight bits.
  for (int i = 7; i >= 0; --i) expected = (expected << 8) | bytes[static_cast<std::size_t>(i)];
  EXPECT_EQ(RandomHelper::RandUInt64(), expected);
  // 13 is no multiple of 8, so five bytes remain after the first full word. The vector starts
  // zeroed, which makes an unfilled tail visible.
  std::vector<std::uint8_t> odd(13);
  RandomHelper::GetRandomBytes(odd);
  EXPECT_NE(odd[12], 0) << "the tail of a buffer is filled too (fails once in 256 seeds)";
}

TEST(RandomHelperTest, PicksByWeight) {
  const std::vector<std::array<std::int32_t, 2>> rows{{10, 1}, {20, 0}, {30, 3}};
  RandomHelper::SetSeed(11);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < 200; ++i) draws.push_back(RandomHelper::RandomNumber(0, 4));
  RandomHelper::SetSeed(11);
  for (std::int32_t draw : draws) {
    // The weights 1, 0 and 3 add up to 4. Draw 0 falls to the first row, draws 1 to 3 to the
    // third, and the row of weight 0 is never picked. The match also needs each pick to use
    // exactly one draw.
    EXPECT_EQ(RandomHelper::RandomByWeight(rows), draw == 0 ? 10 : 30);
  }
  const std::vector<std::array<std::int32_t, 2>> zero{{4, 0}, {5, 0}};
  // With no weight at all, the first row is returned.
  EXPECT_EQ(RandomHelper::RandomByWeight(zero), 4);
  EXPECT_THROW(RandomHelper::RandomByWeight(std::span<const std::array<std::int32_t, 2>>()), IndexError);

  // Each text is a value and its weight, with spaces ignored. The 7 has weight 0, so the answer is
  // 8 for every draw.
  const std::vector<std::string> texts{"7|0", " 8 | 2 "};
  EXPECT_EQ(RandomHelper::RandomByWeight(texts), 8);
  // A missing weight is an IndexError, while a part that is no number, such as one with two signs,
  // is a FormatError.
  EXPECT_THROW(RandomHelper::RandomByWeight(std::vector<std::string>{"7"}), IndexError);
  EXPECT_THROW(RandomHelper::RandomByWeight(std::vector<std::string>{"7|x"}), FormatError);
  EXPECT_THROW(RandomHelper::RandomByWeight(std::vector<std::string>{"+-7|1"}), FormatError);
}

}  // namespace hull::test
