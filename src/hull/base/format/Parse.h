#pragma once

// Locale-free reading of numbers: an optional sign and decimal digits, with white space allowed
// before and after. Floating values may have a point and an exponent, or be "NaN", "Infinity" or
// "-Infinity" (in any case). Hexadecimal, group separators and anything else are refused.

#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace hull {

namespace detail {
bool TryParseSigned(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value);
bool TryParseUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);
[[noreturn]] void ThrowParse(std::string_view text, std::string_view typeName);

template <class T>
constexpr std::string_view ParseTypeName() {
  if constexpr (std::is_floating_point_v<T>) {
    return sizeof(T) == 4 ? "single-precision number" : "double-precision number";
  } else if constexpr (std::is_signed_v<T>) {
    if constexpr (sizeof(T) == 1) return "8-bit integer";
    if constexpr (sizeof(T) == 2) return "16-bit integer";
    if constexpr (sizeof(T) == 4) return "32-bit integer";
    return "64-bit integer";
  } else {
    if constexpr (sizeof(T) == 1) return "unsigned 8-bit integer";
    if constexpr (sizeof(T) == 2) return "unsigned 16-bit integer";
    if constexpr (sizeof(T) == 4) return "unsigned 32-bit integer";
    return "unsigned 64-bit integer";
  }
}
}  // namespace detail

template <class T>
concept ParsableNumber = (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                          !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
                          !std::is_same_v<T, wchar_t>) ||
                         std::is_same_v<T, float> || std::is_same_v<T, double>;

/// Reads `text` as a T into `value`. False, with `value` untouched, when the text is malformed or
/// out of T's range (a floating value too large to be finite counts as out of range).
template <ParsableNumber T>
bool TryParse(std::string_view text, T& value) {
  if constexpr (std::is_same_v<T, float>) {
    return detail::TryParseFloat(text, value);
  } else if constexpr (std::is_same_v<T, double>) {
    return detail::TryParseDouble(text, value);
  } else if constexpr (std::is_signed_v<T>) {
    std::int64_t parsed = 0;
    if (!detail::TryParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), parsed)) {
      return false;
    }
    value = static_cast<T>(parsed);
    return true;
  } else {
    std::uint64_t parsed = 0;
    if (!detail::TryParseUnsigned(text, std::numeric_limits<T>::max(), parsed)) return false;
    value = static_cast<T>(parsed);
    return true;
  }
}

/// `text` read as a T. Throws FormatError naming the text when it is malformed or out of range.
template <ParsableNumber T>
T Parse(std::string_view text) {
  T value{};
  if (!TryParse(text, value)) detail::ThrowParse(text, detail::ParseTypeName<T>());
  return value;
}

}  // namespace hull
