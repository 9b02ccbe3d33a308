#pragma once

// Our one door to zlib: gzip from stream to stream, in fixed blocks.

#include <cstddef>
#include <span>

#include "hull/base/io/ByteStream.h"

namespace hull::detail {

/// Writes one gzip member (header time kGzipTime) holding everything read from `source` until a
/// read gives 0. `work` is the block buffer. Stream errors pass through; false only when zlib fails.
bool GzipCompressStream(ByteStream& source, ByteStream& target, std::span<std::byte> work);

/// Writes what the gzip members read from `source` hold. False when the data ends inside a member,
/// is damaged, or goes on with bytes that are not another member. Stream errors pass through.
bool GzipDecompressStream(ByteStream& source, ByteStream& target, std::span<std::byte> work);

}  // namespace hull::detail
