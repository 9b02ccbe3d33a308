/*
 * Drives one load task from its start to its end: Start checks dependencies, pools and loading
 * tables, obtains the package if no pool has it, and LoadMain then has the asset loaded from it.
 * Helper events bring the results back, which end in OnAssetObjectReady, OnError or OnCancelTask.
 * The loading tables in LoadingResourceInfoHelper are shared between agents and keep two of them
 * from loading the same asset or package; two flags record which entries this agent made.
 * m_HeldPackage and the task's dependency list are holds that must be given back or passed on
 * exactly once. Initialize has to run before Start, or the helper's events reach nobody.
 */
#include "hull/resources/loader/LoadResourceAgentBase.h"

#include <exception>

#include "hull/base/format/Format.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/resources/controller/ResourceControllerBase.h"
#include "hull/resources/loader/LoadingResourceInfoHelper.h"
#include "hull/resources/loader/ResourceLoader.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"

namespace hull {

namespace {
// Start times and durations both come from this clock, in seconds of real time.
float Now() {
  return static_cast<float>(engine::Time::RealtimeSinceStartup());
}
}  // namespace

LoadResourceAgentBase::LoadResourceAgentBase(Ref<INewLoadResourceAgentHelper> helper,
                                             Ref<IResourceHelper> resourceHelper,
                                             const Ref<hull::ResourceLoader>& resourceLoader,
                                             hull::DecryptResourceCallback decryptResourceCallback)
    : m_ResourceHelper(std::move(resourceHelper)),
      m_Helper(std::move(helper)),
      m_ResourceLoader(resourceLoader),
      m_DecryptResourceCallback(std::move(decryptResourceCallback)) {
  // The checks read the members because the parameters have been moved from by now. The loader is
  // the exception: it was not moved, and its member is only a weak reference.
  if (!m_Helper) throw NullError("Load resource agent helper is invalid.");
  if (!m_ResourceHelper) throw NullError("Resource helper is invalid.");
  if (!resourceLoader) throw NullError("Resource loader is invalid.");
  if (!m_DecryptResourceCallback) throw NullError("Decrypt resource callback is invalid.");
}

LoadResourceAgentBase::~LoadResourceAgentBase() {
  // Entries that point at this agent must not outlive it.
  try {
    // An exception that left a destructor would end the program, so whatever the tables throw is
    // swallowed.
    LeaveLoadingTables();
  } catch (...) {
  }
}

void LoadResourceAgentBase::Initialize() {
  // A second call must not subscribe again, or each event would be handled twice.
  if (m_Initialized) return;
  m_Helper->AddLRUpdate(LRHandler<LRUpdateArgs>::Bind(this, &LoadResourceAgentBase::OnLRUpdate));
  m_Helper->AddLRLoadComplete(LRHandler<LRLoadCompleteArgs>::Bind(this, &LoadResourceAgentBase::OnLRLoadComplete));
  m_Helper->AddLRError(LRHandler<LRErrorArgs>::Bind(this, &LoadResourceAgentBase::OnLRError));
  m_Initialized = true;
}

void LoadResourceAgentBase::Shutdown() {
  // Reset runs even for an agent that was never initialized, so a held package and table entries
  // go back in any case. The handlers removed below must stay in step with those added in
  // Initialize.
  Reset();
  if (!m_Initialized) return;
  m_Helper->RemoveLRUpdate(LRHandler<LRUpdateArgs>::Bind(this, &LoadResourceAgentBase::OnLRUpdate));
  m_Helper->RemoveLRLoadComplete(LRHandler<LRLoadCompleteArgs>::Bind(this, &LoadResourceAgentBase::OnLRLoadComplete));
  m_Helper->RemoveLRError(LRHandler<LRErrorArgs>::Bind(this, &LoadResourceAgentBase::OnLRError));
  m_Initialized = false;
}

void LoadResourceAgentBase::Update(float elapseSeconds, float realElapseSeconds) {
  // A synchronous load may have taken the package this agent is still obtaining: go on with it.
  if (m_Task && m_InLoadingResources) {
    Ref<hull::ResourceLoader> loader = ResourceLoader();
    if (loader && loader->ResourcePool() && loader->ResourcePool()->CanSpawn(ResourceNameOfTask())) {
      m_Helper->Reset();
      OnResourceLoaded(nullptr);
      return;
    }
  }
  m_Helper->Update(elapseSeconds, realElapseSeconds);
}

const std::string& LoadResourceAgentBase::ResourceNameOfTask() const {
  return m_Task->ResourceInfo()->ResourceName().Name();
}

// Decides how far the task can go now. HasToWait leaves nothing in the loading tables, so the task
// can be offered again later; Done means it ended here; CanResume means that loading has begun and
// later events carry it on. The order of the checks matters, because each one relies on those
// before it having passed.
StartTaskStatus LoadResourceAgentBase::Start(const Ref<LoadResourceTaskBase>& task) {
  if (!task) throw NullError("Task is invalid.");
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  if (!loader) throw InvalidOperationError("Resource loader is invalid.");
  m_Task = task;
  task->SetStartTime(Now());
  if (task->IsCancel()) {
    // GiveBackHolds returns only the dependencies recorded at that moment, so a cancelled task
    // ends only after all of its dependencies have.
    if (!task->AllDependenciesEnded()) return StartTaskStatus::HasToWait;
    OnCancelTask();
    return StartTaskStatus::Done;
  }
  const std::string assetName = task->AssetName();
  if (LoadingResourceInfoHelper::IsAssetLoading(assetName)) {
    task->SetStartTime(0);
    return StartTaskStatus::HasToWait;
  }
  // The dependencies come first, also for an asset the pool has: each hand-out of an asset is paired
  // with one hold of each of its dependencies.
  if (task->LoadedDependencyAssetCount() < task->TotalDependencyAssetCount()) {
    task->SetStartTime(0);
    return StartTaskStatus::HasToWait;
  }
  // Scenes are not handed out from the pool: a scene already found there is an error in
  // OnLRLoadComplete.
  if (!task->IsScene()) {
    Ref<AssetObject> assetObject;
    if (loader->AssetPool()->TrySpawn(assetName, assetObject)) {
      // Forgetting drops the task's record without unspawning, so the holds stay with the pooled
      // asset and are not given back a second time.
      task->ForgetDependencyAssets();
      OnAssetObjectReady(assetObject);
      return StartTaskStatus::Done;
    }
  }
  const std::string resourceName = ResourceNameOfTask();
  // Two assets of one package can be requested together: the second task waits here until the
  // first agent has the package, instead of opening it twice. The key is the name without variant.
  if (LoadingResourceInfoHelper::IsResourceLoading(resourceName)) {
    task->SetStartTime(0);
    return StartTaskStatus::HasToWait;
  }
  LoadingResourceInfoHelper::AddLoadingAsset(assetName);
  // Each flag is set after its table entry is made, so LeaveLoadingTables never removes an entry
  // this agent failed to add.
  m_InLoadingAssets = true;
  Ref<ResourceObject> resourceObject;
  if (loader->ResourcePool()->TrySpawn(resourceName, resourceObject)) {
    OnResourceObjectReady(resourceObject);
    return StartTaskStatus::CanResume;
  }
  LoadingResourceInfoHelper::AddLoadingResource(resourceName, this);
  m_InLoadingResources = true;
  try {
    std::string fullPath;
    // The path is worked out once per package name and then reused. If GetFullPath throws, nothing
    // is cached and the next attempt asks again.
    if (!LoadingResourceInfoHelper::TryGetCachedResourceNames(resourceName, fullPath)) {
      fullPath = GetFullPath();
      LoadingResourceInfoHelper::AddCachedResourceNames(resourceName, fullPath);
    }
    StartLoadResource(fullPath);
  } catch (const std::exception& error) {
    // Ends the task like any failure, so that the tree it belongs to ends too.
    OnResourceFailed(LoadResourceStatus::NotExist, error.what());
  }
  return StartTaskStatus::CanResume;
}

// The table entries are looked up by the task's names, so m_Task is cleared last. After a task
// that ran to its end the package hold is already gone, and only the helper and the task reference
// are left to clear.
void LoadResourceAgentBase::Reset() {
  m_Helper->Reset();
  if (m_HeldPackage) {
    Ref<ResourceObject> package = std::exchange(m_HeldPackage, nullptr);
    if (Ref<hull::ResourceLoader> loader = ResourceLoader(); loader && loader->ResourcePool()) {
      loader->ResourcePool()->Unspawn(package);
    }
  }
  LeaveLoadingTables();
  m_Task = nullptr;
}

void LoadResourceAgentBase::LeaveLoadingTables() {
  if (!m_Task) {
    m_InLoadingAssets = m_InLoadingResources = false;
    return;
  }
  // The flags are cleared as they are read, so calling this again on a later path does nothing.
  if (std::exchange(m_InLoadingAssets, false)) LoadingResourceInfoHelper::RemoveLoadingAsset(m_Task->AssetName());
  if (std::exchange(m_InLoadingResources, false)) {
    const std::string& name = ResourceNameOfTask();
    // The entry is removed only if it still names this agent; another agent's entry under the same
    // package name stays.
    if (LoadingResourceInfoHelper::IsResourceLoading(name) &&
        LoadingResourceInfoHelper::GetLoadingAgent(name) == this) {
      LoadingResourceInfoHelper::RemoveLoadingResource(name);
    }
  }
}

// Needs a current task. The records are emptied before anything is unspawned, so a repeated call
// finds nothing to return. Without a loader there are no pools to return to, and the records are
// simply dropped.
void LoadResourceAgentBase::GiveBackHolds() {
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  const std::vector<Ref<Object>> dependencies = m_Task->GetDependencyAssets();
  m_Task->ForgetDependencyAssets();
  Ref<ResourceObject> package = std::exchange(m_HeldPackage, nullptr);
  if (!loader) return;
  if (loader->AssetPool()) {
    for (const Ref<Object>& dependency : dependencies) loader->AssetPool()->Unspawn(dependency);
  }
  if (package && loader->ResourcePool()) loader->ResourcePool()->Unspawn(package);
}

// Lets the caller of a callback carry on with its clean-up after a std::exception. The callback
// may have reset this agent, hence the null check on m_Task when the message is built.
template <class F>
void LoadResourceAgentBase::Notify(F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    engine::Log::Error(
        Format("A load callback of '{0}' failed: {1}", m_Task ? m_Task->AssetName() : std::string(), error.what()));
  }
}

void LoadResourceAgentBase::OnResourceLoaded(const Ref<Object>& package) {
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  if (!m_Task || !loader) return;
  const std::string resourceName = ResourceNameOfTask();
  Ref<ResourceObject> resourceObject;
  // Both ways to a package end with exactly one hold: TrySpawn takes it here, and Register with
  // true takes it for a newly wrapped package. OnResourceObjectReady then stores it in
  // m_HeldPackage.
  if (loader->ResourcePool()->TrySpawn(resourceName, resourceObject)) {
    // Opened twice: keep the pooled one.
    if (package && package != resourceObject->Target()) m_ResourceHelper->Release(package);
  } else if (!package) {
    OnError(LoadResourceStatus::NotExist, Format("Can not load asset bundle '{0}'.", resourceName));
    return;
  } else {
    resourceObject = ResourceObject::Create(resourceName, package, m_ResourceHelper, loader);
    loader->ResourcePool()->Register(resourceObject, true);
  }
  // From here on other tasks can use the package while this one loads its asset. The cleared flag
  // also makes OnLRError treat a later error as one of the asset, not of the package.
  if (std::exchange(m_InLoadingResources, false)) LoadingResourceInfoHelper::RemoveLoadingResource(resourceName);
  OnResourceObjectReady(resourceObject);
}

void LoadResourceAgentBase::OnResourceFailed(LoadResourceStatus status, const std::string& errorMessage,
                                             const std::string& damage) {
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  if (m_Task && loader && loader->ResourcePool()->CanSpawn(ResourceNameOfTask())) {
    m_Helper->Reset();
    OnResourceLoaded(nullptr);
    return;
  }
  // An empty `damage` skips the report, as when Start passes on an exception.
  if (!damage.empty() && m_Task && loader) {
    if (ResourceControllerBase* controller = loader->ResourceManager()) {
      // A copy: the report may change the catalogue that the task's record points into.
      const hull::ResourceInfo info = *m_Task->ResourceInfo();
      // A report that throws is only logged, because OnError below must still run or the task
      // would never end.
      try {
        controller->OnResourceDamaged(info, damage);
      } catch (const std::exception& error) {
        engine::Log::Error(Format("The damaged package '{0}' could not be reported: {1}",
                                  info.ResourceName().FullName(), error.what()));
      }
    }
  }
  OnError(status, errorMessage);
}

void LoadResourceAgentBase::OnResourceObjectReady(const Ref<ResourceObject>& resourceObject) {
  // The local reference keeps the task alive even if a callback resets this agent and clears
  // m_Task.
  Ref<LoadResourceTaskBase> task = m_Task;
  if (!task) return;
  // Stored before the cancel check, so that OnCancelTask can give the hold back.
  m_HeldPackage = resourceObject;
  if (task->IsCancel()) {
    OnCancelTask();
    return;
  }
  task->LoadMain(*this, resourceObject);
}

// The callers in this class have already passed on the dependency and package holds, so on a
// cancel GiveBackHolds finds nothing to return twice.
void LoadResourceAgentBase::OnAssetObjectReady(const Ref<AssetObject>& assetObject) {
  Ref<LoadResourceTaskBase> task = m_Task;
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  if (!task || !loader) return;
  if (task->IsCancel()) {
    // Giving the asset back gives back its dependencies too.
    loader->AssetPool()->Unspawn(assetObject);
    OnCancelTask();
    return;
  }
  // The helper and the tables are cleared before the callback runs, so a load requested from
  // inside it does not find this asset still marked as loading.
  m_Helper->Reset();
  LeaveLoadingTables();
  const Ref<Object> asset = assetObject->Target();
  // Time spent waiting does not count, since each Start sets the start time anew: started at 10.0
  // and ready at 12.5 gives 2.5, however long the task was queued.
  const float duration = Now() - task->StartTime();
  try {
    task->OnLoadAssetSuccess(*this, asset, duration);
  } catch (const std::exception& error) {
    // Logged by the task. An asset that never reached the caller is given back.
    auto* main = dynamic_cast<LoadAssetTaskBase*>(task.get());
    // A callback can throw after the asset was delivered; the hold then belongs to the caller and
    // must stay.
    if (main && !main->Delivered()) loader->AssetPool()->Unspawn(asset);
    if (!main) engine::Log::Error(Format("A load callback of '{0}' failed: {1}", task->AssetName(), error.what()));
  }
  task->SetDone(true);
}

// Holds and table entries go first, so the task's cancel handler runs with nothing of this task
// left behind. SetDone comes last and is reached even if that handler throws a std::exception.
void LoadResourceAgentBase::OnCancelTask() {
  Ref<LoadResourceTaskBase> task = m_Task;
  GiveBackHolds();
  LeaveLoadingTables();
  Notify([&] { task->CancelLoadAsset(); });
  m_Helper->Reset();
  task->SetDone(true);
}

void LoadResourceAgentBase::OnError(LoadResourceStatus status, const std::string& errorMessage) {
  Ref<LoadResourceTaskBase> task = m_Task;
  if (!task) return;
  m_Helper->Reset();
  GiveBackHolds();
  LeaveLoadingTables();
  // Two separate calls, so that a failure callback that throws does not keep CancelLoadAsset from
  // running.
  Notify([&] { task->OnLoadAssetFailure(*this, status, errorMessage); });
  Notify([&] { task->CancelLoadAsset(); });
  task->SetDone(true);
}

void LoadResourceAgentBase::OnLRUpdate(INewLoadResourceAgentHelper&, LRUpdateArgs& e) {
  Ref<LoadResourceTaskBase> task = m_Task;
  if (!task) return;
  Notify([&] { task->OnLoadAssetUpdate(*this, e.Type(), e.Progress()); });
}

void LoadResourceAgentBase::OnLRLoadComplete(INewLoadResourceAgentHelper&, LRLoadCompleteArgs& e) {
  Ref<LoadResourceTaskBase> task = m_Task;
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  // An event that arrives after Reset finds no task and is ignored.
  if (!task || !loader || !m_HeldPackage) return;
  const std::string& assetName = task->AssetName();
  Ref<IObjectPool<AssetObject>> assetPool = loader->AssetPool();
  if (!task->IsScene()) {
    Ref<AssetObject> existing;
    if (assetPool->TrySpawn(assetName, existing)) {
      // Loaded meanwhile: the pooled record takes the dependency holds; the package hold goes back.
      task->ForgetDependencyAssets();
      Ref<ResourceObject> package = std::exchange(m_HeldPackage, nullptr);
      loader->ResourcePool()->Unspawn(package);
      LeaveLoadingTables();
      OnAssetObjectReady(existing);
      return;
    }
  } else if (assetPool->CanSpawn(assetName)) {
    OnError(LoadResourceStatus::AssetError, Format("Scene asset '{0}' is already loaded.", assetName));
    return;
  }
  const Ref<Object>& package = m_HeldPackage->Target();
  // A copy, because ForgetDependencyAssets empties the task's own list before this method is done.
  const std::vector<Ref<Object>> dependencies = task->GetDependencyAssets();
  std::vector<Ref<Object>> neededPackages;
  // All packages are looked up before anything is registered, so a missing one fails without
  // leaving a half-made asset in the pool. For an asset in P that depends on one asset in P and
  // one in Q, the list holds only Q.
  for (const Ref<Object>& dependency : dependencies) {
    auto found = loader->AssetToResourceMap.find(dependency);
    if (found == loader->AssetToResourceMap.end()) {
      OnError(LoadResourceStatus::AssetError, "Can not find dependency resource.");
      return;
    }
    if (found->second != package) neededPackages.push_back(found->second);
  }
  Ref<AssetObject> assetObject =
      AssetObject::Create(assetName, e.Asset(), dependencies, package, m_ResourceHelper, loader);
  // Registered as held; this hold is the one handed out with the asset.
  assetPool->Register(assetObject, true);
  // Later assets that depend on this one find its package through this entry, in the lookup above.
  loader->AssetToResourceMap[e.Asset()] = package;
  // The asset object has taken over the dependency holds and the package hold.
  Ref<ResourceObject> packageObject = std::exchange(m_HeldPackage, nullptr);
  task->ForgetDependencyAssets();
  for (const Ref<Object>& needed : neededPackages) packageObject->AddDependencyResource(needed);
  LeaveLoadingTables();
  OnAssetObjectReady(assetObject);
}

// While the package is still being obtained, the error is about the package and may yet be
// overcome by a pooled copy. Afterwards it concerns the asset, and the task ends in every case.
void LoadResourceAgentBase::OnLRError(INewLoadResourceAgentHelper&, LRErrorArgs& e) {
  if (m_InLoadingResources) {
    OnResourceFailed(e.Status(), e.ErrorMessage(), e.Damage());
    return;
  }
  Ref<hull::ResourceLoader> loader = ResourceLoader();
  // Stays false when there is no controller or its check throws, and the pools are then left as
  // they are.
  bool dropped = false;
  if (e.Status() == LoadResourceStatus::AssetError && m_Task && loader) {
    // The package opened but the asset did not load from it: its bytes may have changed since.
    if (ResourceControllerBase* controller = loader->ResourceManager()) {
      const hull::ResourceInfo info = *m_Task->ResourceInfo();
      try {
        dropped = controller->OnResourceAssetFailed(info, e.ErrorMessage());
      } catch (const std::exception& error) {
        engine::Log::Error(
            Format("The package '{0}' could not be checked: {1}", info.ResourceName().FullName(), error.what()));
      }
    }
  }
  OnError(e.Status(), e.ErrorMessage());
  // This task held the dropped package until now: what nothing holds must not serve a later load.
  if (dropped && loader) {
    // Assets before packages: an asset object holds its package, so the package can become unused
    // only once the asset is released.
    if (const auto& assets = loader->AssetPool()) assets->ReleaseAllUnused();
    if (const auto& packages = loader->ResourcePool()) packages->ReleaseAllUnused();
  }
}

}  // namespace hull
