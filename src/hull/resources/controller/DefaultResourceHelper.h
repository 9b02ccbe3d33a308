#pragma once

#include "hull/resources/pool/IResourceHelper.h"

namespace hull {

/// The resource helper the resource service gives every controller: whole files through web
/// requests, scene unloads through the engine's scene manager, packages unloaded with their assets.
/// Main thread only.
class DefaultResourceHelper final : public IResourceHelper {
 public:
  /// Sends a GET to `fileUri`; the callback, when given, hears the address, the bytes and the error
  /// text (missing on success) in a later frame.
  void LoadBytes(const std::string& fileUri, const LoadBytesCallback& loadBytesCallback) override;
  /// Unloads the engine scene named between the asset name's last "/" and last "."; the success
  /// callback hears when it is gone. An invalid name, or a scene that is not loaded, goes to the
  /// failure callback.
  void UnloadScene(const std::string& sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                   const std::any& userData) override;
  /// Unloads a package with every asset loaded from it; anything else is left alone.
  void Release(const Ref<Object>& objectToRelease) override;
};

}  // namespace hull
