/*
 * Runs text validators over a table of accepted and refused samples, then checks the helpers that
 * split text and strip white space. All validators share one signature, so a single loop serves
 * the whole table and a new validator needs just a new row. The refused samples mostly sit next to
 * an accepted one, differing by a digit, a separator or the length, which marks where each pattern
 * stops matching.
 */
#include "hull/helpers/patterns/Validators.h"

#include <gtest/gtest.h>

namespace hull::Helper::ExtensionMethods {
namespace {

using Validator = bool (*)(std::string_view);

// One table row. The name is carried along because a function pointer cannot be printed usefully
// when a sample fails.
struct Case {
  const char* name;
  Validator check;
  std::vector<std::string> accepted;
  std::vector<std::string> refused;
};

TEST(ValidatorsTest, PatternsAcceptAndRefuse) {
  // Some rows pin behaviour that is easy to lose when a pattern is edited. IsOnlyNumber tolerates
  // one final line break but not two. CheckPasswordHaveHowManyType wants at least three kinds of
  // characters, so abc123 with two is refused. IsChineseProvinces accepts 澳门 at the end of a text
  // but not before another character. IsChineseAndNumberStruct must also take an ideograph beyond
  // the 16-bit range.
  const Case cases[] = {
      {"IsPositiveInteger", IsPositiveInteger, {"+5", "5", "120"}, {"0", "05", "-5", "5.0"}},
      {"IsNegateInteger", IsNegateInteger, {"-5", "-120"}, {"-0", "5", "-05"}},
      {"IsInteger", IsInteger, {"0", "12", "-12"}, {"-0", "012", "+1"}},
      {"IsFloat", IsFloat, {"1.0", "0.0", "0.50", "-0.5", "-1.25"}, {"1", "-0.0", "01.5", ".5"}},
      {"IsStrictlyFloat", IsStrictlyFloat, {"1.0", "0.0", "0.50", "-0.5", "-1.25"}, {"1", "-0.0", "01.5", ".5"}},
      {"IsOnlyNumber", IsOnlyNumber, {"0123", "7\n"}, {"", "1a", "7\n\n"}},
      {"IsEmail", IsEmail, {"me@example.com", "名字@mail.cn"}, {"me@example", "a b@c.com"}},
      {"IsInternetDomainName", IsInternetDomainName, {"example.com", "a-b.example.org"}, {"example", "example.c"}},
      {"IsIpAddressHavePort", IsIpAddressHavePort, {"http://host.lan:8080/", "10.0.0.1:80"}, {"host.lan", "host:80"}},
      {"IsURL", IsURL, {"https://www.example.com", "example.com/anything else"}, {"not a url", "-x.com"}},
      {"IsSubNetMask",
       IsSubNetMask,
       {"255.255.255.0", "255.255.255.255", "128.0.0.0", "255.255.0.0"},
       {"255.255.255.1", "0.0.0.0", "1255.255.0.0", "255.255.0.0x", "128.0.0.0.5"}},
      {"IsThunderURL", IsThunderURL, {"thunder://QUFodHRw=", "thunderx://abc="}, {"thunder://abc", "thunder:/abc="}},
      {"IsMagneticLinkURL",
       IsMagneticLinkURL,
       {"magnet:?xt=urn:btih:" + std::string(40, 'a') + "&dn=x"},
       {"magnet:?xt=urn:btih:" + std::string(39, 'a')}},
      {"IsIPV4Port", IsIPV4Port, {"192.168.0.1", "10.0.0.1:65535"}, {"256.0.0.1", "10.0.0.1:65536", "1.2.3"}},
      {"IsMacAddress",
       IsMacAddress,
       {"00:1a:2b:3c:4d:5e", "00-1a-2b-3c-4d-5e"},
       {"00:1A:2B:3C:4D:5E", "00:1a-2b:3c:4d:5e"}},
      {"CheckMD5Format", CheckMD5Format, {std::string(32, 'F')}, {std::string(31, 'f'), std::string(32, 'g')}},
      {"CheckQQFormat", CheckQQFormat, {"10000", "12345678901"}, {"1234", "123456789012", "01234"}},
      {"CheckAccountIsLegitimate",
       CheckAccountIsLegitimate,
       {"abcde", "a_1234"},
       {"1abcd", "abcd", std::string(17, 'a')}},
      {"IsNumberAndLetterStruct", IsNumberAndLetterStruct, {"abc123"}, {"abc 123", ""}},
      {"IsLowercaseLetterStruct", IsLowercaseLetterStruct, {"abc"}, {"aBc"}},
      {"IsUppercaseLetterStruct", IsUppercaseLetterStruct, {"ABC"}, {"AbC"}},
      {"CheckPasswordStrength", CheckPasswordStrength, {"Abc12!", "xY9?xxxx"}, {"Ab1!x", "abc12!", "Abc12 !"}},
      {"IsChineseAndNumberStruct", IsChineseAndNumberStruct, {"中文123", "\U00020000二"}, {"中文a", ""}},
      {"IsWithoutAlphabet", IsWithoutAlphabet, {"123 中文", ""}, {"12a"}},
      {"CheckPasswordHaveHowManyType",
       CheckPasswordHaveHowManyType,
       {"abc123X", "abc!1"},
       {"abcdef", "abc123", "ABC!!"}},
      {"IsChineseProvinces", IsChineseProvinces, {"浙江省", "我在上海", "去澳门"}, {"在浙江", "澳门街"}},
      {"IsIdentityCard_1",
       IsIdentityCard_1,
       {"110105491231002"},
       {"110105490031002", "110105491331002", "11010549123100"}},
      {"IsIdentityCard_2", IsIdentityCard_2, {"11010519491231002X", "110105194912310021"}, {"11010517491231002X"}},
      {"IsHongkongIdentityCard", IsHongkongIdentityCard, {"A123456(7)", "a123456(A)"}, {"A123456(B)", "A1234567"}},
      {"IsMacauIdentityCard", IsMacauIdentityCard, {"1234567(8)", "7234567(0)"}, {"|234567(8)", "2234567(8)"}},
      {"IsTaiwanIdentityCard", IsTaiwanIdentityCard, {"A123456789"}, {"A12345678", "1123456789"}},
      {"IsChinesePostalCode", IsChinesePostalCode, {"310000", "100000"}, {"910000", "31000"}},
      {"CheckVersionForamt", CheckVersionForamt, {"1.2.3", "10.20.30"}, {"1.2", "1.2.3.4"}},
      {"IsBas16ColorFormat", IsBas16ColorFormat, {"#abc", "abc", "#A1B2C3", "a1b2c3"}, {"#abcd", "abcd", "#ggg"}},
  };
  for (const Case& c : cases) {
    // The expectations do not abort, so one run lists every failing sample together with its
    // validator.
    for (const auto& text : c.accepted) EXPECT_TRUE(c.check(text)) << c.name << " should accept " << text;
    for (const auto& text : c.refused) EXPECT_FALSE(c.check(text)) << c.name << " should refuse " << text;
  }
}

TEST(ValidatorsTest, SplitAndTrim) {
  // Each separator splits on its own, so the two adjacent # signs leave an empty string between
  // them.
  EXPECT_EQ(GetSpliteStringFormat("a,b##c"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(GetSpliteStringFormat("a+b|c_d/e"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // Any white space is removed wherever it stands, the tab included.
  EXPECT_EQ(ReplaceSpaceByFormat(" a b\tc "), "abc");
  EXPECT_EQ(ReplaceSpaceByFormat("a b", "_"), "a_b");
  EXPECT_EQ(ReplaceTrimSpaceByFormat("  ab  "), "ab");
  // Each match at either end is replaced, even an empty one. The leading spaces give one X, the
  // trailing spaces a second, and the empty match left at the very end a third.
  EXPECT_EQ(ReplaceTrimSpaceByFormat("  ab  ", "X"), "XabXX");
  // With nothing to trim, the empty matches at the start and at the end still insert one X each.
  EXPECT_EQ(ReplaceTrimSpaceByFormat("ab", "X"), "XabX");
  // Only the named end is trimmed; inner spaces and those at the other end stay.
  EXPECT_EQ(ReplaceTrimStartByFormat("  a b  "), "a b  ");
  EXPECT_EQ(ReplaceTrimEndByFormat("  a b  "), "  a b");
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
