/*
 * Exercises the UTF-8 text helpers: conversion to and from UTF-16, repair, iteration by code
 * point, lengths, and ASCII case, trimming, splitting and replacing. Conversion, repair, iteration
 * and length have to agree on how malformed bytes become U+FFFD, so one table of bad sequences
 * drives them together. kMixed, with one character of each UTF-8 length, serves the checks on
 * offsets and unit counts.
 */
#include "hull/base/text/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull::text {
namespace {

// "aé中😀": one, two, three and four bytes; the last is two UTF-16 units.
const std::string kMixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";

TEST(TextTest, ConvertsBetweenUtf8AndUtf16) {
  std::u16string wide = Utf8ToUtf16(kMixed);
  EXPECT_EQ(wide, u"a\u00E9\u4E2D\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(wide), kMixed);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD83D') + u"x"), "\xEF\xBF\xBDx");  // lone surrogate
  // The literal is split because a hex escape takes every hex digit after it: \xFFb would be a
  // single escape too large for a char.
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  std::string appended;
  AppendUtf8(appended, U'\U0001F600');
  // A surrogate value is no encodable code point, so U+FFFD is appended in its place.
  AppendUtf8(appended, static_cast<char32_t>(0xD800));
  EXPECT_EQ(appended, "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(TextTest, BadSequencesAreReplacedAndCountedAlike) {
  struct Case {
    std::string text;
    std::string repaired;
  };
  const std::string r = "\xEF\xBF\xBD";
  // A lead and its trail bytes share one replacement even when their value is forbidden: C0 80, ED
  // A0 80 and F4 90 80 80 give one U+FFFD apiece, where a byte-by-byte decoder would give two,
  // three and four.
  const std::vector<Case> cases = {
      {"ok", "ok"},
      {"a\x80\x80"
       "b",
       "a" + r + r + "b"},         // stray trail bytes, one each
      {"\xC0\x80x", r + "x"},      // overlong
      {"\xED\xA0\x80x", r + "x"},  // encoded surrogate
      {"\xE4\xB8", r},             // cut short at the end
      {"\xE4"
       "A",
       r + "A"},                // lead without its trail
      {"\xF4\x90\x80\x80", r},  // past U+10FFFF
      {kMixed + "\xFF", kMixed + r},
  };
  for (const auto& c : cases) {
    // Text is valid exactly when repairing it changes nothing.
    EXPECT_EQ(IsValidUtf8(c.text), c.text == c.repaired) << c.text;
    EXPECT_EQ(RepairUtf8(c.text), c.repaired) << c.text;
    std::u32string viaIteration;
    // Iterating the broken text must yield U+FFFD at the same places as iterating the repaired
    // text.
    for (char32_t cp : CodePoints(c.text)) viaIteration.push_back(cp);
    std::u32string viaRepair;
    for (char32_t cp : CodePoints(c.repaired)) viaRepair.push_back(cp);
    EXPECT_EQ(viaIteration, viaRepair) << c.text;
    EXPECT_EQ(Utf16Length(c.text), Utf8ToUtf16(c.text).size()) << c.text;
  }
}

TEST(TextTest, IteratesCodePointsWithTheirOffsets) {
  std::vector<std::pair<char32_t, std::size_t>> seen;
  CodePoints points(kMixed);
  for (auto it = points.begin(); it != points.end(); ++it) seen.emplace_back(*it, it.Offset());
  // Offsets count bytes, so they are running sums of the lengths before them: 0, 1, 1+2, 1+2+3.
  EXPECT_EQ(seen, (std::vector<std::pair<char32_t, std::size_t>>{
                      {U'a', 0}, {U'\u00E9', 1}, {U'\u4E2D', 3}, {U'\U0001F600', 6}}));
  EXPECT_EQ(CodePoints("").begin(), CodePoints("").end());
}

TEST(TextTest, LengthAndTruncationCountUtf16Units) {
  // 1 + 1 + 1 + 2 units, the emoji being a surrogate pair.
  EXPECT_EQ(Utf16Length(kMixed), 5u);
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(TruncateUtf16(kMixed, 0), "");
  EXPECT_EQ(TruncateUtf16(kMixed, 2), "a\xC3\xA9");
  EXPECT_EQ(TruncateUtf16(kMixed, 3), "a\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(TruncateUtf16(kMixed, 4), "a\xC3\xA9\xE4\xB8\xAD");  // never half of the pair
  EXPECT_EQ(TruncateUtf16(kMixed, 5), kMixed);
  EXPECT_EQ(TruncateUtf16(kMixed, 99), kMixed);
}

TEST(TextTest, CaseTrimSplitAndReplace) {
  // The two bytes of é pass through unchanged, since just a to z are mapped.
  EXPECT_EQ(ToUpperAscii("abc-\xC3\xA9z"), "ABC-\xC3\xA9Z");
  EXPECT_EQ(ToLowerAscii("ÀBC"), "Àbc");

  EXPECT_EQ(Trim(" \t\xE3\x80\x80 x y \xC2\xA0\n"), "x y");  // ideographic and no-break spaces
  EXPECT_EQ(TrimStart("  x "), "x ");
  EXPECT_EQ(TrimEnd("  x "), "  x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("//a/b//", "/"), "a/b");
  // The character to trim has three bytes and must go whole at both ends. The literal is split so
  // that the letter a is not read as part of the escape \xAD.
  EXPECT_EQ(Trim("\xE4\xB8\xAD"
                 "a\xE4\xB8\xAD",
                 "\xE4\xB8\xAD"),
            "a");

  using V = std::vector<std::string>;
  EXPECT_EQ(Split("a|b||c", '|'), (V{"a", "b", "", "c"}));
  EXPECT_EQ(Split("a|b||c|", '|', SplitOptions::RemoveEmptyEntries), (V{"a", "b", "c"}));
  // The middle entry is a single blank, so it counts as empty only because trimming comes before
  // the removal of empty entries.
  EXPECT_EQ(Split(" a , ,b ", ",", SplitOptions::TrimEntries | SplitOptions::RemoveEmptyEntries), (V{"a", "b"}));
  EXPECT_EQ(Split("a::b", "::"), (V{"a", "b"}));
  EXPECT_EQ(Split("", '|'), (V{""}));
  EXPECT_EQ(Split("", '|', SplitOptions::RemoveEmptyEntries), V{});
  // An empty separator leaves the text in one piece, whereas ReplaceAll refuses an empty search
  // text.
  EXPECT_EQ(Split("abc", ""), (V{"abc"}));

  EXPECT_TRUE(StartsWith("Assets/x", "Assets/"));
  EXPECT_FALSE(EndsWith("a.json", ".JSON"));
  // Matches are taken from the left without overlap: the first two letters become b and the third
  // is left over.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
  EXPECT_THROW(ReplaceAll("abc", "", "y"), ArgumentError);
}

}  // namespace
}  // namespace hull::text
