/*
 * Keeps render targets in memory and ties them to cameras through global state. SetTargetTexture
 * records a camera's target; Render looks it up, allocates its pixels if needed, clears them and
 * hands over to the painter. ReadPixels works from the separately set active target, so rendering
 * into a texture does not make it the one read.
 */
#include "hull/engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {
namespace {

struct RenderState {
  Ref<RenderTexture> active;
  // Keyed by the camera's address; a target stays with a camera until replaced or the store resets.
  std::unordered_map<const Camera*, std::pair<WeakRef<EngineObject>, Ref<RenderTexture>>> targets;
  // May be empty, in which case Render stops after the clear.
  CameraRendering::Painter painter;
};

RenderState& State() {
  return Globals::Get<RenderState>();
}

}  // namespace

RenderTexture::RenderTexture() {
  name_ = "RenderTexture";
}

Ref<RenderTexture> RenderTexture::Create(std::int32_t width, std::int32_t height, std::int32_t depth) {
  if (width < 1 || height < 1) throw ArgumentError("A render texture needs a size of at least one pixel.");
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32) {
    throw ArgumentError("A depth buffer has 0, 16, 24 or 32 bits.");
  }
  auto target = MakeRef<RenderTexture>();
  target->width_ = width;
  target->height_ = height;
  target->depth_ = depth;
  return target;
}

void RenderTexture::Create() {
  CheckAlive();
  // Pixels that already exist are left alone, so calling this again does not wipe the picture.
  if (pixels_.empty()) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0));
  }
}

void RenderTexture::Release() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<Color32>().swap(pixels_);
}

Ref<RenderTexture> RenderTexture::Active() {
  return State().active;
}

void RenderTexture::SetActive(const Ref<RenderTexture>& target) {
  State().active = target;
}

Ref<RenderTexture> CameraRendering::TargetTexture(const Camera& camera) {
  auto& targets = State().targets;
  const auto found = targets.find(&camera);
  // The weak reference guards against address reuse: a new camera placed where a dead one was must
  // not inherit its target.
  if (found == targets.end() || found->second.first.expired()) return nullptr;
  return found->second.second;
}

void CameraRendering::SetTargetTexture(const Camera& camera, const Ref<RenderTexture>& target) {
  auto& targets = State().targets;
  if (!target) {
    targets.erase(&camera);
    return;
  }
  targets[&camera] = {WeakRef<EngineObject>(std::const_pointer_cast<EngineObject>(camera.shared_from_this())), target};
}

void CameraRendering::Render(const Camera& camera) {
  camera.CheckAlive();
  // This Ref keeps the target alive even if the painter gives the camera another one.
  const auto target = TargetTexture(camera);
  if (!target) return;
  target->Create();
  const Color32 background(camera.BackgroundColor());
  std::fill(target->Pixels().begin(), target->Pixels().end(), background);
  // A copy, so the delegate being run survives a SetPainter call from inside the painter.
  const Painter painter = State().painter;
  if (painter) painter(camera, *target);
}

void CameraRendering::SetPainter(Painter painter) {
  State().painter = std::move(painter);
}

void CameraRendering::ReadPixels(Texture2D& texture, const hull::Rect& source, std::int32_t destX, std::int32_t destY) {
  const auto active = RenderTexture::Active();
  if (!active) throw InvalidOperationError("There is no active render target to read from.");
  // After a Release this allocates again, so the read yields transparent black rather than
  // indexing an empty vector.
  active->Create();
  const auto x0 = static_cast<std::int32_t>(std::floor(source.x));
  const auto y0 = static_cast<std::int32_t>(std::floor(source.y));
  const auto w = static_cast<std::int32_t>(source.width);
  const auto h = static_cast<std::int32_t>(source.height);
  // Starts from the current pixels so that those outside the copied area keep their values.
  std::vector<Color32> pixels = texture.Pixels();
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const std::int32_t sx = x0 + x, sy = y0 + y, tx = destX + x, ty = destY + y;
      // Clipping skips pixels without shifting the rest: with source.x = -2 and destX = 0, source
      // column 0 lands in texture column 2.
      if (sx < 0 || sy < 0 || sx >= active->Width() || sy >= active->Height()) continue;
      if (tx < 0 || ty < 0 || tx >= texture.Width() || ty >= texture.Height()) continue;
      pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.Width()) + static_cast<std::size_t>(tx)] =
          active->Pixels()[static_cast<std::size_t>(sy) * static_cast<std::size_t>(active->Width()) +
                           static_cast<std::size_t>(sx)];
    }
  }
  texture.SetPixels(std::move(pixels));
}

}  // namespace hull::engine
