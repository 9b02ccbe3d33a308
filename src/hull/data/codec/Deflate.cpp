/*
 * Compresses and decompresses whole buffers with libdeflate and continues CRC-32 sums. Each thread
 * creates its compressor and decompressor on first use and keeps them until it ends, so calls on
 * different threads share neither. Compression makes one member and then patches its time field;
 * decompression walks the members in turn, enlarging the output until each one fits.
 */
#include "hull/data/codec/Deflate.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>

namespace hull::detail {
namespace {
constexpr int kLevel = 6;
// Deflate never expands data by more than this ratio, so a gzip size field beyond it is a lie.
constexpr std::size_t kMaxRatio = 1032;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The thread keeps ownership: callers must not free the pointer or hand it to another thread.
libdeflate_compressor* Compressor() {
  thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kLevel));
  if (!compressor) throw std::bad_alloc();
  return compressor.get();
}

libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) throw std::bad_alloc();
  return decompressor.get();
}
}  // namespace

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::byte> bytes) {
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

std::vector<std::byte> GzipCompress(std::span<const std::byte> bytes) {
  libdeflate_compressor* compressor = Compressor();
  std::vector<std::byte> out(libdeflate_gzip_compress_bound(compressor, bytes.size()));
  const std::size_t size = libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(), out.data(), out.size());
  if (size < 8) throw std::bad_alloc();  // the bound is always enough; this can't happen
  out.resize(size);
  // The time can be patched afterwards because the CRC in the trailer covers the uncompressed data
  // and not the header.
  std::memcpy(out.data() + 4, kGzipTime, sizeof kGzipTime);
  return out;
}

bool GzipDecompress(std::span<const std::byte> bytes, std::vector<std::byte>& out) {
  libdeflate_decompressor* decompressor = Decompressor();
  if (bytes.empty()) return false;
  while (!bytes.empty()) {
    if (bytes.size() < 18) return false;  // header and trailer alone take 18 bytes
    // The last member's size field is a hint for the first guess; the ratio bounds it.
    std::uint32_t hint;
    std::memcpy(&hint, bytes.data() + bytes.size() - 4, 4);
    const std::size_t limit = bytes.size() * kMaxRatio + 64;
    // For 100 input bytes the limit is 100 × 1032 + 64 = 103264. A hint of 5000 is used as it is;
    // one of 200000 is over the limit, so the first guess is 400.
    std::size_t room = hint <= limit ? std::max<std::size_t>(hint, 64) : bytes.size() * 4;
    const std::size_t start = out.size();
    for (;;) {
      out.resize(start + room);
      std::size_t used = 0;
      std::size_t written = 0;
      // The _ex form reports how many input bytes the member took, which is where the next one
      // starts.
      const auto result = libdeflate_gzip_decompress_ex(decompressor, bytes.data(), bytes.size(), out.data() + start,
                                                        room, &used, &written);
      if (result == LIBDEFLATE_SUCCESS) {
        out.resize(start + written);
        bytes = bytes.subspan(used);
        break;
      }
      // Just a lack of space is worth another try, and not once the limit has been reached. On
      // failure this member's bytes are cut off again while those of earlier members stay in
      // `out`.
      if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room >= limit) {
        out.resize(start);
        return false;
      }
      // From 400 the room goes 800, 1600 and so on to 102400, then 103264.
      room = std::min(room * 2, limit);
    }
  }
  return true;
}

}  // namespace hull::detail
