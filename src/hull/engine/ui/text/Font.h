#pragma once

#include <cstdint>
#include <string>

#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {

/// How one character is drawn, in units of the asked font size (pixels at scale 1): the pen moves
/// by Advance; the picture spans Size from Offset (its lower-left corner relative to the pen on
/// the baseline); Uv is its place in the font's texture (0 to 1, v up).
struct GlyphInfo {
  float advance = 0;
  Vector2 offset{0};
  Vector2 size{0};
  hull::Rect uv;
};

/// Bit flags of a character's style.
enum FontStyleBits : std::uint32_t { kFontNormal = 0, kFontBold = 1, kFontItalic = 2 };

/// The seam to a font: measures and places characters. The back end's font draws glyphs into
/// Texture (a texture that may grow new glyphs, keeping the place of old ones); a font without a
/// texture draws glyphs as plain boxes. Main thread only.
class IFont {
 public:
  virtual ~IFont() = default;
  virtual std::string Name() const = 0;
  /// False when the font has no picture for `character`; `glyph` then holds what to draw instead.
  virtual bool GetGlyph(char32_t character, float size, std::uint32_t style, GlyphInfo& glyph) = 0;
  /// Distance between baselines of single-spaced lines, and from a line's top to its baseline.
  virtual float LineHeight(float size) = 0;
  virtual float Ascent(float size) = 0;
  /// Extra pen movement between two characters; 0 for fonts without kerning.
  virtual float Kerning(char32_t left, char32_t right, float size) {
    (void)left;
    (void)right;
    (void)size;
    return 0;
  }
  virtual Ref<Texture2D> Texture() { return nullptr; }
};

/// A font of fixed metrics for tests and for builds without a font file: narrow characters (below
/// U+1100) advance half the size, wide ones (Chinese, Korean, Japanese) the whole size; bold adds a
/// tenth. Lines are 1.2 x size apart with the baseline 0.8 x size below the top; glyphs are boxes
/// from the baseline up to 0.7 x size.
class FixedFont final : public IFont {
 public:
  explicit FixedFont(std::string name = "Fixed") : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  bool GetGlyph(char32_t character, float size, std::uint32_t style, GlyphInfo& glyph) override;
  float LineHeight(float size) override { return size * 1.2f; }
  float Ascent(float size) override { return size * 0.8f; }

 private:
  std::string name_;
};

/// The fonts known by name. Texts name their font; the default font serves texts that name none.
class Fonts {
 public:
  /// Replaces a font of the same name. Null throws NullError.
  static void Register(const Ref<IFont>& font);
  static Ref<IFont> Find(const std::string& name);
  static void SetDefault(const Ref<IFont>& font);
  /// The default font, or null when none is set.
  static Ref<IFont> Default();
};

}  // namespace hull::engine
