#include "hull/resources/catalogue/ResourceAssets.h"

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
struct AssetUnloaderSlot {
  ResourceAssets::AssetUnloader unloader;
};
}  // namespace

void ResourceAssets::SetAssetUnloader(AssetUnloader unloader) {
  Globals::Get<AssetUnloaderSlot>().unloader = std::move(unloader);
}

void ResourceAssets::UnLoadAssets() {
  if (Assets.empty()) return;
  const AssetUnloader unloader = Globals::Get<AssetUnloaderSlot>().unloader;
  if (!unloader) throw InvalidOperationError("The resource service is not initialized.");
  // Each asset leaves the map before it is given back, so a failure never returns one twice.
  while (!Assets.empty()) {
    Ref<engine::EngineObject> asset = std::move(Assets.begin()->second);
    Assets.erase(Assets.cbegin());
    unloader(asset);
  }
}

}  // namespace hull
