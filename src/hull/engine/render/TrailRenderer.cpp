/*
 * Records where its object has been as time-stamped points, oldest first. LateUpdate drops expired
 * points and then, while emitting, appends the current position if it is far enough from the last
 * one. Points set by hand go through AddPosition too, so they age in the same way.
 */
#include "hull/engine/render/TrailRenderer.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::engine {

HULL_REGISTER_TYPE(TrailRenderer) {
  using T = TrailRenderer;
  type.Base<Renderer>()
      .Field("time", &T::time)
      .Field("minVertexDistance", &T::minVertexDistance)
      .Field("emitting", &T::emitting)
      .Field("startWidth", &T::startWidth)
      .Field("endWidth", &T::endWidth)
      .Field("startColor", &T::startColor)
      .Field("endColor", &T::endColor);
}

Vector3 TrailRenderer::GetPosition(std::int32_t index) const {
  if (index < 0 || index >= PositionCount()) throw IndexError("The trail has no point of that index.");
  return points_[static_cast<size_t>(index)].position;
}

std::int32_t TrailRenderer::GetPositions(std::span<Vector3> out) const {
  auto count = std::min(out.size(), points_.size());
  for (size_t i = 0; i < count; ++i) out[i] = points_[i].position;
  return static_cast<std::int32_t>(count);
}

void TrailRenderer::SetPositions(std::span<const Vector3> positions) {
  points_.clear();
  for (const auto& position : positions) AddPosition(position);
}

void TrailRenderer::AddPosition(const Vector3& position) {
  // Stamped with the time of the call, so points from one SetPositions call expire together.
  points_.push_back({position, Time::GameTime()});
}

void TrailRenderer::Clear() {
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  const double now = Time::GameTime();
  // Runs before the emitting test, so a trail that stopped emitting still fades out. With time =
  // 5, a point made at 10 is kept up to and including 15.
  std::erase_if(points_, [&](const Point& point) { return now - point.madeAt > static_cast<double>(time); });
  if (!emitting) return;
  const Vector3 here = Transform()->Position();
  // The empty test must come first, because back() on an empty list is undefined.
  if (points_.empty() || math::Distance(points_.back().position, here) >= minVertexDistance) AddPosition(here);
}

}  // namespace hull::engine
