#pragma once

#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/core/task/TaskBase.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "hull/resources/loader/LoadResourceAgentHelperBase.h"
#include "hull/resources/loader/LoadResourceTaskBase.h"
#include "hull/resources/pool/IResourceHelper.h"

namespace hull {

class AssetObject;
class ResourceLoader;
class ResourceObject;

/// Runs one load task at a time for a loader's task pool. A task starts once its dependencies have
/// arrived and nobody else is loading its asset or package; the asset and the package are taken from
/// the pools when they are there, else the package is obtained by the concrete agent (its two
/// abstract operations) and the asset loaded from it by the helper. Every way a task ends (success,
/// failure, cancel, loaded meanwhile) gives back exactly the holds taken for it and leaves nothing
/// of it in the loading tables. Main thread only.
class LoadResourceAgentBase : public ITaskAgent<LoadResourceTaskBase> {
 public:
  /// Throws NullError, in this order, "Load resource agent helper is invalid.", "Resource helper is
  /// invalid.", "Resource loader is invalid.", "Decrypt resource callback is invalid.".
  LoadResourceAgentBase(Ref<INewLoadResourceAgentHelper> helper, Ref<IResourceHelper> resourceHelper,
                        const Ref<hull::ResourceLoader>& resourceLoader,
                        hull::DecryptResourceCallback decryptResourceCallback);
  ~LoadResourceAgentBase() override;
  LoadResourceAgentBase(const LoadResourceAgentBase&) = delete;
  LoadResourceAgentBase& operator=(const LoadResourceAgentBase&) = delete;

  Ref<LoadResourceTaskBase> Task() const override { return m_Task; }
  /// Subscribes to the helper's three events.
  void Initialize() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;
  /// Throws NullError "Task is invalid." for null.
  StartTaskStatus Start(const Ref<LoadResourceTaskBase>& task) override;
  void Reset() override;
  void Shutdown() override;

  const Ref<INewLoadResourceAgentHelper>& LoadResourceAgentHelper() const { return m_Helper; }
  /// Null once the loader has gone.
  Ref<hull::ResourceLoader> ResourceLoader() const { return m_ResourceLoader.lock(); }
  const hull::DecryptResourceCallback& DecryptResourceCallback() const { return m_DecryptResourceCallback; }
  const Ref<IResourceHelper>& ResourceHelper() const { return m_ResourceHelper; }

 protected:
  /// Where the current task's package lies (a path or an address); asked once per package name.
  virtual std::string GetFullPath() = 0;
  /// Begins obtaining the package at `fullPath`; ends with OnResourceLoaded or OnResourceFailed.
  virtual void StartLoadResource(const std::string& fullPath) = 0;

  /// The package has been obtained: takes the pooled one when the pool has it (releasing `package`
  /// when it is a duplicate), else wraps and registers it held, then continues with the asset.
  void OnResourceLoaded(const Ref<Object>& package);
  /// Obtaining the package failed. When the pool has it meanwhile (a synchronous load took it),
  /// goes on with that one; otherwise ends the task with the error. A non-empty `damage` says why
  /// the package's bytes, read whole, do not open: the controller hears of it first, so that the
  /// callbacks find a downloaded package already dropped.
  void OnResourceFailed(LoadResourceStatus status, const std::string& errorMessage, const std::string& damage = {});

  void OnAssetObjectReady(const Ref<AssetObject>& assetObject);
  void OnResourceObjectReady(const Ref<ResourceObject>& resourceObject);
  void OnError(LoadResourceStatus status, const std::string& errorMessage);

  /// The current task's package name, without variant.
  const std::string& ResourceNameOfTask() const;

  Ref<IResourceHelper> m_ResourceHelper;

 private:
  void OnLRUpdate(INewLoadResourceAgentHelper& sender, LRUpdateArgs& e);
  void OnLRLoadComplete(INewLoadResourceAgentHelper& sender, LRLoadCompleteArgs& e);
  void OnLRError(INewLoadResourceAgentHelper& sender, LRErrorArgs& e);
  void OnCancelTask();
  // Takes this task's names out of the loading tables, where this agent put them.
  void LeaveLoadingTables();
  // Gives back the holds on dependencies and the package that no asset object has taken over.
  void GiveBackHolds();
  // Calls into the task (and so the caller's callbacks); what they throw is logged, not passed on.
  template <class F>
  void Notify(F&& call);

  Ref<INewLoadResourceAgentHelper> m_Helper;
  WeakRef<hull::ResourceLoader> m_ResourceLoader;
  hull::DecryptResourceCallback m_DecryptResourceCallback;
  Ref<LoadResourceTaskBase> m_Task;
  // What this agent holds for its task and what it entered in the loading tables.
  Ref<ResourceObject> m_HeldPackage;
  bool m_InLoadingAssets = false;
  bool m_InLoadingResources = false;
  bool m_Initialized = false;
};

/// An agent whose helper is of the concrete class T.
template <class T>
class LoadResourceAgentBaseOf : public LoadResourceAgentBase {
 public:
  LoadResourceAgentBaseOf(Ref<T> helper, Ref<IResourceHelper> resourceHelper,
                          const Ref<hull::ResourceLoader>& resourceLoader,
                          hull::DecryptResourceCallback decryptResourceCallback)
      : LoadResourceAgentBase(helper, std::move(resourceHelper), resourceLoader, std::move(decryptResourceCallback)),
        m_TypedHelper(std::move(helper)) {}

  T& Helper() const { return *m_TypedHelper; }

 private:
  Ref<T> m_TypedHelper;
};

}  // namespace hull
