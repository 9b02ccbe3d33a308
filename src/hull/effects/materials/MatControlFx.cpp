/*
 * Drives the "_EmissionAnim" shader value of a sprite and, in one of the two components, a
 * particle system along with it. Both ChangeState methods check their renderer and then share
 * SetEmissionLook, which edits the value through a property block that each component creates in
 * Awake. MatControlFx then passes the same flag on to ChangeEmission, which can also be called by
 * itself and keeps its own playing mark.
 */
#include "hull/effects/materials/MatControlFx.h"

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::MatControlFx) {
  using M = hull::MatControlFx;
  type.Base<hull::engine::Behaviour>()
      .Field("ps", &M::ps)
      .Method("ChangeState", &M::ChangeState)
      .Method("ChangeEmission", &M::ChangeEmission);
}
HULL_REGISTER_TYPE(hull::SpriteAnimControlFx) {
  using S = hull::SpriteAnimControlFx;
  type.Base<hull::engine::Behaviour>().Field("Spr", &S::Spr).Method("ChangeState", &S::ChangeState);
}

namespace hull {

const std::int32_t MatControlFx::EmissionAnim = engine::Shader::PropertyToID("_EmissionAnim");
const std::int32_t SpriteAnimControlFx::EmissionAnim = engine::Shader::PropertyToID("_EmissionAnim");

namespace {

void SetEmissionLook(engine::SpriteRenderer& renderer, engine::MaterialPropertyBlock& block, std::int32_t id, bool on) {
  // Starts from the block already on the renderer, so that writing it back changes this one value
  // and carries the others along.
  renderer.GetPropertyBlock(block);
  block.SetFloat(id, on ? 1.0f : 0.0f);
  renderer.SetPropertyBlock(block);
}

}  // namespace

void MatControlFx::Awake() {
  _materialProperty = engine::MaterialPropertyBlock();
  _spr = GetComponent<engine::SpriteRenderer>();
}

void MatControlFx::ChangeState(bool isPlay) {
  if (!engine::IsAlive(_spr)) throw NullError("'" + DebugName() + "' has no sprite renderer to light.");
  SetEmissionLook(*_spr, _materialProperty, EmissionAnim, isPlay);
  // Runs last, so a missing `ps` throws after the sprite's look has already changed.
  ChangeEmission(isPlay);
}

void MatControlFx::ChangeEmission(bool isEmission) {
  if (!engine::IsAlive(ps)) throw NullError("'" + DebugName() + "' has no particle system to switch.");
  if (isEmission) {
    if (_psPlaying) return;
    ps->Play();
    _psPlaying = true;
    return;
  }
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
  // The mark follows what the system reports, not the request: while it still emits, the mark
  // stays and a following true returns early.
  if (!ps->IsEmitting()) _psPlaying = false;
}

void SpriteAnimControlFx::Awake() {
  _materialProperty = engine::MaterialPropertyBlock();
}

void SpriteAnimControlFx::ChangeState(bool isPlay) {
  if (!engine::IsAlive(Spr)) throw NullError("'" + DebugName() + "' has no sprite renderer to light.");
  SetEmissionLook(*Spr, _materialProperty, EmissionAnim, isPlay);
}

}  // namespace hull
