/*
 * Converts between the bytes of a resource list and its integers and texts. The reader holds one
 * position that its reads move forward, so fields must be read in the order they were written. A
 * masked string goes from ReadMaskedBytes, which only views it, to UnmaskInto, which XORs it and
 * repairs bad UTF-8; the other masked reads are built on these two. The writer appends to its own
 * buffer.
 */
#include "hull/resources/lists/ResourceListCodec.h"

#include <cstdint>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/io/ByteStream.h"
#include "hull/base/io/XorCode.h"
#include "hull/base/text/Text.h"

namespace hull {

// Shifts an unsigned copy, so a negative hash code gives its two's complement bytes: 0x12345678
// gives 78 56 34 12, and -2 gives FE FF FF FF. WriteInt32 relies on this byte order too.
ListMask HashCodeMask(std::int32_t hashCode) {
  const auto bits = static_cast<std::uint32_t>(hashCode);
  return {std::byte(bits & 0xFF), std::byte((bits >> 8) & 0xFF), std::byte((bits >> 16) & 0xFF),
          std::byte((bits >> 24) & 0xFF)};
}

void ResourceListReader::ThrowPastEnd(std::size_t count) const {
  throw EndOfStreamError(Format("The list ends after {0} bytes, {1} more were expected.", bytes_.size(), count));
}

namespace {
[[noreturn]] void ThrowInvalid(std::string_view what, std::string_view owner, std::int32_t value) {
  if (owner.empty()) throw FormatError(Format("{0} is invalid: {1}.", what, value));
  throw FormatError(Format("{0} '{1}' is invalid: {2}.", what, owner, value));
}
}  // namespace

std::int32_t ResourceListReader::ReadCount(std::string_view what, std::size_t minItemBytes, std::string_view owner) {
  const std::int32_t count = ReadInt32();
  // Dividing can't overflow as count * minItemBytes could. The count's own four bytes are already
  // consumed: with 12 bytes left and 5 per item, 2 passes and 3 throws. A minItemBytes of 0 leaves
  // only the sign check.
  if (count < 0 || (minItemBytes > 0 && static_cast<std::size_t>(count) > Remaining() / minItemBytes)) {
    ThrowInvalid(what, owner, count);
  }
  return count;
}

std::int32_t ResourceListReader::ReadLength(std::string_view what, std::string_view owner) {
  const std::int32_t length = ReadInt32();
  if (length < 0) ThrowInvalid(what, owner, length);
  return length;
}

std::optional<std::string> ResourceListReader::ReadMaskedString(std::span<const std::byte> mask) {
  std::string text;
  if (!ReadMaskedStringInto(mask, text)) return std::nullopt;
  return text;
}

bool ResourceListReader::ReadMaskedStringInto(std::span<const std::byte> mask, std::string& text) {
  // Tested before the count byte is read, so an empty mask leaves the position where it was.
  if (mask.empty()) throw ArgumentError("Code length is invalid.");
  const auto stored = ReadMaskedBytes();
  if (stored.empty()) {
    text.clear();
    return false;
  }
  UnmaskInto(stored, mask, text);
  return true;
}

std::span<const std::byte> ResourceListReader::ReadMaskedBytes() {
  return ReadBytes(ReadByte());
}

void ResourceListReader::UnmaskInto(std::span<const std::byte> stored, std::span<const std::byte> mask,
                                    std::string& text) {
  if (mask.empty()) throw ArgumentError("Code length is invalid.");
  // Stored bytes that lie in the text itself are copied out first: sizing the text writes its end.
  const auto from = reinterpret_cast<std::uintptr_t>(stored.data());
  const auto own = reinterpret_cast<std::uintptr_t>(text.data());
  // The whole capacity counts as the text's memory, not just its current size. The copy has memory
  // of its own, so the nested call takes the path below and the recursion is one deep.
  if (!stored.empty() && from <= own + text.capacity() && own < from + stored.size()) {
    const std::vector<std::byte> copy(stored.begin(), stored.end());
    UnmaskInto(copy, mask, text);
    return;
  }
  // Unmasked straight into the text, whose memory is mostly reused from the name before: reading
  // the stored bytes rather than a copy of them spares a copy that the steps would then read back.
  text.resize(stored.size());
  const unsigned char seen =
      XorWithCode(stored.data(), reinterpret_cast<std::byte*>(text.data()), stored.size(), mask).seen;
  // Bytes below 0x80 are valid UTF-8 by themselves, so the full check is kept for a high bit in
  // seen.
  if ((seen & 0x80) != 0 && !text::IsValidUtf8(text)) text = text::RepairUtf8(text);
}

std::string ResourceListReader::ReadLengthPrefixedString() {
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // At most five groups, shifts 0 to 28. The bytes AC 02 give 0x2C + (2 << 7) = 300.
    if (shift > 28) throw FormatError("Text length is invalid.");
    const std::uint8_t part = ReadByte();
    length |= static_cast<std::uint64_t>(part & 0x7F) << shift;
    if ((part & 0x80) == 0) break;
  }
  // Tested ahead of ReadBytes so that an oversized count raises FormatError, not EndOfStreamError.
  if (length > 0x7FFFFFFF || length > Remaining()) throw FormatError(Format("Text length is invalid: {0}.", length));
  const auto stored = ReadBytes(static_cast<std::size_t>(length));
  std::string text(reinterpret_cast<const char*>(stored.data()), stored.size());
  if (!text::IsValidUtf8(text)) text = text::RepairUtf8(text);
  return text;
}

void ResourceListWriter::WriteUInt16(std::uint16_t value) {
  WriteByte(static_cast<std::uint8_t>(value & 0xFF));
  WriteByte(static_cast<std::uint8_t>(value >> 8));
}

void ResourceListWriter::WriteInt32(std::int32_t value) {
  const auto bytes = HashCodeMask(value);
  WriteBytes(bytes);
}

void ResourceListWriter::WriteHead(std::string_view header, std::span<const std::byte, 4> mask) {
  if (header.size() != 3) throw ArgumentError("A list header has three letters.");
  WriteBytes(AsBytes(header));
  WriteByte(0);
  WriteBytes(mask);
}

void ResourceListWriter::WriteMaskedString(std::string_view text, std::span<const std::byte, 4> mask) {
  // The count is a single byte; the test precedes the first write, so a refused text leaves the
  // buffer unchanged.
  if (text.size() > 255) throw ArgumentError(Format("Text '{0}' is longer than 255 bytes.", text));
  WriteByte(static_cast<std::uint8_t>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) bytes_.push_back(static_cast<std::byte>(text[i]) ^ mask[i % 4]);
}

void ResourceListWriter::WriteLengthPrefixedString(std::string_view text) {
  std::uint64_t length = text.size();
  // The body runs before the test, so an empty text still writes its count byte 0. A length of 300
  // is written as AC 02.
  do {
    const auto part = static_cast<std::uint8_t>(length & 0x7F);
    length >>= 7;
    WriteByte(length ? part | 0x80 : part);
  } while (length);
  WriteBytes(AsBytes(text));
}

}  // namespace hull
