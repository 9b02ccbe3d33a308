/*
 * Checks text-to-number parsing through two table-driven helpers: one demands success and an exact
 * value, the other demands refusal and an untouched output variable. The integer tables sit right
 * at the limits of each width, while the floating tables cover syntax, overflow and underflow. The
 * last tests send formatted numbers back through Parse and check the exception it throws on bad
 * text.
 */
#include "hull/base/format/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"

namespace hull {
namespace {

template <class T>
void ExpectParses(std::initializer_list<std::pair<const char*, T>> cases) {
  for (const auto& [text, expected] : cases) {
    T value{};
    EXPECT_TRUE(TryParse(text, value)) << "'" << text << "'";
    EXPECT_EQ(value, expected) << "'" << text << "'";
  }
}

// The output starts at 42, so a parser that stores a partial result or a zero before it refuses
// the text is caught.
template <class T>
void ExpectRefuses(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    T value = T(42);
    EXPECT_FALSE(TryParse(text, value)) << "'" << text << "'";
    EXPECT_EQ(value, T(42)) << "a refused text changed the value: '" << text << "'";
  }
}

TEST(ParseTest, Integers) {
  ExpectParses<std::int32_t>({{"42", 42},
                              {" -17 ", -17},
                              {"+5", 5},
                              {"\t007\n", 7},
                              {"2147483647", 2147483647},
                              {"-2147483648", std::numeric_limits<std::int32_t>::min()}});
  // Whitespace around a number is accepted above, but not inside it, as in "1 2". The two limits
  // are missed by exactly one.
  ExpectRefuses<std::int32_t>(
      {"", " ", "+", "-", "2147483648", "-2147483649", "1.0", "0x10", "1,000", "12a", "1 2", "--1", "1e3"});
  // "-0" is fine for an unsigned type because its value fits; "-1" below must be refused, not
  // wrapped to 255.
  ExpectParses<std::uint8_t>({{"255", 255}, {"-0", 0}, {"0", 0}});
  ExpectRefuses<std::uint8_t>({"256", "-1"});
  ExpectParses<std::int8_t>({{"-128", -128}, {"127", 127}});
  ExpectRefuses<std::int8_t>({"128", "-129"});
  ExpectParses<std::int64_t>({{"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                              {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()}});
  ExpectRefuses<std::int64_t>({"9223372036854775808", "-9223372036854775809", "99999999999999999999"});
  ExpectParses<std::uint64_t>({{"18446744073709551615", std::numeric_limits<std::uint64_t>::max()}});
  ExpectRefuses<std::uint64_t>({"18446744073709551616"});
}

TEST(ParseTest, FloatingValues) {
  // A magnitude too small for the type becomes zero, so 1e-400 reads as 0.0, while the too large
  // 1e400 is refused below.
  ExpectParses<double>({{"1.5", 1.5},
                        {" -2.5e3 ", -2500.0},
                        {".5", 0.5},
                        {"5.", 5.0},
                        {"+1E-2", 0.01},
                        {"1e-400", 0.0},
                        {"0e999", 0.0},
                        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
                        {"-Infinity", -std::numeric_limits<double>::infinity()},
                        {"infinity", std::numeric_limits<double>::infinity()}});
  ExpectRefuses<double>(
      {"", "1e400", "-1e400", "inf", "0x1p3", "1e", "e5", ".", "1,5", "1.2.3", "1e+", "- 1", "NaNx", "1f"});
  // The range is judged by the target type: 3.5e38 would fit a double but lies above the largest
  // float.
  ExpectParses<float>({{"0.1", 0.1f}, {"3.4028235e38", std::numeric_limits<float>::max()}});
  ExpectRefuses<float>({"3.5e38", "1e39"});

  double nan = 0;
  // NaN is unequal to itself, so the table helper's equality check cannot cover it.
  EXPECT_TRUE(TryParse(" NaN ", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(ParseTest, FormattedNumbersReadBack) {
  // 5e-324 is the smallest subnormal double. Exact equality requires ToString to write enough
  // digits to recover the same value.
  for (double value : {0.1, -1.0 / 3, 1e20, 5e-324, 123456.789, std::numeric_limits<double>::max()}) {
    EXPECT_EQ(Parse<double>(ToString(value)), value);
  }
  for (float value : {0.1f, 1.0f / 3, 1e10f, std::numeric_limits<float>::min()}) {
    EXPECT_EQ(Parse<float>(ToString(value)), value);
  }
}

TEST(ParseTest, ParseThrowsFormatErrorNamingTheText) {
  EXPECT_EQ(Parse<int>(" 12 "), 12);
  try {
    // 40000 is above the 16-bit maximum of 32767, and FAIL is reached only if no exception comes.
    Parse<std::int16_t>("40000");
    FAIL();
  } catch (const FormatError& error) {
    EXPECT_STREQ(error.what(), "The text '40000' is not a valid 16-bit integer or is out of its range.");
  }
  EXPECT_THROW(Parse<double>("abc"), FormatError);
}

}  // namespace
}  // namespace hull
