/*
 * Holds two independent particle helpers. One maps a single size value onto two systems when
 * enabled or called; the other polls its system each frame and switches a light on the changes.
 */
#include "hull/effects/particles/ParticleControlForFireWall.h"

#include <algorithm>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::ParticleControlForFireWall) {
  using F = hull::ParticleControlForFireWall;
  type.Base<hull::engine::Behaviour>()
      .Field("fireWallSize", &F::fireWallSize)
      .Field("psEmission", &F::psEmission)
      .Field("psFirewall", &F::psFirewall)
      .Method("SetFireWallSize", &F::SetFireWallSize);
}
HULL_REGISTER_TYPE(hull::ParticleLitControl) {
  using L = hull::ParticleLitControl;
  type.Base<hull::engine::Behaviour>().Field("lit2D", &L::lit2D).Field("ps", &L::ps).Field("isPlaying", &L::isPlaying);
}

namespace hull {

void ParticleControlForFireWall::OnEnable() {
  SetFireWallSize();
}

void ParticleControlForFireWall::SetFireWallSize() {
  if (!engine::IsAlive(psEmission) || !engine::IsAlive(psFirewall)) return;
  // Clamping bounds both results: size 0.5 gives radius 0.325 and start size 1.75, while 3 counts
  // as 1 and gives 0.5 and 2.
  const float size = std::clamp(fireWallSize, 0.0f, 1.0f);
  psEmission->shape.shapeType = engine::ParticleSystemShapeType::SingleSidedEdge;
  psEmission->shape.radius = 0.15f + 0.35f * size;
  psFirewall->main.startSize = engine::MinMaxCurve(1.5f + 0.5f * size);
}

void ParticleLitControl::Start() {
  ps = GetComponent<engine::ParticleSystem>();
}

void ParticleLitControl::Update() {
  if (!engine::IsAlive(lit2D) || !engine::IsAlive(ps)) return;
  // `isPlaying` remembers the last switch, so the light is touched only on a change. If it is
  // authored true while the system is idle, the first Update turns the light off.
  if (ps->IsPlaying() && !isPlaying) {
    lit2D->SetEnabled(true);
    isPlaying = true;
  }
  if (!ps->IsPlaying() && !ps->IsEmitting() && isPlaying) {
    lit2D->SetEnabled(false);
    isPlaying = false;
  }
}

}  // namespace hull
