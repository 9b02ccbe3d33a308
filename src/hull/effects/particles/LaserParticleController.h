#pragma once

#include "hull/base/math/Vector.h"
#include "hull/engine/particles/ParticleSystem.h"
#include "hull/engine/render/LineRenderer.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// Keeps the end particles of a laser at the last point of its line (in world space), moving them
/// only when that point moved. Without a line of its own set, it takes the one on its object; with
/// no end particles set it warns once at start and places nothing. It never starts or stops the
/// particles.
class LaserParticleController : public engine::Behaviour {
 public:
  // Authored fields.
  Ref<engine::LineRenderer> _lineRenderer;
  Ref<engine::ParticleSystem> _endParticles;
  bool _debugMode = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateEndParticlesPosition(bool force);

  Vector3 _lastEndPosition{0};
  bool _isInitialized = false;
};

}  // namespace hull
