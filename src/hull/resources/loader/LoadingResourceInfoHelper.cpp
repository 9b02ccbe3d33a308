/*
 * Keeps its state in one set of tables that each call fetches from the global store, so nothing is
 * held in the class itself. Adding a name twice throws, while removing an absent one does nothing,
 * so each add needs its remove before the same name can be added again. Cached paths cannot be
 * removed singly and stay until the whole record is cleared.
 */
#include "hull/resources/loader/LoadingResourceInfoHelper.h"

#include <unordered_map>
#include <unordered_set>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
struct LoadingTables {
  std::unordered_map<std::string, std::string> s_CachedResourceNames;
  std::unordered_set<std::string> s_LoadingAssetNames;
  // The agents are borrowed: erasing an entry leaves its agent untouched, so the entry has to go
  // before the agent does.
  std::unordered_map<std::string, LoadResourceAgentBase*> s_LoadingResourceNames;
};
LoadingTables& Tables() {
  return Globals::Get<LoadingTables>();
}
}  // namespace

// `fullPath` is written only on a hit; on a miss it keeps the value the caller gave it.
bool LoadingResourceInfoHelper::TryGetCachedResourceNames(const std::string& resourceName, std::string& fullPath) {
  auto& cached = Tables().s_CachedResourceNames;
  auto found = cached.find(resourceName);
  if (found == cached.end()) return false;
  fullPath = found->second;
  return true;
}

void LoadingResourceInfoHelper::AddCachedResourceNames(const std::string& resourceName, const std::string& fullPath) {
  if (!Tables().s_CachedResourceNames.try_emplace(resourceName, fullPath).second) {
    throw DuplicateKeyError("The path of '" + resourceName + "' is cached already.");
  }
}

void LoadingResourceInfoHelper::AddLoadingAsset(const std::string& assetName) {
  if (!Tables().s_LoadingAssetNames.insert(assetName).second) {
    throw DuplicateKeyError("The asset '" + assetName + "' is being loaded already.");
  }
}

void LoadingResourceInfoHelper::RemoveLoadingAsset(const std::string& assetName) {
  Tables().s_LoadingAssetNames.erase(assetName);
}

bool LoadingResourceInfoHelper::IsAssetLoading(const std::string& assetName) {
  return Tables().s_LoadingAssetNames.contains(assetName);
}

void LoadingResourceInfoHelper::AddLoadingResource(const std::string& resourceName, LoadResourceAgentBase* agent) {
  if (!Tables().s_LoadingResourceNames.try_emplace(resourceName, agent).second) {
    throw DuplicateKeyError("The package '" + resourceName + "' is being loaded already.");
  }
}

void LoadingResourceInfoHelper::RemoveLoadingResource(const std::string& resourceName) {
  Tables().s_LoadingResourceNames.erase(resourceName);
}

// Throws rather than returning null, so a caller that is not sure asks IsResourceLoading first, as
// the synchronous package load does.
LoadResourceAgentBase* LoadingResourceInfoHelper::GetLoadingAgent(const std::string& name) {
  auto& loading = Tables().s_LoadingResourceNames;
  auto found = loading.find(name);
  if (found == loading.end()) throw KeyNotFoundError("The package '" + name + "' is not being loaded.");
  return found->second;
}

bool LoadingResourceInfoHelper::IsResourceLoading(const std::string& resourceName) {
  return Tables().s_LoadingResourceNames.contains(resourceName);
}

void LoadingResourceInfoHelper::Clear() {
  LoadingTables& tables = Tables();
  tables.s_CachedResourceNames.clear();
  tables.s_LoadingAssetNames.clear();
  tables.s_LoadingResourceNames.clear();
}

}  // namespace hull
