#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"

namespace hull::engine {

/// One corner of a graphic's mesh, in the graphic's local space.
struct UIVertex {
  Vector3 position{0};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0{0};
};

/// The mesh being built for a graphic: corners and triangles (three indices each).
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  std::int32_t CurrentVertCount() const { return static_cast<std::int32_t>(vertices_.size()); }
  std::int32_t CurrentIndexCount() const { return static_cast<std::int32_t>(indices_.size()); }
  void AddVert(const Vector3& position, Color32 color, const Vector2& uv0);
  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  /// Throws IndexError for an index that names no corner.
  void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
  /// Four corners in order (lower-left, upper-left, upper-right, lower-right) as two triangles.
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  /// Throws IndexError outside [0, CurrentVertCount).
  UIVertex PopulateUIVertex(std::int32_t index) const;
  /// Throws IndexError outside [0, CurrentVertCount).
  void SetUIVertex(const UIVertex& vertex, std::int32_t index);
  /// Every triangle's three corners in order, shared corners repeated. Throws IndexError when a
  /// triangle names a corner that is not there.
  std::vector<UIVertex> GetUIVertexStream() const;
  /// Appends corners taken three by three as triangles. Throws ArgumentError for a count that is
  /// not a multiple of three.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  std::vector<UIVertex>& Vertices() { return vertices_; }
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  std::vector<std::uint32_t>& Indices() { return indices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace hull::engine
