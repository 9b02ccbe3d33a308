#pragma once

// The picture the player draws each frame. Until the engine's user-interface toolkit provides its
// own draw list, the player defines the same shape here: a switch to the engine's type replaces
// this file with aliases of those types and leaves the renderer as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"

namespace hull::player {

/// Pixels to draw with: RGBA, row-major, the bottom row first. The renderer uploads them once and
/// again whenever Version changes.
class DrawTexture {
 public:
  /// Throws ArgumentError for a negative size or a pixel count that is not width x height.
  static Ref<DrawTexture> Create(std::int32_t width, std::int32_t height, std::vector<Color32> pixels);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const std::vector<Color32>& Pixels() const { return pixels_; }
  /// Throws ArgumentError when `pixels` has not width x height entries.
  void SetPixels(std::vector<Color32> pixels);
  std::uint32_t Version() const { return version_; }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<Color32> pixels_;
  std::uint32_t version_ = 0;
};

/// One corner of a triangle: screen pixels from the lower-left corner (y up), the colour the
/// texture is multiplied with, and texture coordinates from 0 to 1 (v up).
struct DrawVertex {
  Vector2 position{0};
  Color32 color{255, 255, 255, 255};
  Vector2 uv{0};
};

/// Grey shows the texture's luminance.
enum DrawEffect : std::uint32_t { kDrawNormal = 0, kDrawGray = 1 };

/// A run of triangles with one texture (null: plain colour) and, when `clip`, one clip rectangle
/// in screen pixels from the lower-left corner.
struct DrawCommand {
  Ref<DrawTexture> texture;
  bool clip = false;
  hull::Rect clipRect;
  std::uint32_t effects = kDrawNormal;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// Triangles back to front: each command draws `indices[firstIndex, firstIndex + indexCount)`,
/// three per triangle, into `vertices`, on a screen of width x height pixels.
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
  /// Adds triangles, joining the last command when texture, clip and effects are the same.
  void Append(const Ref<DrawTexture>& texture, bool clip, const hull::Rect& clipRect, std::uint32_t effects,
              const DrawVertex* vertexData, size_t vertexCount, const std::uint32_t* indexData, size_t indexCount);
};

}  // namespace hull::player
