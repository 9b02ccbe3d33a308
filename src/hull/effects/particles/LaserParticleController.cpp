/*
 * Places the end particles on the line's last point, once unconditionally in Start and then from
 * Update whenever that point has moved. Both go through UpdateEndParticlesPosition, which
 * remembers the last placed position for the comparison.
 */
#include "hull/effects/particles/LaserParticleController.h"

#include <limits>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::LaserParticleController) {
  using L = hull::LaserParticleController;
  type.Base<hull::engine::Behaviour>()
      .Field("_lineRenderer", &L::_lineRenderer)
      .Field("_endParticles", &L::_endParticles)
      .Field("_debugMode", &L::_debugMode);
}

namespace hull {

void LaserParticleController::Start() {
  if (!engine::IsAlive(_lineRenderer)) _lineRenderer = GetComponent<engine::LineRenderer>();
  if (!engine::IsAlive(_endParticles)) engine::Log::Warning("未关联粒子系统，请手动拖拽赋值");
  // Forced because the remembered position starts at zero: a line ending at the world origin would
  // otherwise count as not moved and leave the particles where they were.
  UpdateEndParticlesPosition(true);
  _isInitialized = true;
}

void LaserParticleController::Update() {
  UpdateEndParticlesPosition(false);
}

void LaserParticleController::UpdateEndParticlesPosition(bool force) {
  // Unset end particles have no object to place.
  if (!engine::IsAlive(_lineRenderer) || !engine::IsAlive(_endParticles)) return;
  const std::int32_t count = _lineRenderer->PositionCount();
  if (count < 1) return;
  const Vector3 end = _lineRenderer->Transform()->TransformPoint(_lineRenderer->GetPosition(count - 1));
  const float moved = math::SqrMagnitude(Vector3(end - _lastEndPosition));
  // Compares squared distance with a bound barely above zero, about 1.1e-44, so practically only
  // an unchanged point is skipped.
  if (!force && moved < 8 * std::numeric_limits<float>::denorm_min()) return;
  _endParticles->Transform()->SetPosition(end);
  _lastEndPosition = end;
  if (_debugMode) {
    engine::Log::Info(Format("激光末端位置更新: {0}", Format("({0:F2}, {1:F2}, {2:F2})", end.x, end.y, end.z)));
  }
}

}  // namespace hull
