/*
 * Implements the conversions between values and bytes that are not templates. Multi-byte values go
 * through the header's Bytes and BytesInto, which apply the shared byte order flag; booleans, text
 * and hexadecimal output do not depend on it. Operations that take a span check its range before
 * they touch a byte.
 */
#include "hull/data/stream/GBitConverter.h"

namespace hull {

void GBitConverter::CheckRange(std::size_t size, std::int32_t startIndex, std::size_t width) {
  // The order of the tests matters: the subtraction is unsigned and would wrap if startIndex were
  // past the end. With size 4, index 3 and width 2, one byte is left and the call throws. An index
  // equal to size passes only for width 0.
  if (startIndex < 0 || static_cast<std::size_t>(startIndex) > size || size - startIndex < width) {
    throw IndexError("The bytes from index " + std::to_string(startIndex) + " are too few for the value.");
  }
}

std::vector<std::byte> GBitConverter::GetBytes(bool data) {
  return {std::byte{data ? std::uint8_t{1} : std::uint8_t{0}}};
}

void GBitConverter::GetBytesNoGC(bool data, std::span<std::byte> bytes) {
  CheckRange(bytes.size(), 0, 1);
  bytes[0] = std::byte{data ? std::uint8_t{1} : std::uint8_t{0}};
}

std::vector<std::byte> GBitConverter::GetBytes(std::int16_t data) {
  return Bytes(data);
}
void GBitConverter::GetBytesNoGC(std::int16_t data, std::span<std::byte> bytes) {
  BytesInto(data, bytes);
}
std::vector<std::byte> GBitConverter::GetBytes(char16_t data) {
  return Bytes(data);
}
void GBitConverter::GetBytesNoGC(char16_t data, std::span<std::byte> bytes) {
  BytesInto(data, bytes);
}
std::vector<std::byte> GBitConverter::GetBytes(std::int32_t data) {
  return Bytes(data);
}

std::span<std::byte> GBitConverter::GetBytesNoGC(std::int32_t data, std::span<std::byte> bytes) {
  BytesInto(data, bytes);
  return bytes;
}

std::vector<std::byte> GBitConverter::GetBytes(std::int64_t data) {
  return Bytes(data);
}
void GBitConverter::GetBytesNoGC(std::int64_t data, std::span<std::byte> bytes) {
  BytesInto(data, bytes);
}
std::vector<std::byte> GBitConverter::GetBytes(float data) {
  // The store templates take integers only, so the bit pattern travels as an unsigned integer of
  // the same width and gets the same byte order as one.
  return Bytes(std::bit_cast<std::uint32_t>(data));
}
std::vector<std::byte> GBitConverter::GetBytes(double data) {
  return Bytes(std::bit_cast<std::uint64_t>(data));
}

std::vector<std::byte> GBitConverter::GetBytes(std::string_view data) {
  const auto* begin = reinterpret_cast<const std::byte*>(data.data());
  return {begin, begin + data.size()};
}

std::vector<std::byte> GBitConverter::GetBytes(const char* data) {
  // Must come before the string_view is built, because its constructor looks for the terminator
  // through the pointer.
  if (!data) throw NullError("The text is null.");
  return GetBytes(std::string_view(data));
}

bool GBitConverter::ToBoolean(std::span<const std::byte> bytes, std::int32_t startIndex) {
  CheckRange(bytes.size(), startIndex, 1);
  // Any nonzero byte counts as true, not just the 1 that GetBytes writes.
  return bytes[static_cast<std::size_t>(startIndex)] != std::byte{0};
}

std::string GBitConverter::ToString(std::span<const std::byte> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string GBitConverter::ToString(std::span<const std::byte> bytes, std::int32_t startIndex, std::int32_t count) {
  // Checked before the cast below, which would turn -1 into a huge unsigned width.
  if (count < 0) throw IndexError("The byte count is negative.");
  CheckRange(bytes.size(), startIndex, static_cast<std::size_t>(count));
  return ToString(bytes.subspan(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(count)));
}

std::string GBitConverter::ToHexString(std::span<const std::byte> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ", ";
    const auto value = static_cast<std::uint8_t>(bytes[i]);
    // High half first: 0x0a gives '0' and then 'a'.
    out += kDigits[value >> 4];
    out += kDigits[value & 0xF];
  }
  out += ']';
  return out;
}

std::string GBitConverter::ToHexString(const std::vector<std::byte>* bytes) {
  return bytes ? ToHexString(std::span<const std::byte>(*bytes)) : "null";
}

}  // namespace hull
