#pragma once

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/ui/canvas/Canvas.h"

namespace hull {

/// The UI canvas's scaler: the toolkit's, with a wide-screen rule. When the screen's height-to-width
/// ratio falls below MinResolution, matching by width or height switches to whichever keeps the
/// whole reference resolution in view, and the choice is kept in the match value. It also scales
/// again before every canvas rebuild.
class CusCanvasScaler : public engine::CanvasScaler {
 public:
  /// A height-to-width ratio; 0 switches the rule off.
  float MinResolution = 0;
  bool m_PresetInfoIsWorld = false;

  Vector2 referenceResolution() const { return ReferenceResolution(); }
  void HandleScaleWithScreenSize() override;
  void SetScaleFactor(float factor) { ApplyScaleFactor(factor); }
  void SetReferencePixelsPerUnit(float value) { ApplyReferencePixelsPerUnit(value); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Delegate<void()> beforeRebuild_;
};

}  // namespace hull
