/*
 * Fetches bytes by address, unloads scenes and releases packages on top of the engine's own calls.
 * Loading and unloading finish asynchronously: each attaches a completion handler that captures
 * what it needs by value and reports through the caller's callbacks, which may be absent. An
 * unload that can't start reports its failure before the method returns.
 */
#include "hull/resources/controller/DefaultResourceHelper.h"

#include <cstddef>
#include <limits>

#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/routine/AsyncOperation.h"
#include "hull/engine/scene/Scene.h"
#include "hull/engine/web/WebRequest.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "hull/resources/loader/LoadResourceAgentHelperBase.h"

namespace hull {

void DefaultResourceHelper::LoadBytes(const std::string& fileUri, const LoadBytesCallback& loadBytesCallback) {
  Ref<engine::WebRequest> request = engine::WebRequest::Get(fileUri);
  // The whole body is kept anyway: holding bytes back until a frame takes them only makes the
  // transfer wait for frames.
  request->SetMaxPendingBytes(std::numeric_limits<std::size_t>::max());
  // The request holds itself only through this capture until it completes.
  request->Completed += [request, fileUri, loadBytesCallback]() mutable {
    // Moving the request out of the capture breaks the cycle between the request and its own
    // handler. The local reference then keeps it, and the data passed on, alive until the callback
    // returns.
    Ref<engine::WebRequest> done = std::move(request);
    if (!loadBytesCallback) return;
    const bool ok = done->Result() == engine::WebResult::Success;
    // The fallback text gives a failure a non-empty message, which ParseVersionList needs to
    // recognise a failed load without bytes.
    const std::string error =
        ok ? std::string() : (done->Error().empty() ? std::string("Request failed.") : done->Error());
    loadBytesCallback(fileUri, done->Data(), ok ? NullableText() : NullableText(error));
  };
  request->Send();
}

void DefaultResourceHelper::UnloadScene(const std::string& sceneAssetName,
                                        const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                                        const std::any& userData) {
  auto fail = [&] {
    if (unloadSceneCallbacks && unloadSceneCallbacks->UnloadSceneFailureCallback()) {
      const UnloadSceneFailureCallback failure = unloadSceneCallbacks->UnloadSceneFailureCallback();
      failure(sceneAssetName, userData);
    }
  };
  const std::string sceneName = SceneNameOf(sceneAssetName);
  if (sceneName.empty()) {
    fail();
    return;
  }
  Ref<engine::AsyncOperation> operation = engine::SceneManager::UnloadSceneAsync(sceneName);
  if (!operation) {
    fail();
    return;
  }
  operation->Completed += [sceneAssetName, unloadSceneCallbacks, userData](engine::AsyncOperation&) {
    if (unloadSceneCallbacks && unloadSceneCallbacks->UnloadSceneSuccessCallback()) {
      const UnloadSceneSuccessCallback success = unloadSceneCallbacks->UnloadSceneSuccessCallback();
      success(sceneAssetName, userData);
    }
  };
}

void DefaultResourceHelper::Release(const Ref<Object>& objectToRelease) {
  // Objects of other types, and null, fail the cast and are left alone.
  if (auto package = std::dynamic_pointer_cast<engine::AssetPackage>(objectToRelease)) package->Unload(true);
}

}  // namespace hull
