#pragma once

#include <cstdint>

#include "hull/base/memory/Ref.h"
#include "hull/engine/assets/Assets.h"

namespace hull {

/// Where the game's resource packages come from.
enum class ResourceMode : std::int32_t {
  Unspecified = 0,
  /// Shipped in the read-only folder inside the application package.
  Package = 1,
  /// Compared with a downloaded version list and updated into the read-write folder before play.
  Updatable = 2,
  /// Loaded from web addresses.
  WebAsset = 3,
  /// Downloaded on first use.
  HotDownload = 4,
};

/// The resource system's settings asset ("Config/UseResourceTypeConfig" of the built-in resources):
/// the resource mode, the settings of the loader's asset and package pools (seconds and counts) and
/// the number of load agents. Main thread only.
class UseResourceTypeConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* Path = "Config/UseResourceTypeConfig";

  /// The shipped asset, loaded on first use and again after the engine destroyed it; null when
  /// there is none. Every reader sees its current fields.
  static Ref<UseResourceTypeConfig> UseResourceTypeConfigs();
  /// Always false on the device.
  static bool GetResourceIsEditorModel() { return false; }
  /// The shipped asset's EditorUseHotfixModel; false without the asset.
  static bool IsEditorUseHotfixModel();

  bool ResourceIsEditorModel = true;
  bool EditorUseHotfixModel = false;
  hull::ResourceMode ResourceMode = hull::ResourceMode::Package;
  float AssetAutoReleaseInterval = 30;
  std::int32_t AssetCapacity = 2048;
  float AssetExpireTime = 30;
  std::int32_t AssetPriority = 0;
  float ResourceAutoReleaseInterval = 60;
  std::int32_t ResourceCapacity = 1024;
  float ResourceExpireTime = 30;
  std::int32_t ResourcePriority = 0;
  std::int32_t LoadAgentCount = 10;
};

}  // namespace hull
