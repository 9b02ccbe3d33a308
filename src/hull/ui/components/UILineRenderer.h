#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hull/base/math/Vector.h"
#include "hull/engine/ui/graphics/Graphic.h"

namespace hull {

template <class T>
class TypeBuilder;

/// A polyline through integer points drawn as a strip of quads LineWidth thick, in the graphic's
/// local space less its pivot. Corners get a mitre where the angle and the segment lengths allow;
/// others are left open. A mesh of more than 64,000 corners is refused with an error line and drawn
/// empty. Main thread only.
class UILineRenderer : public engine::Graphic {
 public:
  static constexpr float MIN_MITER_JOIN = 0.2617994f;
  static Vector2 UV_TOP_CENTER_LEFT;
  static Vector2 UV_TOP_CENTER_RIGHT;
  static Vector2 UV_BOTTOM_CENTER_LEFT;
  static Vector2 UV_BOTTOM_CENTER_RIGHT;
  static std::array<Vector2, 4> middleUvs;

  std::vector<Vector2Int> Points;
  float LineWidth = 5;

  /// Replaces the points and rebuilds the mesh at the next canvas rebuild.
  void SetPoints(const std::vector<Vector2Int>& points);

  static void Register(TypeBuilder<UILineRenderer>& type);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  static void GeneratedUVs();
  std::array<engine::UIVertex, 4> CreateLineSegment(Vector2 start, Vector2 end);
  std::array<engine::UIVertex, 4> SetVbo(const std::array<Vector2, 4>& vertices, const std::array<Vector2, 4>& uvs);
  void PopulateMesh(engine::VertexHelper& vh, const std::vector<Vector2Int>& points);
};

}  // namespace hull
