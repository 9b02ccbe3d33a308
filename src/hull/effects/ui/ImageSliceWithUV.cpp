/*
 * Rewrites a UI mesh so that red and green encode each vertex's place in the mesh bounds.
 * ModifyMesh makes one pass to find the bounds and a second to colour, since no vertex can be
 * normalised before both extremes are known.
 */
#include "hull/effects/ui/ImageSliceWithUV.h"

#include <algorithm>

#include "hull/base/reflect/TypeBuilder.h"

HULL_REGISTER_TYPE(hull::ImageSliceWithUV) {
  type.Base<hull::engine::BaseMeshEffect>().Base<hull::engine::Behaviour>();
}

namespace hull {
namespace {

std::uint8_t Normalised(float value, float low, float high) {
  if (high == low) return 0;
  const float t = (value - low) / (high - low);
  if (!(t > 0.0f)) return 0;  // below the range, or not a number
  if (t >= 1.0f) return 255;
  // Truncates: x = 25 in a range of 0 to 100 gives 63.75, stored as 63.
  return static_cast<std::uint8_t>(t * 255.0f);
}

}  // namespace

void ImageSliceWithUV::ModifyMesh(engine::VertexHelper& vertices) {
  auto stream = vertices.GetUIVertexStream();
  if (stream.empty()) return;
  float minX = stream[0].position.x, maxX = minX;
  float minY = stream[0].position.y, maxY = minY;
  for (const auto& vertex : stream) {
    minX = std::min(minX, vertex.position.x);
    maxX = std::max(maxX, vertex.position.x);
    minY = std::min(minY, vertex.position.y);
    maxY = std::max(maxY, vertex.position.y);
  }
  for (auto& vertex : stream) {
    vertex.color.r = Normalised(vertex.position.x, minX, maxX);
    vertex.color.g = Normalised(vertex.position.y, minY, maxY);
  }
  // Emptied first, since the stream already holds the whole mesh and would otherwise be added to
  // it.
  vertices.Clear();
  vertices.AddUIVertexTriangleStream(stream);
}

}  // namespace hull
