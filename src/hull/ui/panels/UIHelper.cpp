/*
 * Converts between world, screen and UI coordinates and finds the centres of rectangles whatever
 * their pivot. GetScrollRectPro builds on Clear_Pivot_Offset to compare two centres in one space.
 * Most of these helpers throw NullError for a dead argument instead of returning a default, so
 * callers must check first.
 */
#include <algorithm>
#include <cmath>

#include "hull/engine/device/Device.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"
#include "hull/ui/panels/UIBase.h"
#include "hull/ui/panels/UIServices.h"

namespace hull {

namespace {
// The vector from pivot to centre in the rectangle's own units. A width of 200 with pivot x 0
// gives +100, with pivot x 1 it gives -100, and a centred pivot gives 0.
Vector2 CentreOffset(const engine::RectTransform& rect) {
  const auto size = rect.Rect();
  const Vector2 pivot = rect.Pivot();
  return {size.width * (0.5f - pivot.x), size.height * (0.5f - pivot.y)};
}
}  // namespace

Vector2 UIHelper::WorldToUI(const Ref<engine::RectTransform>& parent, const Vector3& worldPos) {
  if (!engine::IsAlive(parent)) throw NullError("parent");
  auto main = engine::Camera::Main();
  const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(main.get(), worldPos);
  auto services = UIServices::Current();
  // The main camera projects the world point to the screen, but the canvas may use another camera
  // for the way back. Without a panel service or a live canvas this stays null.
  Ref<engine::Camera> uiCamera;
  if (services && engine::IsAlive(services->UICanvas)) uiCamera = services->UICanvas->EventCamera();
  Vector2 local{0, 0};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, uiCamera.get(), local);
  return local;
}

Vector3 UIHelper::Clear_Pivot_Offset(const Ref<engine::RectTransform>& rec) {
  if (!engine::IsAlive(rec)) throw NullError("rec");
  const Vector2 offset = CentreOffset(*rec);
  const auto transform = rec->Transform();
  // The offset is added in the parent's space, so TransformPoint applies the parent's rotation and
  // scale to it too. Without a parent the local position already is the world position.
  const Vector3 local = transform->LocalPosition() + Vector3(offset.x, offset.y, 0);
  auto parent = transform->Parent();
  return parent ? parent->TransformPoint(local) : local;
}

float UIHelper::GetScrollRectPro(const Ref<engine::ScrollRect>& sr, const Ref<engine::RectTransform>& target,
                                 bool isForce) {
  if (!engine::IsAlive(sr)) throw NullError("sr");
  if (!engine::IsAlive(target)) throw NullError("target");
  auto content = sr->Content();
  auto viewport = sr->ViewRect();
  if (!engine::IsAlive(content) || !engine::IsAlive(viewport)) throw NullError("The scroll view has no content.");
  // Must precede the measuring below, which would otherwise read sizes and positions from before
  // the layout.
  if (isForce) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  auto space = sr->Transform();
  // Both centres are brought into the scroll view's space so that their difference can be divided
  // by a size difference.
  const Vector3 t = space->InverseTransformPoint(Clear_Pivot_Offset(target));
  const Vector3 v = space->InverseTransformPoint(Clear_Pivot_Offset(viewport));
  const auto contentSize = content->Rect();
  const auto viewSize = viewport->Rect();
  float result = 0;
  if (sr->Vertical()) {
    const float travel = contentSize.height - viewSize.height;
    // Keeps the division below from a zero or negative travel; the negated test also catches NaN.
    if (!(travel > 0)) return sr->VerticalNormalizedPosition();  // nothing to scroll
    // With content 1000 high and a viewport of 400, travel is 600. A target centre 150 below the
    // viewport's lowers the position by 0.25, for example from 1 to 0.75.
    result = sr->VerticalNormalizedPosition() - (v.y - t.y) / travel;
  } else {
    const float travel = contentSize.width - viewSize.width;
    if (!(travel > 0)) return sr->HorizontalNormalizedPosition();
    result = sr->HorizontalNormalizedPosition() - (v.x - t.x) / travel;
  }
  // A target near either end can't be centred, so the result stops at the limit.
  return std::clamp(result, 0.0f, 1.0f);
}

Vector2 UIHelper::UICenterPos(const Ref<engine::RectTransform>& rectTransform) {
  if (!engine::IsAlive(rectTransform)) throw NullError("rectTransform");
  const auto corners = rectTransform->GetWorldCorners();
  // Corner 0 is shared by both edges: 3 lies across the width and 1 across the height. These are
  // world lengths with scale included, so the offset only needs turning into the object's
  // direction.
  const float width = glm::distance(corners[0], corners[3]);
  const float height = glm::distance(corners[0], corners[1]);
  const Vector2 pivot = rectTransform->Pivot();
  const auto transform = rectTransform->Transform();
  const Vector3 centre = transform->Position() +
                         transform->TransformDirection(Vector3(width * (0.5f - pivot.x), height * (0.5f - pivot.y), 0));
  return {centre.x, centre.y};
}

Vector2 UIHelper::UILocalCenterPos(const Ref<engine::RectTransform>& rectTransform) {
  if (!engine::IsAlive(rectTransform)) throw NullError("rectTransform");
  // Relative to the anchors, like AnchoredPosition itself, and without the object's own scale or
  // rotation.
  return rectTransform->AnchoredPosition() + CentreOffset(*rectTransform);
}

bool UIHelper::MouseInArea(const Ref<engine::RectTransform>& rectTransform) {
  if (!engine::IsAlive(rectTransform)) throw NullError("rectTransform");
  const auto* pointer = engine::EventSystem::Current().Pointer(0);
  // Without a pointer 0 there is no position to test, so the answer is false.
  if (!pointer) return false;
  return engine::RectTransformUtility::RectangleContainsScreenPoint(*rectTransform, pointer->position, nullptr);
}

std::pair<Vector2, Vector2> UIHelper::GetSafeAreaOffsetMax(float scaleFactor) {
  return UIServices::GetSafeAreaOffsetMax(scaleFactor);
}

}  // namespace hull
