#pragma once

// Our one door to libdeflate: CRC-32 and whole-buffer gzip.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hull::detail {

/// The gzip header's modification time that every member we write carries (bytes 4 to 7).
inline constexpr std::uint8_t kGzipTime[4] = {0x19, 0x86, 0x02, 0x20};

/// Continues the standard CRC-32 `crc` (0 to start) over `bytes`.
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::byte> bytes);

/// One gzip member holding `bytes`, with kGzipTime in its header. Thread-safe.
std::vector<std::byte> GzipCompress(std::span<const std::byte> bytes);

/// Appends to `out` what the gzip members that make up all of `bytes` hold. False when `bytes` is
/// anything else (cut short, damaged, followed by other bytes); `out` may then hold part of the
/// output. Thread-safe.
bool GzipDecompress(std::span<const std::byte> bytes, std::vector<std::byte>& out);

}  // namespace hull::detail
