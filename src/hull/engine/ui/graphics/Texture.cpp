/*
 * Stores pixels in memory and describes parts of them as sprites. Pixels set through SetPixel and
 * SetPixels pass through QuantizePixel, so they are held as the texture's format would keep them,
 * although each still takes a full Color32. Changes of content raise the version, which is how
 * users of the pixels learn of them. A sprite keeps a reference to its texture and works out its
 * coordinates from the texture's current size.
 */
#include "hull/engine/ui/graphics/Texture.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"

namespace hull::engine {
namespace {

struct DecoderSlot {
  Texture2D::Decoder decoder;
};

}  // namespace

Texture2D::Texture2D() {
  name_ = "Texture";
}

Ref<Texture2D> Texture2D::Create(std::int32_t width, std::int32_t height, std::string name) {
  if (width < 0 || height < 0) throw ArgumentError("A texture can't have a negative size.");
  auto texture = MakeRef<Texture2D>();
  texture->width_ = width;
  texture->height_ = height;
  // Both sides are widened before multiplying, so the product is not computed in 32 bits.
  texture->pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
  texture->name_ = std::move(name);
  return texture;
}

Ref<Texture2D> Texture2D::Create(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain,
                                 std::string name) {
  auto texture = Create(width, height, std::move(name));
  texture->format_ = format;
  texture->mipChain_ = mipChain;
  // The plain overload filled the texture with zero alpha, which a format without alpha can't
  // hold. An RGB24 texture therefore starts as (0, 0, 0, 255).
  for (auto& pixel : texture->pixels_) pixel = QuantizePixel(pixel, format);
  return texture;
}

void Texture2D::Apply() {
  CheckAlive();
  ++version_;
}

Color32 QuantizePixel(Color32 color, TextureFormat format) {
  switch (format) {
    case TextureFormat::RGBA32:
      return color;
    case TextureFormat::RGB24:
      return Color32(color.r, color.g, color.b, 255);
    case TextureFormat::RGB565: {
      // Keep the top bits and repeat them below, so full intensity stays 255.
      auto five = [](std::uint8_t v) { return static_cast<std::uint8_t>((v & 0xF8) | (v >> 5)); };
      // Green has six bits, so only two are refilled. For 200, six gives 200 | 3 = 203, while five
      // gives 200 | 6 = 206. Quantizing a result again leaves it unchanged.
      auto six = [](std::uint8_t v) { return static_cast<std::uint8_t>((v & 0xFC) | (v >> 6)); };
      return Color32(five(color.r), six(color.g), five(color.b), 255);
    }
  }
  return color;
}

void Texture2D::SetPixels(std::vector<Color32> pixels) {
  CheckAlive();
  if (pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
    throw ArgumentError("The pixel count does not match the texture's size.");
  if (format_ != TextureFormat::RGBA32) {
    for (auto& pixel : pixels) pixel = QuantizePixel(pixel, format_);
  }
  pixels_ = std::move(pixels);
  ++version_;
}

void Texture2D::SetPixel(std::int32_t x, std::int32_t y, Color32 color) {
  CheckAlive();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw IndexError("The pixel lies outside the texture.");
  // Rows follow each other from the bottom: in a texture 4 wide, pixel (1, 2) is entry 2 * 4 + 1 =
  // 9.
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
      QuantizePixel(color, format_);
  // Moves once per pixel written; SetPixels moves it once for the whole picture.
  ++version_;
}

Color32 Texture2D::GetPixel(std::int32_t x, std::int32_t y) const {
  CheckAlive();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw IndexError("The pixel lies outside the texture.");
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Texture2D::LoadImage(std::span<const std::byte> bytes) {
  CheckAlive();
  auto decoder = Globals::Get<DecoderSlot>().decoder;
  if (!decoder) {
    Log::Warning("Texture '" + name_ + "': no picture decoder is installed, so the picture was not read.");
    return false;
  }
  // The decoder writes into locals, so a failure halfway leaves the texture's members untouched.
  std::int32_t width = 0, height = 0;
  std::vector<Color32> pixels;
  bool ok = false;
  try {
    ok = decoder(bytes, width, height, pixels);
  } catch (const std::exception&) {
    ok = false;
  }
  // The signs are tested before the casts because a negative size would wrap: -1 by -1 multiplies
  // to 1 in unsigned arithmetic and would match a single pixel.
  if (!ok || width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::Warning("Texture '" + name_ + "': the picture is damaged or of an unknown kind (" +
                 std::to_string(bytes.size()) + " bytes); the texture is unchanged.");
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  ++version_;
  return true;
}

void Texture2D::SetDecoder(Decoder decoder) {
  Globals::Get<DecoderSlot>().decoder = std::move(decoder);
}

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const hull::Rect& rect, const Vector2& pivot,
                           float pixelsPerUnit, const Vector4& border) {
  // Uv reads the texture without a null test, so it relies on this check.
  Require(texture, "A sprite needs a texture.");
  auto sprite = MakeRef<Sprite>();
  sprite->texture_ = texture;
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  // Zero, negative and NaN all fail the comparison and become 100.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->border_ = border;
  sprite->name_ = texture->Name();
  return sprite;
}

// Computed on each call, so a texture that changes size changes the result. A rect from x 32 to 64
// in a texture 128 wide gives 0.25 to 0.5; an empty side divides by 1 instead of 0.
Vector4 Sprite::Uv() const {
  float w = texture_->Width() > 0 ? static_cast<float>(texture_->Width()) : 1;
  float h = texture_->Height() > 0 ? static_cast<float>(texture_->Height()) : 1;
  return {rect_.XMin() / w, rect_.YMin() / h, rect_.XMax() / w, rect_.YMax() / h};
}

}  // namespace hull::engine
