#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/reflect/Type.h"
#include "hull/engine/routine/Routine.h"

namespace hull::GameInitConfig {

/// One audience's section of the remote start-up configuration.
struct GameInfo {
  std::string LoginType;
  std::string ServerType;
  std::string NewestAppVersion;
  bool IsForceUpdateApp = false;
};

/// "GameInitConfig.txt" under one configuration key.
struct GameInitConfig {
  std::vector<std::string> TestAccountList;
  std::optional<hull::GameInitConfig::GameInfo> GameInfo;
  std::optional<hull::GameInitConfig::GameInfo> TestGameInfo;
};

/// One audience's section of the application version file. Versions are whole numbers joined by
/// points.
struct GameAppVersionInfo {
  bool IsCheckGameAppVersion = false;
  std::string NewestAppVersion;
  std::string MinNeedAppVersion;
  bool ShowAppUpdateTip = false;
};

/// "GameAppVersion.txt".
struct GameAppVersionConfig {
  std::vector<std::string> TestAccountList;
  std::optional<GameAppVersionInfo> GameInfo;
  std::optional<GameAppVersionInfo> TestGameInfo;
};

/// Fetches the remote start-up configuration from the content server and applies the section of the
/// player's audience. Each attempt waits at most the channel's StartRequestTimeout. Five failed
/// attempts open the retry box (text 9); each confirmation buys five more. Static state in the global store; main
/// thread only.
class GameInitConfigHelper {
 public:
  GameInitConfigHelper() = delete;

  /// True once the configuration text has arrived, or fetching is switched off.
  static bool IsGetGameInitConfig();
  static void SetIsGetGameInitConfig(bool value);
  /// The section read last; absent until one was read.
  static const std::optional<hull::GameInitConfig::GameInfo>& GameInfo();
  static void SetGameInfo(std::optional<hull::GameInitConfig::GameInfo> info);

  /// Starts fetching under `configKey` when the channel settings ask for the configuration.
  static void StartGetGameInitConfig(const std::string& configKey);
  static void DoGetGameInitConfig();
  static engine::Routine GetGameInitConfig();
  /// Marks the configuration received, then reads the section under the key, or under "0". A text
  /// that can't be read is logged; what was applied before stays.
  static void ParseConfigData(const std::string& text);
  static void ParseGameInitConfig(const Json& data);
};

/// Fetches the application version file and decides whether the player is told of a newer or a
/// required version. Attempts are bounded and retried as the start-up configuration's are. Static state in the global
/// store; main thread only.
class GameAppVersionConfigHelper {
 public:
  GameAppVersionConfigHelper() = delete;

  /// -1 while undecided; 0 nothing to tell; 1 a newer version exists; 2 the installed one is older
  /// than the minimum.
  static std::int32_t CheckState();
  static void SetCheckState(std::int32_t state);
  static bool IsGetGameAppVersion() { return CheckState() != -1; }
  static const std::optional<hull::GameInitConfig::GameAppVersionInfo>& GameAppVersionInfo();
  static void SetGameAppVersionInfo(std::optional<hull::GameInitConfig::GameAppVersionInfo> info);

  static void StartGetGameAppVersion();
  static void DoGetGameAppVersion();
  static engine::Routine GetGameAppVersion();
  /// Any failure to read is logged and leaves state 0.
  static void ParseGameAppVersion(const std::string& text);
  /// 2 when `newestVersion` is the greater, 1 when it is the smaller, 0 when equal or when the part
  /// counts differ. A part that is not a whole number throws FormatError.
  static std::int32_t CheckVersion(const std::string& nowVersion, const std::string& newestVersion);
};

}  // namespace hull::GameInitConfig
