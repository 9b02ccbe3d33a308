/*
 * Exercises regular-expression matching, replacement and splitting on text that goes in and out as
 * UTF-8 while patterns see UTF-16 units. The constructor compiles the pattern, so a malformed one
 * raises FormatError there, before any text is involved.
 */
#include "hull/base/text/Regex.h"

#include <gtest/gtest.h>

#include <string>

#include "hull/base/error/Error.h"

namespace hull::text {
namespace {

TEST(RegexTest, MatchesUnicodeClassesOverUtf16Units) {
  EXPECT_TRUE(Regex(R"(^\d+$)").IsMatch("١٢٣"));  // Arabic-Indic digits are decimal digits
  EXPECT_TRUE(Regex(R"(^\w+$)").IsMatch("名字_x"));
  EXPECT_TRUE(Regex(R"(^\s$)").IsMatch("\u3000"));
  EXPECT_TRUE(Regex(R"(^\d+$)").IsMatch("42\n")) << "$ also matches before a final line feed";
  // The allowance for a final line feed covers just one: here the digits are followed by a line
  // feed that is not the last, so $ fails.
  EXPECT_FALSE(Regex(R"(^\d+$)").IsMatch("42\n\n"));
  EXPECT_FALSE(Regex("abc").IsMatch("ABC"));
  // A character beyond the Basic Multilingual Plane is two units, which a pattern may name.
  EXPECT_TRUE(Regex(R"(^\uD840[\uDC00-\uDFFF]$)").IsMatch("\U00020000"));
  // One dot consumes one unit, so this surrogate pair needs two.
  EXPECT_FALSE(Regex("^.$").IsMatch("\U00020000"));
  EXPECT_TRUE(Regex("^..$").IsMatch("\U00020000"));
  EXPECT_TRUE(Regex("^[\u4e00-\u9fa5]+$").IsMatch("中文"));
}

TEST(RegexTest, ReplacesEveryMatchEmptyOnesIncluded) {
  struct Case {
    const char* pattern;
    const char* input;
    const char* replacement;
    const char* expected;
  };
  // In the second case X stands for the leading blanks, for the trailing blanks, and for an empty
  // match at the very end, giving XabXX. A group number that does not exist, such as $9, stays in
  // the output as written.
  const Case cases[] = {
      {R"((^\s*)|(\s*$))", "  ab  ", "", "ab"},
      {R"((^\s*)|(\s*$))", "  ab  ", "X", "XabXX"},
      {R"((^\s*)|(\s*$))", "ab", "X", "XabX"},
      {"x*", "ax", "-", "-a--"},
      {R"((\w)(\d))", "a1 b2", "$2$1", "1a 2b"},
      {R"((?<letter>\w)\d)", "a1", "[${letter}${1}]", "[aa]"},
      {"b", "abc", "<$`|$&|$'|$$|$_|$9>", "a<a|b|c|$|abc|$9>c"},
      {"é", "café é", "e", "cafe e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Regex(c.pattern).Replace(c.input, c.replacement), c.expected) << c.pattern << " on " << c.input;
  }
}

TEST(RegexTest, SplitsAndRefusesBadPatterns) {
  EXPECT_EQ(Regex("[,#]").Split("a,b##c"), (std::vector<std::string>{"a", "b", "", "c"}));
  // Empty input gives one empty piece, not an empty list.
  EXPECT_EQ(Regex(",").Split(""), (std::vector<std::string>{""}));
  EXPECT_EQ(Regex(",").Split("中,文"), (std::vector<std::string>{"中", "文"}));
  EXPECT_THROW(Regex("(unclosed"), FormatError);
  EXPECT_THROW(Regex("[z-a]"), FormatError);
  Regex moved(Regex("a"));
  EXPECT_TRUE(moved.IsMatch("cat"));
  EXPECT_EQ(moved.Pattern(), "a");
}

}  // namespace
}  // namespace hull::text
