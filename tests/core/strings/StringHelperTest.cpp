/*
 * Pins down the text helpers: format strings, unit suffixes for large numbers, parsing of lists
 * and vectors, name cutting, byte conversion and encryption. Many tests run a table of inputs with
 * expected texts and print the input on a mismatch. Some helpers raise on bad input, while others
 * log and return a fallback, which LogCapture makes visible. The cipher tests read their key from
 * the current AppConfig, so SetKey has to run before Encode or Uncode.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/log/LogCapture.h"
#include "hull/base/error/Error.h"
#include "hull/core/math/MathHelper.h"
#include "hull/core/strings/BigIntegerHelper.h"
#include "hull/core/strings/NumUnitHelper.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/device/Device.h"

namespace hull::test {

using Line = LogCapture::Line;
using engine::LogSeverity;

// Its text is itself formatted: formatting must not be disturbed by formatting inside it.
struct Nested {
  std::string ToString() const { return StringHelper::FormatS("<{0}>", StringHelper::FormatS("{0}{1}", "a", 1)); }
};

// Makes formatting fail in the argument rather than in the format string.
struct Throwing {
  std::string ToString() const { throw FormatError("no text"); }
};

TEST(StringHelperFormatTest, FormatsOneTwoThreeAndListedArguments) {
  EXPECT_EQ(StringHelper::FormatS("{0}!", 5), "5!");
  // A negative width pads on the right, so "ab" fills four places; F2 writes two decimals.
  EXPECT_EQ(StringHelper::FormatS("{0,-4}|{1:F2}", "ab", 1.5), "ab  |1.50");
  EXPECT_EQ(StringHelper::FormatS("{2}{1}{0}", 'a', true, 3u), "3Truea");
  // Arguments that no placeholder names are simply left out, here 2 and 3.
  EXPECT_EQ(StringHelper::FormatS("{0}{3}", StringHelper::Args(1, 2, 3, "four")), "1four");
  // Doubled braces stand for one literal brace, so the outer pairs frame the placeholder {0}.
  EXPECT_EQ(StringHelper::FormatS("{{{0}}}", std::string("x")), "{x}");
  // Widths count characters: the two Chinese characters are two of the five.
  EXPECT_EQ(StringHelper::FormatS("[{0,5}]", "中文"), "[   中文]");
}

TEST(StringHelperFormatTest, IsReentrant) {
  EXPECT_EQ(StringHelper::FormatS("{0}/{1}", Nested{}, Nested{}), "<a1>/<a1>");
  EXPECT_EQ(StringHelper::Combine(StringHelper::Args(Nested{}, "-", Nested{})), "<a1>-<a1>");
}

TEST(StringHelperFormatTest, OneArgumentFallsBackToTheFormatAndLogs) {
  LogCapture log;
  // With a single argument, a failure does not raise: the format comes back unchanged and one
  // error line is logged. Callers therefore get text in any of these three cases.
  EXPECT_EQ(StringHelper::FormatS("{1} x", 7), "{1} x");
  EXPECT_EQ(StringHelper::FormatS("{0", 7), "{0");
  EXPECT_EQ(StringHelper::FormatS("{0}", Throwing{}), "{0}");
  // Each line holds the format and the argument's text. The third ends after the arrow because
  // Throwing cannot give a text, and logging must not raise over that either.
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Error, "无法紧接,\n{1} x => 7"},
                                          {LogSeverity::Error, "无法紧接,\n{0 => 7"},
                                          {LogSeverity::Error, "无法紧接,\n{0} => "}}));
}

TEST(StringHelperFormatTest, OtherFormsRaise) {
  // A typed null pointer stands for a missing format, which must raise instead of being read as a
  // string.
  const char* missing = nullptr;
  EXPECT_THROW(StringHelper::FormatS(missing, 1), NullError);
  EXPECT_THROW(StringHelper::FormatS(missing, 1, 2), NullError);
  EXPECT_THROW(StringHelper::FormatS(missing, 1, 2, 3), NullError);
  EXPECT_THROW(StringHelper::FormatS(missing, StringHelper::Args(1)), NullError);
  // Placeholders count from 0, so two arguments offer 0 and 1; likewise {4} lies past the last of
  // four arguments.
  EXPECT_THROW(StringHelper::FormatS("{2}", 1, 2), FormatError);
  EXPECT_THROW(StringHelper::FormatS("{0:Q}", 1, 2, 3), FormatError);
  EXPECT_THROW(StringHelper::FormatS("{4}", StringHelper::Args(1, 2, 3, 4)), FormatError);
  try {
    StringHelper::FormatS(missing, 1);
  } catch (const NullError& error) {
    EXPECT_STREQ(error.what(), "Format is invalid.");
  }
  // Without an argument list the format stands as it is, even when missing.
  EXPECT_EQ(StringHelper::FormatS("{0} {9}", nullptr), "{0} {9}");
  EXPECT_EQ(StringHelper::FormatS(missing, nullptr), "");
  EXPECT_EQ(StringHelper::FormatS("", 1), "");
}

TEST(StringHelperFormatTest, CombineAndIntToString) {
  const char* none = nullptr;
  // Null entries add nothing, both as a null text and as a bare nullptr: "a", "1" and "2.5"
  // remain.
  EXPECT_EQ(StringHelper::Combine(StringHelper::Args("a", none, 1, 2.5f, nullptr)), "a12.5");
  EXPECT_EQ(StringHelper::Combine({}), "");
  EXPECT_EQ(StringHelper::IntToString(-42), "-42");
  EXPECT_EQ(StringHelper::IntToString(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  // Each number converted is kept in the dictionary, and asking for -42 again adds no entry. The
  // size of 2 counts from an empty dictionary, so converting other numbers earlier would break
  // this check.
  EXPECT_EQ(StringHelper::IntToStringDict().size(), 2u);
  EXPECT_EQ(StringHelper::IntToString(-42), "-42");
  EXPECT_EQ(StringHelper::IntToStringDict().size(), 2u);
}

TEST(StringHelperNumberTextTest, IntegersGetUnitTexts) {
  // Digits after the first decimal are cut, not rounded: 1299 gives 1.2k, and 999999 stays at
  // 999.9k instead of turning into 1000.0k. Below 1000 no unit or decimal is added. The smallest
  // 64-bit value is in the table because it has no positive counterpart of the same width, so
  // flipping its sign first would overflow.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0"},
      {999, "999"},
      {1000, "1.0k"},
      {1299, "1.2k"},
      {123456, "123.4k"},
      {999999, "999.9k"},
      {1234567, "1.2M"},
      {1000000000, "1.0B"},
      {1000000000000, "1.0a"},
      {-5, "-5"},
      {-123456, "-123.4k"},
      {std::numeric_limits<std::int64_t>::max(), "9.2c"},
      {std::numeric_limits<std::int64_t>::min(), "-9.2c"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(StringHelper::ToKMB(value), text) << value;
  EXPECT_EQ(StringHelper::ToKMB(std::int32_t{-1234567}), "-1.2M");
  EXPECT_EQ(StringHelper::ToKMB(std::numeric_limits<std::int32_t>::min()), "-2.1B");
}

TEST(StringHelperNumberTextTest, FloatsBelowAThousandKeepTheirFormat) {
  EXPECT_EQ(StringHelper::ToKMB(999.5f, "f1"), "999.5");
  EXPECT_EQ(StringHelper::ToKMB(12.25f, ""), "12.25");
  EXPECT_EQ(StringHelper::ToKMB(-3.5, "F1"), "-3.5");
  EXPECT_EQ(StringHelper::ToKMB(1500.6f), "1.5k");  // first written as 1501
  // The value is rounded to a whole number before it is cut: 1999.6 becomes 2000 and gives 2.0k,
  // where cutting alone would give 1.9k. The format f3 plays no part from a thousand upwards.
  EXPECT_EQ(StringHelper::ToKMB(1999.6f, "f3"), "2.0k");
  EXPECT_EQ(StringHelper::ToKMB(-1500.6), "-1.5k");
  EXPECT_EQ(StringHelper::ToKMB(1e12), "1.0a");
  // Each unit covers three powers of ten: 87 / 3 = 29 is the last single letter, and 90 / 3 = 30
  // starts the double ones.
  EXPECT_EQ(StringHelper::ToKMB(1e87), "1.0z");
  EXPECT_EQ(StringHelper::ToKMB(1e90), "1.0aa");
  // The shortest digits that read back as the value, not the float's exact binary digits.
  EXPECT_EQ(StringHelper::ToKMB(1.23e20f), "123.0c");
  // Infinity has no digits to shorten, so it is written as a word without a unit.
  EXPECT_EQ(StringHelper::ToKMB(std::numeric_limits<double>::infinity()), "Infinity");
}

TEST(StringHelperNumberTextTest, BigIntegersGetTheSameTexts) {
  // The power is computed in whole numbers, as 10 to the 87th lies beyond what a double holds
  // exactly.
  const BigInteger tenTo87 = boost::multiprecision::pow(BigInteger(10), 87);
  EXPECT_EQ(StringHelper::ToKMB(tenTo87), "1.0z");
  EXPECT_EQ(BigIntegerHelper::ToKMB(tenTo87 * 1000), "1.0aa");
  EXPECT_EQ(BigIntegerHelper::ToKMB(BigInteger(-1299)), "-1.2k");
  EXPECT_EQ(BigIntegerHelper::ToKMB(BigInteger(0)), "0");
  EXPECT_EQ(BigIntegerHelper::PRODEFINEBIG, 10000);
}

TEST(StringHelperNumberTextTest, UnitSuffixes) {
  // After k, M and B the letters run from a at 4 to z at 29. Two letters offer 26 * 26 = 676
  // names, which fill 30 to 705, so 706 is the first with three.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {-1, ""},  {0, ""},    {1, "k"},   {2, "M"},   {3, "B"},    {4, "a"},
      {29, "z"}, {30, "aa"}, {55, "az"}, {56, "ba"}, {705, "zz"}, {706, "aaa"},
  };
  for (const auto& [unit, suffix] : cases) {
    EXPECT_EQ(NumUnitHelper::GetUnit(unit), suffix) << unit;
    EXPECT_EQ(NumUnitHelper::GetASCIIUnit(unit), suffix) << unit;
  }
}

TEST(BigIntegerHelperTest, ParsesTheLetterNotation) {
  // Here a is the first unit and means 10^3, unlike in the unit texts above, where it means 10^12.
  // Each further letter adds three zeros, so aa as the 27th unit has 81. Fractions are cut after
  // scaling: 1.23456a is 1234.56 and gives 1234. A missing number counts as 0, and a leading blank
  // is accepted.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "0"},    {"12", "12"},         {"2a", "2000"},        {"1.5c", "1500000000"},
      {"1.5", "1"}, {"1.23456a", "1234"}, {"-2.5b", "-2500000"}, {"1aa", "1" + std::string(81, '0')},
      {"007", "7"}, {"a", "0"},           {"3.a", "3000"},       {" 4b", "4000000"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(BigIntegerHelper::Parse(text).str(), value) << text;
  // Capital units, foreign letters, a blank inside the text, a lone sign and a hexadecimal prefix
  // are all refused rather than read in part.
  for (const char* bad : {"12M", "1x2", "1.5 c", "-", "0x10"})
    EXPECT_THROW(BigIntegerHelper::Parse(bad), FormatError) << bad;
  // Five times z names unit 12356630, a number with more than 37 million zeros, so it is refused
  // instead of being computed.
  EXPECT_THROW(BigIntegerHelper::Parse("1zzzzz"), OverflowError);

  // An empty part between separators counts as 0 and keeps its place, while an empty text gives no
  // entries at all.
  const auto list = BigIntegerHelper::ParseArr("1a||2");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], 1000);
  EXPECT_EQ(list[1], 0);
  EXPECT_EQ(list[2], 2);
  EXPECT_TRUE(BigIntegerHelper::ParseArr("").empty());
}

TEST(StringHelperParseTest, SplitsKeepEmptyParts) {
  // The empty middle part becomes 0, so later entries keep their positions.
  EXPECT_EQ(StringHelper::ToIntArr("1||3"), (std::vector<std::int32_t>{1, 0, 3}));
  EXPECT_TRUE(StringHelper::ToIntArr("").empty());
  EXPECT_EQ(StringHelper::ToLongArr("9000000000,-1", ','), (std::vector<std::int64_t>{9000000000, -1}));
  EXPECT_EQ(StringHelper::ToFloatList("1.5|"), (std::vector<float>{1.5f, 0.0f}));
  EXPECT_EQ(StringHelper::ToStringArr("a||b"), (std::vector<std::string>{"a", "", "b"}));
  // The outer separator splits first. An empty outer part gives an empty inner list, not a list
  // with one 0.
  EXPECT_EQ(StringHelper::ToIntArrs("1_2||3"), (std::vector<std::vector<std::int32_t>>{{1, 2}, {}, {3}}));
  EXPECT_EQ(StringHelper::ToStringArrs("a_b|c", '|', '_'), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  EXPECT_EQ(StringHelper::ToStrList("a|b", "|"), (std::vector<std::string>{"a", "b"}));
  // A separator of several characters is matched as a whole, so the single colon in "b:c" stays.
  EXPECT_EQ(StringHelper::ToStrList("a::b:c", "::"), (std::vector<std::string>{"a", "b:c"}));
  EXPECT_EQ(StringHelper::ToStrList("a|b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(StringHelper::ToIntList("7"), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(StringHelper::ToLongList("-7|8"), (std::vector<std::int64_t>{-7, 8}));
  EXPECT_THROW(StringHelper::ToIntArr("1|x"), FormatError);
  // The number lies above the 32-bit maximum of 2147483647 and raises instead of wrapping.
  EXPECT_THROW(StringHelper::ToIntArr("3000000000"), FormatError);
  EXPECT_THROW(StringHelper::ToFloatArr("1.5.2"), FormatError);
}

TEST(StringHelperParseTest, Vectors) {
  // Parts after the third are ignored, but fewer than three raise.
  EXPECT_EQ(StringHelper::ToVector3("1.5,2,-3,9"), glm::vec3(1.5f, 2.0f, -3.0f));
  EXPECT_EQ(StringHelper::ToVector3("1;2;3", ';'), glm::vec3(1, 2, 3));
  EXPECT_THROW(StringHelper::ToVector3("1,2"), IndexError);
  EXPECT_THROW(StringHelper::ToVector3("1,b,3"), FormatError);
  EXPECT_EQ(StringHelper::StrToVector2("4:-5"), glm::ivec2(4, -5));
  // Too few parts quietly give the zero vector here, while a part that is not a number still
  // raises.
  EXPECT_EQ(StringHelper::StrToVector2("4"), glm::ivec2(0, 0));
  EXPECT_THROW(StringHelper::StrToVector2("4:x"), FormatError);
  EXPECT_EQ(StringHelper::Str2Vector3Int("1", "2", "3"), glm::ivec3(1, 2, 3));

  LogCapture log;
  EXPECT_EQ(StringHelper::StrToVector3("1,2,3"), glm::vec3(1, 2, 3));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(StringHelper::StrToVector3("1,2"), glm::vec3(0.0f));
  // The parts are read as whole numbers, so 2.5 is an error. This form logs and returns zero,
  // which a caller cannot tell from a real zero vector without the log.
  EXPECT_EQ(StringHelper::StrToVector3("1,2.5,3"), glm::vec3(0.0f));
  EXPECT_EQ(StringHelper::Str2Vector3Int("1", "x", "3"), glm::ivec3(0));
  // Three failing calls above, one line each; the successful call logged nothing.
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].severity, LogSeverity::Error);
  EXPECT_TRUE(log.lines[0].text.starts_with("Default: ")) << log.lines[0].text;
  EXPECT_TRUE(log.lines[1].text.starts_with("Default: ")) << log.lines[1].text;
  EXPECT_EQ(log.lines[2], (Line{LogSeverity::Error, "转换错误"}));
}

TEST(StringHelperNameTest, CutsNamesToAWidth) {
  using enum StringHelper::SplitType;
  struct Case {
    std::string text;
    StringHelper::SplitType kind;
    std::int32_t width;
    std::string cut;
  };
  // A character that no longer fits ends the cut and is dropped whole. In the Unicode kind 中 takes
  // two places, so "ab中c" needs width 4 to keep it, while é takes one. In the GB kind é takes two
  // places, and so does the emoji: x😀 fits exactly into 3. A width of zero or less gives an empty
  // text.
  const std::vector<Case> cases = {
      {"ab中c", Unicode, 3, "ab"}, {"ab中c", Unicode, 4, "ab中"}, {"ab中c", Unicode, 10, "ab中c"},
      {"ab?c", ASCII, 3, "ab"},    {"ab?c", ASCII, 4, "ab?"},     {"aé", Unicode, 2, "aé"},
      {"aé", GB, 2, "a"},          {"x😀y", Unicode, 2, "x"},      {"x😀y", GB, 3, "x😀"},
      {"abc", ASCII, 0, ""},       {"abc", ASCII, -1, ""},        {"", GB, 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringHelper::GetSplitName(c.text, c.kind, c.width), c.cut) << c.text;
  // A kind outside the handled ones gives an empty name instead of raising.
  EXPECT_EQ(StringHelper::GetSplitName("abc", static_cast<StringHelper::SplitType>(9), 5), "");
}

TEST(StringHelperNameTest, Utf8KindLogsEachCharacterItLooksAt) {
  LogCapture log;
  // This kind counts bytes: a takes 1 and 中 takes 3, which makes 4 and exceeds the width of 2. The
  // loop stops there, so b is not looked at and leaves no log line.
  EXPECT_EQ(StringHelper::GetSplitName("a中b", StringHelper::SplitType::UTF8, 2), "a");
  // Two lines per character, first its bytes in binary and then their number. Leading zeros are
  // not written, so a shows seven digits.
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "[a中b]1100001  "},
                                          {LogSeverity::Info, "字节数=1"},
                                          {LogSeverity::Info, "[a中b]11100100  10111000  10101101  "},
                                          {LogSeverity::Info, "字节数=3"}}));
}

TEST(StringHelperNameTest, ChecksLengthsAndNames) {
  // The length counts 中 and 文 as two each but é as one, and both limits are inclusive.
  EXPECT_TRUE(StringHelper::CheckLength("中文", 4, 4));
  EXPECT_FALSE(StringHelper::CheckLength("中文", 1, 3));
  EXPECT_TRUE(StringHelper::CheckLength("ab", 2, 2));
  EXPECT_TRUE(StringHelper::CheckLength("", 0, 0));
  EXPECT_TRUE(StringHelper::CheckLength("é", 1, 1));

  for (const char* good : {"abc_9", "中文ABC", "_"}) EXPECT_TRUE(StringHelper::CheckSingle(good)) << good;
  // Accented Latin and Korean letters are refused although they are letters. The line break at the
  // end is listed because a pattern closed with $ can match in front of it.
  for (const char* bad : {"", "a b", "a-b", "é", "한국", "ab\n"}) EXPECT_FALSE(StringHelper::CheckSingle(bad)) << bad;

  EXPECT_EQ(StringHelper::RemoveUBB("[b]Hi[/b] there"), "Hi there");
  EXPECT_EQ(StringHelper::RemoveUBB("no tags"), "no tags");
  EXPECT_EQ(StringHelper::RemoveUBB("[color=#fff]x[/color]"), "x");
  // A bracket that is not closed is no tag and stays in the text.
  EXPECT_EQ(StringHelper::RemoveUBB("a[b"), "a[b");
  EXPECT_EQ(StringHelper::RemoveUBB(""), "");
}

TEST(StringHelperBytesTest, ConvertsTextAndHexadecimal) {
  // These are the three UTF-8 bytes of 中, which all the conversions below must give.
  const std::vector<std::byte> bytes = {std::byte{0xE4}, std::byte{0xB8}, std::byte{0xAD}};
  EXPECT_EQ(StringHelper::ToBytes("中"), bytes);
  EXPECT_EQ(StringHelper::ToByteArray("中"), bytes);
  EXPECT_EQ(StringHelper::ToUtf8("中"), bytes);
  // Upper and lower case digits may be mixed.
  EXPECT_EQ(StringHelper::HexToBytes("e4B8aD"), bytes);
  EXPECT_TRUE(StringHelper::HexToBytes("").empty());
  try {
    StringHelper::HexToBytes("abc");
    // Reached only when nothing was raised; without it the test would pass without checking the
    // message.
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "The binary key cannot have an odd number of digits: abc");
  }
  EXPECT_THROW(StringHelper::HexToBytes("0g"), FormatError);

  StringHelper::CopyToClipboard("copied");
  EXPECT_EQ(engine::Device::Current().Clipboard(), "copied");
}

class StringCipherTest : public ::testing::Test {
 protected:
  void SetUp() override { SetKey("000102030405060708090a0b0c0d0e0f"); }
  // A fresh config replaces the current one as a whole, so all settings other than the key fall
  // back to their defaults.
  static void SetKey(const std::string& key) {
    engine::AppConfig config;
    config.SaveKey = key;
    engine::AppConfig::SetCurrent(config);
  }
};

TEST_F(StringCipherTest, EncryptsAsTheStandardCipherDoes) {
  // The expected strings are fixed, which relies on the same key and text giving the same output.
  // Even an empty text encrypts to a full block, written as 24 Base64 characters.
  EXPECT_EQ(StringHelper::Encode(""), "lU9k8uTobp7ugtICFmhImQ==");
  EXPECT_EQ(StringHelper::Encode("hello 世界"), "dWZBa9QGwVSu2JTzA57FnA==");
  EXPECT_EQ(StringHelper::Uncode("lU9k8uTobp7ugtICFmhImQ=="), "");
  // Blanks and line breaks inside the Base64 text are skipped, so wrapped text can still be read.
  EXPECT_EQ(StringHelper::Uncode("dWZB a9QGwVSu2JTz\nA57FnA=="), "hello 世界");
  const std::string longText(1000, 'x');
  // A thousand characters span many blocks, which the short samples above do not.
  EXPECT_EQ(StringHelper::Uncode(StringHelper::Encode(longText)), longText);
}

TEST_F(StringCipherTest, RefusesDamagedTextAndOtherKeys) {
  const std::string sealed = StringHelper::Encode("secret");
  // The inputs fail for different reasons: foreign characters, a wrong length, missing padding, no
  // data, and "AAAA", which is valid Base64 but too short for a block.
  for (const char* bad : {"not base64!", "abc", "lU9k8uTobp7ugtICFmhImQ", "", "AAAA"}) {
    EXPECT_THROW(StringHelper::Uncode(bad), FormatError) << bad;
  }
  SetKey("ffeeddccbbaa99887766554433221100");
  try {
    const std::string opened = StringHelper::Uncode(sealed);
    // A wrong key may happen to leave a valid last byte; the text is then not the original.
    EXPECT_NE(opened, "secret");
  } catch (const FormatError&) {
  }
}

TEST_F(StringCipherTest, NeedsAKeyAndNeverShowsIt) {
  SetKey("");
  EXPECT_THROW(StringHelper::Encode("x"), InvalidOperationError);
  // The key must be hexadecimal, so the leading letters make it unusable. The error raised is
  // about the state of the configuration, not about the text passed in.
  SetKey("zz0102030405060708090a0b0c0d0e0f");
  try {
    StringHelper::Encode("x");
    ADD_FAILURE();
  } catch (const InvalidOperationError& error) {
    // Searches the message for the start of the key, so an error that quoted the key would fail
    // here.
    EXPECT_EQ(std::string(error.what()).find("zz01"), std::string::npos);
  }
}

}  // namespace hull::test

namespace hull::test {

TEST(ByteLengthStringTest, UsesTheLargestUnitBelowTheSize) {
  // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in KB
  // and rounds up to 1024.00. At exactly 1024 the next unit begins. Negative sizes fall under the
  // first limit and are written as plain bytes, and the largest 64-bit value, just under 2^63,
  // rounds to 8.00 EB.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {-5, "-5 Bytes"},
      {0, "0 Bytes"},
      {1023, "1023 Bytes"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1024.00 KB"},
      {1048576, "1.00 MB"},
      {std::int64_t{5} << 30, "5.00 GB"},
      {std::int64_t{3} << 40, "3.00 TB"},
      {std::int64_t{1} << 50, "1.00 PB"},
      {std::int64_t{1} << 60, "1.00 EB"},
      {std::numeric_limits<std::int64_t>::max(), "8.00 EB"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(MathHelper::GetByteLengthString(size), text) << size;
}

}  // namespace hull::test
