#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "hull/engine/ui/text/Font.h"
#include "sdl/FontCache.h"

namespace hull::player {

/// The engine's font over a FontCache. A character is rendered at the nearest whole pixel size of
/// the asked size (1 to 1024; metrics are scaled back to the asked size), trimmed to its ink and
/// packed once into one atlas texture. When the atlas is full it is replaced by one twice as wide
/// and high that keeps every packed glyph at its pixel place (up to 4096 pixels a side; past that
/// it starts empty), and every text drawn with this font is laid out again at the next canvas
/// update, so that its texture coordinates match the new atlas. A size that is not positive gives
/// empty glyphs. Main thread only.
class TtfFont final : public engine::IFont, public std::enable_shared_from_this<TtfFont> {
 public:
  /// `name` empty takes the font file's name without folder and extension. Throws NullError for a
  /// missing cache.
  static Ref<TtfFont> Create(std::shared_ptr<FontCache> cache, std::string name = "");

  std::string Name() const override { return name_; }
  bool GetGlyph(char32_t character, float size, std::uint32_t style, engine::GlyphInfo& glyph) override;
  float LineHeight(float size) override;
  float Ascent(float size) override;
  float Kerning(char32_t left, char32_t right, float size) override;
  Ref<engine::Texture2D> Texture() override;

  /// The atlas was replaced since texts were last laid out again: what was laid out before holds
  /// coordinates of the old one until the next canvas update.
  bool AtlasReplaced() const { return atlasReplaced_; }
  /// Glyphs in the atlas now.
  size_t PackedGlyphs() const { return glyphs_.size(); }

  /// The atlas starts this many pixels a side.
  static constexpr std::int32_t kInitialAtlasSize = 256;
  static constexpr std::int32_t kMaxAtlasSize = 4096;

 private:
  struct Packed {
    bool provided = false;
    float advance = 0;                   // pixels at the rendered size
    std::int32_t x = 0, y = 0;           // lower-left corner in the atlas
    std::int32_t width = 0, height = 0;  // 0 for a glyph without ink
    std::int32_t offsetX = 0, offsetY = 0;
  };
  TtfFont() = default;
  const Packed& Pack(char32_t character, std::int32_t pixelSize, std::uint32_t style);
  bool Reserve(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y);
  void NewAtlas(std::int32_t size, bool keepPixels);
  void RelayoutTexts();

  std::shared_ptr<FontCache> cache_;
  std::string name_;
  Ref<engine::Texture2D> atlas_;
  std::unordered_map<std::uint64_t, Packed> glyphs_;
  // Shelf packing: rows of glyphs from the bottom up.
  std::int32_t shelfX_ = 0;
  std::int32_t shelfY_ = 0;
  std::int32_t shelfHeight_ = 0;
  bool atlasReplaced_ = false;
};

}  // namespace hull::player
