/*
 * Feeds a camera offset and level numbers to shaders as global values. A timeline clip carries an
 * offset from its asset to a behaviour, which writes it into the camera component on each
 * processed frame; that component's Update then publishes it along with the levels.
 */
#include "hull/effects/camera/PixelCameraOffset.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/graphics/Material.h"

HULL_REGISTER_TYPE(hull::PixelCameraOffset) {
  using P = hull::PixelCameraOffset;
  type.Base<hull::engine::Behaviour>()
      .Field("levelCount", &P::levelCount)
      .Field("currLevel", &P::currLevel)
      .Field("offsetDis", &P::offsetDis)
      .Method("SetCameraOffset", &P::SetCameraOffset);
}
HULL_REGISTER_TYPE(hull::WallControllBehaviour) {
  type.Field("_offsetDis", &hull::WallControllBehaviour::_offsetDis);
}
HULL_REGISTER_TYPE(hull::WallControllAsset) {
  type.Base<hull::engine::PlayableAsset>().Field("_offsetDis", &hull::WallControllAsset::_offsetDis);
}
HULL_REGISTER_TYPE(hull::WallControllTrack) {
  type.Base<hull::engine::TrackAsset>();
}

namespace hull {

const std::int32_t PixelCameraOffset::OffsetInput = engine::Shader::PropertyToID("_OffsetInput");
const std::int32_t PixelCameraOffset::LevelCount = engine::Shader::PropertyToID("_LevelCount");
const std::int32_t PixelCameraOffset::CurrentLevel = engine::Shader::PropertyToID("_CurrentLevel");

void PixelCameraOffset::Start() {
  // Discards any authored offset, so the value stays 0 until a clip or other code sets it.
  offsetDis = 0;
}

void PixelCameraOffset::Update() {
  // Globals are shared by all shaders, so with several of these components the last one updated
  // wins.
  engine::Shader::SetGlobalFloat(OffsetInput, offsetDis);
  engine::Shader::SetGlobalFloat(LevelCount, static_cast<float>(levelCount));
  engine::Shader::SetGlobalFloat(CurrentLevel, static_cast<float>(currLevel));
}

void PixelCameraOffset::SetCameraOffset(std::int32_t levelcount, std::int32_t curLevel) {
  (void)levelcount;  // the camera always has three levels
  levelCount = 3;
  // Wraps a level counted from 0 into 1 to 3: 0 gives 1, 2 gives 3, and 3 gives 1 again.
  currLevel = curLevel % 3 + 1;
}

void WallControllBehaviour::ProcessFrame(const engine::Playable&, const engine::FrameData&, Object* playerData) {
  // The cast yields null for a null binding or an object of another type, and the frame is then
  // skipped.
  auto* offset = dynamic_cast<PixelCameraOffset*>(playerData);
  if (!engine::IsAlive(offset)) return;
  offset->offsetDis = _offsetDis;
}

Ref<engine::PlayableBehaviour> WallControllAsset::CreatePlayable(engine::PlayableDirector&) {
  auto behaviour = MakeRef<WallControllBehaviour>();
  // Copied by value at creation, so a later edit of the asset doesn't reach a behaviour that
  // already exists.
  behaviour->_offsetDis = _offsetDis;
  return behaviour;
}

}  // namespace hull
