/*
 * Loads assets and scenes together with the assets they depend on, either by queueing tasks for
 * agents or at once within the call. Both ways first check the name and its whole dependency tree
 * against the controller's catalogue, and take the dependencies before the asset itself. What the
 * synchronous way loads goes into an asset pool and a package pool, and AssetToResourceMap links
 * each asset to its package, which is how links between packages are found. The pools must be set
 * before the first load. Each load takes holds that a later unload gives back.
 */
#include "hull/resources/loader/ResourceLoader.h"

#include <exception>

#include "hull/base/format/Format.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/scene/Scene.h"
#include "hull/resources/controller/ResourceControllerBase.h"
#include "hull/resources/loader/LoadResourceAgentBase.h"
#include "hull/resources/loader/LoadingResourceInfoHelper.h"
#include "hull/resources/paths/ResourcePath.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"
#include "hull/resources/pool/SceneAsset.h"

namespace hull {

namespace {
// Marks for the dependency walk in IsTreeSound: kOnPath is an asset whose dependencies are still
// being walked, kSound one whose whole tree has passed. An entry that is neither, with 0, is new
// or failed its check.
constexpr std::int8_t kOnPath = 1;
constexpr std::int8_t kSound = 2;

// Gives back what a synchronous load took unless it is dismissed.
struct HoldGuard {
  // Must not outlive the loader, whose pools the destructor uses; the public synchronous loads
  // keep the loader alive for that reason.
  ResourceLoader& loader;
  std::vector<Ref<Object>> assets;
  Ref<ResourceObject> package;
  bool dismissed = false;
  ~HoldGuard() {
    if (dismissed) return;
    // The destructor may run while another exception is unwinding, and one leaving it would end
    // the process, so errors from the pools are swallowed here.
    try {
      if (loader.AssetPool()) {
        for (const Ref<Object>& asset : assets) loader.AssetPool()->Unspawn(asset);
      }
      if (package && loader.ResourcePool()) loader.ResourcePool()->Unspawn(package);
    } catch (...) {
    }
  }
};

}  // namespace

ResourceLoader::ResourceLoader(ResourceControllerBase& resourceManager) : m_ResourceManager(&resourceManager) {}

ResourceLoader::~ResourceLoader() = default;

// The other methods reach the controller through here, so a loader whose controller pointer is
// null throws instead of following it.
ResourceControllerBase& ResourceLoader::Manager() const {
  if (!m_ResourceManager) throw InvalidOperationError("The resource loader has no controller any more.");
  return *m_ResourceManager;
}

// Both pools are required even when a caller uses just one, since a load needs the two together.
void ResourceLoader::RequirePools() const {
  if (!AssetPool() || !ResourcePool()) throw InvalidOperationError("You must set object pool manager first.");
}

// Takes pools that already exist under these names before creating any, so loaders given the same
// service share them. Both are obtained before either is set: if a creation throws, the loader
// keeps the pools it had. They are multi-spawn because several requests may hold the same asset or
// package at once.
void ResourceLoader::SetObjectPoolManager(IObjectPoolService& objectPoolManager) {
  Ref<IObjectPool<AssetObject>> assets = objectPoolManager.GetObjectPool<AssetObject>("Asset Pool");
  if (!assets) assets = objectPoolManager.CreateMultiSpawnObjectPool<AssetObject>("Asset Pool");
  Ref<IObjectPool<ResourceObject>> resources = objectPoolManager.GetObjectPool<ResourceObject>("Resource Pool");
  if (!resources) resources = objectPoolManager.CreateMultiSpawnObjectPool<ResourceObject>("Resource Pool");
  SetAssetPool(std::move(assets));
  SetResourcePool(std::move(resources));
}

void ResourceLoader::AddLoadResourceAgent(Ref<LoadResourceAgentBase> agent) {
  m_TaskPool.AddAgent(std::move(agent));
}

// ---- pool settings

#define HULL_POOL_SETTING(Pool, Prefix, Name, Type)    \
  Type ResourceLoader::Prefix##Name() const {          \
    RequirePools();                                    \
    return Pool()->Name();                             \
  }                                                    \
  void ResourceLoader::Set##Prefix##Name(Type value) { \
    RequirePools();                                    \
    Pool()->Set##Name(value);                          \
  }
// Each use defines a getter and a setter that forward to the pool, here AssetAutoReleaseInterval
// and SetAssetAutoReleaseInterval. Both throw InvalidOperationError until the two pools are set.
HULL_POOL_SETTING(AssetPool, Asset, AutoReleaseInterval, float)
HULL_POOL_SETTING(AssetPool, Asset, Capacity, std::int32_t)
HULL_POOL_SETTING(AssetPool, Asset, ExpireTime, float)
HULL_POOL_SETTING(AssetPool, Asset, Priority, std::int32_t)
HULL_POOL_SETTING(ResourcePool, Resource, AutoReleaseInterval, float)
HULL_POOL_SETTING(ResourcePool, Resource, Capacity, std::int32_t)
HULL_POOL_SETTING(ResourcePool, Resource, ExpireTime, float)
HULL_POOL_SETTING(ResourcePool, Resource, Priority, std::int32_t)
#undef HULL_POOL_SETTING

// ---- queries

bool ResourceLoader::CheckAsset(const std::string& assetName, CheckedAsset& checked) const {
  if (assetName.empty()) return false;
  const AssetInfo* assetInfo = Manager().GetAssetInfo(assetName);
  if (!assetInfo) return false;
  const ResourceInfo* resourceInfo = Manager().GetResourceInfo(assetInfo->ResourceName());
  if (!resourceInfo) return false;
  // Filled only once both lookups have succeeded, so a false result leaves `checked` as it was.
  // The record is pointed to, not copied; callers that need it for longer take a copy.
  checked.resourceInfo = resourceInfo;
  checked.dependencyAssetNames = assetInfo->GetDependencyAssetNames();
  return true;
}

// Asks for the asset's own record only. A load also needs the record of its package and a sound
// dependency tree, so a true here does not promise that loading will work.
bool ResourceLoader::HasAsset(NullableText assetName) const {
  if (assetName.IsMissingOrEmpty()) return false;
  return Manager().GetAssetInfo(assetName) != nullptr;
}

// Before the pools are set this answers false, where the loads and the pool settings would throw.
bool ResourceLoader::IsAssetLoaded(NullableText assetName) const {
  if (!HasAsset(assetName) || !AssetPool()) return false;
  return AssetPool()->CanSpawn(std::string(assetName.View()));
}

// Walks the tree depth first and is false for an unknown asset, an asset without a package record,
// or a cycle. `state` is shared by the whole walk, so an asset needed along several branches is
// walked once: if B and C both need D, the visit through C finds D already marked kSound.
bool ResourceLoader::IsTreeSound(std::string_view assetName,
                                 std::unordered_map<std::string, std::int8_t>& state) const {
  auto [entry, fresh] = state.try_emplace(std::string(assetName), 0);
  if (!fresh) return entry->second == kSound;  // on the path: a cycle
  CheckedAsset checked;
  if (!CheckAsset(entry->first, checked)) return false;
  entry->second = kOnPath;
  for (std::string_view dependency : checked.dependencyAssetNames) {
    if (!IsTreeSound(dependency, state)) return false;
  }
  // Looked up afresh because the recursion adds entries, and a rehash would have made `entry`
  // invalid.
  state[std::string(assetName)] = kSound;
  return true;
}

// Returns the direct dependency whose tree is broken, not the deeper asset that caused it. Null
// means that no dependency is broken, but also that `assetName` itself failed its check, so
// callers run CheckAsset first.
const std::string_view* ResourceLoader::FindBrokenDependency(const std::string& assetName) const {
  CheckedAsset checked;
  if (!CheckAsset(assetName, checked)) return nullptr;
  std::unordered_map<std::string, std::int8_t> state;
  // The root counts as on the path from the start, so a cycle back to it is caught. If A needs B
  // and B needs A, the walk of B meets A marked kOnPath, and B is returned as broken.
  state.emplace(assetName, kOnPath);
  for (const std::string_view& dependency : checked.dependencyAssetNames) {
    if (!IsTreeSound(dependency, state)) return &dependency;
  }
  return nullptr;
}

// ---- asynchronous loads

std::int32_t ResourceLoader::LoadAsset(const std::string& assetName, std::int32_t priority,
                                       const AssetLoadRequest& request, const std::any& userData) {
  // Everything that can be refused is checked before the first task is made, so a refused request
  // leaves nothing in the task pool. A refusal goes to the failure callback with -1 as the result,
  // or is thrown when there is no such callback.
  RequirePools();
  std::string error;
  LoadResourceStatus status = LoadResourceStatus::NotReady;
  CheckedAsset checked;
  if (!CheckAsset(assetName, checked)) {
    error = Format("Can not load asset '{0}'.", assetName);
  } else if (const std::string_view* broken = FindBrokenDependency(assetName)) {
    status = LoadResourceStatus::DependencyError;
    error = Format("Can not load dependency asset '{0}' when load asset '{1}'.", *broken, assetName);
  } else {
    const std::vector<std::string> dependencies(checked.dependencyAssetNames.begin(),
                                                checked.dependencyAssetNames.end());
    Ref<LoadResourceTaskBase> mainTask =
        request.createMainTask(assetName, priority, *checked.resourceInfo, dependencies, userData);
    // The main task is created first because each dependency task needs its parent, but it is
    // added last. With A needing B and B needing C, the tasks are created as A, B, C and enter the
    // pool as C, B, A.
    for (const std::string& dependency : dependencies) {
      LoadDependencyAsset(dependency, priority, mainTask, userData);
    }
    // Read before the move below, which leaves `mainTask` empty.
    const std::int32_t serialId = mainTask->SerialId();
    m_TaskPool.AddTask(std::move(mainTask));
    return serialId;
  }
  if (!request.failure) throw ResourceLoadError(error);
  request.failure(assetName, status, error, userData);
  return -1;
}

// Makes one task for each path through the tree, not one for each asset: if A needs B and C, and
// both need D, D gets two tasks, each reporting to its own parent. The recursion ends because the
// caller has already ruled out cycles.
void ResourceLoader::LoadDependencyAsset(const std::string& assetName, std::int32_t priority,
                                         const Ref<LoadResourceTaskBase>& mainTask, const std::any& userData) {
  if (!mainTask) throw NullError("Main task is invalid.");
  CheckedAsset checked;
  // The whole tree was checked before the first task was made.
  if (!CheckAsset(assetName, checked)) throw InvalidOperationError("The dependency tree changed while loading.");
  const std::vector<std::string> dependencies(checked.dependencyAssetNames.begin(), checked.dependencyAssetNames.end());
  Ref<LoadResourceTaskBase> task =
      LoadDependencyAssetTask::Create(assetName, priority, *checked.resourceInfo, dependencies, mainTask, userData);
  for (const std::string& dependency : dependencies) {
    LoadDependencyAsset(dependency, priority, task, userData);
  }
  m_TaskPool.AddTask(std::move(task));
}

void ResourceLoader::CancelLoadAsset(std::int32_t serialId) {
  // -1 is what LoadAsset returns for a refused request, so its result can be passed here
  // unchecked.
  if (serialId == -1) return;
  m_TaskPool.CancelTask(serialId);
}

// A scene is busy while a placeholder is filed under its name, while the asset pool can still
// spawn it, or while a task for it is in the task pool. Tasks are matched by their description,
// which for load tasks is the asset name.
bool ResourceLoader::IsSceneBusy(const std::string& sceneAssetName) const {
  if (const auto* loaded = GetSceneAssets(sceneAssetName); loaded && !loaded->empty()) return true;
  if (AssetPool() && AssetPool()->CanSpawn(sceneAssetName)) return true;
  for (const TaskInfo& info : m_TaskPool.GetAllTaskInfos()) {
    if (info.Description() == sceneAssetName) return true;
  }
  return false;
}

void ResourceLoader::LoadScene(const std::string& sceneAssetName, std::int32_t priority,
                               const Ref<LoadSceneCallbacks>& loadSceneCallbacks, const std::any& userData) {
  // The checks run from general to particular and the first that fails sets the status and
  // message. The busy check comes last because it goes through all the tasks. Unlike LoadAsset,
  // this returns no serial id.
  RequirePools();
  std::string error;
  LoadResourceStatus status = LoadResourceStatus::NotReady;
  CheckedAsset checked;
  if (!CheckAsset(sceneAssetName, checked)) {
    error = Format("Can not load scene '{0}'.", sceneAssetName);
  } else if (const std::string_view* broken = FindBrokenDependency(sceneAssetName)) {
    status = LoadResourceStatus::DependencyError;
    error = Format("Can not load dependency asset '{0}' when load scene '{1}'.", *broken, sceneAssetName);
  } else if (SceneNameOf(sceneAssetName).empty()) {
    status = LoadResourceStatus::AssetError;
    error = Format("Scene name '{0}' is invalid.", sceneAssetName);
  } else if (IsSceneBusy(sceneAssetName)) {
    status = LoadResourceStatus::AssetError;
    error = Format("Scene asset '{0}' is already loaded.", sceneAssetName);
  } else {
    const std::vector<std::string> dependencies(checked.dependencyAssetNames.begin(),
                                                checked.dependencyAssetNames.end());
    Ref<LoadResourceTaskBase> mainTask = LoadSceneTask::Create(sceneAssetName, priority, *checked.resourceInfo,
                                                               dependencies, loadSceneCallbacks, userData);
    for (const std::string& dependency : dependencies) {
      LoadDependencyAsset(dependency, priority, mainTask, userData);
    }
    m_TaskPool.AddTask(std::move(mainTask));
    return;
  }
  if (!loadSceneCallbacks || !loadSceneCallbacks->LoadSceneFailureCallback()) throw ResourceLoadError(error);
  // Copied, so the function being called stays alive even if the call drops the callbacks object.
  const LoadSceneFailureCallback failure = loadSceneCallbacks->LoadSceneFailureCallback();
  failure(sceneAssetName, status, error, userData);
}

// ---- synchronous loads

Ref<Object> ResourceLoader::LoadAssetSync(const std::string& assetName, const hull::Type*) {
  RequirePools();
  CheckedAsset checked;
  if (!CheckAsset(assetName, checked)) throw ResourceLoadError(Format("Can not load asset '{0}'.", assetName));
  if (const std::string_view* broken = FindBrokenDependency(assetName)) {
    throw ResourceLoadError(Format("Can not load asset '{0}'.", *broken));
  }
  // Keeps the loader alive until the load is over: the load can call the decrypt callback and the
  // controller, and the guards use the pools as they unwind.
  Ref<ResourceLoader> self = shared_from_this();
  return LoadDependencyAssetSync(assetName, false);
}

void ResourceLoader::LoadSceneSync(const std::string& sceneAssetName) {
  RequirePools();
  CheckedAsset checked;
  if (!CheckAsset(sceneAssetName, checked)) {
    throw ResourceLoadError(Format("Can not load asset '{0}'.", sceneAssetName));
  }
  if (const std::string_view* broken = FindBrokenDependency(sceneAssetName)) {
    throw ResourceLoadError(Format("Can not load asset '{0}'.", *broken));
  }
  if (SceneNameOf(sceneAssetName).empty()) {
    throw ResourceLoadError(Format("Scene name '{0}' is invalid.", sceneAssetName));
  }
  // Also refuses a scene whose asynchronous load is still in the task pool, so the two ways cannot
  // load the same scene side by side.
  if (IsSceneBusy(sceneAssetName))
    throw ResourceLoadError(Format("Scene asset '{0}' is already loaded.", sceneAssetName));
  Ref<ResourceLoader> self = shared_from_this();
  LoadDependencyAssetSync(sceneAssetName, true);
}

// Tries the cheapest source first: the package pool, then an agent that is already loading the
// package, then the file. The caller gets a package it must give back once.
Ref<ResourceObject> ResourceLoader::ObtainPackageSync(const ResourceInfo& resourceInfo) {
  const std::string& packageName = resourceInfo.ResourceName().Name();
  Ref<ResourceObject> resourceObject;
  if (ResourcePool()->TrySpawn(packageName, resourceObject)) return resourceObject;

  Ref<Object> package;
  try {
    if (LoadingResourceInfoHelper::IsResourceLoading(packageName)) {
      // Asks the agent for the package at once rather than opening the same file a second time. If
      // it yields null, the load goes on from the file.
      LoadResourceAgentBase* agent = LoadingResourceInfoHelper::GetLoadingAgent(packageName);
      package = agent->LoadResourceAgentHelper()->GetAssetBunleImmediate();
    }
    if (!package) {
      const std::string path = PathHelper::GetRegularPath(
          JoinResourcePath(Manager().GetResourcePath(resourceInfo),
                           PathHelper::GetResourceNameWithSuffix(resourceInfo.ResourceName().FullName())));
      if (resourceInfo.LoadType() == LoadType::LoadFromFile) {
        package = engine::AssetPackage::LoadFromFile(path);
      } else {
        std::vector<std::byte> bytes = engine::FileSystem::Current().ReadAllBytes(path);
        // Only the two decrypting load types go through the callback, and only when one is set; in
        // other cases the bytes are opened as read.
        if ((resourceInfo.LoadType() == LoadType::LoadFromMemoryAndQuickDecrypt ||
             resourceInfo.LoadType() == LoadType::LoadFromMemoryAndDecrypt) &&
            m_DecryptResourceCallback) {
          const auto& name = resourceInfo.ResourceName();
          bytes = m_DecryptResourceCallback(name.Name(), name.Variant(),
                                            static_cast<std::int32_t>(resourceInfo.LoadType()), resourceInfo.Length(),
                                            resourceInfo.HashCode(), resourceInfo.ResourceState(), std::move(bytes));
        }
        package = engine::AssetPackage::LoadFromMemory(std::move(bytes));
      }
    }
  } catch (const FormatError& damage) {
    // Read whole but no sound package: the controller hears of it before the caller does.
    Manager().OnResourceDamaged(resourceInfo, damage.what());
    std::throw_with_nested(ResourceLoadError(Format("Can't load {0}", packageName)));
  } catch (const std::exception&) {
    // Other errors, such as a file that cannot be read, are not reported to the controller as
    // damage. The original error stays nested inside the one the caller sees.
    std::throw_with_nested(ResourceLoadError(Format("Can't load {0}", packageName)));
  }
  if (!package) throw ResourceLoadError(Format("Can't load {0}", packageName));
  resourceObject = ResourceObject::Create(packageName, package, Manager().ResourceHelper(), shared_from_this());
  ResourcePool()->Register(resourceObject, true);
  return resourceObject;
}

// Loads the dependencies, then the package, then the asset, and registers nothing until all of
// these have worked. A null result means the package does not hold the asset. The recursion relies
// on the callers having ruled out cycles.
Ref<Object> ResourceLoader::LoadDependencyAssetSync(const std::string& assetName, bool isScene) {
  CheckedAsset checked;
  if (!CheckAsset(assetName, checked)) throw ResourceLoadError(Format("Can not load asset '{0}'.", assetName));
  // The record and the names are copied so that nothing below depends on the catalogue's entries
  // staying in place while dependencies load and the controller is called.
  const ResourceInfo resourceInfo = *checked.resourceInfo;
  const std::vector<std::string> dependencyNames(checked.dependencyAssetNames.begin(),
                                                 checked.dependencyAssetNames.end());

  // From here on each early exit gives back what was taken so far. With dependencies B, C and D, a
  // failure of D gives back B and C once each.
  HoldGuard holds{*this, {}, nullptr};
  for (const std::string& dependency : dependencyNames) {
    Ref<Object> asset = LoadDependencyAssetSync(dependency, false);
    if (!asset) throw ResourceLoadError(Format("Can not load asset '{0}'.", dependency));
    holds.assets.push_back(std::move(asset));
  }
  // Scenes skip the pool because LoadSceneSync has already refused a name that the pool could
  // spawn.
  if (!isScene) {
    Ref<AssetObject> pooled;
    if (AssetPool()->TrySpawn(assetName, pooled)) {
      // The dependency holds taken above are kept on a pool hit too, so each hold on an asset
      // comes with one hold on each of its direct dependencies. The package is not spawned again.
      holds.dismissed = true;
      return pooled->Target();
    }
  }
  holds.package = ObtainPackageSync(resourceInfo);
  const Ref<Object> package = holds.package->Target();

  Ref<Object> target;
  Ref<engine::SceneAsset> engineScene;
  if (isScene) {
    engineScene = std::static_pointer_cast<engine::AssetPackage>(package)->LoadAsset<engine::SceneAsset>(assetName);
    if (!engineScene) {
      throw ResourceLoadError(Format("Can not load scene asset '{0}' from asset bundle.", assetName));
    }
    // A scene yields no object to hand out, so a fresh placeholder serves as the pooled target and
    // as the key in AssetToResourceMap. UnLoadScene later uses it to give the scene back.
    target = MakeRef<hull::SceneAsset>();
  } else {
    try {
      target = std::static_pointer_cast<engine::AssetPackage>(package)->LoadAsset(assetName);
    } catch (const FormatError& error) {
      // The package opened but the asset's bytes do not read: the controller checks the copy.
      Manager().OnResourceAssetFailed(resourceInfo, error.what());
      throw;
    }
    if (!target) return nullptr;  // the guard gives back what was taken
  }
  // Collected before the scene is loaded and anything is registered, so a dependency without a
  // known package fails while the guard can still undo everything.
  std::vector<Ref<Object>> neededPackages;
  for (const Ref<Object>& dependency : holds.assets) {
    auto found = AssetToResourceMap.find(dependency);
    if (found == AssetToResourceMap.end()) throw ResourceLoadError("Can not find dependency resource.");
    // A package is not recorded as needing itself. For an asset in P with dependencies in P and Q,
    // only Q is added.
    if (found->second != package) neededPackages.push_back(found->second);
  }
  if (isScene) engine::SceneManager::LoadScene(engineScene, engine::LoadSceneMode::Additive);

  Ref<AssetObject> assetObject =
      AssetObject::Create(assetName, target, holds.assets, package, Manager().ResourceHelper(), shared_from_this());
  AssetPool()->Register(assetObject, true);
  // Assets that depend on this one look up their package here; without the entry their loads would
  // throw.
  AssetToResourceMap[target] = package;
  for (const Ref<Object>& needed : neededPackages) holds.package->AddDependencyResource(needed);
  if (isScene) AddSceneAsset(assetName, std::static_pointer_cast<hull::SceneAsset>(target));
  // Dismissed only after the last step that can throw; from now on the holds stay taken along with
  // the registered asset.
  holds.dismissed = true;
  return target;
}

// Gives back one hold, so an asset loaded twice has to be unloaded twice. A null asset, or a
// loader without pools, is ignored.
void ResourceLoader::UnloadAsset(const Ref<Object>& asset) {
  if (!asset || !AssetPool()) return;
  AssetPool()->Unspawn(asset);
}

// ---- scenes

void ResourceLoader::AddSceneAsset(const std::string& sceneAssetName, const Ref<hull::SceneAsset>& placeholder) {
  m_SceneToAssetMap[sceneAssetName].push_back(placeholder);
}

// Null when nothing is filed under the name. The pointer goes stale once UnLoadScene erases the
// entry or Shutdown clears the map, so it should not be kept.
const std::vector<Ref<hull::SceneAsset>>* ResourceLoader::GetSceneAssets(const std::string& sceneAssetName) const {
  auto found = m_SceneToAssetMap.find(sceneAssetName);
  return found == m_SceneToAssetMap.end() ? nullptr : &found->second;
}

// Unloads the placeholder filed first under the name. The helper must be set even when the scene
// turns out not to be loaded; in that case the failure callback is called if there is one, and
// otherwise the call ends quietly.
void ResourceLoader::UnLoadScene(const std::string& sceneAssetName,
                                 const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks, const std::any& userData) {
  Ref<IResourceHelper> helper = Manager().ResourceHelper();
  if (!helper) throw InvalidOperationError("You must set resource helper first.");
  auto found = m_SceneToAssetMap.find(sceneAssetName);
  if (found != m_SceneToAssetMap.end() && !found->second.empty()) {
    // The copy keeps the placeholder alive after the erase below, as the pool calls still need it.
    Ref<hull::SceneAsset> placeholder = found->second.front();
    found->second.erase(found->second.begin());
    if (found->second.empty()) m_SceneToAssetMap.erase(found);
    if (AssetPool()) {
      AssetPool()->Unspawn(placeholder);
      // Giving back the hold is not enough: while the pool could still spawn the placeholder,
      // IsSceneBusy would refuse to load the scene again.
      AssetPool()->ReleaseObject(placeholder);
    }
    // Called last, when the loader has already forgotten the placeholder, so a callback that runs
    // from here finds the map up to date.
    helper->UnloadScene(sceneAssetName, unloadSceneCallbacks, userData);
    return;
  }
  if (unloadSceneCallbacks && unloadSceneCallbacks->UnloadSceneFailureCallback()) {
    const UnloadSceneFailureCallback failure = unloadSceneCallbacks->UnloadSceneFailureCallback();
    failure(sceneAssetName, userData);
  }
}

// ---- whole packages and groups

void ResourceLoader::LoadAllResourceOf(const std::string& requestedName,
                                       const std::vector<const AssetInfo*>& assetInfos, std::int32_t priority,
                                       const LoadAllResourceCallback& onComplete,
                                       const LoadAssetFailureCallback& onFailure) {
  // The result and the counters are shared with the callbacks, which run after this method has
  // returned. A package without assets completes at once with an empty result.
  auto result = MakeRef<ResourceAssets>(requestedName, ResourceAssets::AssetMap());
  if (assetInfos.empty()) {
    if (onComplete) onComplete(result);
    return;
  }
  struct Progress {
    std::size_t loaded = 0;
    std::size_t total = 0;
  };
  auto progress = MakeRef<Progress>();
  // Set before the first request, so an early arrival cannot be taken for the last one.
  progress->total = assetInfos.size();
  auto callbacks = MakeRef<LoadAssetCallbacks<engine::EngineObject>>(
      [result, progress, onComplete](const std::string& assetName, const Ref<engine::EngineObject>& asset, float,
                                     const std::any&) {
        ++progress->loaded;
        result->Assets.insert_or_assign(assetName, asset);
        // Only arrivals are counted, so completion means that every asset has loaded. With three
        // assets of which one fails, the count stops at 2 and `onComplete` is not called.
        if (progress->loaded == progress->total && onComplete) onComplete(result);
      },
      onFailure);
  for (const AssetInfo* info : assetInfos)
    LoadAsset<engine::EngineObject>(std::string(info->AssetName()), priority, callbacks, {});
}

void ResourceLoader::LoadAllResource(const std::string& assetResourceName, std::int32_t priority,
                                     const LoadAllResourceCallback& onComplete,
                                     const LoadAssetFailureCallback& onFailure) {
  LoadAllResourceOf(assetResourceName, Manager().FindAssetInfosFromResource(assetResourceName), priority, onComplete,
                    onFailure);
}

void ResourceLoader::LoadResourceGroup(const std::string& resourceGroupName,
                                       const LoadResourceGroupCallback& onComplete) {
  ResourceGroup* group = Manager().Catalogue().GetResourceGroup(resourceGroupName);
  // An unknown group ends here without calling `onComplete`, whereas a known but empty one
  // completes with an empty result.
  if (!group) return;
  auto result = MakeRef<ResourceGroupAssets>();
  const std::vector<std::string> names = group->GetResourceNames();
  if (names.empty()) {
    if (onComplete) onComplete(result);
    return;
  }
  // The group names its packages in full, variant included: each is matched exactly.
  std::unordered_map<std::string, std::vector<const AssetInfo*>> assetsByPackage;
  // Each package gets an entry even if no asset turns out to belong to it, and the table is then
  // gone through once for all packages rather than once for each.
  for (const std::string& name : names) assetsByPackage.try_emplace(name);
  if (const AssetInfoTable* table = Manager().Catalogue().AssetInfos()) {
    for (const AssetInfo& info : *table) {
      auto found = assetsByPackage.find(info.ResourceName().FullName());
      if (found != assetsByPackage.end()) found->second.push_back(&info);
    }
  }
  const std::size_t total = names.size();
  LoadAllResourceCallback completion = [result, total, onComplete](const Ref<ResourceAssets>& resourceAssets) {
    result->push_back(resourceAssets);
    // Packages without assets report at once and count as well. In a group of three with one such
    // package, the size is 1 straight away and reaches 3 when the other two are complete.
    if (result->size() == total && onComplete) onComplete(result);
  };
  for (const std::string& name : names) LoadAllResourceOf(name, assetsByPackage[name], 0, completion);
}

void ResourceLoader::UnLoadResourceGroup(ResourceGroupAssets& resourceGroupAssets) {
  for (const Ref<ResourceAssets>& assets : resourceGroupAssets) {
    // Null entries are skipped, and the list itself is left as it is.
    if (assets) assets->UnLoadAssets();
  }
}

// ---- frame and shutdown

void ResourceLoader::Update(float elapseSeconds, float realElapseSeconds) {
  // A callback may drop the controller, and with it this loader.
  Ref<ResourceLoader> self = shared_from_this();
  m_TaskPool.Update(elapseSeconds, realElapseSeconds);
}

// The task pool is shut down first, while the tables its tasks and agents may use are still
// filled. The asset and package pools are not emptied here, and the loading record cleared last is
// the one shared by the whole process.
void ResourceLoader::Shutdown() {
  Ref<ResourceLoader> self = shared_from_this();
  m_TaskPool.Shutdown();
  AssetDependencyCount.clear();
  ResourceDependencyCount.clear();
  AssetToResourceMap.clear();
  m_SceneToAssetMap.clear();
  LoadingResourceInfoHelper::Clear();
}

}  // namespace hull
