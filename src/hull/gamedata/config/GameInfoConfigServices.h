#pragma once

#include <string>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/gamedata/config/GameInfoConfigs.h"

namespace hull {

/// The game configuration assets: one shared, cached instance per configuration class, from the
/// resource package "gameinfoconfigfolder". Static state in the global store; main thread only.
class GameInfoConfigServices {
 public:
  GameInfoConfigServices() = delete;

  /// The package that holds every configuration asset.
  static constexpr const char* PackageName = "gameinfoconfigfolder";

  /// Empties the cache and starts loading the package through the resource service; returns at
  /// once. IsInit becomes true once the package has loaded and GameInfoConfig has been fetched.
  static void Init();
  /// The same; `onFailure` hears once, with the asset and the resource service's message, when an
  /// asset of the package fails to load (IsInit then stays false). A later Init silences it.
  static void Init(Delegate<void(const std::string& assetName, const std::string& errorMessage)> onFailure);
  static bool IsInit();
  /// The main configuration, once loaded; null before.
  static const Ref<hull::GameInfoConfig>& GameInfoConfig();

  /// The cached instance of T, loaded synchronously on first request; null when the load yields no
  /// asset (cached too) or an asset of another class. A name the resource service doesn't know
  /// throws its error, and nothing is cached.
  template <class T>
  static Ref<T> GetConfig() {
    return std::dynamic_pointer_cast<T>(LoadConfig(Type::Of<T>()));
  }

 private:
  static Ref<IGameInfoConfigBase> LoadConfig(const Type& type);
  static void OnLoadAssetSuccess();
};

}  // namespace hull
