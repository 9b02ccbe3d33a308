#pragma once

#include "hull/engine/particles/ParticleSystem.h"
#include "hull/engine/render/TrailRenderer.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// Clears the particles of `ParticleSystem` and of its children whenever this is switched on or
/// off, so that a reused effect never shows the particles of its last use.
class ParticleClean : public engine::Behaviour {
 public:
  // Authored field.
  Ref<engine::ParticleSystem> ParticleSystem;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Clean();
};

namespace Arts {

/// Empties the points of `Trail` whenever this is switched on or off.
class TrailClean : public engine::Behaviour {
 public:
  // Authored field.
  Ref<engine::TrailRenderer> Trail;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Clean();
};

}  // namespace Arts
}  // namespace hull
