#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/motion/SkeletonAnimation.h"
#include "hull/engine/motion/Timeline.h"
#include "hull/engine/render/SpriteRenderer.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/graphics/Material.h"

namespace hull {

/// The pictures of one background: six layers, each a sprite, a colour and a material.
class IBackgroundRes : public engine::ScriptableObject {
 public:
  struct SpriteRendererRes {
    Ref<engine::Sprite> sprTex;
    Color sprCol;
    Ref<engine::Material> mat;
  };

  SpriteRendererRes floorWall;
  SpriteRendererRes farToNear_01;
  SpriteRendererRes farToNear_02;
  SpriteRendererRes farToNear_03;
  SpriteRendererRes farToNear_04;
  SpriteRendererRes wall_LR;
};

/// Marks an object of a background as the layer `layerIndex` (0: floor and wall, 1 to 4: far to
/// near, 5: side walls). Its object carries the sprite renderer of the layer.
class BackgroundIndex : public engine::Behaviour {
 public:
  // Authored field.
  std::int32_t layerIndex = 0;
};

/// Dresses the layers below it from a background asset. The timelines and `Base` are data for the
/// game code.
class BackgroundSet : public engine::Behaviour {
 public:
  /// The layers on this object and its active descendants, found on first use and kept.
  const std::vector<Ref<BackgroundIndex>>& Indexes();
  /// Keeps `res` and dresses every layer from it.
  void SetBackgroundRes(const Ref<IBackgroundRes>& res);
  /// Dresses every layer, in the order of Indexes.
  void ReadResInfo();
  /// Gives the layer's sprite renderer the sprite, colour and material of its data, or no sprite
  /// and no material (the colour staying) without data; the drawn size stays as it was. Throws
  /// NullError for a missing layer or a layer object without a sprite renderer.
  void SetBackground(const Ref<BackgroundIndex>& index);
  /// The layer's data; none without an asset or for an index outside 0 to 5. Throws NullError for
  /// a missing layer.
  std::optional<IBackgroundRes::SpriteRendererRes> GetData(const Ref<BackgroundIndex>& index) const;

  // Authored fields.
  Ref<IBackgroundRes> iBGRes;
  Ref<engine::TimelineAsset> InCG;
  Ref<engine::TimelineAsset> OutCG;
  Ref<engine::TimelineAsset> FirstInCG;
  Ref<engine::TimelineAsset> StartLevelCG;
  Ref<engine::TimelineAsset> LevelEnd;
  Ref<engine::TimelineAsset> IdleShow;
  Ref<engine::SkeletonGraphic> Base;

 private:
  std::vector<Ref<BackgroundIndex>> _indexes;
  bool _indexesFound = false;
};

}  // namespace hull
