#pragma once

#include <string>

#include "hull/core/strings/StringHelper.h"

namespace hull {

/// How the system spells file paths, web addresses of local files and resource package names.
class PathHelper {
 public:
  PathHelper() = delete;

  /// `path` with every "\" turned into "/"; "" for a missing path.
  static std::string GetRegularPath(NullableText path);
  /// The address under which a web request reads `path`: with "/" for "\", unchanged when it
  /// holds "://", else behind "file:///" (never four slashes). "" for a missing path.
  static std::string GetRemotePath(NullableText path);
  /// "name.vessa3d", the file name of a package in the local resource folders. A missing or empty
  /// name, an absolute one, one with a ".." component or a NUL throws ArgumentError
  /// "Resource name is invalid.".
  static std::string GetResourceNameWithSuffix(NullableText resourceName);
  /// "name_md5.vessa3d", the file name of a package on the content server; the name is checked as
  /// above, the code is not.
  static std::string GetResourceNameWithMd5AndSuffix(NullableText resourceName, std::string_view md5Code);
  /// Removes `directoryName` and every folder below it that, once pruned itself, holds nothing;
  /// true when `directoryName` itself went. Links are neither entered nor removed. File-system
  /// failures only make the result false. A missing or empty name throws ArgumentError
  /// "Directory name is invalid.". Uses the current file system.
  static bool RemoveEmptyDirectory(NullableText directoryName);
};

/// The names of assets inside resource packages, and the content-server folders of this platform.
class AssetPathHelper {
 public:
  AssetPathHelper() = delete;

  static std::string GetHotFixAssetPath(std::string_view assetName);
  static std::string GetConfigAssetPath(std::string_view configName);
  /// `extension` is used as passed, with its point.
  static std::string GetFairyGUIAssetPath(std::string_view assetName, std::string_view extension);
  static std::string GetScenePath(std::string_view sceneName);
  static std::string GetSpineAssetPath(std::string_view spineAssetName);
  static std::string GetHeroSpineAssetPath(std::string_view spineAssetName);
  static std::string GetPetAssetPath(std::int32_t petId);
  /// `url` + "/" + platform folder + "/" + the application's version + "/". A platform without a
  /// folder throws NotSupportedError "Platform 'Name' is not supported.".
  static std::string GetCDNPath(std::string_view url);
  /// `url` + "/" + platform folder + "/".
  static std::string GetCDNPathWithOutVersion(std::string_view url);

 private:
  /// "IOS", "Windows", "Android" or "WebGL", from the device.
  static std::string GetPlatformPath();
};

}  // namespace hull
