/*
 * Works out the screen rectangles that masks clip to and keeps a list of enabled masks in the
 * global store. A mask joins the list and computes its rectangle when enabled, the canvas rebuild
 * refreshes the listed masks through ClipperRegistry, and a raycast test refreshes its own mask
 * first, so it judges by the current position. The list holds its masks weakly.
 */
#include "hull/engine/ui/canvas/RectMask2D.h"

#include <algorithm>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/canvas/Canvas.h"

namespace hull::engine {
namespace {

struct MaskList {
  std::vector<WeakRef<RectMask2D>> masks;
};

}  // namespace

HULL_REGISTER_TYPE(RectMask2D) {
  RectMask2D::Register(type);
}
HULL_REGISTER_TYPE(Mask) {
  Mask::Register(type);
}

void RectMask2D::Register(TypeBuilder<RectMask2D>& type) {
  type.Base<Behaviour>().Field("Padding", &RectMask2D::padding_);
}

void Mask::Register(TypeBuilder<Mask>& type) {
  type.Base<RectMask2D>().Field("ShowMaskGraphic", &Mask::showMaskGraphic_);
}

void RectMask2D::OnEnable() {
  ClipperRegistry::Add(std::static_pointer_cast<RectMask2D>(shared_from_this()));
  PerformClipping();
}

void RectMask2D::OnDisable() {
  ClipperRegistry::Remove(this);
}

void RectMask2D::PerformClipping() {
  auto rect = GetComponent<RectTransform>();
  if (!rect) {
    clipRect_ = {};
    return;
  }
  auto canvas = GetComponentInParent<Canvas>(true);
  auto camera = canvas ? canvas->EventCamera() : nullptr;
  // Padding is in the rectangle's own units; the screen rectangle follows the corners.
  auto corners = rect->GetWorldCorners();
  auto local = rect->Rect();
  glm::mat4 matrix = Transform()->LocalToWorldMatrix();
  // Padding runs left, bottom, right, top. A rectangle from (0, 0) to (100, 50) with padding (10,
  // 5, 20, 0) shrinks to (10, 5) to (80, 50).
  Vector3 low(local.XMin() + padding_.x, local.YMin() + padding_.y, 0);
  Vector3 high(local.XMax() - padding_.z, local.YMax() - padding_.w, 0);
  corners[0] = Vector3(matrix * glm::vec4(low, 1));
  corners[2] = Vector3(matrix * glm::vec4(high, 1));
  corners[1] = Vector3(matrix * glm::vec4(low.x, high.y, 0, 1));
  corners[3] = Vector3(matrix * glm::vec4(high.x, low.y, 0, 1));
  // Starts inside out so that the first corner sets both bounds. The result is the upright box
  // around the four projected corners, so a rotated mask clips to its bounding box, not to its
  // slanted edges.
  Vector2 minimum(1e30f), maximum(-1e30f);
  for (const auto& corner : corners) {
    Vector2 p = RectTransformUtility::WorldToScreenPoint(camera.get(), corner);
    minimum = glm::min(minimum, p);
    maximum = glm::max(maximum, p);
  }
  clipRect_ =
      hull::Rect::MinMaxRect(minimum.x, minimum.y, std::max(minimum.x, maximum.x), std::max(minimum.y, maximum.y));
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) {
  (void)eventCamera;
  // A mask that is off filters nothing, so every point passes.
  if (!IsActiveAndEnabled()) return true;
  PerformClipping();
  return screenPoint.x >= clipRect_.XMin() && screenPoint.x <= clipRect_.XMax() && screenPoint.y >= clipRect_.YMin() &&
         screenPoint.y <= clipRect_.YMax();
}

void ClipperRegistry::Add(const Ref<RectMask2D>& mask) {
  Globals::Get<MaskList>().masks.push_back(mask);
}

void ClipperRegistry::Remove(const RectMask2D* mask) {
  auto* list = Globals::TryGet<MaskList>();
  if (!list) return;
  // Expired entries are swept out along with the one asked for.
  std::erase_if(list->masks, [mask](const WeakRef<RectMask2D>& weak) {
    auto strong = weak.lock();
    return !strong || strong.get() == mask;
  });
}

void ClipperRegistry::PerformClipping() {
  auto* list = Globals::TryGet<MaskList>();
  if (!list) return;
  // Walks a copy, so a mask that is enabled or disabled meanwhile can't invalidate the loop.
  auto masks = list->masks;
  for (const auto& weak : masks) {
    auto mask = weak.lock();
    if (engine::IsAlive(mask) && mask->IsActiveAndEnabled()) mask->PerformClipping();
  }
}

}  // namespace hull::engine
