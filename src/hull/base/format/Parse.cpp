/*
 * Turns text into integers and floating values, reporting failure through a false result. Each
 * number is read the same way: outer white space is trimmed, one sign is split off, and the rest
 * is read as a magnitude to which the sign is applied last. Integers are checked digit by digit
 * against a limit chosen by the sign; floating text is checked for its shape here and then
 * converted by std::from_chars. The caller's value is written only on success.
 */
#include "hull/base/format/Parse.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "hull/base/error/Error.h"

namespace hull::detail {

namespace {

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off a sign; false when `text` is empty or holds only a sign.
bool TakeSign(std::string_view& text, bool& negative) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A second sign stays in the text and fails the digit check later. The non-empty result lets
  // callers use front(), and keeps TakeMagnitude from reading an empty text as 0.
  return !text.empty();
}

bool TakeMagnitude(std::string_view digits, std::uint64_t limit, std::uint64_t& magnitude) {
  magnitude = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return false;
    auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so nothing can wrap. With limit 127 and magnitude 12, an 8 fails
    // because (127 - 8) / 10 is 11, while a 7 passes.
    if (digit > limit || magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  // `lower` must already be in lower case, as only `text` is folded.
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

template <class T>
bool TryParseFloating(std::string_view text, T& value) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return false;
  if (!IsDigit(text.front()) && text.front() != '.') {
    // A sign before "nan" is accepted and has no effect.
    if (EqualsIgnoringCase(text, "nan")) {
      value = std::numeric_limits<T>::quiet_NaN();
      return true;
    }
    if (EqualsIgnoringCase(text, "infinity")) {
      value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
      return true;
    }
    return false;
  }

  // Check the shape ourselves, and note where the first significant digit stands, so that a range
  // error can be told apart as overflow or underflow.
  std::size_t i = 0;
  std::int64_t magnitude = 0;  // decimal position of the first nonzero digit, before the exponent
  bool seenNonZero = false;
  int mantissaDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
    if (!seenNonZero && text[i] != '0') {
      seenNonZero = true;
      magnitude = 0;
    }
    if (seenNonZero) ++magnitude;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::int64_t fractionPlace = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
      --fractionPlace;
      if (!seenNonZero && text[i] != '0') {
        seenNonZero = true;
        // 0.5 gives 0 and 0.05 gives -1, continuing the count of integer digits, where 5 gives 1.
        magnitude = fractionPlace + 1;
      }
    }
  }
  // Refuses "." and ".e5", while "5." and ".5" pass.
  if (mantissaDigits == 0) return false;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size()) return false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // Further digits are checked but no longer added, so a very long exponent cannot overflow;
      // by then its size is beyond any range.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return false;

  T parsed{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  if (end != text.data() + text.size()) return false;
  if (error == std::errc::result_out_of_range) {
    // "1e999" gives 1 + 999 and is refused as overflow; "1e-999" gives 1 - 999 and becomes zero.
    if (seenNonZero && magnitude + exponent > 0) return false;
    parsed = 0;
  } else if (error != std::errc()) {
    return false;
  }
  if (std::isinf(parsed)) return false;
  // Applying the sign to the parsed value keeps negative zero for "-0".
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace

bool TryParseSigned(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return false;
  // The negative side reaches one further: with a minimum of -128 the limit is 128, so "-128"
  // passes and "128" does not.
  const std::uint64_t limit = negative ? ~static_cast<std::uint64_t>(min) + 1 : static_cast<std::uint64_t>(max);
  std::uint64_t magnitude = 0;
  if (!TakeMagnitude(text, limit, magnitude)) return false;
  value = negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool TryParseUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  text = Trim(text);
  bool negative = false;
  if (!TakeSign(text, negative)) return false;
  std::uint64_t magnitude = 0;
  // With a minus sign the limit is 0, so "-0" is accepted and "-1" refused.
  if (!TakeMagnitude(text, negative ? 0 : max, magnitude)) return false;
  value = magnitude;
  return true;
}

bool TryParseFloat(std::string_view text, float& value) {
  return TryParseFloating(text, value);
}

bool TryParseDouble(std::string_view text, double& value) {
  return TryParseFloating(text, value);
}

void ThrowParse(std::string_view text, std::string_view typeName) {
  constexpr std::size_t kShown = 64;
  std::string shown(text.substr(0, kShown));
  // The dots mark a text that was cut, which keeps the message short for long input.
  if (text.size() > kShown) shown += "...";
  throw FormatError(fmt::format("The text '{}' is not a valid {} or is out of its range.", shown, typeName));
}

}  // namespace hull::detail
