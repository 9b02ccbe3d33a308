#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "hull/resources/lists/ResourceListCodec.h"

namespace hull {

/// Reads the masked strings of the resource lists. Main thread.
class EncryptedStringHelper {
 public:
  EncryptedStringHelper() = delete;

  /// One masked string keyed by `encryptBytes` (repeating): absent for the count 0, which reads
  /// nothing more. A string cut short throws EndOfStreamError; an empty key ArgumentError.
  static std::optional<std::string> GetEncryptedString(ResourceListReader& binaryReader,
                                                       std::span<const std::byte> encryptBytes) {
    return binaryReader.ReadMaskedString(encryptBytes);
  }
};

}  // namespace hull
