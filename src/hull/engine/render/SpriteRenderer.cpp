/*
 * Registers the sprite renderer's fields for reflection and fits its size to a newly set sprite.
 */
#include "hull/engine/render/SpriteRenderer.h"

#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

HULL_REGISTER_ENUM(SpriteDrawMode, Simple, Sliced, Tiled);

struct SpriteRendererFields {
  static void Register(TypeBuilder<SpriteRenderer>& type) {
    using S = SpriteRenderer;
    type.Base<Renderer>()
        .Field("Sprite", &S::sprite_)
        .Field("Color", &S::color_)
        .Field("Size", &S::size_)
        .Field("DrawMode", &S::drawMode_);
  }
};

HULL_REGISTER_TYPE(SpriteRenderer) {
  SpriteRendererFields::Register(type);
}

void SpriteRenderer::SetSprite(Ref<engine::Sprite> sprite) {
  sprite_ = std::move(sprite);
  // A 200 by 100 pixel sprite at 100 pixels per unit becomes 2 by 1 units. The test for a positive
  // value also prevents a division by zero.
  if (sprite_ && drawMode_ == SpriteDrawMode::Simple && sprite_->PixelsPerUnit() > 0) {
    const auto rect = sprite_->Rect();
    size_ = Vector2(rect.width, rect.height) / sprite_->PixelsPerUnit();
  }
}

}  // namespace hull::engine
