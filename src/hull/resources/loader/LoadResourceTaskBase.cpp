/*
 * Carries one load request from its creation to the caller's callbacks. Initialize fills a pooled
 * task and gives it a serial id; LoadMain or LoadMainSync then passes the opened package to the
 * agent's helper, and the outcome comes back through the OnLoadAsset methods. Asset and scene
 * tasks answer the caller, while dependency tasks pass their result or failure up to the task that
 * needs them. A failure thus climbs to the main task, which reports it once and marks itself
 * cancelled. Since tasks are reused, a dependency task recognises its parent by liveness and
 * serial id, not by pointer alone.
 */
#include "hull/resources/loader/LoadResourceTaskBase.h"

#include <exception>

#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/loader/LoadResourceAgentBase.h"
#include "hull/resources/loader/ResourceLoader.h"
#include "hull/resources/pool/ResourceObject.h"
#include "hull/resources/pool/SceneAsset.h"

namespace hull {

namespace {
// The serial id last given to a load task; shared by every loader of the process.
struct LoadTaskSerial {
  // Unsigned, because its increment wraps by definition, while a signed one would be undefined at
  // the limit.
  std::uint32_t last = 0;
};

// Accepts null, so the error messages below can name the type of an asset that never arrived.
std::string TypeNameOf(const Ref<Object>& asset) {
  return asset ? std::string(asset->GetType().FullName()) : std::string("null");
}
}  // namespace

std::string ToString(LoadResourceStatus status) {
  switch (status) {
    case LoadResourceStatus::Success:
      return "Success";
    case LoadResourceStatus::NotReady:
      return "NotReady";
    case LoadResourceStatus::NotExist:
      return "NotExist";
    case LoadResourceStatus::DependencyError:
      return "DependencyError";
    case LoadResourceStatus::TypeError:
      return "TypeError";
    case LoadResourceStatus::AssetError:
      return "AssetError";
  }
  // Reached only by a value outside the listed ones, which is written as its number.
  return Format("{0}", static_cast<std::int32_t>(status));
}

// ---- base

std::int32_t LoadResourceTaskBase::LastSerial() {
  // Gives 0 until the first task is initialized.
  return static_cast<std::int32_t>(Globals::Get<LoadTaskSerial>().last);
}

void LoadResourceTaskBase::Initialize(std::string assetName, const hull::Type* assetType, std::int32_t priority,
                                      hull::ResourceInfo resourceInfo, std::vector<std::string> dependencyAssetNames,
                                      std::any userData) {
  // Wraps past the largest id rather than overflowing.
  std::uint32_t& serial = Globals::Get<LoadTaskSerial>().last;
  // Incremented before use, so the first task gets 1. After 2147483647 the next id reads as
  // -2147483648, so ids may be negative and a larger id is not proof of a later task.
  ++serial;
  TaskBase::Initialize(static_cast<std::int32_t>(serial), priority);
  m_AssetName = std::move(assetName);
  m_AssetType = assetType;
  m_ResourceInfo = std::move(resourceInfo);
  m_DependencyAssetNames = std::move(dependencyAssetNames);
  m_UserData = std::move(userData);
  // From here on Parent() of a dependency task accepts this task; Clear takes that back.
  m_Live = true;
}

void LoadResourceTaskBase::OnLoadAssetSuccess(LoadResourceAgentBase&, const Ref<Object>&, float) {}
void LoadResourceTaskBase::OnLoadAssetFailure(LoadResourceAgentBase&, LoadResourceStatus, const std::string&) {}
void LoadResourceTaskBase::OnLoadAssetUpdate(LoadResourceAgentBase&, LoadResourceProgress, float) {}

// The overrides in asset and scene tasks call this first, so the asset is already stored when they
// read the loaded count for their callback.
void LoadResourceTaskBase::OnLoadDependencyAsset(LoadResourceAgentBase&, const std::string&,
                                                 const Ref<Object>& dependencyAsset) {
  m_DependencyAssets.push_back(dependencyAsset);
}

// Only the name is recorded; a cancelled dependency neither fails this task nor adds to its loaded
// assets.
void LoadResourceTaskBase::OnCancelDependencyAsset(const std::string& dependencyAssetName) {
  m_CanceledAssets.push_back(dependencyAssetName);
}

// `resourceObject` must not be null. The task keeps a reference to it, so the package object stays
// held until Clear while the helper loads from it.
void LoadResourceTaskBase::LoadMain(LoadResourceAgentBase& agent, const Ref<hull::ResourceObject>& resourceObject) {
  m_ResourceObject = resourceObject;
  agent.LoadResourceAgentHelper()->LoadAsset(resourceObject->Target(), m_AssetName, m_AssetType, IsScene());
}

// Same steps as LoadMain, but the asset is returned to the caller and none of the task's
// OnLoadAsset methods is called here.
Ref<Object> LoadResourceTaskBase::LoadMainSync(LoadResourceAgentBase& agent,
                                               const Ref<hull::ResourceObject>& resourceObject) {
  m_ResourceObject = resourceObject;
  return agent.LoadResourceAgentHelper()->LoadAssetSync(resourceObject->Target(), m_AssetName, m_AssetType, IsScene());
}

// Drops every reference the task holds, so that a task waiting for reuse keeps no package, asset
// or user data alive. Overrides call this and then reset their own fields.
void LoadResourceTaskBase::Clear() {
  TaskBase::Clear();
  m_AssetName.clear();
  m_AssetType = nullptr;
  m_ResourceInfo.reset();
  m_DependencyAssetNames.clear();
  m_UserData.reset();
  m_ResourceObject = nullptr;
  m_DependencyAssets.clear();
  m_CanceledAssets.clear();
  m_StartTime = 0;
  // Dependency tasks still pointing here now find no parent and count as cancelled.
  m_Live = false;
}

// ---- asset tasks

void LoadAssetTaskBase::OnLoadAssetSuccess(LoadResourceAgentBase&, const Ref<Object>& asset, float duration) {
  Deliver(asset, duration);
}

void LoadAssetTaskBase::Deliver(const Ref<Object>& asset, float duration) {
  // Reset on each delivery, so the flag speaks of this call only. It stays false when there is no
  // success callback or the type does not fit.
  m_Delivered = false;
  if (!HasSuccessCallback()) return;
  try {
    if (!Convertible(asset)) {
      // Thrown inside the try on purpose of the flow: the handler below logs it and passes it on
      // to the caller.
      throw CastError(Format("Asset '{0}' is a {1}, not a {2}.", AssetName(), TypeNameOf(asset),
                             AssetType() ? AssetType()->FullName() : std::string("null")));
    }
    // Set before the callback runs. If the callback throws, the flag is true, which tells that
    // case apart from a type mismatch, where it is still false.
    m_Delivered = true;
    CallSuccess(asset, duration);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    engine::Log::Error(Format("AssetTypeError {0} {1} {2}", AssetName(),
                              AssetType() ? AssetType()->FullName() : std::string("null"), TypeNameOf(asset)));
    // Rethrows the original exception, so the caller has to be ready for one from a mismatch as
    // well as from the callback.
    throw;
  }
}

void LoadAssetTaskBase::OnLoadAssetFailure(LoadResourceAgentBase&, LoadResourceStatus status,
                                           const std::string& errorMessage) {
  // One failure per request; the rest of the tree is cancelled and ends quietly.
  if (m_Failed) return;
  m_Failed = true;
  // Set before the callback, so dependency tasks, which ask their parent, already see the
  // cancellation while it runs.
  SetIsCancel(true);
  if (const auto& failure = FailureCallback()) {
    // Called through a copy, so that the callback object survives even if the task's own one is
    // cleared during the call.
    const LoadAssetFailureCallback callback = failure;
    callback(AssetName(), status, errorMessage, UserData());
  }
}

void LoadAssetTaskBase::OnLoadAssetUpdate(LoadResourceAgentBase&, LoadResourceProgress type, float progress) {
  // Asset callers hear only about the asset's own loading; progress of any other kind is dropped.
  if (type != LoadResourceProgress::LoadAsset) return;
  if (const auto& update = UpdateCallback()) {
    const LoadAssetUpdateCallback callback = update;
    callback(AssetName(), progress, UserData());
  }
}

void LoadAssetTaskBase::OnLoadDependencyAsset(LoadResourceAgentBase& agent, const std::string& dependencyAssetName,
                                              const Ref<Object>& dependencyAsset) {
  LoadResourceTaskBase::OnLoadDependencyAsset(agent, dependencyAssetName, dependencyAsset);
  if (const auto& dependency = DependencyCallback()) {
    const LoadAssetDependencyAssetCallback callback = dependency;
    callback(AssetName(), dependencyAssetName, LoadedDependencyAssetCount(), TotalDependencyAssetCount(), UserData());
  }
}

void LoadAssetTaskBase::Clear() {
  LoadResourceTaskBase::Clear();
  // Without this a reused task would swallow its first failure, as OnLoadAssetFailure returns
  // early when the flag is set.
  m_Failed = false;
  m_Delivered = false;
}

// ---- dependency tasks

Ref<LoadDependencyAssetTask> LoadDependencyAssetTask::Create(std::string assetName, std::int32_t priority,
                                                             hull::ResourceInfo resourceInfo,
                                                             std::vector<std::string> dependencyAssetNames,
                                                             Ref<LoadResourceTaskBase> mainTask, std::any userData) {
  // Checked before Acquire, so a refused call takes nothing from the pool.
  if (!mainTask) throw NullError("Main task is invalid.");
  Ref<LoadDependencyAssetTask> task = ReferencePool::Acquire<LoadDependencyAssetTask>();
  // No asset type is given, so the helper loads the dependency as a plain EngineObject.
  task->Initialize(std::move(assetName), nullptr, priority, std::move(resourceInfo), std::move(dependencyAssetNames),
                   std::move(userData));
  // Must come before the move below, which leaves `mainTask` empty.
  task->m_MainSerial = mainTask->SerialId();
  task->m_MainTask = std::move(mainTask);
  return task;
}

LoadResourceTaskBase* LoadDependencyAssetTask::Parent() const {
  // The task object may have been cleared and reused since. If the parent had serial 7 and the
  // same object now serves request 12, the ids differ and the result is null, so nothing reaches
  // the wrong request.
  if (!m_MainTask || !m_MainTask->IsLive() || m_MainTask->SerialId() != m_MainSerial) return nullptr;
  return m_MainTask.get();
}

// Decided by the parent alone; this task's own cancel flag is not looked at. A dependency without
// a live parent has nobody to load for and counts as cancelled.
bool LoadDependencyAssetTask::IsCancel() const {
  const LoadResourceTaskBase* parent = Parent();
  return !parent || parent->IsCancel();
}

// The asset goes to the direct parent, which may itself be a dependency task. With no live parent
// it is dropped without a message.
void LoadDependencyAssetTask::OnLoadAssetSuccess(LoadResourceAgentBase& agent, const Ref<Object>& asset, float) {
  if (LoadResourceTaskBase* parent = Parent()) parent->OnLoadDependencyAsset(agent, AssetName(), asset);
}

void LoadDependencyAssetTask::OnLoadAssetFailure(LoadResourceAgentBase& agent, LoadResourceStatus status,
                                                 const std::string& errorMessage) {
  LoadResourceTaskBase* parent = Parent();
  if (!parent) return;
  // The status always becomes DependencyError and the real one moves into the text. In a chain
  // each level wraps the message again, so a NotExist two levels down reaches the main task inside
  // two such sentences.
  parent->OnLoadAssetFailure(
      agent, LoadResourceStatus::DependencyError,
      Format("Can not load dependency asset '{0}', internal status '{1}', internal error message '{2}'.", AssetName(),
             ToString(status), errorMessage));
}

void LoadDependencyAssetTask::CancelLoadAsset() {
  if (LoadResourceTaskBase* parent = Parent()) parent->OnCancelDependencyAsset(AssetName());
}

void LoadDependencyAssetTask::Clear() {
  LoadResourceTaskBase::Clear();
  // Releases the parent, which this task otherwise keeps referenced.
  m_MainTask = nullptr;
  m_MainSerial = 0;
}

// ---- scene tasks

Ref<LoadSceneTask> LoadSceneTask::Create(std::string sceneAssetName, std::int32_t priority,
                                         hull::ResourceInfo resourceInfo, std::vector<std::string> dependencyAssetNames,
                                         Ref<LoadSceneCallbacks> loadSceneCallbacks, std::any userData) {
  Ref<LoadSceneTask> task = ReferencePool::Acquire<LoadSceneTask>();
  // A scene has no asset type to ask for, hence the null.
  task->Initialize(std::move(sceneAssetName), nullptr, priority, std::move(resourceInfo),
                   std::move(dependencyAssetNames), std::move(userData));
  task->m_LoadSceneCallbacks = std::move(loadSceneCallbacks);
  return task;
}

void LoadSceneTask::OnLoadAssetSuccess(LoadResourceAgentBase& agent, const Ref<Object>& asset, float duration) {
  if (Ref<ResourceLoader> loader = agent.ResourceLoader()) {
    if (auto placeholder = std::dynamic_pointer_cast<hull::SceneAsset>(asset)) {
      // Registered before the success callback, so the loader already knows the scene when the
      // caller hears of it.
      loader->AddSceneAsset(AssetName(), placeholder);
    }
  }
  if (m_LoadSceneCallbacks && m_LoadSceneCallbacks->LoadSceneSuccessCallback()) {
    const LoadSceneSuccessCallback callback = m_LoadSceneCallbacks->LoadSceneSuccessCallback();
    callback(AssetName(), duration, UserData());
  }
}

void LoadSceneTask::OnLoadAssetFailure(LoadResourceAgentBase&, LoadResourceStatus status,
                                       const std::string& errorMessage) {
  // As with asset tasks, several dependencies may fail but the caller is told once.
  if (m_Failed) return;
  m_Failed = true;
  SetIsCancel(true);
  if (m_LoadSceneCallbacks && m_LoadSceneCallbacks->LoadSceneFailureCallback()) {
    const LoadSceneFailureCallback callback = m_LoadSceneCallbacks->LoadSceneFailureCallback();
    callback(AssetName(), status, errorMessage, UserData());
  }
}

void LoadSceneTask::OnLoadAssetUpdate(LoadResourceAgentBase&, LoadResourceProgress type, float progress) {
  // The counterpart of the asset task's filter: only the scene's own loading is passed on.
  if (type != LoadResourceProgress::LoadScene) return;
  if (m_LoadSceneCallbacks && m_LoadSceneCallbacks->LoadSceneUpdateCallback()) {
    const LoadSceneUpdateCallback callback = m_LoadSceneCallbacks->LoadSceneUpdateCallback();
    callback(AssetName(), progress, UserData());
  }
}

void LoadSceneTask::OnLoadDependencyAsset(LoadResourceAgentBase& agent, const std::string& dependencyAssetName,
                                          const Ref<Object>& dependencyAsset) {
  LoadResourceTaskBase::OnLoadDependencyAsset(agent, dependencyAssetName, dependencyAsset);
  if (m_LoadSceneCallbacks && m_LoadSceneCallbacks->LoadSceneDependencyAssetCallback()) {
    const LoadSceneDependencyAssetCallback callback = m_LoadSceneCallbacks->LoadSceneDependencyAssetCallback();
    callback(AssetName(), dependencyAssetName, LoadedDependencyAssetCount(), TotalDependencyAssetCount(), UserData());
  }
}

void LoadSceneTask::Clear() {
  LoadResourceTaskBase::Clear();
  // Lets go of the callbacks, so that a pooled task does not keep the caller's objects alive.
  m_LoadSceneCallbacks = nullptr;
  m_Failed = false;
}

}  // namespace hull
