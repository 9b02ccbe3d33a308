#pragma once

#include <string>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull {

/// The loaded assets of one package, by asset name, as a whole-package load hands them to its
/// caller, who owns the record. The assets count as in use in the asset pool until UnLoadAssets
/// gives them back. Main thread.
class ResourceAssets {
 public:
  using AssetMap = OrderedMap<std::string, Ref<engine::EngineObject>>;
  /// Gives one asset back to the asset pool of the active controller.
  using AssetUnloader = Delegate<void(const Ref<engine::EngineObject>& asset)>;

  /// `resourceName` is the package name that was asked for.
  ResourceAssets(std::string resourceName, AssetMap assets)
      : ResourceName(std::move(resourceName)), Assets(std::move(assets)) {}

  std::string ResourceName;
  AssetMap Assets;

  /// Gives every asset back through the resource service's asset unloading, in map order, then
  /// empties the map; a second call does nothing. When an unloading throws, the assets after it
  /// stay in the map. With assets but no unloader installed, throws InvalidOperationError "The
  /// resource service is not initialized." and changes nothing.
  void UnLoadAssets();

  /// Installs the route of UnLoadAssets: the resource service sets it to its own UnloadAsset when
  /// it is created. Kept in the global store; an empty delegate removes it.
  static void SetAssetUnloader(AssetUnloader unloader);
};

/// The ResourceAssets of each package of a group, in the order the packages finished loading.
class ResourceGroupAssets : public std::vector<Ref<ResourceAssets>> {
 public:
  using std::vector<Ref<ResourceAssets>>::vector;
};

}  // namespace hull
