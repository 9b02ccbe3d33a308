#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/task/TaskBase.h"
#include "hull/resources/catalogue/ResourceInfo.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"

namespace hull {

class LoadResourceAgentBase;
class ResourceObject;

/// One node of a load request's tree: the asset or scene asked for, or one of the dependency assets
/// it needs. Waits in the loader's task pool until an agent runs it; the agent reports through the
/// notifications below. Taken from the reference pool by the concrete classes' `Create`, released
/// by the task pool when done. A cancelled load task is marked, never dropped while it waits: its
/// agent ends it once each of its dependencies has arrived or ended. Main thread only.
class LoadResourceTaskBase : public TaskBase {
 public:
  /// The serial id last handed to any load task of the process (0 before the first).
  static std::int32_t LastSerial();

  std::int32_t LoadedDependencyAssetCount() const { return static_cast<std::int32_t>(m_DependencyAssets.size()); }
  std::int32_t CanceledAssetsCount() const { return static_cast<std::int32_t>(m_CanceledAssets.size()); }
  std::int32_t TotalDependencyAssetCount() const { return static_cast<std::int32_t>(m_DependencyAssetNames.size()); }
  /// Whether every dependency has arrived or ended without arriving.
  bool AllDependenciesEnded() const {
    return LoadedDependencyAssetCount() + CanceledAssetsCount() >= TotalDependencyAssetCount();
  }

  bool IsCanCancelWhenInWait() const override { return false; }
  void SetIsCanCancelWhenInWait(bool) override {}
  std::string Description() const override { return m_AssetName; }

  const std::string& AssetName() const { return m_AssetName; }
  /// The type asked for; null for dependency and scene tasks.
  const hull::Type* AssetType() const { return m_AssetType; }
  /// The catalogue record of the asset's package; absent only while the task is in the pool.
  const std::optional<hull::ResourceInfo>& ResourceInfo() const { return m_ResourceInfo; }
  /// The pooled package, once an agent holds it for this task.
  const Ref<hull::ResourceObject>& ResourceObject() const { return m_ResourceObject; }
  void SetResourceObject(Ref<hull::ResourceObject> resourceObject) { m_ResourceObject = std::move(resourceObject); }
  const std::any& UserData() const { return m_UserData; }
  /// Real seconds since start-up when an agent last started the task; 0 while it waits.
  float StartTime() const { return m_StartTime; }
  void SetStartTime(float value) { m_StartTime = value; }

  /// The arrived dependency assets, in arrival order; each is held once for this task.
  const std::vector<Ref<Object>>& GetDependencyAssets() const { return m_DependencyAssets; }
  /// Forgets the arrived dependency assets without giving them back: their holds passed elsewhere.
  void ForgetDependencyAssets() { m_DependencyAssets.clear(); }
  const std::vector<std::string>& GetDependencyAssetNames() const { return m_DependencyAssetNames; }

  virtual bool IsScene() const = 0;
  /// The asset (the placeholder for a scene) has been loaded and is held once for this task.
  virtual void OnLoadAssetSuccess(LoadResourceAgentBase& agent, const Ref<Object>& asset, float duration);
  virtual void OnLoadAssetFailure(LoadResourceAgentBase& agent, LoadResourceStatus status,
                                  const std::string& errorMessage);
  virtual void OnLoadAssetUpdate(LoadResourceAgentBase& agent, LoadResourceProgress type, float progress);
  /// A dependency has arrived, held once for this task.
  virtual void OnLoadDependencyAsset(LoadResourceAgentBase& agent, const std::string& dependencyAssetName,
                                     const Ref<Object>& dependencyAsset);
  /// This task ended without its asset arriving.
  virtual void CancelLoadAsset() {}
  /// A dependency ended without arriving.
  virtual void OnCancelDependencyAsset(const std::string& dependencyAssetName);

  /// Keeps the pooled package and has the agent's helper start loading the asset from it.
  void LoadMain(LoadResourceAgentBase& agent, const Ref<hull::ResourceObject>& resourceObject);
  /// The same through the helper's synchronous load; returns what it loaded, or null.
  Ref<Object> LoadMainSync(LoadResourceAgentBase& agent, const Ref<hull::ResourceObject>& resourceObject);

  void Clear() override;

 protected:
  LoadResourceTaskBase() = default;

  /// Takes the next serial id of the process.
  void Initialize(std::string assetName, const hull::Type* assetType, std::int32_t priority,
                  hull::ResourceInfo resourceInfo, std::vector<std::string> dependencyAssetNames, std::any userData);

  /// Whether this record is in use for the request it was initialised for (not cleared since).
  bool IsLive() const { return m_Live; }

 private:
  std::vector<Ref<Object>> m_DependencyAssets;
  std::vector<std::string> m_CanceledAssets;
  std::vector<std::string> m_DependencyAssetNames;
  std::string m_AssetName;
  const hull::Type* m_AssetType = nullptr;
  std::optional<hull::ResourceInfo> m_ResourceInfo;
  Ref<hull::ResourceObject> m_ResourceObject;
  std::any m_UserData;
  float m_StartTime = 0;
  bool m_Live = false;

  friend class LoadDependencyAssetTask;
};

/// The main task of an asset load: it turns the agent's reports into the caller's callbacks, at most
/// one failure per request. A failure of a dependency cancels the rest of its tree.
class LoadAssetTaskBase : public LoadResourceTaskBase {
 public:
  bool IsScene() const override { return false; }
  void OnLoadAssetSuccess(LoadResourceAgentBase& agent, const Ref<Object>& asset, float duration) override;
  void OnLoadAssetFailure(LoadResourceAgentBase& agent, LoadResourceStatus status,
                          const std::string& errorMessage) override;
  void OnLoadAssetUpdate(LoadResourceAgentBase& agent, LoadResourceProgress type, float progress) override;
  void OnLoadDependencyAsset(LoadResourceAgentBase& agent, const std::string& dependencyAssetName,
                             const Ref<Object>& dependencyAsset) override;
  /// Whether the last success reached the caller's callback (false when the asset had the wrong type).
  bool Delivered() const { return m_Delivered; }
  void Clear() override;

 protected:
  /// Converts and delivers; on a wrong type or a callback that throws, logs "AssetTypeError {0} {1}
  /// {2}" (name, wanted type, actual type) and throws again.
  void Deliver(const Ref<Object>& asset, float duration);
  virtual bool HasSuccessCallback() const = 0;
  /// Whether `asset` is null or of the wanted type.
  virtual bool Convertible(const Ref<Object>& asset) const = 0;
  virtual void CallSuccess(const Ref<Object>& asset, float duration) = 0;
  virtual const LoadAssetFailureCallback& FailureCallback() const = 0;
  virtual const LoadAssetUpdateCallback& UpdateCallback() const = 0;
  virtual const LoadAssetDependencyAssetCallback& DependencyCallback() const = 0;

 private:
  bool m_Failed = false;
  bool m_Delivered = false;
};

/// The main task of a load of assets of type T.
template <class T>
class LoadAssetTask final : public LoadAssetTaskBase {
 public:
  static Ref<LoadAssetTask> Create(std::string assetName, std::int32_t priority, hull::ResourceInfo resourceInfo,
                                   std::vector<std::string> dependencyAssetNames,
                                   Ref<LoadAssetCallbacks<T>> loadAssetCallbacks, std::any userData);

  void Clear() override {
    LoadAssetTaskBase::Clear();
    m_LoadAssetCallbacks = nullptr;
  }

 protected:
  bool HasSuccessCallback() const override {
    return m_LoadAssetCallbacks && static_cast<bool>(m_LoadAssetCallbacks->LoadAssetSuccessCallback());
  }
  bool Convertible(const Ref<Object>& asset) const override {
    return !asset || static_cast<bool>(std::dynamic_pointer_cast<T>(asset));
  }
  void CallSuccess(const Ref<Object>& asset, float duration) override {
    const auto success = m_LoadAssetCallbacks->LoadAssetSuccessCallback();
    success(AssetName(), std::dynamic_pointer_cast<T>(asset), duration, UserData());
  }
  const LoadAssetFailureCallback& FailureCallback() const override {
    return m_LoadAssetCallbacks ? m_LoadAssetCallbacks->LoadAssetFailureCallback() : kNoFailure;
  }
  const LoadAssetUpdateCallback& UpdateCallback() const override {
    return m_LoadAssetCallbacks ? m_LoadAssetCallbacks->LoadAssetUpdateCallback() : kNoUpdate;
  }
  const LoadAssetDependencyAssetCallback& DependencyCallback() const override {
    return m_LoadAssetCallbacks ? m_LoadAssetCallbacks->LoadAssetDependencyAssetCallback() : kNoDependency;
  }

 private:
  static inline const LoadAssetFailureCallback kNoFailure{};
  static inline const LoadAssetUpdateCallback kNoUpdate{};
  static inline const LoadAssetDependencyAssetCallback kNoDependency{};
  Ref<LoadAssetCallbacks<T>> m_LoadAssetCallbacks;
};

/// A dependency asset of a request: it reports to the task that needs it, which it keeps alive, and
/// is cancelled whenever that task is.
class LoadDependencyAssetTask final : public LoadResourceTaskBase {
 public:
  static Ref<LoadDependencyAssetTask> Create(std::string assetName, std::int32_t priority,
                                             hull::ResourceInfo resourceInfo,
                                             std::vector<std::string> dependencyAssetNames,
                                             Ref<LoadResourceTaskBase> mainTask, std::any userData);

  bool IsScene() const override { return false; }
  /// The parent's flag; true once the parent has gone.
  bool IsCancel() const override;
  void SetIsCancel(bool) override {}

  void OnLoadAssetSuccess(LoadResourceAgentBase& agent, const Ref<Object>& asset, float duration) override;
  /// Tells the parent DependencyError with "Can not load dependency asset '{0}', internal status
  /// '{1}', internal error message '{2}'.".
  void OnLoadAssetFailure(LoadResourceAgentBase& agent, LoadResourceStatus status,
                          const std::string& errorMessage) override;
  void OnLoadAssetUpdate(LoadResourceAgentBase&, LoadResourceProgress, float) override {}
  void CancelLoadAsset() override;
  void Clear() override;

 private:
  // The parent while it is still the record this task was made for; null once it was recycled.
  LoadResourceTaskBase* Parent() const;

  Ref<LoadResourceTaskBase> m_MainTask;
  std::int32_t m_MainSerial = 0;
};

/// The main task of a scene load.
class LoadSceneTask final : public LoadResourceTaskBase {
 public:
  static Ref<LoadSceneTask> Create(std::string sceneAssetName, std::int32_t priority, hull::ResourceInfo resourceInfo,
                                   std::vector<std::string> dependencyAssetNames,
                                   Ref<LoadSceneCallbacks> loadSceneCallbacks, std::any userData);

  bool IsScene() const override { return true; }
  /// Files the placeholder under the scene name in the loader, then calls the success callback.
  void OnLoadAssetSuccess(LoadResourceAgentBase& agent, const Ref<Object>& asset, float duration) override;
  void OnLoadAssetFailure(LoadResourceAgentBase& agent, LoadResourceStatus status,
                          const std::string& errorMessage) override;
  void OnLoadAssetUpdate(LoadResourceAgentBase& agent, LoadResourceProgress type, float progress) override;
  void OnLoadDependencyAsset(LoadResourceAgentBase& agent, const std::string& dependencyAssetName,
                             const Ref<Object>& dependencyAsset) override;
  void Clear() override;

 private:
  Ref<LoadSceneCallbacks> m_LoadSceneCallbacks;
  bool m_Failed = false;
};

}  // namespace hull

#include "hull/core/reference/ReferencePool.h"

namespace hull {

template <class T>
Ref<LoadAssetTask<T>> LoadAssetTask<T>::Create(std::string assetName, std::int32_t priority,
                                               hull::ResourceInfo resourceInfo,
                                               std::vector<std::string> dependencyAssetNames,
                                               Ref<LoadAssetCallbacks<T>> loadAssetCallbacks, std::any userData) {
  Ref<LoadAssetTask> task = ReferencePool::Acquire<LoadAssetTask>();
  task->Initialize(std::move(assetName), &hull::Type::Of<T>(), priority, std::move(resourceInfo),
                   std::move(dependencyAssetNames), std::move(userData));
  task->m_LoadAssetCallbacks = std::move(loadAssetCallbacks);
  return task;
}

}  // namespace hull
