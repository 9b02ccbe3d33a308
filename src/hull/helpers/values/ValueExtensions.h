#pragma once

// Extension operations on plain values: single bits of integers, colours and their packed and hue
// forms, percent texts, enumeration shifts, vector signs, dates, and small collection helpers. The
// receiver is the first parameter. Nothing here keeps state.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Quaternion.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/time/DateTime.h"
#include "hull/engine/gradient/Gradient.h"
#include "hull/engine/motion/AnimationCurve.h"

namespace hull::engine {
class Graphic;
}

namespace hull::Helper::ExtensionMethods {

template <class T>
concept BitInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                     (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

namespace detail {
// The bit index as the width takes it: the low five bits, or six for 64-bit values.
template <class T>
constexpr std::uint32_t BitIndex(std::int32_t bit) {
  return static_cast<std::uint32_t>(bit) & (sizeof(T) == 8 ? 63u : 31u);
}
// The single-bit mask, formed on 32 bits for the narrow widths (so it may lie beyond them).
template <class T>
constexpr std::uint64_t BitMask(std::int32_t bit) {
  if constexpr (sizeof(T) == 8) {
    return std::uint64_t{1} << BitIndex<T>(bit);
  } else {
    return std::uint64_t{std::uint32_t{1} << BitIndex<T>(bit)};
  }
}
template <class T>
constexpr std::uint64_t Bits(T value) {
  return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
}
template <class T>
constexpr T FromBits(std::uint64_t bits) {
  return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
}
}  // namespace detail

/// `value` with bit n cleared, n being `bit` & 31 (& 63 for 64-bit values). For 8- and 16-bit
/// values a bit number from the width up to 31 changes nothing.
template <BitInteger T>
constexpr T SetBit0(T value, std::int32_t bit) {
  return detail::FromBits<T>(detail::Bits(value) & ~detail::BitMask<T>(bit));
}
template <BitInteger T>
constexpr T SetBit1(T value, std::int32_t bit) {
  return detail::FromBits<T>(detail::Bits(value) | detail::BitMask<T>(bit));
}
template <BitInteger T>
constexpr T SetBit(T value, std::int32_t bit, bool is1) {
  return is1 ? SetBit1(value, bit) : SetBit0(value, bit);
}
template <BitInteger T>
constexpr T ReverseBit(T value, std::int32_t bit) {
  return detail::FromBits<T>(detail::Bits(value) ^ detail::BitMask<T>(bit));
}
/// Bit n of the value widened to 32 bits (64 for 64-bit values), sign-extended for signed types:
/// above the width a signed value reads its sign and an unsigned one 0.
template <BitInteger T>
constexpr bool GetBit(T value, std::int32_t bit) {
  using Wide =
      std::conditional_t<sizeof(T) == 8, T, std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>>;
  const auto wide = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Wide>>(static_cast<Wide>(value)));
  return ((wide >> detail::BitIndex<T>(bit)) & 1u) != 0;
}

/// The square root of 0.241 r² + 0.691 g² + 0.068 b²; alpha plays no part.
float GetPerceivedBrightness(const Color& color);
/// Alpha in bits 31 to 24, then red, green and blue. Each channel times 255 is truncated and
/// clamped to 0 to 255, so none spills into the next (NaN reads as 0).
std::uint32_t ToARGB32(const Color& c);
Color FromARGB32(std::uint32_t argb);
/// The fully saturated colour of `hue` (0 red, 1/3 green, 2/3 blue), alpha 1; hues outside [0, 1) wrap.
Color HueToColor(float hue);
/// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name and gives the graphic those red,
/// green and blue with `alpha` clamped to [0, 1], or with its own alpha when `alpha` is absent.
/// Alpha digits in the text are never used. A text that does not parse changes nothing.
/// Throws NullError for a missing graphic.
void SetColorByHexadecimal(const Ref<engine::Graphic>& graphic, std::string_view hexadecimal,
                           std::optional<float> alpha = std::nullopt);

/// `integer` / 10000 × 100 with up to 15 significant digits, then "%": 2500 gives "25%".
std::string PartsPerMillion(std::int32_t integer);
/// `integer` / 100 × 100 with up to 15 significant digits, then "%": 29 gives "29%".
std::string ToPerscent(std::int32_t integer);

namespace detail {
template <class E>
constexpr std::int32_t EnumHash(E value) {
  using U = std::underlying_type_t<E>;
  const auto raw = static_cast<U>(value);
  if constexpr (sizeof(U) == 8) {
    const auto bits = static_cast<std::uint64_t>(raw);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
  } else {
    return static_cast<std::int32_t>(raw);
  }
}
}  // namespace detail

/// 1 << (v & 31), v being the value's number (for 64-bit enumerations its two halves xor-ed).
template <class E>
requires std::is_enum_v<E>
constexpr std::int32_t LeftOperation(E value) {
  return static_cast<std::int32_t>(std::uint32_t{1} << (static_cast<std::uint32_t>(detail::EnumHash(value)) & 31u));
}
/// One shifted right by v & 31: 1 when that is 0, else 0.
template <class E>
requires std::is_enum_v<E>
constexpr std::int32_t RightOperation(E value) {
  return static_cast<std::int32_t>(1u >> (static_cast<std::uint32_t>(detail::EnumHash(value)) & 31u));
}

/// Degrees to radians with the single-precision factor 0.017453292.
float ToRad(float angle);
/// The sign (1, -1 or 0) of the up component of the cross product of `self` and `target`.
std::int32_t JudgeTargetIsLeft(const Vector3& self, const Vector3& target);
/// The sign of the dot product.
std::int32_t JudgeTargetIsForward(const Vector3& self, const Vector3& target);
/// `q` divided by its length, or (0, 0, 0, 0) when the length is at most 0.00001.
Quaternion Normalized(const Quaternion& q);

/// The local date-time of a Unix time in seconds, with the zone offset in force at that instant.
/// Throws ArgumentError outside the range of dates.
DateTime UnixToDateTime(std::int64_t time);
/// The week number: week 1 runs from 1 January to the day before the first `week` after it.
std::int32_t WeekOfYear(const DateTime& self, DayOfWeek week = DayOfWeek::Sunday);
/// `self` plus `relativeday` days as "yyyy-MM-dd HH:mm:ss". Throws ArgumentError past the range.
std::string GetDateTime(const DateTime& self, std::int32_t relativeday);
/// "yyyy-MM-dd HH:mm:ss:fffffff".
std::string GetDateTimeF(const DateTime& self);
/// The offset from UTC at `self`: the local zone's for a local or unspecified value, 0 for UTC.
double GetTotalMinutes(const DateTime& self);
double GetTotalHours(const DateTime& self);
double GetTotalDays(const DateTime& self);

/// Whether the text is absent or empty.
inline bool IsNullOrEmpty(const std::string* self) {
  return self == nullptr || self->empty();
}
inline bool IsNullOrEmpty(std::string_view self) {
  return self.empty();
}
inline bool IsNullOrEmpty(const std::string& self) {
  return self.empty();
}
inline bool IsNullOrEmpty(const char* self) {
  return self == nullptr || *self == '\0';
}
/// Whether some UTF-16 unit lies between U+4E00 and U+9FBB.
bool IsContainChinese(std::string_view self);

template <class C>
concept Counted = requires(const C& c) {
  c.size();
};

/// Whether the collection is absent or holds nothing.
template <Counted C>
bool IsNullOrEmpty(const C* collection) {
  return collection == nullptr || collection->size() == 0;
}
template <Counted C>
requires(!std::convertible_to<const C&, std::string_view>) bool IsNullOrEmpty(const C& collection) {
  return collection.size() == 0;
}
template <Counted C>
bool IsNullOrEmpty(const std::optional<C>& collection) {
  return !collection || collection->size() == 0;
}
/// 0 for an absent or empty collection, else its count.
template <Counted C>
std::int32_t GetCount(const C* collection) {
  return collection == nullptr ? 0 : static_cast<std::int32_t>(collection->size());
}
template <Counted C>
std::int32_t GetCount(const C& collection) {
  return static_cast<std::int32_t>(collection.size());
}
template <Counted C>
std::int32_t GetCount(const std::optional<C>& collection) {
  return collection ? static_cast<std::int32_t>(collection->size()) : 0;
}

/// The element at `index`, or T's default value when the list is shorter (an absent list counts 0).
/// Throws IndexError for a negative index, NullError for an absent list and the index -1.
template <class T>
T GetDataByIndex(const std::vector<T>* list, std::int32_t index) {
  if (GetCount(list) < static_cast<std::int64_t>(index) + 1) return T{};
  if (list == nullptr) throw NullError("The list is missing.");
  if (index < 0) throw IndexError("The index is outside the list.");
  return (*list)[static_cast<std::size_t>(index)];
}
template <class T>
T GetDataByIndex(const std::vector<T>& list, std::int32_t index) {
  return GetDataByIndex(&list, index);
}
/// The last element, or T's default value for an absent or empty array.
template <class T>
T GetLast(const std::vector<T>* arrayData) {
  return IsNullOrEmpty(arrayData) ? T{} : arrayData->back();
}
template <class T>
T GetLast(const std::vector<T>& arrayData) {
  return GetLast(&arrayData);
}
/// A new list of the same (shared) elements; absent for an absent list.
template <class T>
std::optional<std::vector<T>> Clone(const std::vector<T>* list) {
  if (list == nullptr) return std::nullopt;
  return *list;
}
/// A new curve with a copy of the keys and the same wrap modes.
engine::AnimationCurve Clone(const engine::AnimationCurve& self);
/// A new gradient with the same keys and blend mode.
engine::Gradient Clone(const engine::Gradient& self);

}  // namespace hull::Helper::ExtensionMethods
