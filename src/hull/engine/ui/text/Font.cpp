/*
 * Keeps fonts by name and a default font in one table fetched from Globals, and computes
 * FixedFont's glyph boxes by plain arithmetic, without a font file.
 */
#include "hull/engine/ui/text/Font.h"

#include <unordered_map>

#include "hull/base/globals/Globals.h"

namespace hull::engine {
namespace {

struct FontTable {
  std::unordered_map<std::string, Ref<IFont>> fonts;
  Ref<IFont> fallback;
};

}  // namespace

// At size 20 a bold 'A' advances 10 + 2 = 12 and gets a box 10.8 wide and 14 high. A space
// advances but has zero size, so TextLayout::Build marks it as not drawn.
bool FixedFont::GetGlyph(char32_t character, float size, std::uint32_t style, GlyphInfo& glyph) {
  bool wide = character >= 0x1100;
  float advance = (wide ? 1.0f : 0.5f) * size;
  if (style & kFontBold) advance += size * 0.1f;
  glyph.advance = advance;
  if (character == U' ' || character == U'\t') {
    glyph.size = Vector2(0);
  } else {
    glyph.size = Vector2(advance * 0.9f, size * 0.7f);
  }
  glyph.offset = Vector2(0, 0);
  glyph.uv = hull::Rect(0, 0, 1, 1);
  return true;
}

void Fonts::Register(const Ref<IFont>& font) {
  Require(font, "The font is missing.");
  Globals::Get<FontTable>().fonts[font->Name()] = font;
}

Ref<IFont> Fonts::Find(const std::string& name) {
  auto& fonts = Globals::Get<FontTable>().fonts;
  auto it = fonts.find(name);
  return it == fonts.end() ? nullptr : it->second;
}

void Fonts::SetDefault(const Ref<IFont>& font) {
  Globals::Get<FontTable>().fallback = font;
}

Ref<IFont> Fonts::Default() {
  return Globals::Get<FontTable>().fallback;
}

}  // namespace hull::engine
