#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hull/base/io/ByteStream.h"

namespace hull {

/// CRC-32 (the reflected one of zlib and IEEE 802.3), the CRC as four big-endian bytes, and MD5 as
/// lowercase hexadecimal text. A CRC is the signed 32-bit integer with the bits of the unsigned
/// value. Every call starts from a fresh state; stream errors pass through. Thread-safe.
class VerifierHelper {
 public:
  VerifierHelper() = delete;

  static std::int32_t GetCrc32(std::span<const std::byte> bytes);
  /// A range outside the bytes throws ArgumentError "Offset or length is invalid.".
  static std::int32_t GetCrc32(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length);
  /// Of everything read from the stream's position to its end, in 4096-byte blocks.
  static std::int32_t GetCrc32(ByteStream& stream);
  /// Of the stream's content with its first bytes unmasked: the first `length` bytes read (all
  /// when `length` is negative or above the stream's total length) are XORed with the repeating
  /// `code` before they are hashed. Read from the start, that is the CRC of the content after
  /// EncryptionHelper::GetSelfXorBytes(content, code, length). An empty code throws ArgumentError
  /// "Code length is invalid.".
  static std::int32_t GetCrc32(ByteStream& stream, std::span<const std::byte> code, std::int32_t length);

  /// Most significant byte first.
  static std::vector<std::byte> GetCrc32Bytes(std::int32_t crc32);
  static void GetCrc32Bytes(std::int32_t crc32, std::span<std::byte> bytes) { GetCrc32Bytes(crc32, bytes, 0); }
  /// Fewer than 4 bytes from `offset` throw ArgumentError "Offset or length is invalid.".
  static void GetCrc32Bytes(std::int32_t crc32, std::span<std::byte> bytes, std::int32_t offset);

  /// The MD5 digest as 32 lowercase hexadecimal digits; "" for no bytes.
  static std::string ComputeHash(std::span<const std::byte> buffer);
};

}  // namespace hull
