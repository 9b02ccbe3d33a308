#pragma once

#include <cstdint>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/render/Renderer.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {

/// Simple draws the sprite at its own size; Sliced and Tiled stretch or repeat it over Size.
enum class SpriteDrawMode : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2 };

/// Draws a sprite in the world, tinted by its colour, at its drawn size in units.
class SpriteRenderer final : public Renderer {
 public:
  const Ref<engine::Sprite>& Sprite() const { return sprite_; }
  /// In Simple mode the drawn size becomes the sprite's own (its pixels over its pixels per unit);
  /// otherwise, and for no sprite, the size stays.
  void SetSprite(Ref<engine::Sprite> sprite);
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  /// Width and height in units.
  Vector2 Size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }

 private:
  friend struct SpriteRendererFields;
  Ref<engine::Sprite> sprite_;
  Color color_ = Color::White();
  Vector2 size_{1, 1};
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
};

}  // namespace hull::engine
