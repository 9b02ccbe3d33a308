#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/controller/IResourceController.h"

namespace hull {

/// The resource facade as the game code sees it: every load and unload of assets and scenes, sent
/// to the installed resource controller, which checks the arguments. Every member but IsInit needs
/// a controller (InvalidOperationError "The resource service is not initialized." otherwise).
/// Main thread only.
class IResourceService {
 public:
  virtual ~IResourceService() = default;

  /// A controller is installed.
  virtual bool IsInit() const = 0;
  /// The installed controller; throws InvalidOperationError when there is none.
  virtual const Ref<IResourceController>& RequireController() const = 0;

  bool HasAsset(NullableText assetName) { return RequireController()->HasAsset(assetName); }

  /// Loads at priority 0 and hands the asset to `onLoadAssetSuccess` (when given) in a later frame. A
  /// failure is only logged ("LoadAsset failure : " and the name, as a warning); -1 when the
  /// catalogue refuses the request.
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, Delegate<void(const Ref<T>& asset)> onLoadAssetSuccess) {
    auto callbacks = MakeRef<LoadAssetCallbacks<T>>(
        [onLoadAssetSuccess](const std::string&, const Ref<T>& asset, float, const std::any&) {
          if (onLoadAssetSuccess) onLoadAssetSuccess(asset);
        },
        SharedFailure<T>());
    return LoadAsset<T>(assetName, 0, callbacks);
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, std::int32_t priority,
                         const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks) {
    return RequireController()->template LoadAsset<T>(assetName, priority, loadAssetCallbacks);
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, std::int32_t priority,
                         const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks, const std::any& userData) {
    return RequireController()->template LoadAsset<T>(assetName, priority, loadAssetCallbacks, userData);
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks) {
    return RequireController()->template LoadAsset<T>(assetName, loadAssetCallbacks);
  }
  template <class T>
  std::int32_t LoadAsset(NullableText assetName, const Ref<LoadAssetCallbacks<T>>& loadAssetCallbacks,
                         const std::any& userData) {
    return RequireController()->template LoadAsset<T>(assetName, loadAssetCallbacks, userData);
  }
  /// Ends the load's tree without callbacks; -1 and unknown ids do nothing.
  void CancelLoad(std::int32_t serialId) { RequireController()->CancelLoad(serialId); }

  template <class T>
  Ref<T> LoadAssetSync(NullableText assetName) {
    return RequireController()->template LoadAssetSync<T>(assetName);
  }
  Ref<Object> LoadAssetSync(NullableText assetName, const hull::Type* type) {
    return RequireController()->LoadAssetSync(assetName, type);
  }

  void LoadScene(NullableText sceneAssetName, std::int32_t priority, const Ref<LoadSceneCallbacks>& callbacks) {
    RequireController()->LoadScene(sceneAssetName, priority, callbacks);
  }
  void LoadScene(NullableText sceneAssetName, std::int32_t priority, const Ref<LoadSceneCallbacks>& callbacks,
                 const std::any& userData) {
    RequireController()->LoadScene(sceneAssetName, priority, callbacks, userData);
  }
  void LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& callbacks) {
    RequireController()->LoadScene(sceneAssetName, callbacks);
  }
  void LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& callbacks, const std::any& userData) {
    RequireController()->LoadScene(sceneAssetName, callbacks, userData);
  }
  void LoadSceneSync(NullableText sceneAssetName) { RequireController()->LoadSceneSync(sceneAssetName); }

  /// Gives one hold of the asset back. A null asset throws NullError "Asset is invalid.".
  template <class T>
  void UnloadAsset(const Ref<T>& asset) {
    RequireController()->UnloadAsset(std::static_pointer_cast<Object>(asset));
  }
  /// The callbacks may be null.
  void UnloadScene(NullableText sceneAssetName, const Ref<UnloadSceneCallbacks>& callbacks) {
    RequireController()->UnLoadScene(sceneAssetName, callbacks);
  }
  void UnloadScene(NullableText sceneAssetName, const Ref<UnloadSceneCallbacks>& callbacks, const std::any& userData) {
    RequireController()->UnloadScene(sceneAssetName, callbacks, userData);
  }

  void LoadAllResource(const std::string& resourceName, const LoadAllResourceCallback& onComplete,
                       const LoadAssetFailureCallback& onFailure = {}) {
    RequireController()->LoadAllResource(resourceName, onComplete, onFailure);
  }
  void UnLoadAllResource(ResourceAssets& resourceAssets) { RequireController()->UnLoadAllResource(resourceAssets); }
  void LoadResourceGroup(const std::string& groupName, const LoadResourceGroupCallback& onComplete) {
    RequireController()->LoadResourceGroup(groupName, onComplete);
  }
  void UnLoadResourceGroup(ResourceGroupAssets& resourceAssets) {
    RequireController()->UnLoadResourceGroup(resourceAssets);
  }

 private:
  // The one failure callback of the plain-callable form for T.
  template <class T>
  struct SharedFailureSlot {
    LoadAssetFailureCallback callback = [](const std::string& assetName, LoadResourceStatus, const std::string&,
                                           const std::any&) {
      engine::Log::Warning("LoadAsset failure : " + assetName);
    };
  };
  template <class T>
  static const LoadAssetFailureCallback& SharedFailure() {
    return Globals::Get<SharedFailureSlot<T>>().callback;
  }
};

}  // namespace hull
