#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hull/base/math/Color.h"

typedef struct _TTF_Font TTF_Font;

namespace hull::player {

/// Where the player finds its font unless told otherwise: it covers English, Chinese and Korean.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A glyph as drawn: white pixels whose alpha is the glyph's coverage, the bottom row first.
/// `bearingX` is from the pen to the bitmap's left edge, `bearingY` from the baseline up to its
/// top edge; `advance` moves the pen. All in pixels.
struct Glyph {
  bool provided = false;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bearingX = 0;
  std::int32_t bearingY = 0;
  float advance = 0;
  std::vector<Color32> pixels;
};

/// Style bits of a glyph: bold and italic, drawn by the font system from the regular face.
enum GlyphStyle : std::uint32_t { kGlyphRegular = 0, kGlyphBold = 1, kGlyphItalic = 2 };

/// Glyphs of one font file, rendered once per code point, pixel size and style and kept. Main
/// thread only.
class FontCache {
 public:
  /// Throws IoError when the file is missing or is not a font SDL can read.
  explicit FontCache(std::string path);
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  const std::string& Path() const { return path_; }

  /// A code point the font lacks comes back not provided, with the advance of its blank box.
  /// Throws ArgumentError for a size that is not positive or above 1024.
  /// Style bits beyond GlyphStyle are ignored.
  const Glyph& GetGlyph(char32_t codePoint, std::int32_t pixelSize, std::uint32_t style = kGlyphRegular);
  /// Extra pen movement in pixels between two characters; 0 when the font has no kerning for them.
  std::int32_t Kerning(char32_t left, char32_t right, std::int32_t pixelSize);
  /// Distances from the baseline up to the tallest glyph and down (positive) to the lowest, and
  /// between baselines.
  std::int32_t Ascent(std::int32_t pixelSize);
  std::int32_t Descent(std::int32_t pixelSize);
  std::int32_t LineHeight(std::int32_t pixelSize);

  size_t CachedGlyphs() const { return glyphs_.size(); }

 private:
  TTF_Font* FontAt(std::int32_t pixelSize, std::uint32_t style = kGlyphRegular);

  std::string path_;
  std::map<std::uint32_t, TTF_Font*> fonts_;  // by pixel size and style
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace hull::player
