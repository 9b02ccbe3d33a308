/*
 * Builds a mesh as a list of corners plus a list of indices, three per triangle, that point into
 * it. Corners go in before the triangles that name them, and the stream functions convert between
 * this shared form and a flat list of separate triangles.
 */
#include "hull/engine/ui/graphics/VertexHelper.h"

#include "hull/base/error/Error.h"

namespace hull::engine {

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector2& uv0) {
  vertices_.push_back({position, color, uv0});
}

void VertexHelper::AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  auto count = CurrentVertCount();
  if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
    throw IndexError("A triangle names a corner that is not there.");
  indices_.push_back(static_cast<std::uint32_t>(a));
  indices_.push_back(static_cast<std::uint32_t>(b));
  indices_.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  auto start = CurrentVertCount();
  for (const auto& vertex : quad) vertices_.push_back(vertex);
  // Indices count from the corners already present: after four earlier corners the triangles are
  // 4, 5, 6 and 6, 7, 4, sharing the diagonal.
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

std::vector<UIVertex> VertexHelper::GetUIVertexStream() const {
  std::vector<UIVertex> stream;
  stream.reserve(indices_.size());
  for (auto index : indices_) {
    // Checked again because Vertices and Indices hand out the lists for direct editing, past the
    // test in AddTriangle.
    if (index >= vertices_.size()) throw IndexError("A triangle names a corner that is not there.");
    stream.push_back(vertices_[index]);
  }
  return stream;
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  if (stream.size() % 3 != 0) throw ArgumentError("A triangle stream holds three corners per triangle.");
  auto start = static_cast<std::uint32_t>(vertices_.size());
  for (size_t i = 0; i < stream.size(); ++i) {
    vertices_.push_back(stream[i]);
    // Corners are not merged, so a quad read as a stream and added back has six corners instead of
    // four.
    indices_.push_back(start + static_cast<std::uint32_t>(i));
  }
}

UIVertex VertexHelper::PopulateUIVertex(std::int32_t index) const {
  if (index < 0 || index >= CurrentVertCount()) throw IndexError("No corner has that index.");
  return vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, std::int32_t index) {
  if (index < 0 || index >= CurrentVertCount()) throw IndexError("No corner has that index.");
  vertices_[static_cast<size_t>(index)] = vertex;
}

}  // namespace hull::engine
