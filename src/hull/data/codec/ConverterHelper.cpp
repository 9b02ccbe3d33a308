/*
 * Turns scalars into little-endian bytes and back, copies text to and from bytes, and converts
 * lengths through one shared screen density. Each scalar passes through an unsigned integer of its
 * own width, which is shifted out or in one byte at a time, so the result doesn't depend on the
 * machine's byte order. A macro stamps out the functions for each scalar type on top of the same
 * templates. The density lives in Globals and must be set above 0 before a length is converted.
 */
#include "hull/data/codec/ConverterHelper.h"

#include <bit>
#include <cstring>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"

namespace hull {
namespace {
// The second factor is a rounded reciprocal of the first, so a length converted there and back may
// differ in its last digits.
constexpr float kInchesToCentimeters = 2.54f;
constexpr float kCentimetersToInches = 0.3937008f;

struct ConverterState {
  float screenDpi = 0;
};

// The negated test also refuses a NaN density, because dpi > 0 is false for NaN.
float Dpi() {
  const float dpi = Globals::Get<ConverterState>().screenDpi;
  if (!(dpi > 0)) throw InvalidOperationError("You must set screen DPI first.");
  return dpi;
}

// Gives the unsigned integer that holds the value's bits; its size decides how many bytes Store
// writes and Load reads. For example, 1.0f becomes 0x3F800000 and is stored as 00 00 80 3F.
template <class T>
auto Raw(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return static_cast<std::uint8_t>(value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<std::uint64_t>(value);
  } else {
    // Unsigned, so that the right shifts in Store bring in zeros: the 16-bit value -2 becomes
    // 0xFFFE.
    return static_cast<std::make_unsigned_t<T>>(value);
  }
}

// Makes no bounds check: `out` must have room for all bytes of the raw value.
template <class T>
void Store(T value, std::byte* out) {
  auto raw = Raw(value);
  for (std::size_t i = 0; i < sizeof raw; ++i) out[i] = static_cast<std::byte>((raw >> (8 * i)) & 0xFF);
}

template <class T>
T Load(std::span<const std::byte> bytes, std::int32_t startIndex) {
  using R = decltype(Raw(T{}));
  // The order matters: the sign is tested before the cast, and an index past the end before the
  // subtraction, which would otherwise wrap to a huge unsigned number.
  if (startIndex < 0 || static_cast<std::size_t>(startIndex) > bytes.size() ||
      bytes.size() - static_cast<std::size_t>(startIndex) < sizeof(R)) {
    throw IndexError("The bytes from index " + std::to_string(startIndex) + " are too few for the value.");
  }
  R raw = 0;
  for (std::size_t i = 0; i < sizeof(R); ++i) {
    // The byte is widened to R before the shift, so that a 64-bit value can take its last byte at
    // bit 56. Narrow types are promoted to int by the operators, hence the casts back.
    raw = static_cast<R>(raw | static_cast<R>(static_cast<R>(bytes[startIndex + i]) << (8 * i)));
  }
  if constexpr (std::is_same_v<T, bool>) {
    // Any non-zero byte reads as true, though Store writes just 0 or 1.
    return raw != 0;
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::bit_cast<T>(raw);
  } else {
    return static_cast<T>(raw);
  }
}

template <class T>
void StoreInto(T value, std::span<std::byte> buffer, std::int32_t startIndex) {
  // Checked before the first write, so a buffer that is too short stays unchanged.
  if (startIndex < 0 || static_cast<std::size_t>(startIndex) > buffer.size() ||
      buffer.size() - static_cast<std::size_t>(startIndex) < sizeof(Raw(value))) {
    throw ArgumentError("Start index is invalid.");
  }
  Store(value, buffer.data() + startIndex);
}
}  // namespace

float ConverterHelper::ScreenDpi() {
  return Globals::Get<ConverterState>().screenDpi;
}
// Takes any value; one that isn't above 0 makes the four conversions throw through Dpi().
void ConverterHelper::SetScreenDpi(float value) {
  Globals::Get<ConverterState>().screenDpi = value;
}

float ConverterHelper::GetCentimetersFromPixels(float pixels) {
  const float dpi = Dpi();
  // At 96 dpi, 192 pixels give 192 × 2.54 / 96 = 5.08 cm.
  return pixels * kInchesToCentimeters / dpi;
}
float ConverterHelper::GetPixelsFromCentimeters(float centimeters) {
  const float dpi = Dpi();
  return centimeters * kCentimetersToInches * dpi;
}
float ConverterHelper::GetInchesFromPixels(float pixels) {
  const float dpi = Dpi();
  return pixels / dpi;
}
float ConverterHelper::GetPixelsFromInches(float inches) {
  const float dpi = Dpi();
  return dpi * inches;
}

// Defines the allocating writer, the writer into a caller's buffer and the reader for one scalar.
// The first may call Store directly because its vector is sized from the raw value.
#define HULL_CONVERTER_SCALAR(Type, Name)                                                            \
  std::vector<std::byte> ConverterHelper::GetBytes(Type value) {                                     \
    std::vector<std::byte> out(sizeof(Raw(value)));                                                  \
    Store(value, out.data());                                                                        \
    return out;                                                                                      \
  }                                                                                                  \
  void ConverterHelper::GetBytes(Type value, std::span<std::byte> buffer, std::int32_t startIndex) { \
    StoreInto(value, buffer, startIndex);                                                            \
  }                                                                                                  \
  Type ConverterHelper::Get##Name(std::span<const std::byte> value, std::int32_t startIndex) {       \
    return Load<Type>(value, startIndex);                                                            \
  }
// The argument's type picks the overload and so the byte count: GetBytes(true) gives 1 byte,
// GetBytes(1) gives 4.
HULL_CONVERTER_SCALAR(bool, Boolean)
HULL_CONVERTER_SCALAR(char16_t, Char)
HULL_CONVERTER_SCALAR(std::int16_t, Int16)
HULL_CONVERTER_SCALAR(std::uint16_t, UInt16)
HULL_CONVERTER_SCALAR(std::int32_t, Int32)
HULL_CONVERTER_SCALAR(std::uint32_t, UInt32)
HULL_CONVERTER_SCALAR(std::int64_t, Int64)
HULL_CONVERTER_SCALAR(std::uint64_t, UInt64)
HULL_CONVERTER_SCALAR(float, Single)
HULL_CONVERTER_SCALAR(double, Double)
#undef HULL_CONVERTER_SCALAR

std::vector<std::byte> ConverterHelper::GetBytes(std::string_view value) {
  const auto* begin = reinterpret_cast<const std::byte*>(value.data());
  // Copies by size, so zero bytes inside the text are kept.
  return {begin, begin + value.size()};
}

std::vector<std::byte> ConverterHelper::GetBytes(const char* value) {
  // Tested first because a string_view can't be built from a null pointer.
  if (!value) throw ArgumentError("Value is invalid.");
  return GetBytes(std::string_view(value));
}

std::string ConverterHelper::GetString(std::span<const std::byte> value) {
  return {reinterpret_cast<const char*>(value.data()), value.size()};
}

std::string ConverterHelper::GetString(std::span<const std::byte> value, std::int32_t startIndex, std::int32_t length) {
  // Two non-negative 32-bit values add up to less than 2^32, so the sum can't wrap. An empty range
  // right at the end is allowed and gives "".
  if (startIndex < 0 || length < 0 ||
      static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(length) > value.size()) {
    throw IndexError("The range lies outside the bytes.");
  }
  return GetString(value.subspan(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length)));
}

}  // namespace hull
