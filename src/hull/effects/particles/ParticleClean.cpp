/*
 * Routes enabling and disabling of each component into its own Clean, so the effect is emptied at
 * both ends of a use. A reference that is unset or no longer alive makes Clean do nothing instead
 * of failing.
 */
#include "hull/effects/particles/ParticleClean.h"

#include "hull/base/reflect/TypeBuilder.h"

HULL_REGISTER_TYPE(hull::ParticleClean) {
  type.Base<hull::engine::Behaviour>().Field("ParticleSystem", &hull::ParticleClean::ParticleSystem);
}
HULL_REGISTER_TYPE(hull::Arts::TrailClean) {
  type.Base<hull::engine::Behaviour>().Field("Trail", &hull::Arts::TrailClean::Trail);
}

namespace hull {

void ParticleClean::OnEnable() {
  Clean();
}

void ParticleClean::OnDisable() {
  Clean();
}

void ParticleClean::Clean() {
  if (engine::IsAlive(ParticleSystem)) ParticleSystem->Clear(true);
}

namespace Arts {

void TrailClean::OnEnable() {
  Clean();
}

void TrailClean::OnDisable() {
  Clean();
}

void TrailClean::Clean() {
  if (!engine::IsAlive(Trail)) return;
  Trail->SetPositions({});
  Trail->Clear();
}

}  // namespace Arts
}  // namespace hull
