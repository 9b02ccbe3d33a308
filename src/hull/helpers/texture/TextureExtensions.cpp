/*
 * Builds new textures and sprites from existing ones by copying, cutting out, resampling or
 * rotating pixels, and captures what a camera renders. Inputs are checked first, then the pixel
 * work fills a separate buffer or texture, so the source's pixels are not written to. Both
 * resizing functions differ only in how they derive size and ratio before sharing one bilinear
 * sampler. The screenshot variants all funnel into one capture routine, which temporarily
 * redirects the camera and relies on a scope object to undo that. Its sprite forms then wrap the
 * captured texture.
 */
#include "hull/helpers/texture/TextureExtensions.h"

#include <cmath>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/math/Scalar.h"
#include "hull/engine/render/RenderTexture.h"
#include "hull/engine/ui/canvas/Camera.h"

namespace hull::Helper::ExtensionMethods {
namespace {

// The result is a plain reference and does not keep the texture alive, so a Ref must go on holding
// it while the reference is in use.
const engine::Texture2D& Require(const Ref<engine::Texture2D>& texture) {
  if (!texture) throw NullError("The texture is missing.");
  texture->CheckAlive();
  return *texture;
}

// Gives the channels as Color so that blending works on floats and goes back to Color32 once, at
// the end.
Color ReadColor(const engine::Texture2D& texture, std::int32_t x, std::int32_t y) {
  return Color(texture.GetPixel(x, y));
}

// A whole number of pixels from a float size; throws ArgumentError when it can't be one.
std::int32_t PixelCount(float value) {
  // Rounding up keeps a partly covered pixel: 4.5 becomes 5 and 0.2 becomes 1. The range test must
  // come before the cast, because converting an out-of-range float to an integer is undefined.
  const float rounded = std::ceil(value);
  if (!std::isfinite(rounded) || rounded < 0 || rounded > 65536.0f) {
    throw ArgumentError("A texture size must be finite, at least 0 and at most 65536 pixels.");
  }
  return static_cast<std::int32_t>(rounded);
}

// Walks the target pixels and maps each back into the source by multiplying with the ratio, which
// is source size over target size. With 4 columns widened to 8 the ratio is 0.5, so target column
// 3 lands on 1.5 and blends source columns 1 and 2 equally.
Ref<engine::Texture2D> Bilinear(const engine::Texture2D& source, std::int32_t width, std::int32_t height, float ratioX,
                                float ratioY) {
  auto target = engine::Texture2D::Create(width, height);
  const std::int32_t w = source.Width();
  const std::int32_t h = source.Height();
  // Widening before multiplying matters: 65536 by 65536 does not fit in 32 bits.
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // An empty source has no pixel to sample, and w - 1 would become index -1. The target then keeps
  // default Color32 values.
  if (w > 0 && h > 0) {
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        const float sx = ratioX * static_cast<float>(x);
        const float sy = ratioY * static_cast<float>(y);
        const std::int32_t x0 = std::min(static_cast<std::int32_t>(std::floor(sx)), w - 1);
        // At the last column both neighbours collapse onto the same pixel, so the edge colour is
        // repeated instead of reading outside the source. Rows work the same way.
        const std::int32_t x1 = std::min(x0 + 1, w - 1);
        const std::int32_t y0 = std::min(static_cast<std::int32_t>(std::floor(sy)), h - 1);
        const std::int32_t y1 = std::min(y0 + 1, h - 1);
        const float fx = sx - static_cast<float>(x0);
        const float fy = sy - static_cast<float>(y0);
        const Color c00 = ReadColor(source, x0, y0), c10 = ReadColor(source, x1, y0);
        const Color c01 = ReadColor(source, x0, y1), c11 = ReadColor(source, x1, y1);
        auto mix = [&](float a, float b, float c, float d) {
          // The four weights add up to 1. For fx 0.25 and fy 0.5 they are 0.375, 0.125, 0.375 and
          // 0.125.
          return math::Clamp01(a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy);
        };
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            Color32(Color(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                          mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)));
      }
    }
  }
  target->SetPixels(std::move(pixels));
  target->Apply();
  return target;
}

// Restores a camera's target, the active target, and frees the temporary one on every way out.
struct ScreenshotScope {
  const engine::Camera& camera;
  Ref<engine::RenderTexture> remembered;
  Ref<engine::RenderTexture> temporary;
  // Runs after an exception too, when temporary may still be null. The temporary target is
  // released last, once it is neither active nor the camera's target.
  ~ScreenshotScope() {
    engine::RenderTexture::SetActive(nullptr);
    engine::CameraRendering::SetTargetTexture(camera, remembered);
    if (temporary) temporary->Release();
  }
};

}  // namespace

// Passes self on rather than a Clone, with a rectangle covering the whole texture.
Ref<engine::Sprite> Texture2DToSprite(const Ref<engine::Texture2D>& self) {
  const auto& texture = Require(self);
  return engine::Sprite::Create(
      self, hull::Rect(0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())),
      Vector2(0.0f, 0.0f));
}

Ref<engine::Texture2D> Clone(const Ref<engine::Texture2D>& self) {
  const auto& source = Require(self);
  auto copy = engine::Texture2D::Create(source.Width(), source.Height());
  copy->SetPixels(source.Pixels());
  copy->Apply();
  return copy;
}

// Copies only the sprite's rectangle out of its texture. For a rectangle starting at (10, 20),
// target pixel (0, 0) comes from source pixel (10, 20). Fractions in the rectangle are dropped by
// the casts.
Ref<engine::Texture2D> SpriteToTexture2D(const Ref<engine::Sprite>& self) {
  if (!self) throw NullError("The sprite is missing.");
  self->CheckAlive();
  const auto& source = Require(self->Texture());
  const hull::Rect area = self->Rect();
  const auto x0 = static_cast<std::int32_t>(area.x);
  const auto y0 = static_cast<std::int32_t>(area.y);
  const auto w = static_cast<std::int32_t>(area.width);
  const auto h = static_cast<std::int32_t>(area.height);
  auto target = engine::Texture2D::Create(w, h);
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          source.GetPixel(x0 + x, y0 + y);
    }
  }
  target->SetPixels(std::move(pixels));
  target->Apply();
  return target;
}

Ref<engine::Texture2D> ScaleTextureBilinear(const Ref<engine::Texture2D>& self, float scaleFactor) {
  const auto& source = Require(self);
  // Written as a negated comparison so that NaN is refused as well as zero and negatives.
  if (!(scaleFactor > 0) || !std::isfinite(scaleFactor)) throw ArgumentError("The scale must be positive and finite.");
  // A factor of 0.25 gives a ratio of 4, so target columns 0, 1 and 2 read source columns 0, 4 and
  // 8; the columns between are skipped, not averaged.
  const float ratio = 1.0f / scaleFactor;
  return Bilinear(source, PixelCount(static_cast<float>(source.Width()) * scaleFactor),
                  PixelCount(static_cast<float>(source.Height()) * scaleFactor), ratio, ratio);
}

// Each axis has its own ratio, so proportions may change. The ratios use the unrounded size: a
// width of 2.5 makes 3 columns but divides by 2.5. A zero size yields an unusable ratio, which is
// never read because the target has no pixels.
Ref<engine::Texture2D> SizeTextureBilinear(const Ref<engine::Texture2D>& self, const Vector2& size) {
  const auto& source = Require(self);
  return Bilinear(source, PixelCount(size.x), PixelCount(size.y), static_cast<float>(source.Width()) / size.x,
                  static_cast<float>(source.Height()) / size.y);
}

// Keeps the source's size and turns about (w / 2, h / 2). Each target pixel looks up its source
// pixel, which avoids holes; those that map outside stay transparent. At 90 degrees in a 3 by 3
// texture, target (2, 1) takes source (1, 0).
Ref<engine::Texture2D> RotateTexture(const Ref<engine::Texture2D>& self, float eulerAngles) {
  const auto& source = Require(self);
  float s = 0;
  float c = 1;
  const float quarter = eulerAngles / 90.0f;
  if (std::isfinite(quarter) && quarter == std::floor(quarter)) {
    // Exact turns by right angles: sines of multiples of 90 degrees are -1, 0 or 1.
    const auto turns = static_cast<std::int64_t>(std::fmod(static_cast<double>(quarter), 4.0) + 4) % 4;
    constexpr float kSin[] = {0, 1, 0, -1};
    constexpr float kCos[] = {1, 0, -1, 0};
    s = kSin[turns];
    c = kCos[turns];
  } else {
    const float phi = eulerAngles / 57.2957764f;
    s = std::sin(phi);
    c = std::cos(phi);
  }
  const std::int32_t w = source.Width();
  const std::int32_t h = source.Height();
  const std::int32_t xc = w / 2;
  const std::int32_t yc = h / 2;
  const auto& src = source.Pixels();
  std::vector<Color32> pixels(src.size(), Color32(0, 0, 0, 0));
  for (std::int32_t j = 0; j < h; ++j) {
    for (std::int32_t i = 0; i < w; ++i) {
      const float fx = c * static_cast<float>(i - xc) + s * static_cast<float>(j - yc) + static_cast<float>(xc);
      const float fy = c * static_cast<float>(j - yc) - s * static_cast<float>(i - xc) + static_cast<float>(yc);
      // Skips values too large for the integer casts below. The negated form also catches NaN, so
      // a non-finite angle produces a fully transparent result.
      if (!(std::fabs(fx) < 2e9f) || !(std::fabs(fy) < 2e9f)) continue;
      const auto sx = static_cast<std::int32_t>(fx);
      const auto sy = static_cast<std::int32_t>(fy);
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
        pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)] =
            src[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)];
      }
    }
  }
  auto target = engine::Texture2D::Create(w, h);
  target->SetPixels(std::move(pixels));
  target->Apply();
  return target;
}

// Unlike Clone, this asks for RGB24, a format without an alpha channel, instead of leaving the
// format to Create's default.
Ref<engine::Texture2D> ToTexture2D(const Ref<engine::Texture2D>& self) {
  const auto& source = Require(self);
  auto copy = engine::Texture2D::Create(source.Width(), source.Height(), engine::TextureFormat::RGB24, false);
  copy->SetPixels(source.Pixels());
  return copy;
}

Ref<engine::Texture2D> CameraScreenshotAsTexture(const Ref<engine::Camera>& self, engine::TextureFormat textureFormat) {
  if (!self) throw NullError("The camera is missing.");
  self->CheckAlive();
  // Must be set up before the camera is redirected, since it records the target to put back.
  ScreenshotScope scope{*self, engine::CameraRendering::TargetTexture(*self), nullptr};
  const auto width = static_cast<std::int32_t>(self->PixelWidth());
  const auto height = static_cast<std::int32_t>(self->PixelHeight());
  scope.temporary = engine::RenderTexture::Create(width, height, 24);
  engine::CameraRendering::SetTargetTexture(*self, scope.temporary);
  engine::CameraRendering::Render(*self);
  auto texture = engine::Texture2D::Create(width, height, textureFormat, false);
  // ReadPixels is given no source, so the temporary target has to be made active first, after the
  // camera has rendered into it.
  engine::RenderTexture::SetActive(scope.temporary);
  engine::CameraRendering::ReadPixels(*texture, hull::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                      0, 0);
  texture->Apply();
  return texture;
}

// RGB565 packs a pixel into 16 bits with no alpha, so colours are coarser than in the RGBA form.
Ref<engine::Texture2D> CameraScreenshotAsTextureRGB(const Ref<engine::Camera>& self) {
  return CameraScreenshotAsTexture(self, engine::TextureFormat::RGB565);
}

Ref<engine::Texture2D> CameraScreenshotAsTextureRGBA(const Ref<engine::Camera>& self) {
  return CameraScreenshotAsTexture(self, engine::TextureFormat::RGBA32);
}

// The sprite is built on the newly captured texture. A missing camera throws NullError in the
// capture step, before any sprite is made.
Ref<engine::Sprite> CameraScreenshotAsSprite(const Ref<engine::Camera>& self, engine::TextureFormat textureFormat) {
  return Texture2DToSprite(CameraScreenshotAsTexture(self, textureFormat));
}

Ref<engine::Sprite> CameraScreenshotAsSpriteRGB(const Ref<engine::Camera>& self) {
  return Texture2DToSprite(CameraScreenshotAsTextureRGB(self));
}

Ref<engine::Sprite> CameraScreenshotAsSpriteRGBA(const Ref<engine::Camera>& self) {
  return Texture2DToSprite(CameraScreenshotAsTextureRGBA(self));
}

}  // namespace hull::Helper::ExtensionMethods
