#pragma once

#include <cstdint>

#include "hull/engine/particles/ParticleSystem.h"
#include "hull/engine/render/SpriteRenderer.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/graphics/Material.h"

namespace hull {

/// Switches a sprite's emission look ("_EmissionAnim" 1 or 0 through the renderer's property
/// block) together with a particle system's emission. The sprite renderer is the one on its
/// object, found when it wakes.
class MatControlFx : public engine::Behaviour {
 public:
  /// Sets the look, then ChangeEmission(isPlay). Throws NullError without a sprite renderer.
  void ChangeState(bool isPlay);
  /// true: plays `ps` unless already marked playing (so a repeated true does not restart it);
  /// false: stops `ps` and its children emitting, and drops the mark once `ps` no longer emits.
  /// Throws NullError when `ps` is not set.
  void ChangeEmission(bool isEmission);

  static const std::int32_t EmissionAnim;

  // Authored field.
  Ref<engine::ParticleSystem> ps;

 protected:
  void Awake() override;

 private:
  Ref<engine::SpriteRenderer> _spr;
  engine::MaterialPropertyBlock _materialProperty;
  bool _psPlaying = false;
};

/// Switches the emission look ("_EmissionAnim" 1 or 0) of the sprite `Spr` through its
/// property block, and nothing else.
class SpriteAnimControlFx : public engine::Behaviour {
 public:
  /// Throws NullError when `Spr` is not set.
  void ChangeState(bool isPlay);

  static const std::int32_t EmissionAnim;

  // Authored field.
  Ref<engine::SpriteRenderer> Spr;

 protected:
  void Awake() override;

 private:
  engine::MaterialPropertyBlock _materialProperty;
};

}  // namespace hull
