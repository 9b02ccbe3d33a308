/*
 * Builds paths, local web addresses, package file names and asset names by text substitution.
 * Package names are checked component by component before they are used. Removing empty folders
 * works depth first on the current file system, and content-server folders depend on the current
 * device's platform.
 */
#include "hull/core/paths/PathHelper.h"

#include <cctype>

#include "hull/base/error/Error.h"
#include "hull/base/text/Text.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/files/FileSystem.h"

namespace hull {

namespace {

// A name inside a resource folder: relative, without ".." and NUL.
void CheckResourceName(NullableText resourceName) {
  const std::string_view name = resourceName.View();
  // Besides a leading slash of either kind, a drive prefix such as "C:" counts as absolute, even
  // with no slash after it.
  bool valid = !resourceName.IsMissingOrEmpty() && name.find('\0') == std::string_view::npos && name.front() != '/' &&
               name.front() != '\\' &&
               !(name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
  // Splits at both kinds of slash and compares whole components: "a/../b" is refused, while "a..b"
  // passes. Moving `start` one past the end of the name stops the loop.
  for (std::size_t start = 0; valid && start <= name.size();) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") valid = false;
    start = end + 1;
  }
  if (!valid) throw ArgumentError("Resource name is invalid.");
}

// Works from the deepest folders up and returns true only when `directory` itself was deleted,
// which is what lets the caller count it as gone.
bool Prune(engine::IFileSystem& files, const std::string& directory) {
  try {
    // The link test comes before the listing, so the walk cannot leave the tree or circle through
    // a link.
    if (!files.DirectoryExists(directory) || files.IsLink(directory)) return false;
    const std::vector<std::string> folders = files.ListDirectories(directory, false);
    std::size_t removed = 0;
    for (const std::string& folder : folders) {
      if (Prune(files, folder)) ++removed;
    }
    // A subfolder that stayed means this folder is not empty, so no deletion is tried. Files are
    // not counted here; they are left to DeleteEmptyDirectory.
    if (removed < folders.size()) return false;
    return files.DeleteEmptyDirectory(directory);
  } catch (const Error&) {
    // Each level catches its own errors, so a failing folder only counts as not removed: its
    // siblings are still pruned, and its parents stay.
    return false;
  }
}

}  // namespace

std::string PathHelper::GetRegularPath(NullableText path) {
  if (path.IsMissing()) return {};
  return text::ReplaceAll(path.View(), "\\", "/");
}

std::string PathHelper::GetRemotePath(NullableText path) {
  if (path.IsMissing()) return {};
  std::string result = text::ReplaceAll(path.View(), "\\", "/");
  if (result.find("://") != std::string::npos) return result;
  return text::ReplaceAll("file:///" + result, "file:////", "file:///");
}

std::string PathHelper::GetResourceNameWithSuffix(NullableText resourceName) {
  CheckResourceName(resourceName);
  return StringHelper::FormatS("{0}.vessa3d", resourceName.View());
}

std::string PathHelper::GetResourceNameWithMd5AndSuffix(NullableText resourceName, std::string_view md5Code) {
  CheckResourceName(resourceName);
  return StringHelper::FormatS("{0}_{1}.vessa3d", resourceName.View(), md5Code);
}

bool PathHelper::RemoveEmptyDirectory(NullableText directoryName) {
  if (directoryName.IsMissingOrEmpty()) throw ArgumentError("Directory name is invalid.");
  // A folder that does not exist gives false, not an error.
  return Prune(engine::FileSystem::Current(), std::string(directoryName.View()));
}

std::string AssetPathHelper::GetHotFixAssetPath(std::string_view assetName) {
  return StringHelper::FormatS("Assets/BundleRes/HotFix/{0}.bytes", assetName);
}

std::string AssetPathHelper::GetConfigAssetPath(std::string_view configName) {
  return StringHelper::FormatS("Assets/BundleRes/Config/{0}.asset", configName);
}

std::string AssetPathHelper::GetFairyGUIAssetPath(std::string_view assetName, std::string_view extension) {
  return StringHelper::FormatS("Assets/BundleRes/FairyGui/{0}{1}", assetName, extension);
}

std::string AssetPathHelper::GetScenePath(std::string_view sceneName) {
  return StringHelper::FormatS("Assets/BundleRes/Scene/{0}.vessa", sceneName);
}

std::string AssetPathHelper::GetSpineAssetPath(std::string_view spineAssetName) {
  return StringHelper::FormatS("Assets/BundleRes/Spine/{0}.prefab", spineAssetName);
}

std::string AssetPathHelper::GetHeroSpineAssetPath(std::string_view spineAssetName) {
  return StringHelper::FormatS("Assets/BundleRes/Prefab/Hero_Show/{0}.prefab", spineAssetName);
}

std::string AssetPathHelper::GetPetAssetPath(std::int32_t petId) {
  return StringHelper::FormatS("Assets/BundleRes/Prefab/Pet/Pet_{0}.prefab", petId);
}

// On Android, "cdn" gives "cdn/Android/", then the version and a closing "/". The slash after
// `url` is added even when `url` already ends in one.
std::string AssetPathHelper::GetCDNPath(std::string_view url) {
  std::string path(url);
  path += "/";
  path += GetPlatformPath();
  path += "/";
  path += engine::Device::Current().AppVersion();
  path += "/";
  return path;
}

std::string AssetPathHelper::GetCDNPathWithOutVersion(std::string_view url) {
  std::string path(url);
  path += "/";
  path += GetPlatformPath();
  path += "/";
  return path;
}

std::string AssetPathHelper::GetPlatformPath() {
  using engine::RuntimePlatform;
  const RuntimePlatform platform = engine::Device::Current().Platform();
  // Editors share the folder of their desktop player, and Mac platforms use the iPhone one.
  switch (platform) {
    case RuntimePlatform::MacEditor:
    case RuntimePlatform::MacPlayer:
    case RuntimePlatform::IPhone:
      return "IOS";
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
      return "Windows";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::WebGLPlayer:
      return "WebGL";
    default:
      break;
  }
  // There is no default folder, so a new platform needs its own case before content-server paths
  // can be built on it.
  throw NotSupportedError("Platform '" + std::string(engine::ToString(platform)) + "' is not supported.");
}

}  // namespace hull
