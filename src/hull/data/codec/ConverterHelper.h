#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hull {

/// Little-endian conversion of scalars, UTF-8 conversion of text, and pixel, centimetre and inch
/// conversions at the screen density. Writers into a caller's span throw ArgumentError "Start index
/// is invalid." when the value does not fit from `startIndex`; readers throw IndexError for a range
/// past the end. Main thread (the density is shared).
class ConverterHelper {
 public:
  ConverterHelper() = delete;

  static constexpr bool IsLittleEndian = true;

  /// Dots per inch; 0 until the game sets it.
  static float ScreenDpi();
  static void SetScreenDpi(float value);

  /// pixels × 2.54 / ScreenDpi. These four throw InvalidOperationError "You must set screen DPI
  /// first." while ScreenDpi is 0 or less.
  static float GetCentimetersFromPixels(float pixels);
  /// centimeters × 0.3937008 × ScreenDpi.
  static float GetPixelsFromCentimeters(float centimeters);
  static float GetInchesFromPixels(float pixels);
  static float GetPixelsFromInches(float inches);

#define HULL_CONVERTER_SCALAR(Type, Name)                                                 \
  static std::vector<std::byte> GetBytes(Type value);                                     \
  static void GetBytes(Type value, std::span<std::byte> buffer) {                         \
    GetBytes(value, buffer, 0);                                                           \
  }                                                                                       \
  static void GetBytes(Type value, std::span<std::byte> buffer, std::int32_t startIndex); \
  static Type Get##Name(std::span<const std::byte> value, std::int32_t startIndex = 0);
  HULL_CONVERTER_SCALAR(bool, Boolean)
  /// A UTF-16 code unit.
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

  /// The UTF-8 bytes, without a count or terminator. A null pointer throws ArgumentError.
  static std::vector<std::byte> GetBytes(std::string_view value);
  static std::vector<std::byte> GetBytes(const std::string& value) {
    return GetBytes(std::string_view(value));
  }
  static std::vector<std::byte> GetBytes(const char* value);
  /// The bytes taken as UTF-8 text.
  static std::string GetString(std::span<const std::byte> value);
  /// A range outside the bytes throws IndexError.
  static std::string GetString(std::span<const std::byte> value, std::int32_t startIndex, std::int32_t length);
};

}  // namespace hull
