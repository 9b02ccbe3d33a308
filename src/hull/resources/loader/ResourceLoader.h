#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/objectpool/IObjectPoolService.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/core/task/TaskPool.h"
#include "hull/resources/catalogue/ResourceAssets.h"
#include "hull/resources/catalogue/ResourceInfo.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "hull/resources/loader/LoadResourceTaskBase.h"
#include "hull/resources/pool/ResourceLoaderTables.h"

namespace hull {

class AssetObject;
class LoadResourceAgentBase;
class ResourceControllerBase;
class ResourceObject;
class SceneAsset;

/// Receives every asset of one package once all have loaded.
using LoadAllResourceCallback = Delegate<void(const Ref<ResourceAssets>& resourceAssets)>;
/// Receives the assets of every package of a group once all have loaded.
using LoadResourceGroupCallback = Delegate<void(const Ref<ResourceGroupAssets>& resourceGroupAssets)>;

/// An asset load with its asset type left open: the failure callback and how to make the main task.
struct AssetLoadRequest {
  LoadAssetFailureCallback failure;
  std::function<Ref<LoadResourceTaskBase>(
      const std::string& assetName, std::int32_t priority, const ResourceInfo& resourceInfo,
      const std::vector<std::string>& dependencyAssetNames, const std::any& userData)>
      createMainTask;

  template <class T>
  static AssetLoadRequest Of(const Ref<LoadAssetCallbacks<T>>& callbacks) {
    return AssetLoadRequest{
        callbacks ? callbacks->LoadAssetFailureCallback() : LoadAssetFailureCallback(),
        [callbacks](const std::string& assetName, std::int32_t priority, const ResourceInfo& resourceInfo,
                    const std::vector<std::string>& dependencyAssetNames, const std::any& userData) {
          return Ref<LoadResourceTaskBase>(
              LoadAssetTask<T>::Create(assetName, priority, resourceInfo, dependencyAssetNames, callbacks, userData));
        }};
  }
};

/// Turns requests for assets and scenes by name into loaded objects: asynchronously through a tree
/// of load tasks run by the load agents of its task pool, or at once. Loaded assets live in the
/// multi-spawn pool "Asset Pool" under their names, loaded packages in "Resource Pool" under their
/// names without variant; every hand-out of an asset holds it and each of its dependencies once,
/// and every live asset holds its package once. A request whose tree has a missing dependency or a
/// cycle fails before any task is made. Owned by its controller, which must outlive it, and held by
/// Ref. Main thread only; callbacks run inside Update or inside the calling operation.
class ResourceLoader final : public ResourceLoaderTables, public std::enable_shared_from_this<ResourceLoader> {
 public:
  static constexpr std::int32_t CachedHashBytesLength = 4;

  explicit ResourceLoader(ResourceControllerBase& resourceManager);
  ~ResourceLoader() override;

  /// Creates the two pools through the service (or takes those it already has).
  void SetObjectPoolManager(IObjectPoolService& objectPoolManager);
  void SetDecryptResourceCallback(hull::DecryptResourceCallback callback) {
    m_DecryptResourceCallback = std::move(callback);
  }
  const hull::DecryptResourceCallback& DecryptResourceCallback() const { return m_DecryptResourceCallback; }
  /// Initialises the agent and lets it work. Throws NullError "Task agent is invalid." for null.
  void AddLoadResourceAgent(Ref<LoadResourceAgentBase> agent);
  void ChangeLoadResourceAgentCanUseCount(std::int32_t count) { m_TaskPool.CanUseAgent = count; }

  std::int32_t TotalAgentCount() const { return m_TaskPool.TotalAgentCount(); }
  std::int32_t FreeAgentCount() const { return m_TaskPool.FreeAgentCount(); }
  std::int32_t WorkingAgentCount() const { return m_TaskPool.WorkingAgentCount(); }
  std::int32_t WaitingTaskCount() const { return m_TaskPool.WaitingTaskCount(); }

  /// The pools' settings. Throw InvalidOperationError before SetObjectPoolManager.
  float AssetAutoReleaseInterval() const;
  void SetAssetAutoReleaseInterval(float value);
  std::int32_t AssetCapacity() const;
  void SetAssetCapacity(std::int32_t value);
  float AssetExpireTime() const;
  void SetAssetExpireTime(float value);
  std::int32_t AssetPriority() const;
  void SetAssetPriority(std::int32_t value);
  float ResourceAutoReleaseInterval() const;
  void SetResourceAutoReleaseInterval(float value);
  std::int32_t ResourceCapacity() const;
  void SetResourceCapacity(std::int32_t value);
  float ResourceExpireTime() const;
  void SetResourceExpireTime(float value);
  std::int32_t ResourcePriority() const;
  void SetResourcePriority(std::int32_t value);

  /// Whether the catalogue lists the asset; false for a missing or empty name.
  bool HasAsset(NullableText assetName) const;
  /// Whether the asset pool has a record of the asset; false for a missing or empty name or one
  /// the catalogue does not list.
  bool IsAssetLoaded(NullableText assetName) const;

  /// Queues the asset's tasks and returns the main task's serial id. When the asset, its package or
  /// any asset of its dependency tree is missing from the catalogue, or the tree has a cycle, nothing
  /// is queued: the failure callback hears NotReady "Can not load asset '{0}'." or DependencyError
  /// "Can not load dependency asset '{0}' when load asset '{1}'." at once and -1 is returned; without
  /// a failure callback the message is thrown as ResourceLoadError.
  template <class T>
  std::int32_t LoadAsset(const std::string& assetName, std::int32_t priority,
                         const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks, const std::any& userData) {
    return LoadAsset(assetName, priority, AssetLoadRequest::Of<T>(loadAssetCallbacks), userData);
  }
  std::int32_t LoadAsset(const std::string& assetName, std::int32_t priority, const AssetLoadRequest& request,
                         const std::any& userData);
  /// Marks the load's tree cancelled: it ends without callbacks once its agents have given back
  /// what they took. -1 and unknown ids are ignored.
  void CancelLoadAsset(std::int32_t serialId);

  /// Loads the asset and its dependencies at once (taking what the pools have), holds it once and
  /// returns it; null when its package holds no such asset. Throws ResourceLoadError "Can not load
  /// asset '{0}'." naming the first asset of the tree missing from the catalogue (or closing a
  /// cycle), "Can't load {0}" (with the package name, the cause nested) when the package can't be
  /// had, "Can not find dependency resource."; whatever fails gives back the holds taken.
  Ref<Object> LoadAssetSync(const std::string& assetName, const hull::Type* type);
  /// The same, as T; an asset of another type is given back and throws CastError.
  template <class T>
  Ref<T> LoadAssetSync(const std::string& assetName) {
    Ref<Object> asset = LoadAssetSync(assetName, &hull::Type::Of<T>());
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      UnloadAsset(asset);
      throw CastError("Asset '" + assetName + "' is not a " + hull::Type::Of<T>().FullName() + ".");
    }
    return typed;
  }

  /// Gives one hold of the asset back; an asset the pool does not hold is ignored.
  void UnloadAsset(const Ref<Object>& asset);

  /// As LoadAsset, for a scene loaded additively into the engine. Also fails (AssetError) before
  /// anything is queued for a name without a scene name ("Scene name '{0}' is invalid.") and for a
  /// scene that is loaded or being loaded already ("Scene asset '{0}' is already loaded.").
  void LoadScene(const std::string& sceneAssetName, std::int32_t priority,
                 const Ref<LoadSceneCallbacks>& loadSceneCallbacks, const std::any& userData);
  /// Loads the scene's package and dependencies and the scene at once, additively. Throws as
  /// LoadAssetSync, and ResourceLoadError for the two refusals of LoadScene before taking anything.
  void LoadSceneSync(const std::string& sceneAssetName);
  /// Unloads the oldest loaded copy of the scene, gives back its holds and has the resource helper
  /// unload the engine scene; for a scene not loaded, only the failure callback hears of it. Throws
  /// InvalidOperationError "You must set resource helper first." without a helper.
  void UnLoadScene(const std::string& sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                   const std::any& userData);

  /// Loads every asset of the package of that name (any variant in the catalogue); `onComplete`
  /// hears once, with all of them, after the last has loaded, and at once for a package without
  /// assets. A load refused at once throws, after the loads before it were queued. `onFailure`
  /// (may be empty) hears of each asset that fails to load; `onComplete` then never does.
  void LoadAllResource(const std::string& assetResourceName, std::int32_t priority,
                       const LoadAllResourceCallback& onComplete, const LoadAssetFailureCallback& onFailure = {});
  void UnLoadAllResource(ResourceAssets& resourceAssets) { resourceAssets.UnLoadAssets(); }
  /// Loads every package of the group (each exactly as named there, variant included); `onComplete`
  /// hears once, after the last, and at once for an empty group. An unknown group does nothing.
  void LoadResourceGroup(const std::string& resourceGroupName, const LoadResourceGroupCallback& onComplete);
  void UnLoadResourceGroup(ResourceGroupAssets& resourceGroupAssets);

  std::vector<TaskInfo> GetAllLoadAssetInfos() const { return m_TaskPool.GetAllTaskInfos(); }

  void Update(float elapseSeconds, float realElapseSeconds);
  /// Releases every task, shuts every agent down, forgets the bookkeeping and empties the loading
  /// tables. The pools stay with the object pool service.
  void Shutdown();

  // For the tasks and agents.
  void AddSceneAsset(const std::string& sceneAssetName, const Ref<hull::SceneAsset>& placeholder);
  /// The loaded copies of the scene, oldest first; null when none.
  const std::vector<Ref<hull::SceneAsset>>* GetSceneAssets(const std::string& sceneAssetName) const;
  /// Null once the controller is gone.
  ResourceControllerBase* ResourceManager() const { return m_ResourceManager; }
  void DetachResourceManager() { m_ResourceManager = nullptr; }

 private:
  struct CheckedAsset {
    const ResourceInfo* resourceInfo = nullptr;
    std::span<const std::string_view> dependencyAssetNames;
  };
  bool CheckAsset(const std::string& assetName, CheckedAsset& checked) const;
  // Whether every asset below `assetName` is catalogued and no path through them returns to one on
  // it; `state` remembers sound subtrees across calls of one request.
  bool IsTreeSound(std::string_view assetName, std::unordered_map<std::string, std::int8_t>& state) const;
  // The first direct dependency of `assetName` whose subtree is not sound, or null.
  const std::string_view* FindBrokenDependency(const std::string& assetName) const;
  void LoadDependencyAsset(const std::string& assetName, std::int32_t priority,
                           const Ref<LoadResourceTaskBase>& mainTask, const std::any& userData);
  Ref<Object> LoadDependencyAssetSync(const std::string& assetName, bool isScene);
  Ref<ResourceObject> ObtainPackageSync(const ResourceInfo& resourceInfo);
  ResourceControllerBase& Manager() const;
  void RequirePools() const;
  void LoadAllResourceOf(const std::string& requestedName, const std::vector<const AssetInfo*>& assetInfos,
                         std::int32_t priority, const LoadAllResourceCallback& onComplete,
                         const LoadAssetFailureCallback& onFailure = {});
  bool IsSceneBusy(const std::string& sceneAssetName) const;

  ResourceControllerBase* m_ResourceManager;
  std::unordered_map<std::string, std::vector<Ref<hull::SceneAsset>>> m_SceneToAssetMap;
  TaskPool<LoadResourceTaskBase> m_TaskPool;
  hull::DecryptResourceCallback m_DecryptResourceCallback;
};

}  // namespace hull
