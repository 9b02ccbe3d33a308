/*
 * Dresses the layer objects below a background from one asset of six pictures. A new asset is
 * stored first and then applied in a walk over the layers, each of which picks its picture by its
 * own layerIndex. The list of layers is searched for once and shared by all later walks, while the
 * pictures are looked up afresh on every walk.
 */
#include "hull/effects/background/BackgroundSet.h"

#include "hull/base/error/Error.h"
#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::IBackgroundRes::SpriteRendererRes) {
  using R = hull::IBackgroundRes::SpriteRendererRes;
  type.Field("sprTex", &R::sprTex).Field("sprCol", &R::sprCol).Field("mat", &R::mat);
}
HULL_REGISTER_TYPE(hull::IBackgroundRes) {
  using B = hull::IBackgroundRes;
  type.Base<hull::engine::ScriptableObject>()
      .Field("floorWall", &B::floorWall)
      .Field("farToNear_01", &B::farToNear_01)
      .Field("farToNear_02", &B::farToNear_02)
      .Field("farToNear_03", &B::farToNear_03)
      .Field("farToNear_04", &B::farToNear_04)
      .Field("wall_LR", &B::wall_LR);
}
HULL_REGISTER_TYPE(hull::BackgroundIndex) {
  type.Base<hull::engine::Behaviour>().Field("layerIndex", &hull::BackgroundIndex::layerIndex);
}
HULL_REGISTER_TYPE(hull::BackgroundSet) {
  using S = hull::BackgroundSet;
  type.Base<hull::engine::Behaviour>()
      .Field("iBGRes", &S::iBGRes)
      .Field("InCG", &S::InCG)
      .Field("OutCG", &S::OutCG)
      .Field("FirstInCG", &S::FirstInCG)
      .Field("StartLevelCG", &S::StartLevelCG)
      .Field("LevelEnd", &S::LevelEnd)
      .Field("IdleShow", &S::IdleShow)
      .Field("Base", &S::Base)
      .Method("ReadResInfo", &S::ReadResInfo);
}

namespace hull {

const std::vector<Ref<BackgroundIndex>>& BackgroundSet::Indexes() {
  // The flag, not an empty list, marks the search as done, so a background without layers isn't
  // searched again. A layer added or activated after the first call is not picked up.
  if (!_indexesFound) {
    _indexes = GetComponentsInChildren<BackgroundIndex>(false);
    _indexesFound = true;
  }
  return _indexes;
}

void BackgroundSet::SetBackgroundRes(const Ref<IBackgroundRes>& res) {
  // Must be stored before the walk, since GetData reads it from the field. A null asset is
  // accepted and clears the sprite and material of every layer.
  iBGRes = res;
  ReadResInfo();
}

void BackgroundSet::ReadResInfo() {
  const auto indexes = Indexes();  // a copy: a layer's change may not disturb the walk
  // A layer that throws ends the walk: those before it are already dressed, those after it keep
  // their old look.
  for (const auto& index : indexes) SetBackground(index);
}

void BackgroundSet::SetBackground(const Ref<BackgroundIndex>& index) {
  if (!engine::IsAlive(index)) throw NullError("The background layer is missing.");
  auto renderer = index->GetComponent<engine::SpriteRenderer>();
  if (!renderer) throw NullError("The background layer '" + index->Name() + "' has no sprite renderer.");
  // Taken before the sprite changes and set again at the end, so that a picture of other
  // dimensions can't alter the drawn size of the layer.
  const Vector2 size = renderer->Size();
  if (auto data = GetData(index)) {
    renderer->SetSprite(data->sprTex);
    renderer->SetColor(data->sprCol);
    renderer->SetSharedMaterial(data->mat);
  } else {
    renderer->SetSprite(nullptr);
    renderer->SetSharedMaterial(nullptr);
  }
  renderer->SetSize(size);
}

std::optional<IBackgroundRes::SpriteRendererRes> BackgroundSet::GetData(const Ref<BackgroundIndex>& index) const {
  if (!index) throw NullError("The background layer is missing.");
  if (!iBGRes) return std::nullopt;
  // Two layers with the same index get the same picture. The result is a copy, so changing it
  // leaves the asset alone.
  switch (index->layerIndex) {
    case 0:
      return iBGRes->floorWall;
    case 1:
      return iBGRes->farToNear_01;
    case 2:
      return iBGRes->farToNear_02;
    case 3:
      return iBGRes->farToNear_03;
    case 4:
      return iBGRes->farToNear_04;
    case 5:
      return iBGRes->wall_LR;
    default:
      return std::nullopt;
  }
}

}  // namespace hull
