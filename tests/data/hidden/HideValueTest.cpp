/*
 * Checks the wrappers that hold a value in encoded form: they must read back exactly, keep the
 * plain number out of their storage, and wrap on addition. Probe exposes the key and Slots copies
 * the raw storage, so a test can look in memory for the value xor the key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "hull/data/hidden/HideValues.h"

namespace hull::test {
namespace {

// HideInt's encoding, with its key in view.
struct Probe final : HideValueBase<std::int32_t, std::int32_t> {
  // EnCode is virtual, so the value is set in this body, where calls already reach Probe's
  // override. From the base constructor they would not.
  explicit Probe(std::int32_t value) { Init(value); }
  std::int32_t Key() const { return RandomKey(); }
  // Xor with the same key undoes itself, so encoding and decoding share one expression.
  std::int32_t EnCode(std::int32_t value) const override { return value ^ RandomKey(); }
  std::int32_t UnCode(std::int32_t value) const override { return value ^ RandomKey(); }
};

// The encoded slots, which are private to the mechanism: the first member after the vtable pointer.
std::array<std::int32_t, 3> Slots(const Probe& hidden) {
  std::array<std::int32_t, 3> slots;
  // This relies on the object layout: one vtable pointer, then three 32-bit slots. Any member
  // placed ahead of them in the base would make every check on the slots read the wrong bytes.
  std::memcpy(&slots, reinterpret_cast<const char*>(&hidden) + sizeof(void*), sizeof slots);
  return slots;
}

TEST(HideValueTest, ReadsBackWhatWasWrittenThroughTheBaseToo) {
  HideInt i(-42);
  HideLong l(std::numeric_limits<std::int64_t>::min() + 5);
  HideDouble d(-1.25e300);
  HideBool b(true);
  EXPECT_EQ(static_cast<std::int32_t>(i), -42);
  EXPECT_EQ(static_cast<std::int64_t>(l), std::numeric_limits<std::int64_t>::min() + 5);
  EXPECT_EQ(static_cast<double>(d), -1.25e300);
  EXPECT_TRUE(b);
  b.Init(false);
  EXPECT_FALSE(b.Value());

  HideValueBase<std::int32_t, std::int32_t>& base = i;
  base.SetValue(9);
  EXPECT_EQ(base.Value(), 9);
  EXPECT_EQ(base.SaveValue(), 9);
  EXPECT_EQ(static_cast<std::int32_t>(i), 9);
}

TEST(HideValueTest, KeepsEveryFloatBitPattern) {
  const float nan = std::bit_cast<float>(0x7FC01234u);
  for (float value : {-0.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), nan,
                      std::numeric_limits<float>::denorm_min()}) {
    HideFloat hidden(value);
    // Bits are compared because a NaN never equals itself and -0.0 equals 0.0, so comparing floats
    // would fail on the first and prove nothing on the second.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(hidden.Value()), std::bit_cast<std::uint32_t>(value));
  }
  const double nanD = std::bit_cast<double>(0xFFF0000000000001u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(HideDouble(nanD).Value()), 0xFFF0000000000001u);
}

TEST(HideValueTest, StoresNoPlainValueAndMovesBetweenSlots) {
  // Keys differ between objects, so the same value is almost never encoded the same way.
  std::set<std::int32_t> encodings;
  for (int n = 0; n < 20; ++n) {
    Probe hidden(123456);
    const auto slots = Slots(hidden);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 123456 ^ hidden.Key()), 1);
    for (std::int32_t slot : slots) {
      // A zero slot is taken as one not written yet.
      if (slot != 0) encodings.insert(slot);
    }
  }
  // Twenty objects could give twenty encodings; the bound leaves room for a few chance repeats.
  EXPECT_GT(encodings.size(), 15u);
  EXPECT_EQ(encodings.count(123456), 0u);

  // Rewriting one value lands in more than one slot over time and leaves stale encodings behind.
  Probe hidden(77);
  // Gathers each slot index seen holding something. After 50 writes all of 0, 1 and 2 must have
  // turned up.
  std::set<int> used;
  for (int n = 0; n < 50; ++n) {
    hidden.SetValue(77);
    const auto slots = Slots(hidden);
    for (int s = 0; s < 3; ++s) {
      if (slots[s] != 0) used.insert(s);
    }
    EXPECT_EQ(hidden.Value(), 77);
  }
  EXPECT_EQ(used.size(), 3u);
}

TEST(HideValueTest, AdditionWrapsAndChangesTheLeftOperand) {
  HideInt a(5);
  HideInt b(7);
  // The sum is also stored in the left operand, so a goes from 5 to 12 while b stays 7.
  HideInt sum = a + b;
  EXPECT_EQ(sum.Value(), 12);
  EXPECT_EQ(a.Value(), 12);
  EXPECT_EQ(b.Value(), 7);

  HideInt top(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ((top + 1).Value(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(top.Value(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace hull::test
