/*
 * Computes CRC-32 over spans and streams, writes a CRC out as bytes and gives MD5 as text. The CRC
 * stays unsigned from block to block and becomes signed only on return, so a stream gives the same
 * result as a span of the same bytes. One stream form unmasks the leading bytes in its own block
 * before hashing them, leaving the stream's content as it is.
 */
#include "hull/data/codec/VerifierHelper.h"

#include <array>

#include "hull/base/error/Error.h"
#include "hull/base/io/XorCode.h"
#include "hull/base/text/Text.h"
#include "hull/data/codec/Deflate.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/Md5.h"

namespace hull {
namespace {
constexpr std::size_t kBlock = 4096;

// Keeps the bits: the CRC of "123456789", 0xCBF43926, is returned as -873187034.
std::int32_t Signed(std::uint32_t crc) {
  return static_cast<std::int32_t>(crc);
}
}  // namespace

std::int32_t VerifierHelper::GetCrc32(std::span<const std::byte> bytes) {
  return Signed(detail::Crc32(0, bytes));
}

std::int32_t VerifierHelper::GetCrc32(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length) {
  if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size()) {
    throw ArgumentError("Offset or length is invalid.");
  }
  return GetCrc32(bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
}

std::int32_t VerifierHelper::GetCrc32(ByteStream& stream) {
  std::array<std::byte, kBlock> block;
  std::uint32_t crc = 0;
  for (;;) {
    const std::size_t read = stream.Read(block);
    if (read == 0) break;
    // A read may fill just part of the block, so only the bytes it gave are hashed.
    crc = detail::Crc32(crc, std::span<const std::byte>(block.data(), read));
  }
  return Signed(crc);
}

std::int32_t VerifierHelper::GetCrc32(ByteStream& stream, std::span<const std::byte> code, std::int32_t length) {
  if (code.empty()) throw ArgumentError("Code length is invalid.");
  const std::int64_t total = stream.Length();
  const std::int64_t masked = length < 0 || length > total ? total : length;
  std::array<std::byte, kBlock> block;
  std::uint32_t crc = 0;
  std::int64_t unmasked = 0;
  std::size_t phase = 0;
  for (;;) {
    const std::size_t read = stream.Read(block);
    if (read == 0) break;
    const std::span<std::byte> bytes(block.data(), read);
    if (unmasked < masked) {
      // With a length of 5000 and full blocks, 4096 bytes are unmasked in the first block and 904
      // in the second; the rest is hashed as read.
      const auto count = static_cast<std::size_t>(std::min<std::int64_t>(masked - unmasked, std::int64_t(read)));
      // The phase carries the place in the code over to the next block: after 4096 bytes a 3-byte
      // code goes on at index 4096 mod 3 = 1.
      phase = XorWithCode(bytes.data(), bytes.data(), count, code, phase).phase;
      unmasked += static_cast<std::int64_t>(count);
    }
    crc = detail::Crc32(crc, bytes);
  }
  return Signed(crc);
}

std::vector<std::byte> VerifierHelper::GetCrc32Bytes(std::int32_t crc32) {
  std::vector<std::byte> bytes(4);
  GetCrc32Bytes(crc32, bytes, 0);
  return bytes;
}

void VerifierHelper::GetCrc32Bytes(std::int32_t crc32, std::span<std::byte> bytes, std::int32_t offset) {
  // An offset past the end is refused before the subtraction, which would wrap.
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size() || bytes.size() - offset < 4) {
    throw ArgumentError("Offset or length is invalid.");
  }
  const auto crc = static_cast<std::uint32_t>(crc32);
  // The shifts are 24, 16, 8 and 0, so 0x01020304 is written as 01 02 03 04.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::byte>((crc >> (24 - 8 * i)) & 0xFF);
}

std::string VerifierHelper::ComputeHash(std::span<const std::byte> buffer) {
  // Returns before hashing, as MD5 has a digest for empty input too and would give 32 digits.
  if (buffer.empty()) return {};
  const auto digest = detail::Md5(buffer);
  return text::ToLowerHex(std::as_bytes(std::span(digest)));
}

}  // namespace hull
