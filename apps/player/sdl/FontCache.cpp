/*
 * Opens one font file at the sizes and styles asked for and turns its characters into white
 * bitmaps with their coverage in alpha. Requests go through FontAt, which checks the size and
 * keeps one open handle per size and style; GetGlyph adds a second cache of finished bitmaps.
 * Nothing is evicted, so handles and glyphs last until the destructor, which closes the handles
 * before it shuts the font system down.
 */
#include "sdl/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "hull/base/error/Error.h"

namespace hull::player {

FontCache::FontCache(std::string path) : path_(std::move(path)) {
  if (TTF_Init() != 0) throw IoError(std::string("Can't start the font system: ") + TTF_GetError());
  std::error_code error;
  // A destructor does not run for an object whose constructor throws, so both failure paths below
  // balance TTF_Init themselves.
  if (!std::filesystem::is_regular_file(path_, error)) {
    TTF_Quit();
    throw IoError("The font '" + path_ + "' is missing.");
  }
  try {
    FontAt(16);  // proves the file is a font
  } catch (...) {
    TTF_Quit();
    throw;
  }
}

FontCache::~FontCache() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* FontCache::FontAt(std::int32_t pixelSize, std::uint32_t style) {
  if (pixelSize <= 0 || pixelSize > 1024) throw ArgumentError("A font size must be from 1 to 1024 pixels.");
  style &= kGlyphBold | kGlyphItalic;
  // The low two bits hold the style: size 16 in bold gives 16 * 4 + 1 = 65, the regular face 64.
  const std::uint32_t key = (static_cast<std::uint32_t>(pixelSize) << 2) | style;
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!font) throw IoError("The font '" + path_ + "' can't be read: " + TTF_GetError());
  int ttfStyle = TTF_STYLE_NORMAL;
  if (style & kGlyphBold) ttfStyle |= TTF_STYLE_BOLD;
  if (style & kGlyphItalic) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, ttfStyle);
  fonts_.emplace(key, font);
  return font;
}

std::int32_t FontCache::Kerning(char32_t left, char32_t right, std::int32_t pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  // Text left by an earlier SDL failure would make a genuine kerning of -1 look like an error and
  // return 0.
  SDL_ClearError();
  const int kerning = TTF_GetFontKerningSizeGlyphs32(font, left, right);
  // -1 is also the failure answer; SDL's error text tells the two apart.
  if (kerning == -1 && *SDL_GetError()) return 0;
  return kerning;
}

const Glyph& FontCache::GetGlyph(char32_t codePoint, std::int32_t pixelSize, std::uint32_t style) {
  style &= kGlyphBold | kGlyphItalic;
  // The code point fills the low 32 bits, the style bits 32 and 33, and the size starts at bit 34.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(pixelSize) << 34) | (static_cast<std::uint64_t>(style) << 32) | codePoint;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  TTF_Font* font = FontAt(pixelSize, style);
  Glyph glyph;
  glyph.provided = TTF_GlyphIsProvided32(font, codePoint) != 0;
  const std::uint32_t drawn = glyph.provided ? codePoint : 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(font, drawn, &minX, &maxX, &minY, &maxY, &advance) == 0)
    glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, drawn, SDL_Color{255, 255, 255, 255});
  if (rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba) {
      glyph.width = rgba->w;
      glyph.height = rgba->h;
      // The rendered box spans the font's whole line: its top is the ascent above the baseline.
      glyph.bearingX = 0;
      glyph.bearingY = TTF_FontAscent(font);
      glyph.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
      SDL_LockSurface(rgba);
      for (int row = 0; row < rgba->h; ++row) {
        // SDL's top row goes last: with a height of 20, row 0 lands in row 19. The source steps by
        // pitch, which may exceed four bytes per pixel.
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        Color32* target = glyph.pixels.data() + static_cast<size_t>(rgba->h - 1 - row) * rgba->w;
        for (int x = 0; x < rgba->w; ++x) target[x] = Color32(255, 255, 255, source[4 * x + 3]);
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  // References into an unordered_map survive later insertions, so the caller's glyph stays valid
  // while the cache lives.
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

std::int32_t FontCache::Ascent(std::int32_t pixelSize) {
  return TTF_FontAscent(FontAt(pixelSize));
}

std::int32_t FontCache::Descent(std::int32_t pixelSize) {
  // SDL_ttf gives depths below the baseline as negative: -4 becomes 4.
  return -TTF_FontDescent(FontAt(pixelSize));
}

std::int32_t FontCache::LineHeight(std::int32_t pixelSize) {
  return TTF_FontLineSkip(FontAt(pixelSize));
}

}  // namespace hull::player
