/*
 * Gives the engine's texts their glyphs and measures by packing rendered characters into one
 * shared atlas texture. GetGlyph rounds the size to whole pixels, has Pack find or add the
 * character, and scales the result back to the size asked for. When the atlas is full it doubles,
 * and at its largest it is emptied and filled anew. Either way earlier texture coordinates no
 * longer fit, so NewAtlas raises a flag and RelayoutTexts, bound to the event before canvases
 * render, marks the texts of this font for rebuilding.
 */
#include "sdl/TtfFont.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "hull/base/error/Error.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/text/Text.h"

namespace hull::player {
namespace {

constexpr std::int32_t kPadding = 1;  // clear pixels between glyphs, so that filtering never bleeds

/// The whole pixel size a glyph is rendered at, or 0 for a size that is not positive.
std::int32_t PixelSize(float size) {
  // Written as a negation so that NaN gives 0 too. Below, 0.3 rounds to 0 and is raised to 1,
  // while 16.4 becomes 16.
  if (!(size > 0)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::lround(std::min(size, 1024.0f)), 1L, 1024L));
}

// Only these two bits pass, so the result fits the two style bits of Pack's key.
std::uint32_t CacheStyle(std::uint32_t style) {
  std::uint32_t out = kGlyphRegular;
  if (style & engine::kFontBold) out |= kGlyphBold;
  if (style & engine::kFontItalic) out |= kGlyphItalic;
  return out;
}

}  // namespace

Ref<TtfFont> TtfFont::Create(std::shared_ptr<FontCache> cache, std::string name) {
  Require(cache, "The font needs its glyph cache.");
  Ref<TtfFont> font(new TtfFont());
  font->name_ = name.empty() ? std::filesystem::path(cache->Path()).stem().string() : std::move(name);
  font->cache_ = std::move(cache);
  // Comes after name_ is set, since the texture's name is built from it.
  font->NewAtlas(kInitialAtlasSize, false);
  engine::Canvas::WillRenderCanvases() += Delegate<void()>::Bind(font, &TtfFont::RelayoutTexts);
  return font;
}

// Growing copies the old rows to the same coordinates, so packed positions and the shelf cursor
// stay good; `size` must not be below the old one. Otherwise the glyph records are forgotten and
// packing starts at the corner. Making the first atlas does not set the flag, as no text can have
// used one yet.
void TtfFont::NewAtlas(std::int32_t size, bool keepPixels) {
  auto atlas = engine::Texture2D::Create(size, size, name_ + " glyphs");
  if (keepPixels && atlas_ && atlas_->IsAlive()) {
    const std::int32_t oldWidth = atlas_->Width();
    const auto& old = atlas_->Pixels();
    std::vector<Color32> pixels = atlas->Pixels();
    for (std::int32_t row = 0; row < atlas_->Height(); ++row) {
      std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row) * oldWidth, oldWidth,
                  pixels.begin() + static_cast<std::ptrdiff_t>(row) * size);
    }
    atlas->SetPixels(std::move(pixels));
  } else {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  if (atlas_) atlasReplaced_ = true;
  atlas_ = std::move(atlas);
}

// Glyphs stand side by side on shelves as high as their tallest. In an atlas 256 wide with shelfX_
// at 250, a glyph 10 wide needs 11 and opens a new shelf at x = 0. The cursor may have moved even
// on failure, and a retry in a larger atlas goes on from there.
bool TtfFont::Reserve(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y) {
  const std::int32_t size = atlas_->Width();
  const std::int32_t w = width + kPadding;
  const std::int32_t h = height + kPadding;
  if (shelfX_ + w > size) {  // the next shelf
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (w > size || shelfY_ + h > size) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const TtfFont::Packed& TtfFont::Pack(char32_t character, std::int32_t pixelSize, std::uint32_t style) {
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 34) | (static_cast<std::uint64_t>(style) << 32) |
                            static_cast<std::uint64_t>(character);
  if (!atlas_->IsAlive()) NewAtlas(kInitialAtlasSize, false);  // someone destroyed it: start again
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;

  const Glyph& source = cache_->GetGlyph(character, pixelSize, style);
  Packed packed;
  packed.provided = source.provided;
  packed.advance = source.advance;
  // The ink's bounds in the rendered box (rows from the bottom).
  std::int32_t left = source.width, right = -1, bottom = source.height, top = -1;
  for (std::int32_t row = 0; row < source.height; ++row) {
    for (std::int32_t column = 0; column < source.width; ++column) {
      if (source.pixels[static_cast<size_t>(row) * source.width + column].a == 0) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      bottom = std::min(bottom, row);
      top = std::max(top, row);
    }
  }
  // A character without ink, such as a space, takes no room in the atlas and keeps only its
  // advance.
  if (right >= left) {
    packed.width = right - left + 1;
    packed.height = top - bottom + 1;
    packed.offsetX = source.bearingX + left;
    // From the baseline up to the ink's lowest row: ascent 15, box height 20 and bottom 1 give 15
    // - 20 + 1 = -4, a descender.
    packed.offsetY = source.bearingY - source.height + bottom;
    while (!Reserve(packed.width, packed.height, packed.x, packed.y)) {
      const std::int32_t size = atlas_->Width();
      if (size >= kMaxAtlasSize) {
        // With no records left, starting over would free no room and the loop would never end.
        if (glyphs_.empty()) throw ArgumentError("A glyph is larger than the font's whole texture.");
        NewAtlas(kInitialAtlasSize, false);
      } else {
        NewAtlas(size * 2, true);
      }
    }
    for (std::int32_t row = 0; row < packed.height; ++row) {
      for (std::int32_t column = 0; column < packed.width; ++column) {
        const Color32 pixel = source.pixels[static_cast<size_t>(row + bottom) * source.width + column + left];
        atlas_->SetPixel(packed.x + column, packed.y + row, pixel);
      }
    }
  }
  return glyphs_.emplace(key, packed).first->second;
}

bool TtfFont::GetGlyph(char32_t character, float size, std::uint32_t style, engine::GlyphInfo& glyph) {
  const std::int32_t pixelSize = PixelSize(size);
  if (pixelSize == 0) {
    glyph = engine::GlyphInfo{};
    return true;
  }
  const Packed& packed = Pack(character, pixelSize, CacheStyle(style));
  const float scale = size / static_cast<float>(pixelSize);
  // Read after Pack, which may have replaced the atlas. A glyph at x = 64 has u = 0.25 in an atlas
  // 256 wide but 0.125 in one of 512.
  const float atlasWidth = static_cast<float>(atlas_->Width());
  const float atlasHeight = static_cast<float>(atlas_->Height());
  glyph.advance = packed.advance * scale;
  glyph.offset = Vector2(static_cast<float>(packed.offsetX), static_cast<float>(packed.offsetY)) * scale;
  glyph.size = Vector2(static_cast<float>(packed.width), static_cast<float>(packed.height)) * scale;
  glyph.uv = hull::Rect(static_cast<float>(packed.x) / atlasWidth, static_cast<float>(packed.y) / atlasHeight,
                        static_cast<float>(packed.width) / atlasWidth, static_cast<float>(packed.height) / atlasHeight);
  return packed.provided;
}

float TtfFont::LineHeight(float size) {
  const std::int32_t pixelSize = PixelSize(size);
  if (pixelSize == 0) return 0;
  // Measured at the whole size and scaled back: 20 pixels at size 16 become 20 * 16.4 / 16 = 20.5
  // at 16.4. Ascent and Kerning do the same.
  return static_cast<float>(cache_->LineHeight(pixelSize)) * size / static_cast<float>(pixelSize);
}

float TtfFont::Ascent(float size) {
  const std::int32_t pixelSize = PixelSize(size);
  if (pixelSize == 0) return 0;
  return static_cast<float>(cache_->Ascent(pixelSize)) * size / static_cast<float>(pixelSize);
}

float TtfFont::Kerning(char32_t left, char32_t right, float size) {
  const std::int32_t pixelSize = PixelSize(size);
  if (pixelSize == 0) return 0;
  return static_cast<float>(cache_->Kerning(left, right, pixelSize)) * size / static_cast<float>(pixelSize);
}

Ref<engine::Texture2D> TtfFont::Texture() {
  if (!atlas_->IsAlive()) NewAtlas(kInitialAtlasSize, false);
  return atlas_;
}

void TtfFont::RelayoutTexts() {
  if (!atlasReplaced_) return;
  // Cleared before the walk, so that an atlas replaced from here on is noted for the next call.
  atlasReplaced_ = false;
  std::vector<Ref<engine::Scene>> scenes;
  for (std::int32_t i = 0; i < engine::SceneManager::SceneCount(); ++i)
    scenes.push_back(engine::SceneManager::GetSceneAt(i));
  scenes.push_back(engine::SceneManager::DontDestroyOnLoadScene());
  for (const auto& scene : scenes) {
    if (!scene) continue;
    for (const auto& root : scene->GetRootGameObjects()) {
      for (const auto& text : root->GetComponentsInChildren<engine::Text>(true)) {
        if (text->Font().get() == this) text->SetVerticesDirty();
      }
    }
  }
}

}  // namespace hull::player
