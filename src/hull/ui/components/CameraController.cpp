/*
 * Fits an orthographic camera to the screen from the configured start position, default size and
 * design resolution. Waking makes a holder the current one in a global slot and looks up the
 * camera on its object, so fitting or sizing must come after that. Both need the game
 * configuration loaded, while reading the top edge needs only the camera.
 */
#include "hull/ui/components/CameraController.h"

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/math/Screen2DHelper.h"
#include "hull/engine/scene/Transform.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/gamedata/config/GameInfoConfigServices.h"
#include "hull/gamedata/config/GameInfoConfigs.h"

namespace hull {

HULL_REGISTER_TYPE(CameraController) {
  type.Base<engine::Behaviour>();
}

namespace {

// A weak reference, so the global slot doesn't keep a destroyed holder's memory in use.
struct CurrentHolder {
  WeakRef<CameraController> holder;
};

const UseCameraData& CameraRecord() {
  const auto& config = GameInfoConfigServices::GameInfoConfig();
  if (!config) throw InvalidOperationError("The game configuration has not loaded yet.");
  return config->UseCameraData;
}

Ref<engine::Camera> Require(const Ref<engine::Camera>& camera) {
  if (!engine::IsAlive(camera)) throw NullError("The camera holder has no camera on its object.");
  return camera;
}

}  // namespace

Ref<CameraController> CameraController::Instance() {
  auto* current = Globals::TryGet<CurrentHolder>();
  if (!current) return nullptr;
  auto holder = current->holder.lock();
  return engine::IsAlive(holder) ? holder : nullptr;
}

void CameraController::Awake() {
  Globals::Get<CurrentHolder>().holder = std::static_pointer_cast<CameraController>(shared_from_this());
  Camera = GetComponent<engine::Camera>();
}

void CameraController::OnDestroy() {
  auto* current = Globals::TryGet<CurrentHolder>();
  // A newer holder may have woken before this one goes, and its entry must then stay.
  if (current && current->holder.lock().get() == this) current->holder.reset();
}

void CameraController::Fix() {
  const auto& record = CameraRecord();
  auto camera = Require(Camera);
  float size = Screen2DHelper::CountOrthographicSizeWidth(record.DefaultSize, record.DesignResolutionX,
                                                          record.DesignResolutionY, 1.4f);
  camera->SetOrthographicSize(size);
  // Half the view height is the size, so raising the camera by the growth holds the bottom edge:
  // with default 10 and size 12 it rises 2, and the bottom stays 10 below the start height.
  Transform()->SetPosition(record.CameraStartPos + Vector3(0, size - record.DefaultSize, 0));
}

void CameraController::SetSize(float size) {
  const auto& record = CameraRecord();
  Require(Camera)->SetOrthographicSize(size);
  // No raise here, so another size moves the top and bottom edges equally about the start height.
  Transform()->SetPosition(record.CameraStartPos);
}

float CameraController::GetFixPosY() {
  return Require(Camera)->OrthographicSize() + Transform()->Position().y;
}

}  // namespace hull
