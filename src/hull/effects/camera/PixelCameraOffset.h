#pragma once

#include <cstdint>

#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/motion/Timeline.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// Hands the pixel camera's offset and level to every shader each frame, as the global floats
/// "_OffsetInput", "_LevelCount" and "_CurrentLevel". The offset starts at 0; timelines move it.
class PixelCameraOffset : public engine::Behaviour {
 public:
  /// Three levels whatever `levelcount` says; the current one is curLevel's remainder by 3 (with
  /// curLevel's sign) plus 1.
  void SetCameraOffset(std::int32_t levelcount, std::int32_t curLevel);

  static const std::int32_t OffsetInput;
  static const std::int32_t LevelCount;
  static const std::int32_t CurrentLevel;

  // Authored fields.
  std::int32_t levelCount = 0;
  std::int32_t currLevel = 0;
  float offsetDis = 0;

 protected:
  void Start() override;
  void Update() override;
};

/// While its clip plays, sets the bound camera offset's `offsetDis` every frame.
class WallControllBehaviour : public engine::PlayableBehaviour {
 public:
  /// `playerData` is the track's binding; anything but a live PixelCameraOffset is ignored.
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;

  float _offsetDis = 0;
};

/// A clip that holds the camera offset at `_offsetDis`.
class WallControllAsset : public engine::PlayableAsset {
 public:
  /// A behaviour with this clip's offset, for the graph of `owner`.
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;

  float _offsetDis = 0;
};

/// A track of camera offset clips; bind it to a PixelCameraOffset.
class WallControllTrack : public engine::TrackOf<WallControllAsset> {};

}  // namespace hull
