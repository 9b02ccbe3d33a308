#pragma once

#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {
class Camera;
}

namespace hull {

/// The holder of the main camera, on the camera's object: it fits the orthographic camera to the
/// screen from the camera record of the game configuration. The last holder woken is Instance until
/// it is destroyed. Main thread only.
class CameraController : public engine::Behaviour {
 public:
  /// The current holder; null when none is alive.
  static Ref<CameraController> Instance();
  /// The camera on the holder's object.
  Ref<engine::Camera> Camera;

  /// Keeps the design width in view (the size grows on screens taller than 1.4 : 1) and raises
  /// the camera so that the bottom of the view stays where the default size puts it. Throws
  /// InvalidOperationError before the game configuration has loaded.
  void Fix();
  /// Sets the orthographic size and puts the camera at the configured start position. Throws
  /// InvalidOperationError before the game configuration has loaded.
  void SetSize(float size);
  /// The world y of the top edge of the view.
  float GetFixPosY();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hull
