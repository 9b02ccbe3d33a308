#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

class Camera;
class Texture2D;

/// A picture that cameras render into, of 32-bit pixels with the first row at the bottom, and an
/// optional depth buffer (kept as its bit count only). Release frees the pixels; the object stays
/// usable and is filled again on the next render.
class RenderTexture final : public EngineObject {
 public:
  /// Throws ArgumentError for a size below 1 or a depth other than 0, 16, 24 or 32 bits.
  static Ref<RenderTexture> Create(std::int32_t width, std::int32_t height, std::int32_t depth = 24);
  RenderTexture();

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t Depth() const { return depth_; }
  /// Whether the pixels are allocated (after a render, before Release).
  bool IsCreated() const { return !pixels_.empty(); }
  /// Allocates the pixels, transparent black, when they are not.
  void Create();
  void Release();
  /// Row-major, bottom row first; empty until created.
  std::vector<Color32>& Pixels() { return pixels_; }
  const std::vector<Color32>& Pixels() const { return pixels_; }

  /// The target that ReadPixels reads from, or null for the screen. Main thread only.
  static Ref<RenderTexture> Active();
  static void SetActive(const Ref<RenderTexture>& target);

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t depth_ = 24;
  std::vector<Color32> pixels_;
};

/// The cameras' render targets and their one-shot renders, for the engine's own use and the
/// helpers; the window's own drawing goes through the toolkit's draw lists instead.
class CameraRendering {
 public:
  /// Draws what the camera sees into a target that is already cleared to its background colour.
  using Painter = Delegate<void(const Camera& camera, RenderTexture& target)>;

  /// The camera's render target, or null when it draws to the screen.
  static Ref<RenderTexture> TargetTexture(const Camera& camera);
  static void SetTargetTexture(const Camera& camera, const Ref<RenderTexture>& target);
  /// Renders once into the camera's target: clears it to the camera's background colour, then
  /// lets the installed painter draw. Without a target there is nothing to render into and nothing
  /// happens. Throws DisposedError for a destroyed camera.
  static void Render(const Camera& camera);
  /// Installs the painter (null: clearing only).
  static void SetPainter(Painter painter);

  /// Copies `source` (pixels of the active render target) into `texture` at (destX, destY), cut to
  /// both pictures and cast to the texture's format. Throws InvalidOperationError without an active
  /// target and NullError for a missing texture.
  static void ReadPixels(Texture2D& texture, const hull::Rect& source, std::int32_t destX, std::int32_t destY);
};

}  // namespace hull::engine
