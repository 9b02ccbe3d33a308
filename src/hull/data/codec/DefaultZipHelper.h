#pragma once

#include <array>

#include "hull/data/codec/ZipHelper.h"

namespace hull {

/// The standard gzip back end. Streams are worked through in 4096-byte blocks; a member that is
/// cut short, damaged or followed by bytes that are not another member fails. Every failure,
/// including an error of a stream, is reported as false, never thrown. One instance is used by
/// one thread at a time.
class DefaultZipHelper : public ZipHelper::IZipHelper {
 public:
  DefaultZipHelper() = default;

  bool Compress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                ByteStream& compressedStream) override;
  bool Compress(ByteStream& stream, ByteStream& compressedStream) override;
  bool Decompress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                  ByteStream& decompressedStream) override;
  bool Decompress(ByteStream& stream, ByteStream& decompressedStream) override;

  /// Whole-array forms with no stream between, for ZipHelper; nothing on failure.
  static std::optional<std::vector<std::byte>> CompressArray(std::span<const std::byte> bytes);
  static std::optional<std::vector<std::byte>> DecompressArray(std::span<const std::byte> bytes);

 private:
  std::array<std::byte, 4096> m_CachedBytes{};
};

}  // namespace hull
