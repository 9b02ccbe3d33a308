#pragma once

#include "hull/engine/ui/graphics/Graphic.h"

namespace hull {

/// Hands the shader each corner's place within the graphic's mesh: red becomes the normalised x
/// and green the normalised y (0 at the smallest, 255 at the largest, truncated), blue and alpha
/// stay. A mesh of no width (or height) gives 0 on that axis. The mesh becomes a plain triangle
/// stream.
class ImageSliceWithUV : public engine::BaseMeshEffect {
 public:
  void ModifyMesh(engine::VertexHelper& vertices) override;
};

}  // namespace hull
