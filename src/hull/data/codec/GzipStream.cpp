/*
 * Runs gzip from stream to stream with zlib, in the caller's work block and a 4096-byte output
 * block, however long the data is. Both functions read a block, let zlib consume it and write what
 * it produced. Error codes of zlib become false, while an exception from a stream leaves through
 * the guard, which frees zlib's state.
 */
#include "hull/data/codec/GzipStream.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "hull/data/codec/Deflate.h"

namespace hull::detail {
namespace {
constexpr int kGzipWindow = 15 + 16;  // the largest window, with a gzip wrapper

Bytef* Data(std::span<std::byte> bytes) {
  return reinterpret_cast<Bytef*>(bytes.data());
}

// Ends a zlib stream however the function that owns it is left.
template <class End>
struct StreamGuard {
  // A reference, because zlib's state points back to its z_stream, which must stay where it was
  // initialised.
  z_stream& stream;
  End end;
  ~StreamGuard() { end(&stream); }
};
template <class End>
StreamGuard(z_stream&, End) -> StreamGuard<End>;
}  // namespace

bool GzipCompressStream(ByteStream& source, ByteStream& target, std::span<std::byte> work) {
  z_stream stream{};
  if (deflateInit2(&stream, 6, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  StreamGuard guard{stream, deflateEnd};
  gz_header header{};
  // Packed lowest byte first, as zlib writes it, so the header carries the bytes of kGzipTime in
  // their order, as in GzipCompress.
  header.time = std::uint32_t{kGzipTime[0]} | std::uint32_t{kGzipTime[1]} << 8 | std::uint32_t{kGzipTime[2]} << 16 |
                std::uint32_t{kGzipTime[3]} << 24;
  header.os = 255;  // unknown
  if (deflateSetHeader(&stream, &header) != Z_OK) return false;

  std::array<std::byte, 4096> out;
  // Returns -1 on failure, 1 once the member is complete and 0 when zlib wants more input. A full
  // output block means more may be waiting: 9000 bytes come out as 4096, 4096 and 808.
  const auto drain = [&](int flush) {
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      const int result = deflate(&stream, flush);
      // Z_BUF_ERROR isn't a failure here: it comes when the last call filled the block exactly and
      // nothing is left.
      if (result == Z_STREAM_ERROR) return -1;
      const std::size_t produced = out.size() - stream.avail_out;
      if (produced > 0) target.Write(std::span<const std::byte>(out.data(), produced));
      if (result == Z_STREAM_END) return 1;
    } while (stream.avail_out == 0);
    return 0;
  };
  for (;;) {
    const std::size_t read = source.Read(work);
    if (read == 0) break;
    stream.next_in = Data(work);
    stream.avail_in = static_cast<uInt>(read);
    if (drain(Z_NO_FLUSH) < 0) return false;
  }
  int finished;
  while ((finished = drain(Z_FINISH)) == 0) {
  }
  return finished == 1;
}

bool GzipDecompressStream(ByteStream& source, ByteStream& target, std::span<std::byte> work) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return false;
  StreamGuard guard{stream, inflateEnd};
  std::array<std::byte, 4096> out;
  bool inMember = false;  // a member has begun and not yet ended
  bool anyMember = false;
  for (;;) {
    // Refills only when the input is used up, since bytes left after one member belong to the
    // next.
    if (stream.avail_in == 0) {
      const std::size_t read = source.Read(work);
      // The source may end only between members and after at least one, so an empty source gives
      // false.
      if (read == 0) return anyMember && !inMember;
      stream.next_in = Data(work);
      stream.avail_in = static_cast<uInt>(read);
    }
    inMember = true;
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = out.size() - stream.avail_out;
    if (produced > 0) target.Write(std::span<const std::byte>(out.data(), produced));
    if (result == Z_STREAM_END) {
      inMember = false;
      anyMember = true;
      // The reset keeps next_in and avail_in, so the next member goes on in the same block.
      if (inflateReset(&stream) != Z_OK) return false;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      return false;
    }
  }
}

}  // namespace hull::detail
