/*
 * Checks the exact text that numbers, enums, pointers and user types turn into, and which format
 * strings and specifiers are refused. Most tests hand ExpectAll a table whose actual texts are
 * computed while the table is being built, so an exception there ends the test before any row is
 * compared. The types in format_test each get their text by a different route: registered names, a
 * free function, a method, or the type name alone. The last tests cover buffer reuse and reading
 * numbers back.
 */
#include "hull/base/format/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::format_test {
// The gap between the values matters: 3 lies inside the range but has no name, so it must print as
// a number.
enum class Suit { Hearts = 1, Spades = 5 };
// Not registered, so it prints its value; the one-byte base must still give the digit 7, not a
// character.
enum class Unnamed : std::uint8_t { A = 7 };

struct Money {
  std::int64_t cents;
};
// Appends to out and puts the specifier in place of the dollar sign. Division drops the cents:
// 1234 gives $12, or EUR12 with the specifier EUR.
void FormatValue(std::string& out, const Money& money, std::string_view spec) {
  out += spec.empty() ? "$" : std::string(spec);
  out += std::to_string(money.cents / 100);
}

struct Tag {
  std::string ToString() const { return "<tag>"; }
};

// Has no text of its own, so ToString falls back to the type name, written with a dot and without
// the outer namespace.
class Thing : public Object {};
}  // namespace hull::format_test

namespace hull {
using namespace format_test;
HULL_REGISTER_ENUM(Suit, Hearts, Spades);

namespace {

struct Case {
  std::string expected;
  std::string actual;
};

// A mismatch doesn't stop the remaining rows. Failures are all reported at this line, so the two
// printed texts are what identify the row.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// The table brackets the switch to exponent form: 1e16 is written out and 1e17 is not, 0.0001 is
// and 1e-05 is not. Negative zero loses its sign, and infinity ignores the precision.
TEST(FormatTest, DoublesUseTheShortestRoundTripText) {
  ExpectAll({
      {"1E+20", ToString(1e20)},
      {"0.0001", ToString(0.0001)},
      {"1E-05", ToString(1e-05)},
      {"0.30000000000000004", ToString(0.1 + 0.2)},
      {"0.3333333333333333", ToString(1.0 / 3)},
      {"123456789", ToString(123456789.0)},
      {"10000000000000000", ToString(1e16)},
      {"1E+17", ToString(1e17)},
      {"-1.5", ToString(-1.5)},
      {"0", ToString(0.0)},
      {"0", ToString(-0.0)},
      {"1.7976931348623157E+308", ToString(std::numeric_limits<double>::max())},
      {"5E-324", ToString(std::numeric_limits<double>::denorm_min())},
      {"NaN", ToString(std::numeric_limits<double>::quiet_NaN())},
      {"Infinity", ToString(std::numeric_limits<double>::infinity())},
      {"-Infinity", Format("{0:F2}", -std::numeric_limits<double>::infinity())},
  });
}

// Digits must be chosen at float precision: 0.1f widened to double first would print as
// 0.10000000149011612.
TEST(FormatTest, FloatsUseTheShortestTextOfTheFloat) {
  ExpectAll({
      {"0.1", ToString(0.1f)},
      {"0.33333334", ToString(1.0f / 3)},
      {"16777216", ToString(16777216.0f)},
      {"1E+10", ToString(1e10f)},
      {"3.4028235E+38", ToString(std::numeric_limits<float>::max())},
      {"1.1", Format("{0:R}", 1.1f)},
      {"NaN", ToString(std::nanf(""))},
  });
}

// Rounding starts from the shortest decimal text, not the binary value: 2.675 is stored slightly
// below that, yet gives 2.68. A result that rounds to zero drops its minus sign, as -0.001 does.
TEST(FormatTest, StandardNumberFormats) {
  ExpectAll({
      // Fixed point rounds half away from zero on the decimal text.
      {"2.68", Format("{0:F2}", 2.675)},
      {"1.01", Format("{0:F2}", 1.005)},
      {"-1.01", Format("{0:F2}", -1.005)},
      {"0.13", Format("{0:F2}", 0.125)},
      {"0.00", Format("{0:F2}", -0.001)},
      {"3", Format("{0:F0}", 2.5)},
      {"1", Format("{0:F0}", 0.5)},
      {"3.14", Format("{0:F}", 3.14159)},
      {"0.0500", Format("{0:F4}", 0.05)},
      {"1.20", Format("{0:F2}", 1.2f)},
      {"1,234,567.89", Format("{0:N2}", 1234567.891)},
      {"1,000", Format("{0:N0}", 999.5)},
      {"-1,234.5", Format("{0:N1}", -1234.5)},
      {"1.234568E+003", Format("{0:E}", 1234.5678)},
      {"1.23e+003", Format("{0:e2}", 1234.5678)},
      {"0.00E+000", Format("{0:E2}", 0.0)},
      {"1.2E-004", Format("{0:E1}", 0.00012)},
      {"50.00 %", Format("{0:P}", 0.5)},
      {"12.3 %", Format("{0:P1}", 0.1234)},
      {"-50 %", Format("{0:P0}", -0.5)},
      {"1,250 %", Format("{0:P0}", 12.5)},
      {"123.5", Format("{0:G4}", 123.456)},
      {"1.23E+05", Format("{0:G3}", 123456.0)},
      {"0.00012", Format("{0:G2}", 0.0001234)},
      {"1.2E-05", Format("{0:G2}", 0.00001234)},
      {"1e+20", Format("{0:g}", 1e20)},
      {"1.1", Format("{0:R}", 1.1)},
  });
}

// Hex of a negative number takes the width of its type, so -1 is FF as int8_t and FFFFFFFF as int.
// D5 counts digits without the sign: -42 becomes -00042.
TEST(FormatTest, IntegerFormats) {
  ExpectAll({
      {"42", ToString(42)},
      {"-00042", Format("{0:D5}", -42)},
      {"7", Format("{0:D0}", 7)},
      {"FF", Format("{0:X}", 255)},
      {"00ff", Format("{0:x4}", 255)},
      {"FFFFFFFF", Format("{0:X}", -1)},
      {"FF", Format("{0:X}", std::int8_t{-1})},
      {"ffff", Format("{0:x}", std::int16_t{-1})},
      {"200", ToString(std::uint8_t{200})},
      {"-5", ToString(std::int8_t{-5})},
      {"18446744073709551615", ToString(std::numeric_limits<std::uint64_t>::max())},
      {"-9223372036854775808", ToString(std::numeric_limits<std::int64_t>::min())},
      {"1,234.00", Format("{0:N}", 1234)},
      {"1234.0", Format("{0:F1}", 1234)},
      {"1.23E+003", Format("{0:E2}", 1234)},
      {"1.23E+04", Format("{0:G3}", 12345)},
      {"12345", Format("{0:G}", 12345)},
      {"500.00 %", Format("{0:P}", 5)},
      {"A", ToString('A')},
  });
}

// Sections split by semicolons serve positive, negative and zero values, but a negative that
// rounds to zero leaves its section: -0.4 gives 0, not "minus 0". Two trailing commas divide by a
// million. Patterns also keep fewer digits than ToString, so 0.1 + 0.2 comes out as 0.3 despite
// the 18 optional places.
TEST(FormatTest, CustomNumberPatterns) {
  ExpectAll({
      {"1234.50", Format("{0:0.00}", 1234.5)},
      {"1,234,567", Format("{0:#,##0}", 1234567)},
      {"5", Format("{0:#,##0}", 5)},
      {"0,005", Format("{0:0,000}", 5)},
      {"0.5", Format("{0:0.#}", 0.5)},
      {"1.3", Format("{0:0.#}", 1.25)},
      {"1", Format("{0:0.#}", 1.0)},
      {"07", Format("{0:00}", 7)},
      {"123", Format("{0:00}", 123)},
      {"26%", Format("{0:0%}", 0.256)},
      {"1", Format("{0:#,##0,,}", 1234567)},
      {"(1.50)", Format("{0:0.00;(0.00)}", -1.5)},
      {"-1.50", Format("{0:0.00}", -1.5)},
      {"zero", Format("{0:0;-0;zero}", 0)},
      {"", Format("{0:#}", 0)},
      {"1", Format("{0:#}", 0.5)},
      {"1.2E+03", Format("{0:0.0E+00}", 1234)},
      {"#5", Format("{0:'#'0}", 5)},
      {"0.3", Format("{0:0.##################}", 0.1 + 0.2)},
      {"minus 1.3", Format("{0:0.0;minus 0.0}", -1.25)},
      {"0", Format("{0:0;minus 0}", -0.4)},
  });
}

// Pointers print what they point to, and null ones of every kind here print as empty text.
TEST(FormatTest, OtherValues) {
  Money money{1234};
  Tag tag;
  int number = 5;
  int* none = nullptr;
  const char* nullText = nullptr;
  auto thing = std::make_shared<Thing>();
  ExpectAll({
      {"True", ToString(true)},
      {"False", ToString(false)},
      {"Spades", ToString(Suit::Spades)},
      {"3", ToString(static_cast<Suit>(3))},
      {"5", Format("{0:D}", Suit::Spades)},
      {"00000005", Format("{0:X}", Suit::Spades)},
      {"7", ToString(Unnamed::A)},
      {"text", ToString(std::string("text"))},
      {"view", ToString(std::string_view("view"))},
      {"", ToString(nullText)},
      {"", ToString(nullptr)},
      {"lit", Format("{0}", "lit")},
      {"5", ToString(&number)},
      {"", ToString(none)},
      {"$12", ToString(money)},
      {"EUR12", Format("{0:EUR}", money)},
      {"<tag>", ToString(tag)},
      {"<tag>", ToString(std::make_shared<Tag>())},
      {"format_test.Thing", ToString(thing)},
      {"", ToString(std::shared_ptr<Thing>())},
  });
}

// Width counts neither bytes nor visible characters: the two-byte é counts as one, the four-byte
// emoji as two, as in UTF-16. Longer text is never cut.
TEST(FormatTest, CompositeItemsAlignAndEscape) {
  ExpectAll({
      {"   42", Format("{0,5}", 42)},
      {"42   |", Format("{0,-5}|", 42)},
      {"  1.3", Format("{0,5:F1}", 1.25)},
      {" 05", Format("{0, 3 :D2}", 5)},
      {"{0}", Format("{{0}}", 1)},
      {"a}b{", Format("a}}b{{")},
      {"b a b", Format("{1} {0} {1}", "a", "b")},
      {"   \xC3\xA9", Format("{0,4}", "\xC3\xA9")},
      {"\xF0\x9F\x98\x80  |", Format("{0,-4}|", "\xF0\x9F\x98\x80")},
      {"toolong", Format("{0,3}", "toolong")},
      {"Hi Bob, you have 3 new messages.", Format("Hi {0}, you have {1} new {2}.", "Bob", 3, "messages")},
  });
}

TEST(FormatTest, MalformedTextsThrowFormatError) {
  // With a single argument given, {1} fails for its index alone; {} fails because items are not
  // numbered automatically.
  for (const char* text : {"{", "{0", "{0,", "{0:F2", "}", "a}b", "{a}", "{-1}", "{}", "{0,x}", "{0,-}", "{0x}",
                           "{0,5x}", "{1}", "{0:{}", "{1000000}"}) {
    EXPECT_THROW(Format(text, 1), FormatError) << text;
  }
  for (const char* spec : {"R", "Z", "C", "D1000"}) {
    EXPECT_THROW(ToString(5, spec), FormatError) << spec;
  }
  for (const char* spec : {"D", "X2", "Q"}) {
    EXPECT_THROW(ToString(5.0, spec), FormatError) << spec;
  }
  // The quote is never closed.
  EXPECT_THROW(ToString(5, "0'0"), FormatError);
  EXPECT_THROW(ToString(Suit::Hearts, "N"), FormatError);
  try {
    Format("{2}", 1, 2);
    FAIL();
  } catch (const FormatError& error) {
    EXPECT_STREQ(error.what(), "The format item at position 0 refers to argument 2, but 2 were given.");
  }
}

TEST(FormatTest, TextsIgnoreTheirSpecifier) {
  EXPECT_EQ(Format("{0:F2}|{1:X}", "abc", true), "abc|True");
}

TEST(FormatTest, FormatToAppendsWithoutAllocatingIntoAReusedBuffer) {
  std::string out = "x=";
  FormatTo(out, "{0}", 1);
  EXPECT_EQ(out, "x=1");

  out.clear();
  out.reserve(256);
  // If any pass outgrew the 256 reserved bytes or swapped the buffer, this address would change.
  const char* storage = out.data();
  for (int i = 0; i < 100; ++i) {
    out.clear();
    FormatTo(out, "{0,8:F2} {1,-6} {2} {3:X8} {4}", 3.14159 * i, "name", i * 1e10, i, 0.1f * static_cast<float>(i));
  }
  EXPECT_EQ(out.data(), storage);
  // The text of the last pass, i = 99: 99 is hex 63, and 0.1f * 99 shows its float rounding.
  EXPECT_EQ(out, "  311.02 name   990000000000 00000063 9.900001");
}

TEST(FormatTest, ShortestTextsReadBackAsTheSameValue) {
  // The fixed seed makes a failing value reproducible.
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Random bits also form NaN, which never equals itself, and infinities.
    if (!std::isfinite(d)) continue;
    // Whole numbers below a million fit a float exactly, and scaling by 2^-30 to 2^29 only moves
    // the exponent.
    float f = static_cast<float>(std::ldexp(static_cast<double>(bits % 1'000'000), static_cast<int>(i % 60) - 30));
    EXPECT_EQ(std::strtod(ToString(d).c_str(), nullptr), d) << ToString(d);
    EXPECT_EQ(std::strtof(ToString(f).c_str(), nullptr), f) << ToString(f);
  }
}

}  // namespace
}  // namespace hull
