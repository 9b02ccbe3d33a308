#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {

/// One corner of a drawn triangle: screen pixels from the lower-left corner (y up), the colour to
/// multiply the texture with, and texture coordinates from 0 to 1 (v up).
struct DrawVertex {
  Vector2 position{0};
  Color32 color{255, 255, 255, 255};
  Vector2 uv{0};
};

/// How a run of triangles is drawn. Grey: the back end shows the texture's luminance (the vertex
/// colours are already grey).
enum DrawEffect : std::uint32_t { kDrawNormal = 0, kDrawGray = 1 };

/// A run of triangles with one texture (null: plain colour) and one clip rectangle in screen pixels
/// (lower-left origin), drawn in list order.
struct DrawCommand {
  Ref<Texture2D> texture;
  bool clip = false;
  hull::Rect clipRect;
  std::uint32_t effects = kDrawNormal;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// What the user interface draws in a frame, back to front: every command's triangles are
/// `indices[firstIndex .. firstIndex + indexCount)`, three per triangle, into `vertices`.
/// The screen is Width x Height pixels. A back end draws it after the frame's rebuild.
struct DrawList {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  /// Adds triangles, joining the last command when texture, clip and effects match.
  void Append(const Ref<Texture2D>& texture, bool clip, const hull::Rect& clipRect, std::uint32_t effects,
              const DrawVertex* vertexData, size_t vertexCount, const std::uint32_t* indexData, size_t indexCount);
};

}  // namespace hull::engine
