/*
 * Sets the match value for wide screens before the base scaler runs, and repeats the scaling
 * before canvases render for as long as the component is enabled.
 */
#include "hull/ui/panels/CusCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "hull/base/reflect/TypeBuilder.h"

HULL_REGISTER_TYPE(hull::CusCanvasScaler) {
  type.Base<hull::engine::CanvasScaler>()
      .Field("MinResolution", &hull::CusCanvasScaler::MinResolution)
      .Field("m_PresetInfoIsWorld", &hull::CusCanvasScaler::m_PresetInfoIsWorld);
}

namespace hull {

void CusCanvasScaler::HandleScaleWithScreenSize() {
  const Vector2 screen = canvas_->RenderingDisplaySize();
  // Testing the width first avoids dividing by zero. For a 1000 × 500 reference on a 2000 × 800
  // screen, the factors are 2 and 1.6, so height is matched.
  if (screenMatchMode_ == ScreenMatchMode::MatchWidthOrHeight && screen.x > 0 && MinResolution > screen.y / screen.x) {
    const float byWidth = screen.x / referenceResolution_.x;
    const float byHeight = screen.y / referenceResolution_.y;
    matchWidthOrHeight_ = byWidth > byHeight ? 1.0f : 0.0f;
  }
  engine::CanvasScaler::HandleScaleWithScreenSize();
}

void CusCanvasScaler::OnEnable() {
  engine::CanvasScaler::OnEnable();
  if (!beforeRebuild_) {
    // Weak, so the shared event does not keep the scaler alive.
    WeakRef<engine::Component> weak = std::static_pointer_cast<engine::Component>(shared_from_this());
    beforeRebuild_ = [weak] {
      if (auto self = std::static_pointer_cast<CusCanvasScaler>(weak.lock()); engine::IsAlive(self)) self->Handle();
    };
  }
  engine::Canvas::WillRenderCanvases() += beforeRebuild_;
}

void CusCanvasScaler::OnDisable() {
  engine::Canvas::WillRenderCanvases() -= beforeRebuild_;
  engine::CanvasScaler::OnDisable();
}

}  // namespace hull
