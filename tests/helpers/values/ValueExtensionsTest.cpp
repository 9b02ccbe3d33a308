/*
 * Checks small value helpers: bit operations, colour conversion, percent texts, direction signs,
 * dates, collections, and copies of curves and gradients. Most tests call free functions and need
 * no setup. The date tests with local times fix the process time zone first, and the colour test
 * on an image needs the engine fixture. Many cases sit on a boundary, such as an index one past
 * the width, a week's first day or a null container, because that is where the helpers' rules
 * show.
 */
#include "hull/helpers/values/ValueExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <list>
#include <map>
#include <optional>

#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/graphics/Image.h"
#include "support/EngineFixture.h"

namespace hull::Helper::ExtensionMethods {
namespace {

TEST(ValueExtensionsTest, BitsWrapTheirIndexAndWidenBySign) {
  // A byte is not wrapped at 8: the shift happens in 32 bits, and bit 9, worth 512, is lost when
  // the result narrows back to a byte.
  EXPECT_EQ(SetBit1(std::uint8_t{0}, 9), 0);
  EXPECT_EQ(SetBit1(std::uint8_t{0}, 7), 128);
  EXPECT_EQ(SetBit0(std::uint8_t{255}, 9), 255);
  EXPECT_EQ(ReverseBit(std::uint16_t{0}, 20), 0);
  EXPECT_EQ(ReverseBit(std::int16_t{0}, 15), std::int16_t{-32768});
  // Widening keeps the sign, so bit 20 of a negative signed byte reads as set, while an unsigned
  // 255 is filled with zeros.
  EXPECT_TRUE(GetBit(std::int8_t{-1}, 20));
  EXPECT_FALSE(GetBit(std::uint8_t{255}, 20));
  EXPECT_TRUE(GetBit(std::int16_t{-2}, 31));
  // Indices wrap at 32: 32 selects bit 0, -1 selects bit 31, and 40 selects bit 8, worth 256. For
  // 64-bit values they wrap at 64 instead.
  EXPECT_EQ(SetBit1(std::int32_t{0}, 32), 1);
  EXPECT_EQ(SetBit1(std::int32_t{0}, 31), std::int32_t{-2147483647 - 1});
  EXPECT_TRUE(GetBit(std::int32_t{-2147483647 - 1}, -1));
  EXPECT_FALSE(GetBit(std::int32_t{1}, -1));
  EXPECT_EQ(SetBit1(std::uint64_t{0}, 63), std::uint64_t{1} << 63);
  EXPECT_EQ(SetBit1(std::int64_t{0}, 64), 1);
  EXPECT_EQ(SetBit1(std::uint32_t{0}, 40), 256u);
  EXPECT_EQ(SetBit(std::uint32_t{0xFF}, 0, false), 0xFEu);
  EXPECT_EQ(SetBit(std::uint32_t{0}, 4, true), 16u);
  EXPECT_TRUE(GetBit(std::int64_t{-1}, 50));
  EXPECT_FALSE(GetBit(std::uint32_t{0x7FFFFFFF}, 31));
}

TEST(ValueExtensionsTest, PackedColoursKeepEachChannelInItsByte) {
  // Alpha takes the highest byte, then red, green and blue. Channels are truncated: 0.5 * 255 =
  // 127.5 becomes 0x7F.
  EXPECT_EQ(ToARGB32(Color(1, 0.5f, 0, 1)), 0xFFFF7F00u);
  // Out-of-range channels are clamped rather than spilling into their neighbours.
  EXPECT_EQ(ToARGB32(Color(2, -1, 0, 1)), 0xFFFF0000u);
  EXPECT_EQ(ToARGB32(Color(0, 0, 0, 0)), 0u);
  const Color c = FromARGB32(0x80FF0000u);
  EXPECT_EQ(c, Color(1, 0, 0, 128.0f / 255.0f));
  // Alpha plays no part in brightness: fully transparent white still gives 1.
  EXPECT_NEAR(GetPerceivedBrightness(Color(1, 1, 1, 0)), 1.0f, 1e-6f);
  EXPECT_NEAR(GetPerceivedBrightness(Color(0, 1, 0, 1)), std::sqrt(0.691f), 1e-6f);
}

TEST(ValueExtensionsTest, HuesWrapAroundTheColourCircle) {
  struct Case {
    float hue;
    Color expected;
  };
  // Hues count whole turns, so -1/3 equals 2/3, which is blue, and 1 returns to red.
  for (const Case& c : {Case{0, Color(1, 0, 0)}, Case{1.0f / 6, Color(1, 1, 0)}, Case{1.0f / 3, Color(0, 1, 0)},
                        Case{2.0f / 3, Color(0, 0, 1)}, Case{-1.0f / 3, Color(0, 0, 1)}, Case{1, Color(1, 0, 0)}}) {
    const Color got = HueToColor(c.hue);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.hue;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.hue;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.hue;
    EXPECT_EQ(got.a, 1.0f);
  }
}

TEST(ValueExtensionsTest, PercentTextsAndShifts) {
  // The input is divided by 100 and trailing zeros are dropped: 2500 gives 25, 1234 gives 12.34
  // and -150 gives -1.5.
  EXPECT_EQ(PartsPerMillion(2500), "25%");
  EXPECT_EQ(PartsPerMillion(1234), "12.34%");
  EXPECT_EQ(PartsPerMillion(5), "0.05%");
  EXPECT_EQ(PartsPerMillion(-150), "-1.5%");
  EXPECT_EQ(ToPerscent(29), "29%");
  enum class Flag : std::int32_t { Zero = 0, One = 1, Three = 3, ThirtyTwo = 32, ThirtyThree = 33 };
  // The enum's value is the distance by which 1 is shifted, wrapped at 32. A shift of 1 to the
  // right leaves 0, 32 acts as 0 and leaves 1, and 33 to the left acts as 1 and gives 2.
  EXPECT_EQ(RightOperation(Flag::Zero), 1);
  EXPECT_EQ(RightOperation(Flag::One), 0);
  EXPECT_EQ(RightOperation(Flag::ThirtyTwo), 1);
  EXPECT_EQ(LeftOperation(Flag::Three), 8);
  EXPECT_EQ(LeftOperation(Flag::ThirtyThree), 2);
  EXPECT_FLOAT_EQ(ToRad(180), 3.1415926f);
}

TEST(ValueExtensionsTest, VectorSignsAndQuaternionLength) {
  EXPECT_EQ(JudgeTargetIsLeft(Vector3(0, 0, 1), Vector3(0, 0, 2)), 0);
  // Facing +z, a target toward +x gives 1, one toward -x gives -1, and one straight ahead gives 0.
  EXPECT_EQ(JudgeTargetIsLeft(Vector3(0, 0, 1), Vector3(1, 0, 0)), 1);
  EXPECT_EQ(JudgeTargetIsLeft(Vector3(0, 0, 1), Vector3(-1, 0, 0)), -1);
  // The height of 5 has no effect because the facing direction has no y part; the sign comes from
  // z alone.
  EXPECT_EQ(JudgeTargetIsForward(Vector3(0, 0, 1), Vector3(0, 5, -1)), -1);
  EXPECT_EQ(JudgeTargetIsForward(Vector3(0, 0, 1), Vector3(1, 0, 0)), 0);
  // A zero quaternion has no length to divide by, so it must come back as zero and not as NaN.
  const Quaternion zero = Normalized(Quaternion(0, 0, 0, 0));
  EXPECT_EQ(zero.w, 0.0f);
  EXPECT_EQ(zero.x, 0.0f);
  const Quaternion unit = Normalized(Quaternion(2, 0, 0, 0));
  EXPECT_EQ(unit.w, 1.0f);
  EXPECT_EQ(unit.z, 0.0f);
}

class DateExtensionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because setenv may invalidate the pointer from getenv. An
    // empty optional records that TZ was not set, so TearDown can unset it again.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The C library keeps its own copy of the zone, so it is refreshed after each change to the
    // variable.
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(DateExtensionsTest, UnixTimeUsesTheOffsetOfItsOwnInstant) {
  // Summer time: two hours ahead, though the epoch was in winter time.
  const DateTime summer = UnixToDateTime(1719835200);  // 2024-07-01 12:00 UTC
  EXPECT_EQ(summer.Kind(), DateTimeKind::Local);
  // Noon UTC in July becomes 14:00 under summer time, while the epoch, in January, is one hour
  // ahead.
  EXPECT_EQ(GetDateTime(summer, 0), "2024-07-01 14:00:00");
  EXPECT_EQ(GetDateTime(UnixToDateTime(0), 0), "1970-01-01 01:00:00");
  // June has 30 days, so 31 days before 1 July is 31 May; the time of day is kept.
  EXPECT_EQ(GetDateTime(summer, -31), "2024-05-31 14:00:00");
}

TEST_F(DateExtensionsTest, OffsetsFromUtc) {
  EXPECT_EQ(GetTotalMinutes(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc)), 0);
  EXPECT_EQ(GetTotalMinutes(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local)), 60);
  // A date without a stated kind is treated as local, so in July it is 120 minutes ahead.
  EXPECT_EQ(GetTotalMinutes(DateTime(2024, 7, 15, 12, 0, 0)), 120);
  EXPECT_EQ(GetTotalHours(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local)), 2);
  EXPECT_DOUBLE_EQ(GetTotalDays(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local)), 2.0 / 24);
}

TEST(ValueExtensionsTest, DateTextsAndWeeks) {
  // The part below a second is printed as seven digits of ticks after a colon.
  EXPECT_EQ(GetDateTimeF(DateTime(2024, 3, 5, 7, 8, 9).AddTicks(1234567)), "2024-03-05 07:08:09:1234567");
  EXPECT_EQ(GetDateTime(DateTime(2024, 12, 31, 23, 0, 0), 1), "2025-01-01 23:00:00");
  struct Case {
    DateTime date;
    DayOfWeek first;
    std::int32_t week;
  };
  // 1 January 2025 is a Wednesday; 2023 began on a Sunday.
  for (const Case& c :
       {Case{DateTime(2025, 1, 1), DayOfWeek::Sunday, 1}, Case{DateTime(2025, 1, 4), DayOfWeek::Sunday, 1},
        Case{DateTime(2025, 1, 5), DayOfWeek::Sunday, 2}, Case{DateTime(2025, 1, 6), DayOfWeek::Monday, 2},
        Case{DateTime(2025, 1, 5), DayOfWeek::Monday, 1}, Case{DateTime(2023, 1, 1), DayOfWeek::Sunday, 1},
        Case{DateTime(2023, 1, 8), DayOfWeek::Sunday, 2}, Case{DateTime(2024, 12, 31), DayOfWeek::Sunday, 53}}) {
    EXPECT_EQ(WeekOfYear(c.date, c.first), c.week) << c.date.ToString();
  }
  EXPECT_EQ(WeekOfYear(DateTime(2025, 1, 5)), 2);
}

TEST(ValueExtensionsTest, StringsAndCollections) {
  EXPECT_TRUE(IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
  EXPECT_TRUE(IsNullOrEmpty(std::string()));
  EXPECT_FALSE(IsNullOrEmpty("a"));
  EXPECT_TRUE(IsContainChinese("a\u4E00"));
  // U+4E00 and U+9FBB are the inclusive ends of the accepted range; U+9FBC is the first character
  // past it.
  EXPECT_TRUE(IsContainChinese("\u9FBB"));
  EXPECT_FALSE(IsContainChinese("\u9FBC abc"));

  const std::vector<int> three{1, 2, 3};
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(IsNullOrEmpty(none));
  EXPECT_TRUE(IsNullOrEmpty(std::vector<int>{}));
  EXPECT_FALSE(IsNullOrEmpty(three));
  EXPECT_TRUE(IsNullOrEmpty(std::map<int, int>{}));
  EXPECT_EQ(GetCount(none), 0);
  EXPECT_EQ(GetCount(three), 3);
  EXPECT_EQ(GetCount(std::optional<std::vector<int>>()), 0);
  EXPECT_EQ(GetDataByIndex(three, 2), 3);
  // An index past the end gives the default value, as does a null container, but a negative index
  // throws. With both null and negative, the null error wins.
  EXPECT_EQ(GetDataByIndex(three, 3), 0);
  EXPECT_EQ(GetDataByIndex(none, 0), 0);
  EXPECT_THROW(GetDataByIndex(three, -1), IndexError);
  EXPECT_THROW(GetDataByIndex(none, -1), NullError);
  EXPECT_EQ(GetLast(std::vector<std::string>{}), "");
  EXPECT_EQ(GetLast(three), 3);

  const auto shared = MakeRef<int>(5);
  const std::vector<Ref<int>> refs{shared};
  const auto copy = Clone(&refs);
  ASSERT_TRUE(copy);
  // The copy is shallow: the new list holds the same shared objects as the original. A null list
  // gives an empty result.
  EXPECT_EQ(copy->front(), shared);
  EXPECT_FALSE(Clone(static_cast<const std::vector<Ref<int>>*>(nullptr)));
}

TEST(ValueExtensionsTest, CurveAndGradientCopiesAreIndependent) {
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  curve.SetPostWrapMode(engine::CurveWrapMode::PingPong);
  engine::AnimationCurve copy = Clone(curve);
  EXPECT_EQ(copy.Keys(), curve.Keys());
  EXPECT_EQ(copy.PostWrapMode(), engine::CurveWrapMode::PingPong);
  EXPECT_EQ(copy.PreWrapMode(), curve.PreWrapMode());
  // Clearing the copy's keys would empty the original as well if the two shared storage.
  copy.SetKeys({});
  EXPECT_EQ(curve.Keys().size(), 2u);

  engine::Gradient gradient;
  gradient.SetKeys({{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {0, 1}});
  gradient.SetMode(engine::GradientMode::Fixed);
  const engine::Gradient gradientCopy = Clone(gradient);
  EXPECT_EQ(gradientCopy, gradient);
}

class GraphicColourTest : public test::EngineFixture {};

TEST_F(GraphicColourTest, HexadecimalTextsSetTheColourButNotTheirAlpha) {
  auto image = engine::GameObject::Create("image")->AddComponent<engine::Image>();
  image->SetColor(Color(0, 0, 0, 0.25f));
  SetColorByHexadecimal(image, "#FF000080");
  // The 80 in the text is ignored and the image keeps its own alpha of 0.25. An explicit third
  // argument replaces the alpha, clamped to between 0 and 1.
  EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 0.25f));
  SetColorByHexadecimal(image, "#0F0", 2.0f);
  EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 1));
  SetColorByHexadecimal(image, "#00F", -1.0f);
  EXPECT_EQ(image->GetColor(), Color(0, 0, 1, 0));
  // Neither text is a valid colour: G is not a hexadecimal digit and five digits match no form.
  // The image, alpha included, stays as it was.
  SetColorByHexadecimal(image, "#GG0000", 1.0f);
  SetColorByHexadecimal(image, "#12345", 1.0f);
  EXPECT_EQ(image->GetColor(), Color(0, 0, 1, 0));
  SetColorByHexadecimal(image, "white");
  // Colour names are accepted too, and the alpha is still the 0 left by the earlier call.
  EXPECT_EQ(image->GetColor(), Color(1, 1, 1, 0));
  EXPECT_THROW(SetColorByHexadecimal(nullptr, "#FFF"), NullError);
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
