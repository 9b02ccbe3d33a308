#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

/// How a texture keeps its pixels: 16-bit RGB (5, 6 and 5 bits), 24-bit RGB or 32-bit RGBA.
/// Pixels written to a format with fewer bits are cut to what it holds (alpha 255 without alpha).
enum class TextureFormat : std::int32_t { RGB24 = 3, RGBA32 = 4, RGB565 = 7 };

/// A picture in memory: a width and height in pixels and, when known here, its RGBA pixels, the
/// first row at the bottom. Back ends upload the pixels and upload again when Version changes.
class Texture2D final : public EngineObject {
 public:
  /// Turns encoded picture bytes (PNG, JPEG, ...) into pixels; false for bytes it can't read.
  /// The player installs one; without it LoadImage fails.
  using Decoder = Delegate<bool(std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height,
                                std::vector<Color32>& pixels)>;

  /// A texture of `width` x `height` transparent pixels. Throws ArgumentError for a negative size.
  static Ref<Texture2D> Create(std::int32_t width, std::int32_t height, std::string name = "Texture");
  /// The same in `format`, with or without a mip chain; pixels start transparent black as the
  /// format holds it.
  static Ref<Texture2D> Create(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain,
                               std::string name = "Texture");
  Texture2D();

  /// RGBA32 with a mip chain unless created otherwise.
  TextureFormat Format() const { return format_; }
  bool MipChain() const { return mipChain_; }
  /// Marks the pixels written since as ready for the back ends (Version grows).
  void Apply();

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  /// Row-major, bottom row first; width x height entries.
  const std::vector<Color32>& Pixels() const { return pixels_; }
  /// Throws ArgumentError when `pixels` has not width x height entries.
  void SetPixels(std::vector<Color32> pixels);
  void SetPixel(std::int32_t x, std::int32_t y, Color32 color);
  Color32 GetPixel(std::int32_t x, std::int32_t y) const;
  /// Replaces size and pixels by the decoded `bytes`. A damaged picture (or no decoder) leaves the
  /// texture as it was, logs a warning naming the texture and returns false.
  bool LoadImage(std::span<const std::byte> bytes);
  /// Grows by one with every change of size or pixels.
  std::uint32_t Version() const { return version_; }

  static void SetDecoder(Decoder decoder);

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<Color32> pixels_;
  std::uint32_t version_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = true;
};

/// `color` as `format` keeps it.
Color32 QuantizePixel(Color32 color, TextureFormat format);

/// A part of a texture drawn as a picture. Rect is in texture pixels; Border is the nine-slice
/// margin in pixels (left, bottom, right, top); Pivot a fraction of the rect.
class Sprite final : public EngineObject {
 public:
  /// Throws NullError for a missing texture.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, const hull::Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100, const Vector4& border = Vector4(0));

  const Ref<Texture2D>& Texture() const { return texture_; }
  hull::Rect Rect() const { return rect_; }
  Vector4 Border() const { return border_; }
  Vector2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// The rect as texture coordinates from 0 to 1: (uMin, vMin, uMax, vMax).
  Vector4 Uv() const;

 private:
  Ref<Texture2D> texture_;
  hull::Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  Vector4 border_{0};
};

}  // namespace hull::engine
