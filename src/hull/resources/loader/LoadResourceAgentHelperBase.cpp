/*
 * Turns the engine's asynchronous asset and scene loads into three events: progress, completion
 * and error. LoadAsset checks its input and stores either an asset request or a scene operation.
 * Update then polls whichever is stored and raises the events, so it has to be called regularly
 * for a load to finish. LoadAssetSync makes the same checks but returns its result directly. Event
 * records come from a pool and are valid only while the handlers run. Reset drops the load in hand
 * and has an unfinished scene load undone once it lands.
 */
#include "hull/resources/loader/LoadResourceAgentHelperBase.h"

#include "hull/base/format/Format.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/scene/Scene.h"
#include "hull/resources/pool/SceneAsset.h"

namespace hull {

// ---- event records

Ref<LRUpdateArgs> LRUpdateArgs::Create(LoadResourceProgress type, float progress) {
  auto args = ReferencePool::Acquire<LRUpdateArgs>();
  args->type_ = type;
  args->progress_ = progress;
  return args;
}
void LRUpdateArgs::Clear() {
  type_ = LoadResourceProgress::Unknown;
  progress_ = 0;
}

Ref<LRLoadCompleteArgs> LRLoadCompleteArgs::Create(Ref<Object> asset) {
  auto args = ReferencePool::Acquire<LRLoadCompleteArgs>();
  args->asset_ = std::move(asset);
  return args;
}

Ref<LRErrorArgs> LRErrorArgs::Create(LoadResourceStatus status, std::string errorMessage, std::string damage) {
  auto args = ReferencePool::Acquire<LRErrorArgs>();
  args->status_ = status;
  args->errorMessage_ = std::move(errorMessage);
  args->damage_ = std::move(damage);
  return args;
}
void LRErrorArgs::Clear() {
  status_ = LoadResourceStatus::Success;
  errorMessage_.clear();
  damage_.clear();
}

Ref<LRReadFileCompleteArgs> LRReadFileCompleteArgs::Create(Ref<Object> resource) {
  auto args = ReferencePool::Acquire<LRReadFileCompleteArgs>();
  args->resource_ = std::move(resource);
  return args;
}

Ref<LRReadBytesCompleteArgs> LRReadBytesCompleteArgs::Create(std::vector<std::byte> bytes, std::int32_t loadType) {
  auto args = ReferencePool::Acquire<LRReadBytesCompleteArgs>();
  args->m_Bytes = std::move(bytes);
  args->loadType_ = loadType;
  return args;
}
void LRReadBytesCompleteArgs::Clear() {
  m_Bytes.clear();
  // clear() keeps the capacity, so without this request a pooled record could hold on to a buffer
  // as large as the last package read.
  m_Bytes.shrink_to_fit();
  loadType_ = 0;
}

Ref<LRParseBytesCompleteArgs> LRParseBytesCompleteArgs::Create(Ref<Object> resource) {
  auto args = ReferencePool::Acquire<LRParseBytesCompleteArgs>();
  args->resource_ = std::move(resource);
  return args;
}

Ref<LRDownloadCompleteArgs> LRDownloadCompleteArgs::Create(bool result, std::int32_t length) {
  auto args = ReferencePool::Acquire<LRDownloadCompleteArgs>();
  args->result_ = result;
  args->length_ = length;
  return args;
}
void LRDownloadCompleteArgs::Clear() {
  result_ = false;
  length_ = 0;
}

// ---- helper

std::string SceneNameOf(const std::string& sceneAssetName) {
  // For "Assets/Scenes/Main.unity" the slash is at 13 and the dot at 18, so 4 characters from 14
  // give "Main". "/Main.unity" is refused because its slash is at 0, and "a.b/c" because its dot
  // (1) comes before its slash (3).
  const std::size_t slash = sceneAssetName.rfind('/');
  const std::size_t dot = sceneAssetName.rfind('.');
  if (slash == std::string::npos || slash < 1 || dot == std::string::npos || dot < 1 || dot < slash) return {};
  return sceneAssetName.substr(slash + 1, dot - slash - 1);
}

LoadResourceAgentHelperBase::~LoadResourceAgentHelperBase() = default;

// Raise hands the record back from a destructor, so it is released even when a handler throws.
// Handlers must not keep a pointer to it.
void LoadResourceAgentHelperBase::RaiseUpdate(LoadResourceProgress type, float progress) {
  Raise(m_LRUpdate, LRUpdateArgs::Create(type, progress));
}

void LoadResourceAgentHelperBase::RaiseLoadComplete(const Ref<Object>& asset) {
  Raise(m_LRLoadComplete, LRLoadCompleteArgs::Create(asset));
}

void LoadResourceAgentHelperBase::RaiseError(LoadResourceStatus status, const std::string& errorMessage,
                                             const std::string& damage) {
  Raise(m_LRError, LRErrorArgs::Create(status, errorMessage, damage));
}

void LoadResourceAgentHelperBase::LoadAsset(const Ref<Object>& resource, const std::string& assetName,
                                            const hull::Type* assetType, bool isScene) {
  // Checked before anything else, because every later failure is reported through these events.
  if (!HasHandlers()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return;
  }
  // The cast gives null both for a null resource and for an object of another type.
  auto package = std::dynamic_pointer_cast<engine::AssetPackage>(resource);
  if (!engine::IsAlive(package)) {
    RaiseError(LoadResourceStatus::TypeError,
               "Can not load asset bundle from loaded resource which is not an asset bundle.");
    return;
  }
  if (assetName.empty()) {
    RaiseError(LoadResourceStatus::AssetError, "Can not load asset from asset bundle which child name is invalid.");
    return;
  }
  m_AssetName = assetName;
  if (!isScene) {
    // A missing type, or one that is not an engine object, falls back to EngineObject, the widest
    // type the request can ask for.
    const hull::Type& type = assetType && assetType->IsAssignableTo(hull::Type::Of<engine::EngineObject>())
                                 ? *assetType
                                 : hull::Type::Of<engine::EngineObject>();
    // Only stored here; Update finds out how the request ended and raises the event.
    AssetBundleRequest = package->LoadAssetAsync(assetName, type);
    return;
  }
  // The name is tested before the engine is asked for anything, since Reset needs a usable scene
  // name to unload the scene again.
  if (SceneNameOf(assetName).empty()) {
    RaiseError(LoadResourceStatus::AssetError, Format("Scene name '{0}' is invalid.", assetName));
    return;
  }
  Ref<engine::SceneAsset> scene;
  // This lookup runs at once, not in the background. A thrown Error is logged and leaves `scene`
  // null, so it ends in the same error event as a scene that was not found.
  try {
    scene = package->LoadAsset<engine::SceneAsset>(assetName);
  } catch (const Error& error) {
    engine::Log::Error(error.what());
  }
  if (!scene) {
    RaiseError(LoadResourceStatus::AssetError, Format("Can not load scene asset '{0}' from asset bundle.", assetName));
    return;
  }
  // Set before the load starts, so that the name is there for Reset as soon as an operation
  // exists.
  m_LoadingSceneName = SceneNameOf(assetName);
  m_AsyncOperation = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
}

Ref<Object> LoadResourceAgentHelperBase::LoadAssetSync(const Ref<Object>& resource, const std::string& assetName,
                                                       const hull::Type* assetType, bool isScene) {
  // This method writes none of the helper's fields, so an asynchronous load in hand keeps its
  // name, request and progress.
  if (!HasHandlers()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return nullptr;
  }
  auto package = std::dynamic_pointer_cast<engine::AssetPackage>(resource);
  if (!engine::IsAlive(package)) {
    RaiseError(LoadResourceStatus::TypeError,
               "Can not load asset bundle from loaded resource which is not an asset bundle.");
    return nullptr;
  }
  if (assetName.empty()) {
    RaiseError(LoadResourceStatus::AssetError, "Can not load asset from asset bundle which child name is invalid.");
    return nullptr;
  }
  if (!isScene) {
    const hull::Type& type = assetType && assetType->IsAssignableTo(hull::Type::Of<engine::EngineObject>())
                                 ? *assetType
                                 : hull::Type::Of<engine::EngineObject>();
    return package->LoadAsset(assetName, type);
  }
  if (SceneNameOf(assetName).empty()) {
    RaiseError(LoadResourceStatus::AssetError, Format("Scene name '{0}' is invalid.", assetName));
    return nullptr;
  }
  auto scene = package->LoadAsset<engine::SceneAsset>(assetName);
  if (!scene) {
    RaiseError(LoadResourceStatus::AssetError, Format("Can not load scene asset '{0}' from asset bundle.", assetName));
    return nullptr;
  }
  engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
  return MakeRef<hull::SceneAsset>();
}

void LoadResourceAgentHelperBase::Update(float, float) {
  // The local reference keeps the request alive after the member is emptied below.
  if (Ref<engine::AssetPackageRequest> request = AssetBundleRequest) {
    if (request->IsDone()) {
      Ref<engine::EngineObject> asset = request->Asset();
      // Emptied before the event is raised, so that a handler may start the next load from inside
      // the event without having its request wiped afterwards.
      AssetBundleRequest = nullptr;
      m_LastProgress = 0;
      if (asset) {
        m_AssetName.clear();
        RaiseLoadComplete(asset);
      } else {
        // The name is still needed for this message, which is why only the success branch clears
        // it.
        RaiseError(LoadResourceStatus::AssetError,
                   Format("Can not load asset '{0}' from asset bundle which is not exist.", m_AssetName));
      }
    } else if (request->Progress() != m_LastProgress) {
      // Raised only on a change: polls of 0, 0.5, 0.5 raise a single update, for 0.5, because the
      // last progress starts at 0. A finished request goes straight to completion, without a
      // closing update.
      m_LastProgress = request->Progress();
      RaiseUpdate(LoadResourceProgress::LoadAsset, m_LastProgress);
    }
  }
  // Read after the asset part, so a scene load started by a completion handler above is already
  // polled in this same call. Both parts share m_LastProgress.
  if (Ref<engine::AsyncOperation> operation = m_AsyncOperation) {
    if (operation->IsDone()) {
      m_AsyncOperation = nullptr;
      m_AssetName.clear();
      m_LastProgress = 0;
      RaiseLoadComplete(MakeRef<hull::SceneAsset>());
    } else if (operation->Progress() != m_LastProgress) {
      m_LastProgress = operation->Progress();
      RaiseUpdate(LoadResourceProgress::LoadScene, m_LastProgress);
    }
  }
}

void LoadResourceAgentHelperBase::Reset() {
  m_AssetName.clear();
  AssetBundleRequest = nullptr;
  // The member is emptied first, so Update no longer reports this load. The callback captures a
  // copy of the scene name because the next LoadAsset may overwrite the member before the old
  // scene lands.
  if (Ref<engine::AsyncOperation> operation = std::exchange(m_AsyncOperation, nullptr);
      operation && !operation->IsDone()) {
    // The engine goes on loading the scene; it is unloaded as soon as it is there.
    operation->Completed +=
        [scene = m_LoadingSceneName](engine::AsyncOperation&) { engine::SceneManager::UnloadSceneAsync(scene); };
  }
  m_LastProgress = 0;
  // Runs last, so a concrete helper finds the shared request, operation and progress already
  // cleared.
  OnReset();
}

void LoadResourceAgentHelperBase::Dispose() {
  if (m_Disposed) return;
  OnDispose(true);
  // Set after OnDispose, so Disposed() is still false while it runs, and a throw from it leaves
  // the helper open to another Dispose call.
  m_Disposed = true;
}

Ref<Object> LoadResourceAgentHelperBase::RequestedPackage() const {
  // An asset request yields assets, never packages.
  return nullptr;
}

}  // namespace hull
