#pragma once

// Text validators and pattern-based splitting and trimming. Each validator answers whether its
// pattern matches somewhere in the text; the pattern's anchors decide how much must take part.
// Every call compiles its expression anew. Patterns run over UTF-16 units (base/text/Regex.h).

#include <string>
#include <string_view>
#include <vector>

namespace hull::Helper::ExtensionMethods {

bool IsPositiveInteger(std::string_view inputStr);
bool IsNegateInteger(std::string_view inputStr);
bool IsInteger(std::string_view inputStr);
bool IsFloat(std::string_view inputStr);
bool IsStrictlyFloat(std::string_view inputStr);
bool IsOnlyNumber(std::string_view inputStr);
bool IsEmail(std::string_view inputStr);
bool IsInternetDomainName(std::string_view inputStr);
bool IsIpAddressHavePort(std::string_view inputStr);
/// Any text that begins with an address.
bool IsURL(std::string_view inputStr);
/// A whole dotted subnet mask.
bool IsSubNetMask(std::string_view inputStr);
bool IsThunderURL(std::string_view inputStr);
bool IsMagneticLinkURL(std::string_view inputStr);
bool IsIPV4Port(std::string_view inputStr);
bool IsMacAddress(std::string_view inputStr);
bool CheckMD5Format(std::string_view inputStr);
bool CheckQQFormat(std::string_view inputStr);
bool CheckAccountIsLegitimate(std::string_view inputStr);
bool IsNumberAndLetterStruct(std::string_view inputStr);
bool IsLowercaseLetterStruct(std::string_view inputStr);
bool IsUppercaseLetterStruct(std::string_view inputStr);
bool CheckPasswordStrength(std::string_view inputStr);
bool IsChineseAndNumberStruct(std::string_view inputStr);
bool IsWithoutAlphabet(std::string_view inputStr);
bool CheckPasswordHaveHowManyType(std::string_view inputStr);
/// The first province name must begin the text and the last end it; the others may stand anywhere.
bool IsChineseProvinces(std::string_view inputStr);
bool IsIdentityCard_1(std::string_view inputStr);
bool IsIdentityCard_2(std::string_view inputStr);
bool IsHongkongIdentityCard(std::string_view inputStr);
bool IsMacauIdentityCard(std::string_view inputStr);
bool IsTaiwanIdentityCard(std::string_view inputStr);
bool IsChinesePostalCode(std::string_view inputStr);
bool CheckVersionForamt(std::string_view inputStr);
bool IsBas16ColorFormat(std::string_view inputStr);

/// Split at every comma, number sign, plus sign, vertical bar, underscore and slash; empty pieces stay.
std::vector<std::string> GetSpliteStringFormat(std::string_view inputStr);
/// Every white-space character replaced by `replaceStr` ("$" introduces group references).
std::string ReplaceSpaceByFormat(std::string_view inputStr, std::string_view replaceStr = "");
/// The white space at both ends, each end's run and the empty match after it, replaced.
std::string ReplaceTrimSpaceByFormat(std::string_view inputStr, std::string_view replaceStr = "");
std::string ReplaceTrimStartByFormat(std::string_view inputStr, std::string_view replaceStr = "");
std::string ReplaceTrimEndByFormat(std::string_view inputStr, std::string_view replaceStr = "");

}  // namespace hull::Helper::ExtensionMethods
