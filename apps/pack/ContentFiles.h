#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace hull::pack {

/// Whether `path` (relative, "/"-separated) matches `pattern`: "*" stands for any characters but
/// "/", "?" for one such character, and a whole segment "**" for any number of segments, none
/// included. Everything else matches itself exactly.
bool MatchPattern(std::string_view pattern, std::string_view path);

struct PictureSize {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
};

/// The size in pixels written in a PNG or JPEG header; absent for anything else or a header cut
/// short. Nothing is decoded.
std::optional<PictureSize> ReadPictureSize(std::span<const std::byte> bytes);

}  // namespace hull::pack
