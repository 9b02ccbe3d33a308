#include "hull/core/strings/BigIntegerHelper.h"

#include "hull/base/error/Error.h"
#include "hull/base/format/Parse.h"
#include "hull/base/text/Text.h"
#include "hull/core/strings/StringHelper.h"

namespace hull {

namespace {

constexpr std::uint64_t kMaxDigits = 100000;

// Reads an optional sign and decimal digits, by groups of 18 digits.
// `original` names the text in the message.
BigInteger ParseDecimal(std::string_view text, std::string_view original) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
  if (at == text.size()) detail::ThrowParse(original, "big integer");
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') detail::ThrowParse(original, "big integer");
  }
  BigInteger value = 0;
  while (at < text.size()) {
    const std::size_t count = std::min<std::size_t>(18, text.size() - at);
    std::uint64_t chunk = 0;
    std::uint64_t scale = 1;
    for (std::size_t i = 0; i < count; ++i) {
      chunk = chunk * 10 + static_cast<std::uint64_t>(text[at + i] - '0');
      scale *= 10;
    }
    value = value * scale + chunk;
    at += count;
  }
  return negative ? BigInteger(-value) : value;
}

}  // namespace

std::string BigIntegerHelper::ToKMB(const BigInteger& bigInteger) {
  return StringHelper::ToKMB(bigInteger);
}

BigInteger BigIntegerHelper::Parse(std::string_view value) {
  if (value.empty()) return 0;
  // The trailing run of letters gives the number of thousands.
  std::size_t end = value.size();
  std::uint64_t thousands = 0;
  std::uint64_t weight = 1;
  while (end > 0 && value[end - 1] >= 'a' && value[end - 1] <= 'z') {
    thousands += static_cast<std::uint64_t>(value[end - 1] - 'a' + 1) * weight;
    if (thousands > kMaxDigits) throw OverflowError("The number '" + std::string(value) + "' is too large.");
    weight *= 26;
    --end;
  }
  const std::uint64_t zeros = 3 * thousands;
  const std::string_view number = text::TrimStart(value.substr(0, end));

  std::string digits;
  const std::size_t point = number.find('.');
  if (point == std::string_view::npos) {
    digits = number;
    digits.append(zeros, '0');
  } else {
    const std::string_view whole = number.substr(0, point);
    std::string_view fraction = number.substr(point + 1);
    fraction = fraction.substr(0, fraction.find('.'));  // only the first two pieces count
    const std::size_t kept = std::min<std::uint64_t>(fraction.size(), zeros);
    digits = whole;
    digits += fraction.substr(0, kept);
    digits.append(zeros - kept, '0');
  }
  if (digits.size() > kMaxDigits) throw OverflowError("The number '" + std::string(value) + "' is too large.");
  return ParseDecimal(digits, value);
}

std::vector<BigInteger> BigIntegerHelper::ParseArr(std::string_view value) {
  std::vector<BigInteger> result;
  for (const std::string& part : StringHelper::ToStringArr(value)) result.push_back(Parse(part));
  return result;
}

}  // namespace hull
