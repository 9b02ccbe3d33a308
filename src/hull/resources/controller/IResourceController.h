#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/format/Format.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/objectpool/IObjectPoolService.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/core/task/TaskBase.h"
#include "hull/resources/catalogue/ResourceAssets.h"
#include "hull/resources/catalogue/ResourceGroup.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "hull/resources/loader/ResourceLoader.h"
#include "hull/resources/pool/IResourceHelper.h"

namespace hull {

/// A resource controller as the resource service and the game see it: the catalogue of one
/// resource mode and the loading of its assets and scenes. Arguments are checked before anything
/// is loaded; the messages are thrown as ArgumentError or NullError. Main thread only.
class IResourceController {
 public:
  virtual ~IResourceController() = default;

  virtual std::int32_t InternalResourceVersion() const = 0;

  virtual float AssetAutoReleaseInterval() const = 0;
  virtual void SetAssetAutoReleaseInterval(float value) = 0;
  virtual std::int32_t AssetCapacity() const = 0;
  virtual void SetAssetCapacity(std::int32_t value) = 0;
  virtual float AssetExpireTime() const = 0;
  virtual void SetAssetExpireTime(float value) = 0;
  virtual std::int32_t AssetPriority() const = 0;
  virtual void SetAssetPriority(std::int32_t value) = 0;
  virtual float ResourceAutoReleaseInterval() const = 0;
  virtual void SetResourceAutoReleaseInterval(float value) = 0;
  virtual std::int32_t ResourceCapacity() const = 0;
  virtual void SetResourceCapacity(std::int32_t value) = 0;
  virtual float ResourceExpireTime() const = 0;
  virtual void SetResourceExpireTime(float value) = 0;
  virtual std::int32_t ResourcePriority() const = 0;
  virtual void SetResourcePriority(std::int32_t value) = 0;

  virtual void SetCurrentVariant(NullableText currentVariant) = 0;
  virtual void SetObjectPoolManager(const Ref<IObjectPoolService>& objectPoolManager) = 0;
  virtual void SetDecryptResourceCallback(DecryptResourceCallback decryptResourceCallback) = 0;
  virtual void SetResourceHelper(Ref<IResourceHelper> resourceHelper) = 0;

  /// A missing or empty name throws ArgumentError "Asset name is invalid.".
  virtual bool HasAsset(NullableText assetName) = 0;
  virtual bool IsAssetLoaded(NullableText assetName) = 0;

  /// Queues the load (priority 0 and no user data when left out) and returns its serial id, or -1
  /// when the catalogue refuses it (told to the failure callback). "Asset name is invalid." and
  /// "Load asset callbacks is invalid." are thrown.
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks) {
    return LoadAsset<T>(assetName, 0, loadAssetCallbacks, std::any());
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, std::int32_t priority,
                         const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks) {
    return LoadAsset<T>(assetName, priority, loadAssetCallbacks, std::any());
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks,
                         const std::any& userData) {
    return LoadAsset<T>(assetName, 0, loadAssetCallbacks, userData);
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, std::int32_t priority,
                         const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks, const std::any& userData) {
    if (!loadAssetCallbacks) return LoadAssetErased(assetName, priority, nullptr, userData);
    const AssetLoadRequest request = AssetLoadRequest::Of<T>(loadAssetCallbacks);
    return LoadAssetErased(assetName, priority, &request, userData);
  }
  /// The load behind every LoadAsset form; a null request stands for absent callbacks.
  virtual std::int32_t LoadAssetErased(NullableText assetName, std::int32_t priority, const AssetLoadRequest* request,
                                       const std::any& userData) = 0;
  virtual void CancelLoad(std::int32_t serialId) = 0;

  /// `onFailure` (may be empty) hears of each asset of the package that fails to load; the package
  /// then never completes.
  virtual void LoadAllResource(const std::string& resourceName, const LoadAllResourceCallback& onComplete,
                               const LoadAssetFailureCallback& onFailure = {}) = 0;
  virtual void UnLoadAllResource(ResourceAssets& resourceAssets) = 0;
  virtual void LoadResourceGroup(const std::string& groupName, const LoadResourceGroupCallback& onComplete) = 0;
  virtual void UnLoadResourceGroup(ResourceGroupAssets& resourceAssets) = 0;

  /// Loads at once; see ResourceLoader::LoadAssetSync. An asset that is not a T is given back and
  /// throws CastError.
  template <class T>
  Ref<T> LoadAssetSync(NullableText assetName) {
    Ref<Object> asset = LoadAssetSync(assetName, &hull::Type::Of<T>());
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      UnloadAsset(asset);
      throw CastError(Format("Asset '{0}' is not a {1}.", assetName.View(), hull::Type::Of<T>().FullName()));
    }
    return typed;
  }
  /// The type is not used.
  virtual Ref<Object> LoadAssetSync(NullableText assetName, const hull::Type* type) = 0;
  /// A null asset throws NullError "Asset is invalid."; after Shutdown nothing happens.
  virtual void UnloadAsset(const Ref<Object>& asset) = 0;

  /// "Scene asset name is invalid." and "Load scene callbacks is invalid." are thrown.
  virtual void LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& loadSceneCallbacks) = 0;
  virtual void LoadSceneSync(NullableText sceneAssetName) = 0;
  virtual void LoadScene(NullableText sceneAssetName, std::int32_t priority,
                         const Ref<LoadSceneCallbacks>& loadSceneCallbacks) = 0;
  virtual void LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& loadSceneCallbacks,
                         const std::any& userData) = 0;
  virtual void LoadScene(NullableText sceneAssetName, std::int32_t priority,
                         const Ref<LoadSceneCallbacks>& loadSceneCallbacks, const std::any& userData) = 0;
  /// The callbacks may be null here.
  virtual void UnLoadScene(NullableText sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks) = 0;
  /// Null callbacks throw NullError "Unload scene callbacks is invalid.".
  virtual void UnloadScene(NullableText sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                           const std::any& userData) = 0;

  virtual bool HasResourceGroup(NullableText resourceGroupName) = 0;
  /// The group of all packages, or null before the lists are read.
  virtual IResourceGroup* GetResourceGroup() = 0;
  /// Null for a name no group bears; a missing name means "".
  virtual IResourceGroup* GetResourceGroup(NullableText resourceGroupName) = 0;
  virtual std::vector<TaskInfo> GetAllLoadAssetInfos() = 0;
  /// Once a frame, with the scaled and the unscaled frame seconds.
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;

  template <class T>
  void UnloadAsset(const Ref<T>& asset) requires(!std::is_same_v<T, Object>) {
    UnloadAsset(std::static_pointer_cast<Object>(asset));
  }
};

}  // namespace hull
