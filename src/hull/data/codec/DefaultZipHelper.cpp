/*
 * Gzips and gunzips byte ranges and streams, turning standard exceptions into a failed result.
 * Ranges go through the whole-buffer functions of Deflate.h, streams through the block-wise ones
 * of GzipStream.h, which read into the instance's m_CachedBytes. The static array forms touch no
 * instance state.
 */
#include "hull/data/codec/DefaultZipHelper.h"

#include <exception>

#include "hull/data/codec/Deflate.h"
#include "hull/data/codec/GzipStream.h"

namespace hull {
namespace {
// A length of 0 is refused, so an empty range makes the callers return false.
bool ValidRange(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length) {
  return offset >= 0 && length >= 1 &&
         static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) <= bytes.size();
}

// Runs `work`, reporting any error as failure. What is not an error (a stop of the process in a
// test, say) passes through.
template <class F>
bool Guarded(F&& work) {
  try {
    return work();
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

bool DefaultZipHelper::Compress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                                ByteStream& compressedStream) {
  if (!ValidRange(bytes, offset, length)) return false;
  return Guarded([&] {
    compressedStream.Write(detail::GzipCompress(bytes.subspan(offset, length)));
    return true;
  });
}

bool DefaultZipHelper::Compress(ByteStream& stream, ByteStream& compressedStream) {
  const bool done = Guarded([&] { return detail::GzipCompressStream(stream, compressedStream, m_CachedBytes); });
  // Guarded returns false on a standard exception, so the block is cleared after such a failure
  // too.
  m_CachedBytes.fill(std::byte{0});
  return done;
}

bool DefaultZipHelper::Decompress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                                  ByteStream& decompressedStream) {
  if (!ValidRange(bytes, offset, length)) return false;
  return Guarded([&] {
    std::vector<std::byte> out;
    const bool done = detail::GzipDecompress(bytes.subspan(offset, length), out);
    // Written even when a later member failed: the target may then hold the output of the members
    // before it, although the result is false.
    if (!out.empty()) decompressedStream.Write(out);
    return done;
  });
}

bool DefaultZipHelper::Decompress(ByteStream& stream, ByteStream& decompressedStream) {
  const bool done = Guarded([&] { return detail::GzipDecompressStream(stream, decompressedStream, m_CachedBytes); });
  m_CachedBytes.fill(std::byte{0});
  return done;
}

std::optional<std::vector<std::byte>> DefaultZipHelper::CompressArray(std::span<const std::byte> bytes) {
  try {
    // Has no range check, so empty input gives a valid member that holds nothing.
    return detail::GzipCompress(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::byte>> DefaultZipHelper::DecompressArray(std::span<const std::byte> bytes) {
  try {
    std::vector<std::byte> out;
    // Unlike the stream form, this drops the output of earlier members on failure.
    if (!detail::GzipDecompress(bytes, out)) return std::nullopt;
    return out;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace hull
