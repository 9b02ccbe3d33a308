#pragma once

#include <string>

namespace hull {

class LoadResourceAgentBase;

/// The process-wide record of what load agents are loading, shared by every loader: the assets in
/// hand, the packages being obtained and by which agent, and the package paths computed so far.
/// Package names are without variant. Kept in the global store. Main thread only.
class LoadingResourceInfoHelper {
 public:
  LoadingResourceInfoHelper() = delete;

  static bool TryGetCachedResourceNames(const std::string& resourceName, std::string& fullPath);
  /// Throws DuplicateKeyError for a name already cached.
  static void AddCachedResourceNames(const std::string& resourceName, const std::string& fullPath);
  /// Throws DuplicateKeyError for a name already present.
  static void AddLoadingAsset(const std::string& assetName);
  static void RemoveLoadingAsset(const std::string& assetName);
  static bool IsAssetLoading(const std::string& assetName);
  /// Throws DuplicateKeyError for a name already present.
  static void AddLoadingResource(const std::string& resourceName, LoadResourceAgentBase* agent);
  static void RemoveLoadingResource(const std::string& resourceName);
  /// Throws KeyNotFoundError for a name not present.
  static LoadResourceAgentBase* GetLoadingAgent(const std::string& name);
  static bool IsResourceLoading(const std::string& resourceName);
  static void Clear();
};

}  // namespace hull
