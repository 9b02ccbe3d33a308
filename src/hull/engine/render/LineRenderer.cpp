/*
 * Stores the points of a line and registers its fields for reflection. The point vector is the
 * only record of the count, so the indexed accessors check against its current size, and both
 * SetPositionCount and SetPositions change which indices are valid.
 */
#include "hull/engine/render/LineRenderer.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

// A friend of LineRenderer, because the registration needs a pointer to the private positions_.
struct LineRendererFields {
  static void Register(TypeBuilder<LineRenderer>& type) {
    using L = LineRenderer;
    type.Base<Renderer>()
        .Field("positions", &L::positions_)
        .Field("useWorldSpace", &L::useWorldSpace)
        .Field("loop", &L::loop)
        .Field("startWidth", &L::startWidth)
        .Field("endWidth", &L::endWidth)
        .Field("startColor", &L::startColor)
        .Field("endColor", &L::endColor);
  }
};

HULL_REGISTER_TYPE(LineRenderer) {
  LineRendererFields::Register(type);
}

void LineRenderer::SetPositionCount(std::int32_t count) {
  if (count < 0) throw ArgumentError("A line can't have a negative number of points.");
  // Existing points keep their values: going from 3 to 5 appends two at the origin, and going back
  // to 3 drops those two.
  positions_.resize(static_cast<size_t>(count), Vector3(0));
}

Vector3 LineRenderer::GetPosition(std::int32_t index) const {
  if (index < 0 || index >= PositionCount()) throw IndexError("The line has no point of that index.");
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(std::int32_t index, const Vector3& position) {
  if (index < 0 || index >= PositionCount()) throw IndexError("The line has no point of that index.");
  positions_[static_cast<size_t>(index)] = position;
}

std::int32_t LineRenderer::GetPositions(std::span<Vector3> out) const {
  // With 4 points and room for 2, the first 2 are copied and 2 is returned.
  auto count = std::min(out.size(), positions_.size());
  std::copy_n(positions_.begin(), count, out.begin());
  return static_cast<std::int32_t>(count);
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  positions_.assign(positions.begin(), positions.end());
}

}  // namespace hull::engine
