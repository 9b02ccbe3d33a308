/*
 * Converts points between world, screen and viewport space for an orthographic view, and tracks
 * the enabled cameras. PixelRect reads the device screen size at each call, UnitsPerPixel derives
 * the scale from it, and the conversions build on both, so a resized screen needs no update step.
 * Enabling and disabling edit a global list, which AllCameras filters and sorts and Main searches.
 */
#include "hull/engine/ui/canvas/Camera.h"

#include <algorithm>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/device/Device.h"

namespace hull::engine {
namespace {

struct CameraList {
  // Weak, so being listed does not keep a camera alive; readers must lock each entry and skip
  // expired ones.
  std::vector<WeakRef<Camera>> cameras;
};

}  // namespace

HULL_REGISTER_TYPE(Camera) {
  Camera::Register(type);
}

void Camera::Register(TypeBuilder<Camera>& type) {
  type.Base<Behaviour>()
      .Field("OrthographicSize", &Camera::orthographicSize_)
      .Field("NearClipPlane", &Camera::nearClipPlane_)
      .Field("FarClipPlane", &Camera::farClipPlane_)
      .Field("Depth", &Camera::depth_)
      .Field("BackgroundColor", &Camera::backgroundColor_)
      .Field("ViewportRect", &Camera::viewport_);
}

hull::Rect Camera::PixelRect() const {
  auto& device = Device::Current();
  float width = static_cast<float>(device.ScreenWidth());
  float height = static_cast<float>(device.ScreenHeight());
  return {viewport_.x * width, viewport_.y * height, viewport_.width * width, viewport_.height * height};
}

// With size 5 and 1000 pixels of height this is 2 * 5 / 1000 = 0.01. The 1 for an empty height
// keeps WorldToScreenPoint from dividing by zero.
float Camera::UnitsPerPixel() const {
  float height = PixelHeight();
  return height > 0 ? 2 * orthographicSize_ / height : 1;
}

// Projects the offset onto the camera's axes. With size 5 on a full 1920 x 1080 view, a point one
// unit to the right lands at x = 960 + 1080 / 10 = 1068. The z result stays in world units and is
// negative behind the camera.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  auto transform = Transform();
  // The camera's own scale does not change what it sees.
  Vector3 offset = world - transform->Position();
  Vector3 right = transform->Right(), up = transform->Up(), forward = transform->Forward();
  float upp = UnitsPerPixel();
  auto pixels = PixelRect();
  Vector2 center(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2);
  return Vector3(center.x + glm::dot(offset, right) / upp, center.y + glm::dot(offset, up) / upp,
                 glm::dot(offset, forward));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  auto transform = Transform();
  float upp = UnitsPerPixel();
  auto pixels = PixelRect();
  Vector2 center(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2);
  return transform->Position() + transform->Right() * ((screen.x - center.x) * upp) +
         transform->Up() * ((screen.y - center.y) * upp) + transform->Forward() * screen.z;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 screen = WorldToScreenPoint(world);
  auto pixels = PixelRect();
  return Vector3((screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  auto pixels = PixelRect();
  return ScreenToWorldPoint(
      Vector3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z));
}

void Camera::OnEnable() {
  auto& list = Globals::Get<CameraList>().cameras;
  list.push_back(std::static_pointer_cast<Camera>(shared_from_this()));
}

void Camera::OnDisable() {
  auto& list = Globals::Get<CameraList>().cameras;
  std::erase_if(list, [this](const WeakRef<Camera>& weak) {
    auto camera = weak.lock();
    return !camera || camera.get() == this;
  });
}

std::vector<Ref<Camera>> Camera::AllCameras() {
  std::vector<Ref<Camera>> out;
  for (const auto& weak : Globals::Get<CameraList>().cameras) {
    auto camera = weak.lock();
    if (engine::IsAlive(camera) && camera->IsActiveAndEnabled()) out.push_back(camera);
  }
  // The sort is stable, so cameras of equal depth keep the order in which they were enabled, and
  // Main picks the lowest, earliest tagged one.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->Depth() < b->Depth(); });
  return out;
}

Ref<Camera> Camera::Main() {
  for (const auto& camera : AllCameras()) {
    if (camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

}  // namespace hull::engine
