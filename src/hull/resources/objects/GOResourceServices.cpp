/*
 * Hands out shared object templates by asset name, from the pool when the name is there and
 * through the resource service otherwise. An asynchronous request that misses the pool waits in a
 * map under its id; the outcome of the load looks that id up, removes it and calls back, and an id
 * no longer in the map means the request was cancelled. Each template handed out has one use taken
 * in the pool, which the receiver gives back through UnSpawn. OnInit has to run before any spawn,
 * because it sets up the pool they all go through.
 */
#include "hull/resources/objects/GOResourceServices.h"

#include "hull/core/log/LogHelper.h"
#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/resources/service/ResourceService.h"

namespace hull {

void GOResourceServices::OnInit() {
  Ref<ObjectPoolGameService> pools = ObjectPoolGameService::Instance();
  _goResourcePool = pools->GetObjectPool<GOResourceObject>("GOResourceObjectPool");
  if (!_goResourcePool)
    _goResourcePool = pools->CreateMultiSpawnObjectPool<GOResourceObject>("GOResourceObjectPool", 1000, 5.0f, 4);
}

std::int64_t GOResourceServices::Spawn(const std::string& name, const GOTemplateCallback& callBack) {
  const std::int64_t id = ++_spawnIdentify;
  Ref<GOResourceObject> pooled;
  // On a pool hit the callback runs before this returns, so the caller does not have the id yet,
  // and nothing is left waiting to cancel.
  if (_goResourcePool->TrySpawn(name, pooled)) {
    if (callBack) callBack(pooled->Prefab());
    return id;
  }
  // Stored even when the callback is empty: the entry itself is what tells OnLoaded that the
  // request still stands.
  _loadedEvents[id] = callBack;
  // Held weakly so that a pending load does not keep the service alive; an asset that arrives
  // after the service is gone is unloaded, as no pool can take it.
  WeakRef<GOResourceServices> weak = std::static_pointer_cast<GOResourceServices>(shared_from_this());
  auto callbacks = MakeRef<LoadAssetCallbacks<engine::GameObject>>(
      [weak, id](const std::string& assetName, const Ref<engine::GameObject>& asset, float, const std::any&) {
        if (auto self = weak.lock()) {
          self->OnLoaded(id, assetName, asset);
        } else if (asset) {
          ResourceService::Instance()->UnloadAsset(asset);
        }
      },
      [weak, id](const std::string& assetName, LoadResourceStatus, const std::string& message, const std::any&) {
        engine::Log::Warning("LoadAsset failure : " + assetName + " (" + message + ")");
        if (auto self = weak.lock()) self->OnFailed(id);
      });
  ResourceService::Instance()->LoadAsset<engine::GameObject>(name, 0, callbacks);
  return id;
}

void GOResourceServices::OnLoaded(std::int64_t id, const std::string& name, const Ref<engine::GameObject>& asset) {
  auto found = _loadedEvents.find(id);
  if (found == _loadedEvents.end()) {
    if (asset) ResourceService::Instance()->UnloadAsset(asset);
    return;
  }
  // Copied and erased before the call: erasing destroys the stored callback, and the callback may
  // itself spawn or cancel and so change the map.
  const GOTemplateCallback callBack = found->second;
  _loadedEvents.erase(found);
  Ref<GOResourceObject> pooled;
  // Two requests for one name made before either has loaded start two loads. The first to arrive
  // registers its asset; the second takes another use of that same pooled template.
  if (_goResourcePool->TrySpawn(name, pooled)) {
    // Another request pooled it meanwhile: the fresh hold goes back.
    if (asset) ResourceService::Instance()->UnloadAsset(asset);
  } else if (asset) {
    pooled = GOResourceObject::Create(name, asset);
    _goResourcePool->Register(pooled, true);
  }
  if (callBack) callBack(pooled ? pooled->Prefab() : nullptr);
}

void GOResourceServices::OnFailed(std::int64_t id) {
  auto found = _loadedEvents.find(id);
  if (found == _loadedEvents.end()) return;
  const GOTemplateCallback callBack = found->second;
  _loadedEvents.erase(found);
  if (callBack) callBack(nullptr);
}

Ref<engine::GameObject> GOResourceServices::SpawnAsync(const std::string& name) {
  Ref<GOResourceObject> pooled;
  if (_goResourcePool->TrySpawn(name, pooled)) return pooled->Prefab();
  Ref<engine::GameObject> asset;
  std::string error;
  // A load that throws ends like one that returns null; the exception text is only added to the
  // log line.
  try {
    asset = ResourceService::Instance()->LoadAssetSync<engine::GameObject>(name);
  } catch (const std::exception& failure) {
    error = std::string(" (") + failure.what() + ")";
  }
  if (!asset) {
    LogHelper::LogError("未找到资源 " + name + error, LogTags::Default);
    return nullptr;
  }
  _goResourcePool->Register(GOResourceObject::Create(name, asset), true);
  return asset;
}

void GOResourceServices::UnSpawn(const Ref<engine::GameObject>& prefab) {
  _goResourcePool->Unspawn(std::static_pointer_cast<Object>(prefab));
}

void GOResourceServices::CancelSpawn(std::int64_t spawnIdentify) {
  _loadedEvents.erase(spawnIdentify);
}

void GOResourceServices::CancelOrUpSpawn(const Ref<engine::GameObject>& go, std::int64_t spawnIdentify) {
  if (go) UnSpawn(go);
  CancelSpawn(spawnIdentify);
}

}  // namespace hull
