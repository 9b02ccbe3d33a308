/*
 * Keeps an encoded image with its placement data and decodes it on demand through a decoder shared
 * by the whole process.
 */
#include "hull/engine/assets/Sprite.h"

#include "hull/base/globals/Globals.h"

namespace hull::engine {
namespace {
struct SpriteDecoder {
  Sprite::Decoder decoder;
};
}  // namespace

Sprite::Sprite(std::string name, std::vector<std::byte> image, SpriteInfo info)
    : image_(std::move(image)), info_(info) {
  name_ = std::move(name);
}

const std::vector<std::byte>& Sprite::ImageBytes() const {
  CheckAlive();
  return image_;
}

const SpriteInfo& Sprite::Info() const {
  CheckAlive();
  return info_;
}

Ref<hull::Object> Sprite::Picture() const {
  CheckAlive();
  // A decoded picture is kept even if the decoder is changed later. A null result is not
  // remembered, so the next call asks the decoder again.
  if (picture_) return picture_;
  auto decoder = Globals::Get<SpriteDecoder>().decoder;
  if (!decoder) return nullptr;
  picture_ = decoder(*this);
  return picture_;
}

void Sprite::SetDecoder(Decoder decoder) {
  Globals::Get<SpriteDecoder>().decoder = std::move(decoder);
}

}  // namespace hull::engine
