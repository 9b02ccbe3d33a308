#pragma once

#include <vector>

#include "hull/engine/particles/ParticleSystem.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/Transform.h"

namespace hull {

/// Pulls the live particles of the particle system on its object towards `target` in the x-y
/// plane, once a frame, and ends those that arrive. A particle is steered once it is older than
/// `steerStartTime` (a fraction of its life), more strongly as it ages, towards a velocity that
/// gains `acceleration` units per second squared towards the target and is capped at `maxSpeed`;
/// the z velocity of every particle that goes on is cleared. Does nothing without a system (found
/// when it starts) or a target. The particle buffer is as large as the system's maximum at start.
class ParticleSteering : public engine::Behaviour {
 public:
  // Authored fields.
  Ref<engine::Transform> target;
  float steerStartTime = 0.01f;
  float steeringPower = 100;
  float acceleration = 150;
  float maxSpeed = 20;
  float arrivalDistance = 1;
  bool destroyOnArrival = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<engine::ParticleSystem> _ps;
  std::vector<engine::Particle> _particles;
  float _sqrArrivalDistance = 0;
};

}  // namespace hull
