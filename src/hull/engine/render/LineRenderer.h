#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/render/Renderer.h"

namespace hull::engine {

/// Draws a polyline through its points: in world space with `useWorldSpace`, else in its object's
/// local space. Widths in units, from the first point to the last.
class LineRenderer final : public Renderer {
 public:
  std::int32_t PositionCount() const { return static_cast<std::int32_t>(positions_.size()); }
  /// New points start at the origin. Throws ArgumentError for a negative count.
  void SetPositionCount(std::int32_t count);
  /// Throws IndexError outside [0, PositionCount).
  Vector3 GetPosition(std::int32_t index) const;
  void SetPosition(std::int32_t index, const Vector3& position);
  /// Copies as many points as fit into `out`; returns how many.
  std::int32_t GetPositions(std::span<Vector3> out) const;
  /// Replaces every point.
  void SetPositions(std::span<const Vector3> positions);

  // Registered fields.
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();

 private:
  friend struct LineRendererFields;
  std::vector<Vector3> positions_;
};

}  // namespace hull::engine
