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
  Texture2D();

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
};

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
