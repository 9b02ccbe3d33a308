#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hull {

/// The four bytes that key a masked string: a list's mask, or a resource's hash code in
/// little-endian order.
using ListMask = std::array<std::byte, 4>;
/// The little-endian bytes of a hash code, as the mask key of its package and of its asset names.
ListMask HashCodeMask(std::int32_t hashCode);

/// Reads the little-endian fields of a resource list from bytes the caller keeps alive. A read past
/// the end throws EndOfStreamError and moves nothing; every count it reads is checked against the
/// bytes left before anything is sized by it.
class ResourceListReader {
 public:
  explicit ResourceListReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

  // The fixed-size reads are inline: a list is mostly small fields, each read on its own.
  std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadBytes(1)[0]); }
  std::uint16_t ReadUInt16() {
    const auto b = ReadBytes(2);
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(b[0]) | static_cast<std::uint16_t>(b[1]) << 8);
  }
  std::int32_t ReadInt32() {
    const auto b = ReadBytes(4);
    const std::uint32_t bits = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return static_cast<std::int32_t>(bits);
  }
  /// The next `count` bytes, viewed in place.
  std::span<const std::byte> ReadBytes(std::size_t count) {
    if (count > Remaining()) ThrowPastEnd(count);
    const auto result = bytes_.subspan(position_, count);
    position_ += count;
    return result;
  }
  /// An int32 count of items of at least `minItemBytes` bytes each: a negative count, or one that
  /// the bytes left can't hold, throws FormatError "{what} is invalid: {count}.", or with an
  /// `owner` "{what} '{owner}' is invalid: {count}.".
  std::int32_t ReadCount(std::string_view what, std::size_t minItemBytes, std::string_view owner = {});
  /// An int32 size in bytes; a negative one throws FormatError as ReadCount does.
  std::int32_t ReadLength(std::string_view what, std::string_view owner = {});
  /// A masked string: a count byte, 0 for absent, then the bytes XORed with the repeating `mask`,
  /// as UTF-8 (a bad sequence reads as U+FFFD). An empty mask throws ArgumentError.
  std::optional<std::string> ReadMaskedString(std::span<const std::byte> mask);
  /// ReadMaskedString into `text`, whose memory is reused; false, and `text` emptied, for absent.
  bool ReadMaskedStringInto(std::span<const std::byte> mask, std::string& text);
  /// The bytes of a masked string as stored, still masked, viewed in place; none for absent.
  std::span<const std::byte> ReadMaskedBytes();
  /// Unmasks bytes that ReadMaskedBytes gave into `text`, as ReadMaskedStringInto reads them.
  static void UnmaskInto(std::span<const std::byte> stored, std::span<const std::byte> mask, std::string& text);
  /// A text prefixed with its byte count in seven-bit groups, least significant first. A count
  /// past int32 or past the bytes left throws FormatError.
  std::string ReadLengthPrefixedString();

 private:
  [[noreturn]] void ThrowPastEnd(std::size_t count) const;

  std::span<const std::byte> bytes_;
  std::size_t position_ = 0;
};

/// Appends the fields of a resource list to a byte buffer, in the layouts the reader reads.
class ResourceListWriter {
 public:
  std::vector<std::byte>& Bytes() { return bytes_; }

  void WriteByte(std::uint8_t value) { bytes_.push_back(static_cast<std::byte>(value)); }
  void WriteUInt16(std::uint16_t value);
  void WriteInt32(std::int32_t value);
  void WriteBytes(std::span<const std::byte> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  /// The three header letters, the format version 0 and the mask.
  void WriteHead(std::string_view header, std::span<const std::byte, 4> mask);
  /// Absent (and empty) texts are the count 0. A text of more than 255 bytes throws ArgumentError
  /// "Text '{0}' is longer than 255 bytes.".
  void WriteMaskedString(std::string_view text, std::span<const std::byte, 4> mask);
  void WriteOptionalMaskedString(const std::optional<std::string>& text, std::span<const std::byte, 4> mask) {
    WriteMaskedString(text ? std::string_view(*text) : std::string_view(), mask);
  }
  void WriteLengthPrefixedString(std::string_view text);

 private:
  std::vector<std::byte> bytes_;
};

}  // namespace hull
