#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hull/base/io/ByteStream.h"
#include "hull/base/memory/Ref.h"

namespace hull {

/// gzip compression and decompression of byte arrays and streams through a replaceable back end
/// (a DefaultZipHelper at first). Every member written carries the bytes 19 86 02 20 in the
/// header's time field (docs/formats/stream.md).
///
/// Arguments are checked first: an offset below 0, a length below 1 or a range past the end throws
/// ArgumentError "Offset or length is invalid." (so does an empty array). With no back
/// end every call throws InvalidOperationError "Zip helper is invalid.". Then the back end's
/// answer is passed on: the array forms give nothing when it reports failure. Main thread.
class ZipHelper {
 public:
  ZipHelper() = delete;

  /// A gzip implementation. Each operation reports success; failure may leave part of the output
  /// in the target stream.
  class IZipHelper {
   public:
    virtual ~IZipHelper() = default;
    virtual bool Compress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                          ByteStream& compressedStream) = 0;
    virtual bool Compress(ByteStream& stream, ByteStream& compressedStream) = 0;
    virtual bool Decompress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                            ByteStream& decompressedStream) = 0;
    virtual bool Decompress(ByteStream& stream, ByteStream& decompressedStream) = 0;
  };

  /// Replaces the back end; null is accepted and makes every later call throw.
  static void SetZipHelper(Ref<IZipHelper> zipHelper);

  static std::optional<std::vector<std::byte>> Compress(std::span<const std::byte> bytes);
  static std::optional<std::vector<std::byte>> Compress(std::span<const std::byte> bytes, std::int32_t offset,
                                                        std::int32_t length);
  /// Of the rest of the stream.
  static std::optional<std::vector<std::byte>> Compress(ByteStream& stream);
  static bool Compress(std::span<const std::byte> bytes, ByteStream& compressedStream);
  static bool Compress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                       ByteStream& compressedStream);
  static bool Compress(ByteStream& stream, ByteStream& compressedStream);

  static std::optional<std::vector<std::byte>> Decompress(std::span<const std::byte> bytes);
  static std::optional<std::vector<std::byte>> Decompress(std::span<const std::byte> bytes, std::int32_t offset,
                                                          std::int32_t length);
  static std::optional<std::vector<std::byte>> Decompress(ByteStream& stream);
  static bool Decompress(std::span<const std::byte> bytes, ByteStream& decompressedStream);
  static bool Decompress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                         ByteStream& decompressedStream);
  static bool Decompress(ByteStream& stream, ByteStream& decompressedStream);
};

namespace detail {
/// True while ZipHelper's back end is the built-in one, whose stream functions keep no state
/// between calls and so may run on several threads at once (through GzipDecompressStream).
/// Main thread.
bool ZipHelperIsDefault();
}  // namespace detail

}  // namespace hull
