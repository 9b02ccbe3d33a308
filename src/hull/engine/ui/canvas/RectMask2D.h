#pragma once

#include <vector>

#include "hull/base/math/Rect.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/graphics/Graphic.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// Clips what lies below it to its rectangle (as seen on the screen, shrunk by Padding: left,
/// bottom, right, top), in drawing and in raycasts. Nested masks clip to their overlap. Graphics
/// wholly outside are not drawn and can't be hit.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
 public:
  Vector4 Padding() const { return padding_; }
  void SetPadding(const Vector4& padding) { padding_ = padding; }
  /// The clip rectangle in screen pixels, as of the last rebuild.
  hull::Rect ClipRect() const { return clipRect_; }
  /// Recomputes ClipRect now.
  void PerformClipping();
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;

  static void Register(TypeBuilder<RectMask2D>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Vector4 padding_{0};
  hull::Rect clipRect_;
};

/// A mask that clips to its rectangle like RectMask2D and may hide its own graphic.
class Mask final : public RectMask2D {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
  static void Register(TypeBuilder<Mask>& type);

 private:
  bool showMaskGraphic_ = true;
};

/// The enabled masks, brought up to date in every canvas rebuild.
class ClipperRegistry {
 public:
  static void Add(const Ref<RectMask2D>& mask);
  static void Remove(const RectMask2D* mask);
  static void PerformClipping();
};

}  // namespace hull::engine
