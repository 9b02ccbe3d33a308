#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hull {

/// The ad platforms a unit may name; only `Admob` has a platform in the shell.
enum class AdPlatform : std::int32_t { Editor = 0, Facebook = 1, Admob = 2, Vessa = 3, WXAd = 4, VessaLevelPanel = 5 };

/// A place in the game where a rewarded advert may be shown. Implemented by the game code.
class IAdSceneConfig {
 public:
  virtual ~IAdSceneConfig() = default;
  virtual std::int32_t Id() const = 0;
  virtual std::string Name() const = 0;
  virtual std::int32_t IosGroupId() const = 0;
  /// The group whose units serve this scene.
  virtual std::int32_t AndroidGroupId() const = 0;
};

/// Units tried in order, and how they are kept loaded: 0 not at all, 1 only while no unit of the
/// group is ready, 2 every unit always. Implemented by the game code.
class IAdGroupConfig {
 public:
  virtual ~IAdGroupConfig() = default;
  virtual std::int32_t Id() const = 0;
  virtual std::vector<std::int32_t> Units() const = 0;
  virtual std::int32_t LoadType() const = 0;
};

/// One advert unit of a network. `LoadCount` and `LimitMinutes` are for the game code; the shell
/// enforces no limit. Implemented by the game code.
class IAdUnitConfig {
 public:
  virtual ~IAdUnitConfig() = default;
  virtual std::int32_t Id() const = 0;
  virtual std::string Name() const = 0;
  /// An AdPlatform value.
  virtual std::int32_t Platform() const = 0;
  virtual std::int32_t Type() const = 0;
  virtual std::int32_t LoadCount() const = 0;
  virtual std::int32_t LimitMinutes() const = 0;
  /// The network's unit id.
  virtual std::string PlacementId() const = 0;
  /// Seconds without loading after a failed load.
  virtual std::int32_t NoFillWait() const = 0;
};

}  // namespace hull
