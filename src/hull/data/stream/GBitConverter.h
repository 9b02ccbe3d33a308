#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull {

/// Converts values to bytes and back: big-endian unless IsLittleEndians is set, in which case
/// every multi-byte value is least significant byte first. The stream buffer's wire format follows
/// this flag. A span too short for the value, or a negative start index, throws IndexError.
class GBitConverter {
 public:
  GBitConverter() = delete;

  /// The byte order of every conversion below. Nothing in the shell sets it; set it on the main
  /// thread only, before any stream work.
  static inline bool IsLittleEndians = false;

  static std::vector<std::byte> GetBytes(bool data);
  static void GetBytesNoGC(bool data, std::span<std::byte> bytes);
  static std::vector<std::byte> GetBytes(std::int16_t data);
  static void GetBytesNoGC(std::int16_t data, std::span<std::byte> bytes);
  /// A UTF-16 code unit.
  static std::vector<std::byte> GetBytes(char16_t data);
  static void GetBytesNoGC(char16_t data, std::span<std::byte> bytes);
  static std::vector<std::byte> GetBytes(std::int32_t data);
  /// Writes the 4 bytes at the start of `bytes` and returns `bytes`.
  static std::span<std::byte> GetBytesNoGC(std::int32_t data, std::span<std::byte> bytes);
  static std::vector<std::byte> GetBytes(std::int64_t data);
  static void GetBytesNoGC(std::int64_t data, std::span<std::byte> bytes);
  /// The IEEE-754 bit pattern.
  static std::vector<std::byte> GetBytes(float data);
  static std::vector<std::byte> GetBytes(double data);
  /// The UTF-8 bytes of the text, without a count. A null pointer throws NullError.
  static std::vector<std::byte> GetBytes(std::string_view data);
  static std::vector<std::byte> GetBytes(const std::string& data) { return GetBytes(std::string_view(data)); }
  static std::vector<std::byte> GetBytes(const char* data);

  static bool ToBoolean(std::span<const std::byte> bytes) { return ToBoolean(bytes, 0); }
  static bool ToBoolean(std::span<const std::byte> bytes, std::int32_t startIndex);
  static std::int16_t ToShort(std::span<const std::byte> bytes, std::int32_t startIndex = 0) {
    return Load<std::int16_t>(bytes, startIndex);
  }
  static char16_t ToChar(std::span<const std::byte> bytes, std::int32_t startIndex = 0) {
    return Load<char16_t>(bytes, startIndex);
  }
  static std::int32_t ToInt(std::span<const std::byte> bytes, std::int32_t startIndex = 0) {
    return Load<std::int32_t>(bytes, startIndex);
  }
  static std::int64_t ToLong(std::span<const std::byte> bytes, std::int32_t startIndex = 0) {
    return Load<std::int64_t>(bytes, startIndex);
  }
  static float ToFloat(std::span<const std::byte> bytes, std::int32_t startIndex = 0) {
    return std::bit_cast<float>(Load<std::uint32_t>(bytes, startIndex));
  }
  static double ToDouble(std::span<const std::byte> bytes, std::int32_t startIndex = 0) {
    return std::bit_cast<double>(Load<std::uint64_t>(bytes, startIndex));
  }

  /// UTF-8 decoding, bytes as they are.
  static std::string ToString(std::span<const std::byte> bytes);
  static std::string ToString(std::span<const std::byte> bytes, std::int32_t startIndex, std::int32_t count);

  /// "[0a, ff]": each byte as two lowercase hexadecimal digits; "[]" for no bytes.
  static std::string ToHexString(std::span<const std::byte> bytes);
  /// "null" for a null pointer, else as above.
  static std::string ToHexString(const std::vector<std::byte>* bytes);

  /// The value's bytes in the current order, written at the start of `out`, which must be large enough.
  template <class U>
  requires std::is_integral_v<U>
  static void StoreTo(U value, std::byte* out) {
    using Raw = std::make_unsigned_t<U>;
    Raw raw = static_cast<Raw>(value);
    if (IsLittleEndians != (std::endian::native == std::endian::little)) raw = Swap(raw);
    std::memcpy(out, &raw, sizeof(Raw));
  }
  /// The value whose bytes start at `in`, in the current order.
  template <class U>
  requires std::is_integral_v<U>
  static U LoadFrom(const std::byte* in) {
    using Raw = std::make_unsigned_t<U>;
    Raw raw;
    std::memcpy(&raw, in, sizeof(Raw));
    if (IsLittleEndians != (std::endian::native == std::endian::little)) raw = Swap(raw);
    return static_cast<U>(raw);
  }

 private:
  template <class Raw>
  static Raw Swap(Raw raw) {
    if constexpr (sizeof(Raw) == 1) {
      return raw;
    } else if constexpr (sizeof(Raw) == 2) {
      return static_cast<Raw>(__builtin_bswap16(raw));
    } else if constexpr (sizeof(Raw) == 4) {
      return static_cast<Raw>(__builtin_bswap32(raw));
    } else {
      return static_cast<Raw>(__builtin_bswap64(raw));
    }
  }
  static void CheckRange(std::size_t size, std::int32_t startIndex, std::size_t width);
  template <class U>
  static U Load(std::span<const std::byte> bytes, std::int32_t startIndex) {
    CheckRange(bytes.size(), startIndex, sizeof(U));
    return LoadFrom<U>(bytes.data() + startIndex);
  }
  template <class U>
  static std::vector<std::byte> Bytes(U value) {
    std::vector<std::byte> out(sizeof(U));
    StoreTo(value, out.data());
    return out;
  }
  template <class U>
  static void BytesInto(U value, std::span<std::byte> bytes) {
    CheckRange(bytes.size(), 0, sizeof(U));
    StoreTo(value, bytes.data());
  }
};

}  // namespace hull
