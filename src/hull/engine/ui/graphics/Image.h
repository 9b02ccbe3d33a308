#pragma once

#include <cstdint>

#include "hull/engine/ui/graphics/Graphic.h"

namespace hull::engine {

/// A sprite (or, without one, the colour) drawn into the rectangle: stretched (Simple), with its
/// borders kept and its middle stretched (Sliced; Tiled draws the same), or partly (Filled, by
/// FillAmount from 0 to 1, along a side or around a centre). Its preferred size is the sprite's
/// size in canvas units.
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  /// FillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower
  /// left, 1 upper left, 2 upper right, 3 lower right; Radial180 and Radial360 0 bottom, 1 left
  /// (360: right), 2 top, 3 right (360: left).

  const Ref<engine::Sprite>& Sprite() const { return sprite_; }
  void SetSprite(Ref<engine::Sprite> sprite);
  Type GetType() const { return type_; }
  void SetType(Type type);
  engine::Image::FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(engine::Image::FillMethod method);
  float FillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value);
  std::int32_t FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(std::int32_t origin);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value);
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value);
  /// Sprite pixels per canvas unit.
  float PixelsPerUnit() const;
  /// Sizes the rectangle to the sprite's size.
  void SetNativeSize();

  Ref<Texture2D> MainTexture() const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  float FlexibleWidth() const override { return -1; }
  float FlexibleHeight() const override { return -1; }
  std::int32_t LayoutPriority() const override { return 0; }

  static void Register(TypeBuilder<Image>& type);

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

  Ref<engine::Sprite> sprite_;
  Type type_ = Type::Simple;
  engine::Image::FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  std::int32_t fillOrigin_ = 0;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1;

 private:
  void Quad(VertexHelper& vertices, const hull::Rect& rect, const Vector4& uv, Color32 color);
  void Sliced(VertexHelper& vertices, const hull::Rect& rect, Color32 color);
  void Filled(VertexHelper& vertices, const hull::Rect& rect, Color32 color);
};

/// Draws nothing and takes raycasts over its whole rectangle.
class RaycastTarget final : public Graphic {
 protected:
  void OnPopulateMesh(VertexHelper& vertices) override { vertices.Clear(); }
};

}  // namespace hull::engine
