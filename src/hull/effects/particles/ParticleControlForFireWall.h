#pragma once

#include "hull/engine/lights/Light2D.h"
#include "hull/engine/particles/ParticleSystem.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// Sizes a fire wall from `fireWallSize` (0 to 1, clamped) when switched on and on request: the
/// emitting system's shape becomes a single-sided edge of radius 0.15 + 0.35 × size and the wall
/// system's start size the constant 1.5 + 0.5 × size. Needs both systems; otherwise does nothing.
class ParticleControlForFireWall : public engine::Behaviour {
 public:
  void SetFireWallSize();

  // Authored fields.
  float fireWallSize = 0;
  Ref<engine::ParticleSystem> psEmission;
  Ref<engine::ParticleSystem> psFirewall;

 protected:
  void OnEnable() override;
};

/// Switches a 2D light on while the particle system on its object plays, and off once it has
/// neither played nor emitted. The system is the one on its object, found at start (an authored
/// one is replaced).
class ParticleLitControl : public engine::Behaviour {
 public:
  // Authored fields.
  Ref<engine::Light2D> lit2D;
  Ref<engine::ParticleSystem> ps;
  bool isPlaying = false;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace hull
