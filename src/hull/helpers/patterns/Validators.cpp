/*
 * Checks texts against fixed regular expressions, and splits or trims them with a few others. Each
 * validator hands one pattern to Matches, which runs a search, so ^ and $ in the pattern are what
 * turn it into a test of the whole text. Only the form is judged: no check digit is computed, and
 * a number is bounded only as far as its pattern spells the bound out. The splitting and replacing
 * functions use text::Regex directly.
 */
#include "hull/helpers/patterns/Validators.h"

#include "hull/base/text/Regex.h"

namespace hull::Helper::ExtensionMethods {
namespace {

bool Matches(std::string_view input, std::string_view pattern) {
  return text::Regex(pattern).IsMatch(input);
}

// The three branches cover numbers from 1 upwards, fractions below 1 with a non-zero digit, and
// plain zero. So 12.50, -0.05 and 0.0 pass, while 5, .5, 01.5 and -0.0 do not.
constexpr std::string_view kFloat = R"(^(-?[1-9]\d*\.\d+|-?0\.\d*[1-9]\d*|0\.0+)$)";

}  // namespace

bool IsPositiveInteger(std::string_view inputStr) {
  // Zero and leading zeros are refused. A plus sign is allowed here but not in IsInteger, so +7
  // passes this test and fails that one.
  return Matches(inputStr, R"(^\+?[1-9]\d*$)");
}
bool IsNegateInteger(std::string_view inputStr) {
  return Matches(inputStr, R"(^-[1-9]\d*$)");
}
bool IsInteger(std::string_view inputStr) {
  return Matches(inputStr, R"(^(?:0|(?:-?[1-9]\d*))$)");
}
bool IsFloat(std::string_view inputStr) {
  return Matches(inputStr, kFloat);
}
bool IsStrictlyFloat(std::string_view inputStr) {
  return Matches(inputStr, kFloat);
}
bool IsOnlyNumber(std::string_view inputStr) {
  return Matches(inputStr, R"(^\d+$)");
}
bool IsEmail(std::string_view inputStr) {
  // Before the @ only letters, digits and the range 4e00 to 9fa5 may stand, so a dot, plus sign or
  // underscore there is refused.
  return Matches(inputStr, R"(^[A-Za-z0-9\u4e00-\u9fa5]+@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)+$)");
}
bool IsInternetDomainName(std::string_view inputStr) {
  return Matches(inputStr, R"(^([0-9a-zA-Z-]{1,}\.)+([a-zA-Z]{2,})$)");
}
bool IsIpAddressHavePort(std::string_view inputStr) {
  // The port is required, but only its digit count is tested; IsIPV4Port is the one that bounds
  // the value.
  return Matches(inputStr, R"(^((ht|f)tps?:\/\/)?[\w-]+(\.[\w-]+)+:\d{1,5}\/?$)");
}
bool IsURL(std::string_view inputStr) {
  return Matches(inputStr,
                 R"(^(((ht|f)tps?):\/\/)?([^!@#$%^&*?.\s-]([^!@#$%^&*?.\s]{0,63}[^!@#$%^&*?.\s])?\.)+[a-z]{2,6}\/?)");
}
bool IsSubNetMask(std::string_view inputStr) {
  // Every alternative is anchored at both ends, so only a whole mask passes.
  return Matches(
      inputStr, R"(^(?:(254|252|248|240|224|192|128)\.0\.0\.0|255\.(254|252|248|240|224|192|128|0)\.0\.0|)"
                R"(255\.255\.(254|252|248|240|224|192|128|0)\.0|255\.255\.255\.(255|254|252|248|240|224|192|128|0))$)");
}
bool IsThunderURL(std::string_view inputStr) {
  return Matches(inputStr, R"(^thunderx?:\/\/[a-zA-Z\d]+=$)");
}
bool IsMagneticLinkURL(std::string_view inputStr) {
  // At least 40 hexadecimal digits must follow the prefix, and the closing .* lets further
  // parameters come after them.
  return Matches(inputStr, R"(^magnet:\?xt=urn:btih:[0-9a-fA-F]{40,}.*$)");
}
bool IsIPV4Port(std::string_view inputStr) {
  // Each octet is limited to 0 to 255 without leading zeros. The port is optional, and its
  // branches together stop at 65535.
  return Matches(
      inputStr,
      R"(^((\d|[1-9]\d|1\d\d|2[0-4]\d|25[0-5])\.){3}(\d|[1-9]\d|1\d\d|2[0-4]\d|25[0-5]))"
      R"((?::(?:[0-9]|[1-9][0-9]{1,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5]))?$)");
}
bool IsMacAddress(std::string_view inputStr) {
  // The separator is chosen once for the whole text, so colons and hyphens cannot be mixed. Only
  // lowercase hexadecimal letters pass.
  return Matches(inputStr, R"(^((([a-f0-9]{2}:){5})|(([a-f0-9]{2}-){5}))[a-f0-9]{2}$)");
}
bool CheckMD5Format(std::string_view inputStr) {
  return Matches(inputStr, R"(^[a-fA-F0-9]{32}$)");
}
bool CheckQQFormat(std::string_view inputStr) {
  return Matches(inputStr, R"(^[1-9][0-9]{4,10}$)");
}
bool CheckAccountIsLegitimate(std::string_view inputStr) {
  // The first letter counts towards the length, which makes 5 to 16 characters in all.
  return Matches(inputStr, R"(^[a-zA-Z]\w{4,15}$)");
}
bool IsNumberAndLetterStruct(std::string_view inputStr) {
  return Matches(inputStr, R"(^[A-Za-z0-9]+$)");
}
bool IsLowercaseLetterStruct(std::string_view inputStr) {
  return Matches(inputStr, R"(^[a-z]+$)");
}
bool IsUppercaseLetterStruct(std::string_view inputStr) {
  return Matches(inputStr, R"(^[A-Z]+$)");
}
bool CheckPasswordStrength(std::string_view inputStr) {
  // The leading \S* can give back all it took, so the lookaheads can apply from the start of the
  // text: six characters with a digit, an upper-case letter, a lower-case letter and a listed
  // symbol, in any order. Abc12! passes. The closing \S*$ still refuses a space, although the
  // symbol class lists one.
  return Matches(inputStr, R"(^\S*(?=\S{6,})(?=\S*\d)(?=\S*[A-Z])(?=\S*[a-z])(?=\S*[!@#$%^&*? ])\S*$)");
}
bool IsChineseAndNumberStruct(std::string_view inputStr) {
  // Matching runs over UTF-16 units, so ideographs above U+FFFF are written as a high surrogate
  // followed by a range of low ones.
  return Matches(
      inputStr,
      R"(^((?:[\u3400-\u4DB5\u4E00-\u9FEA\uFA0E\uFA0F\uFA11\uFA13\uFA14\uFA1F\uFA21\uFA23\uFA24\uFA27-\uFA29])"
      R"(|[\uD840-\uD868\uD86A-\uD86C\uD86F-\uD872\uD874-\uD879][\uDC00-\uDFFF]|\uD869[\uDC00-\uDED6\uDF00-\uDFFF])"
      R"(|\uD86D[\uDC00-\uDF34\uDF40-\uDFFF]|\uD86E[\uDC00-\uDC1D\uDC20-\uDFFF]|\uD873[\uDC00-\uDEA1\uDEB0-\uDFFF])"
      R"(|\uD87A[\uDC00-\uDFE0])|(\d))+$)");
}
// The * lets an empty text pass, unlike the letter and digit tests that use +.
bool IsWithoutAlphabet(std::string_view inputStr) {
  return Matches(inputStr, R"(^[^A-Za-z]*$)");
}
bool CheckPasswordHaveHowManyType(std::string_view inputStr) {
  // Each negative lookahead rules out a text made of just two kinds among lower case, upper case,
  // digits and symbols. With all six pairs excluded, at least three kinds must occur: Ab1 passes
  // and Abc1 does too, but Abc fails. Length is not tested.
  return Matches(inputStr,
                 R"(^(?![a-zA-Z]+$)(?![A-Z0-9]+$)(?![A-Z\W_!@#$%^&*`~()-+=]+$)(?![a-z0-9]+$))"
                 R"((?![a-z\W_!@#$%^&*`~()-+=]+$)(?![0-9\W_!@#$%^&*`~()-+=]+$)[a-zA-Z0-9\W_!@#$%^&*`~()-+=])");
}
bool IsChineseProvinces(std::string_view inputStr) {
  return Matches(inputStr,
                 "^浙江|上海|北京|天津|重庆|黑龙江|吉林|辽宁|内蒙古|河北|新疆|甘肃|青海|陕西|宁夏|河南|山东|山西|安徽|"
                 "湖北|湖南|江苏|四川|贵州|云南|广西|西藏|江西|广东|福建|台湾|海南|香港|澳门$");
}
// Takes 15 digits, with a two-digit year before the month.
bool IsIdentityCard_1(std::string_view inputStr) {
  // Months run from 01 to 12.
  return Matches(inputStr, R"(^[1-9]\d{7}(?:0[1-9]|10|11|12)(?:0[1-9]|[1-2][\d]|30|31)\d{3}$)");
}
bool IsIdentityCard_2(std::string_view inputStr) {
  // Takes 18 characters with a four-digit year from 18xx to 20xx. The day may reach 31 in any
  // month, so 0230 passes as a date.
  return Matches(inputStr, R"(^[1-9]\d{5}(?:18|19|20)\d{2}(?:0[1-9]|10|11|12)(?:0[1-9]|[1-2]\d|30|31)\d{3}[\dXx]$)");
}
bool IsHongkongIdentityCard(std::string_view inputStr) {
  return Matches(inputStr, R"(^[a-zA-Z]\d{6}\([\dA]\)$)");
}
bool IsMacauIdentityCard(std::string_view inputStr) {
  // The first digit is 1, 5 or 7; a bar is no digit.
  return Matches(inputStr, R"(^[157]\d{6}\(\d\)$)");
}
bool IsTaiwanIdentityCard(std::string_view inputStr) {
  return Matches(inputStr, R"(^[a-zA-Z][0-9]{9}$)");
}
bool IsChinesePostalCode(std::string_view inputStr) {
  // The first two digits must be a listed prefix: 10 is accepted and 14 is not.
  return Matches(inputStr, R"(^(0[1-7]|1[0-356]|2[0-7]|3[0-6]|4[0-7]|5[1-7]|6[1-7]|7[0-5]|8[013-6])\d{4}$)");
}
bool CheckVersionForamt(std::string_view inputStr) {
  return Matches(inputStr, R"(^\d+(?:\.\d+){2}$)");
}
bool IsBas16ColorFormat(std::string_view inputStr) {
  return Matches(inputStr, R"(^#?([a-fA-F0-9]{6}|[a-fA-F0-9]{3})$)");
}

std::vector<std::string> GetSpliteStringFormat(std::string_view inputStr) {
  return text::Regex("[,#+|_/]").Split(inputStr);
}
std::string ReplaceSpaceByFormat(std::string_view inputStr, std::string_view replaceStr) {
  return text::Regex(R"(\s)").Replace(inputStr, replaceStr);
}
std::string ReplaceTrimSpaceByFormat(std::string_view inputStr, std::string_view replaceStr) {
  // \s* also matches nothing, so a non-empty replacement is inserted even at an end without white
  // space: "ab" with "-" becomes "-ab-".
  return text::Regex(R"((^\s*)|(\s*$))").Replace(inputStr, replaceStr);
}
std::string ReplaceTrimStartByFormat(std::string_view inputStr, std::string_view replaceStr) {
  return text::Regex(R"((^\s*))").Replace(inputStr, replaceStr);
}
std::string ReplaceTrimEndByFormat(std::string_view inputStr, std::string_view replaceStr) {
  return text::Regex(R"((\s*$))").Replace(inputStr, replaceStr);
}

}  // namespace hull::Helper::ExtensionMethods
