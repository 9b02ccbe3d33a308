#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace hull {

/// XOR masking with a repeating code, and RC4. Masking twice with the same code and length gives
/// the bytes back. An empty code throws ArgumentError "Code length is invalid.". Thread-safe.
class EncryptionHelper {
 public:
  EncryptionHelper() = delete;

  /// How many leading bytes the quick forms mask.
  static constexpr std::int32_t QuickEncryptLength = 220;

  /// XORs byte i of the first `length` bytes (all of them when `length` is negative or larger)
  /// with code[i mod code size], in place.
  static void GetSelfXorBytes(std::span<std::byte> bytes, std::span<const std::byte> code, std::int32_t length);
  static void GetSelfXorBytes(std::span<std::byte> bytes, std::span<const std::byte> code) {
    GetSelfXorBytes(bytes, code, -1);
  }
  static void GetQuickSelfXorBytes(std::span<std::byte> bytes, std::span<const std::byte> code) {
    GetSelfXorBytes(bytes, code, QuickEncryptLength);
  }
  /// The same on a copy, which is returned.
  static std::vector<std::byte> GetXorBytes(std::span<const std::byte> bytes, std::span<const std::byte> code,
                                            std::int32_t length);
  static std::vector<std::byte> GetXorBytes(std::span<const std::byte> bytes, std::span<const std::byte> code) {
    return GetXorBytes(bytes, code, -1);
  }
  static std::vector<std::byte> GetQuickXorBytes(std::span<const std::byte> bytes, std::span<const std::byte> code) {
    return GetXorBytes(bytes, code, QuickEncryptLength);
  }

  /// RC4 of `data` under the UTF-8 bytes of `key`, no key-stream bytes dropped. The same call
  /// decrypts. An empty key throws ArgumentError.
  static std::vector<std::byte> RC4Encrypt(std::string_view key, std::span<const std::byte> data);
  static std::vector<std::byte> RC4Decrypt(std::string_view key, std::span<const std::byte> data) {
    return RC4Encrypt(key, data);
  }
};

}  // namespace hull
