/*
 * Compares content paths with glob patterns and finds a picture's size in its leading bytes.
 * Pattern and path are both cut at "/" and compared as lists of segments, which is why "*" can't
 * cross a folder border while "**" can. The size reader checks the length before it reads a field
 * and returns nothing when the bytes end too early. No state is kept between calls.
 */
#include "ContentFiles.h"

#include <vector>

namespace hull::pack {
namespace {

// A path with n slashes gives n + 1 segments, empty ones included: "a//b" gives "a", "" and "b".
// The views point into `path`, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    segments.push_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return segments;
    start = end + 1;
  }
}

// One segment against one pattern segment; iterative, so long names cost no deep recursion.
bool MatchSegment(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      // Let the last "*" take one more character and retry the rest: for "*ab" on "aab" the first
      // try fails at the second "a", then `resume` becomes 1 and "ab" matches from there.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchPattern(std::string_view pattern, std::string_view path) {
  const auto parts = Segments(pattern);
  const auto names = Segments(path);
  // matched[j]: the first i pattern segments can match the first j path segments.
  std::vector<bool> matched(names.size() + 1, false);
  matched[0] = true;
  for (const auto part : parts) {
    std::vector<bool> next(names.size() + 1, false);
    if (part == "**") {
      bool any = false;
      for (std::size_t j = 0; j <= names.size(); ++j) {
        any = any || matched[j];
        next[j] = any;
      }
    } else {
      for (std::size_t j = 0; j < names.size(); ++j) next[j + 1] = matched[j] && MatchSegment(part, names[j]);
    }
    matched = std::move(next);
  }
  return matched[names.size()];
}

std::optional<PictureSize> ReadPictureSize(std::span<const std::byte> bytes) {
  // No bounds check here: each caller compares with bytes.size() first.
  const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(bytes[i]); };
  const auto big16 = [&](std::size_t i) { return at(i) << 8 | at(i + 1); };
  const auto big32 = [&](std::size_t i) { return at(i) << 24 | at(i + 1) << 16 | at(i + 2) << 8 | at(i + 3); };
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 24) {
    bool png = true;
    for (std::size_t i = 0; i < 8; ++i) png = png && at(i) == kPng[i];
    // The first chunk is IHDR: width and height, big-endian.
    if (png && at(12) == 'I' && at(13) == 'H' && at(14) == 'D' && at(15) == 'R') {
      return PictureSize{big32(16), big32(20)};
    }
  }
  if (bytes.size() >= 4 && at(0) == 0xFF && at(1) == 0xD8) {
    std::size_t i = 2;
    while (i + 4 <= bytes.size()) {
      if (at(i) != 0xFF) return std::nullopt;
      const std::uint32_t marker = at(i + 1);
      if (marker == 0xFF) {  // fill byte
        ++i;
        continue;
      }
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // markers without a length
        i += 2;
        continue;
      }
      // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
      // length 16 puts the next marker at 20.
      const std::uint32_t length = big16(i + 2);
      if (length < 2) return std::nullopt;
      // Start of frame (all but DHT, JPG and DAC): precision, height, width.
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        if (i + 9 > bytes.size()) return std::nullopt;
        return PictureSize{big16(i + 7), big16(i + 5)};
      }
      i += 2 + length;
    }
  }
  return std::nullopt;
}

}  // namespace hull::pack
