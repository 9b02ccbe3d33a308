/*
 * Registers the settings asset and its mode enum with the reflection system and loads the one
 * shared instance on demand. Readers go through UseResourceTypeConfigs, which keeps the asset in
 * the global store.
 */
#include "hull/resources/service/UseResourceTypeConfig.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Resources.h"

namespace hull {

HULL_REGISTER_ENUM(ResourceMode, Unspecified, Package, Updatable, WebAsset, HotDownload);

// Fields are registered one by one under their member names. A field added to the class stays
// unknown to reflection until it is listed here too.
HULL_REGISTER_TYPE(UseResourceTypeConfig) {
  type.Base<engine::ScriptableObject>()
      .Field("ResourceIsEditorModel", &UseResourceTypeConfig::ResourceIsEditorModel)
      .Field("EditorUseHotfixModel", &UseResourceTypeConfig::EditorUseHotfixModel)
      .Field("ResourceMode", &UseResourceTypeConfig::ResourceMode)
      .Field("AssetAutoReleaseInterval", &UseResourceTypeConfig::AssetAutoReleaseInterval)
      .Field("AssetCapacity", &UseResourceTypeConfig::AssetCapacity)
      .Field("AssetExpireTime", &UseResourceTypeConfig::AssetExpireTime)
      .Field("AssetPriority", &UseResourceTypeConfig::AssetPriority)
      .Field("ResourceAutoReleaseInterval", &UseResourceTypeConfig::ResourceAutoReleaseInterval)
      .Field("ResourceCapacity", &UseResourceTypeConfig::ResourceCapacity)
      .Field("ResourceExpireTime", &UseResourceTypeConfig::ResourceExpireTime)
      .Field("ResourcePriority", &UseResourceTypeConfig::ResourcePriority)
      .Field("LoadAgentCount", &UseResourceTypeConfig::LoadAgentCount);
}

namespace {
struct CachedResourceSettings {
  Ref<UseResourceTypeConfig> _useResourceTypeConfig;
};
}  // namespace

Ref<UseResourceTypeConfig> UseResourceTypeConfig::UseResourceTypeConfigs() {
  Ref<UseResourceTypeConfig>& cached = Globals::Get<CachedResourceSettings>()._useResourceTypeConfig;
  // The slot starts out null, which counts as not alive, so the first call loads. A load that
  // finds no asset leaves null in the slot, and the next call tries again.
  if (!engine::IsAlive(cached)) cached = engine::Resources::Load<UseResourceTypeConfig>(Path);
  return cached;
}

bool UseResourceTypeConfig::IsEditorUseHotfixModel() {
  Ref<UseResourceTypeConfig> settings = UseResourceTypeConfigs();
  return settings && settings->EditorUseHotfixModel;
}

}  // namespace hull
