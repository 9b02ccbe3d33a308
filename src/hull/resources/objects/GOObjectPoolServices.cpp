/*
 * Hands out placed, active instances by name, reusing parked ones before making new ones from a
 * template. An asynchronous spawn stores its callback under a new id, then finishes at once with a
 * parked instance or later when the template arrives; removing that entry is what cancels it. The
 * synchronous path uses no id and returns the instance directly. A template's hold either passes
 * to the new instance's record or is given back, also when the spawn was cancelled or this service
 * is gone.
 */
#include "hull/resources/objects/GOObjectPoolServices.h"

#include "hull/base/globals/Globals.h"
#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/resources/objects/GOResourceServices.h"

namespace hull {

namespace {
struct PoolRoot {
  Ref<engine::GameObject> _pool;
};
const Vector3 kZero{0, 0, 0};
const Vector3 kOne{1, 1, 1};
}  // namespace

void GOObjectPoolServices::OnInit() {
  Ref<ObjectPoolGameService> pools = ObjectPoolGameService::Instance();
  // An existing pool of that name is taken over with its instances; the settings below apply only
  // when none exists yet.
  _goObjectPool = pools->GetObjectPool<GOObject>("GoObjectPool");
  if (!_goObjectPool) _goObjectPool = pools->CreateSingleSpawnObjectPool<GOObject>("GoObjectPool", 10000, 60.0f, 5);
}

Ref<engine::Transform> GOObjectPoolServices::Pool() {
  Ref<engine::GameObject>& root = Globals::Get<PoolRoot>()._pool;
  // The root is made on first use and made again if it was destroyed, so callers must not keep the
  // transform for long.
  if (!engine::IsAlive(root)) {
    root = engine::GameObject::Create("[GOObjectPoolServices]");
    engine::DontDestroyOnLoad(root);
  }
  return root->Transform();
}

Ref<engine::Transform> GOObjectPoolServices::GetPoolTrans(const std::string& name) {
  if (auto found = _poolTrans.find(name); found != _poolTrans.end()) {
    // Holders are remembered weakly. One that has been destroyed fails this test, and a new holder
    // then replaces its entry.
    if (Ref<engine::Transform> holder = found->second.lock(); engine::IsAlive(holder)) return holder;
  }
  Ref<engine::GameObject> holder = engine::GameObject::Create();
  engine::DontDestroyOnLoad(holder);
  holder->Transform()->SetParent(Pool(), true);
  _poolTrans[name] = holder->Transform();
  return holder->Transform();
}

// Takes parked instances of the name until a live one turns up, dropping the dead ones on the way.
// With two dead and one live, up to two are released and the live one is returned; null means a
// new one must be made.
Ref<GOObject> GOObjectPoolServices::TakeFree(const std::string& name) {
  Ref<GOObject> object;
  while (_goObjectPool->TrySpawn(name, object)) {
    if (engine::IsAlive(object->GO())) return object;
    // Destroyed while parked: it counts as missing.
    object->IsNeedRelease = true;
    // TrySpawn has already taken the record, so it is given back before being released. Releasing
    // it also returns its template, because the flag was just set.
    _goObjectPool->Unspawn(object);
    _goObjectPool->ReleaseObject(object);
    object = nullptr;
  }
  return nullptr;
}

// Whatever an overload does not take is filled in here: position and angles zero, scale one, no
// parent, and the position read as a world position.
std::int64_t GOObjectPoolServices::Spawn(const std::string& name, const GOSpawnCallback& complect) {
  return GetGOObject(name, kZero, kZero, kOne, nullptr, false, complect);
}
std::int64_t GOObjectPoolServices::Spawn(const std::string& name, const Ref<engine::Transform>& parent,
                                         const Vector3& pos, const GOSpawnCallback& complect) {
  return GetGOObject(name, pos, kZero, kOne, parent, false, complect);
}
std::int64_t GOObjectPoolServices::Spawn(const std::string& name, const Ref<engine::Transform>& parent,
                                         const GOSpawnCallback& complect) {
  return GetGOObject(name, kZero, kZero, kOne, parent, false, complect);
}
std::int64_t GOObjectPoolServices::Spawn(const std::string& name, const Vector3& pos, const Vector3& angle,
                                         const Vector3& scale, const Ref<engine::Transform>& parent, bool isLocalPos,
                                         const GOSpawnCallback& complect) {
  return GetGOObject(name, pos, angle, scale, parent, isLocalPos, complect);
}
std::int64_t GOObjectPoolServices::Spawn(const std::string& name, const GetGoInfo& getGoInfo,
                                         const GOSpawnCallback& complect) {
  return GetGOObject(name, getGoInfo, complect);
}

Ref<engine::GameObject> GOObjectPoolServices::SpawnSync(const std::string& name) {
  Ref<GOObject> object = GetGOObject(name, kZero, kZero, kOne, nullptr, false);
  return object ? object->GO() : nullptr;
}
Ref<engine::GameObject> GOObjectPoolServices::SpawnSync(const std::string& name, const Ref<engine::Transform>& parent) {
  Ref<GOObject> object = GetGOObject(name, kZero, kZero, kOne, parent, false);
  return object ? object->GO() : nullptr;
}
Ref<engine::GameObject> GOObjectPoolServices::SpawnSync(const std::string& name, const Vector3& pos,
                                                        const Vector3& angle, const Vector3& scale,
                                                        const Ref<engine::Transform>& parent, bool isLocalPos) {
  Ref<GOObject> object = GetGOObject(name, pos, angle, scale, parent, isLocalPos);
  return object ? object->GO() : nullptr;
}

// With a parked instance the callback runs before this returns, so the caller does not have the id
// yet. An empty name calls back with null and yields -1, without using up an id.
std::int64_t GOObjectPoolServices::GetGOObject(const std::string& name, const Vector3& pos, const Vector3& angle,
                                               const Vector3& scale, const Ref<engine::Transform>& parent,
                                               bool isLocalPos, const GOSpawnCallback& complect) {
  if (name.empty()) {
    if (complect) complect(nullptr);
    return -1;
  }
  Ref<GOObject> free = TakeFree(name);
  const std::int64_t id = ++_spawnIdentify;
  // Stored before the template is requested, so that a request answered at once still finds its
  // callback.
  _loadedEvents[id] = complect;
  if (free) {
    SetGoInfo(free->GO(), pos, angle, scale, parent, isLocalPos);
    LoadComplete(id, free->GO());
    return id;
  }
  // A weak reference keeps a pending load from prolonging this service's life; if it is gone, the
  // arriving template goes straight back.
  WeakRef<GOObjectPoolServices> weak = std::static_pointer_cast<GOObjectPoolServices>(shared_from_this());
  GOResourceServices::Instance()->Spawn(
      name, [weak, id, name, pos, angle, scale, parent = WeakRef<engine::Transform>(parent), isLocalPos,
             hadParent = parent != nullptr](const Ref<engine::GameObject>& prefab) {
        Ref<GOObjectPoolServices> self = weak.lock();
        if (!self) {
          if (prefab) GOResourceServices::Instance()->UnSpawn(prefab);
          return;
        }
        Ref<engine::Transform> place = parent.lock();
        // A parent destroyed meanwhile leaves the placement without success.
        const bool placeable = !hadParent || engine::IsAlive(place);
        // No parent requested still counts as placeable, which is why hadParent is remembered:
        // after lock(), a null parent alone could not be told from a destroyed one.
        self->LoadResourceComplete(placeable, id, prefab, name, pos, angle, scale, place, isLocalPos);
      });
  return id;
}

std::int64_t GOObjectPoolServices::GetGOObject(const std::string& name, const GetGoInfo& getGoInfo,
                                               const GOSpawnCallback& complect) {
  if (name.empty()) {
    if (complect) complect(nullptr);
    return -1;
  }
  Ref<GOObject> free = TakeFree(name);
  const std::int64_t id = ++_spawnIdentify;
  _loadedEvents[id] = complect;
  // Resets the answers before asking, so a getGoInfo that sets only some of them leaves usable
  // defaults. An empty getGoInfo leaves success false, and the spawn ends with null.
  auto ask = [getGoInfo](bool& success, Ref<engine::Transform>& parent, Vector3& pos, Vector3& angle, Vector3& scale,
                         bool& isLocalPos) {
    success = false;
    pos = kZero;
    angle = kZero;
    scale = kOne;
    isLocalPos = false;
    if (getGoInfo) getGoInfo(success, parent, pos, angle, scale, isLocalPos);
  };
  if (free) {
    bool success = false;
    Ref<engine::Transform> parent;
    Vector3 pos, angle, scale;
    bool isLocalPos = false;
    ask(success, parent, pos, angle, scale, isLocalPos);
    if (success) {
      SetGoInfo(free->GO(), pos, angle, scale, parent, isLocalPos);
      LoadComplete(id, free->GO());
    } else {
      // A refused placement parks the instance again, and the callback still hears once, with
      // null.
      _goObjectPool->Unspawn(free);
      LoadComplete(id, nullptr);
    }
    return id;
  }
  WeakRef<GOObjectPoolServices> weak = std::static_pointer_cast<GOObjectPoolServices>(shared_from_this());
  GOResourceServices::Instance()->Spawn(name, [weak, id, name, ask](const Ref<engine::GameObject>& prefab) {
    Ref<GOObjectPoolServices> self = weak.lock();
    if (!self) {
      if (prefab) GOResourceServices::Instance()->UnSpawn(prefab);
      return;
    }
    bool success = false;
    Ref<engine::Transform> parent;
    Vector3 pos, angle, scale;
    bool isLocalPos = false;
    // Placement is asked for only now, when it is needed, and not for a failed or cancelled load.
    // Success then stays false, and LoadResourceComplete returns any template.
    if (prefab && self->IsHaveSpawnTask(id)) ask(success, parent, pos, angle, scale, isLocalPos);
    self->LoadResourceComplete(success, id, prefab, name, pos, angle, scale, parent, isLocalPos);
  });
  return id;
}

Ref<GOObject> GOObjectPoolServices::GetGOObject(const std::string& name, const Vector3& pos, const Vector3& angle,
                                                const Vector3& scale, const Ref<engine::Transform>& parent,
                                                bool isLocalPos) {
  if (name.empty()) return nullptr;
  Ref<GOObject> object = TakeFree(name);
  if (!object) {
    // Despite its name, SpawnAsync is used here for its immediate result; null ends the spawn
    // without an instance.
    Ref<engine::GameObject> prefab = GOResourceServices::Instance()->SpawnAsync(name);
    if (!prefab) return nullptr;
    object = GOObject::Create(name, prefab, pos, angle, isLocalPos);
    _goObjectPool->Register(object, true);
  }
  SetGoInfo(object->GO(), pos, angle, scale, parent, isLocalPos);
  return object;
}

// The parent is set before angles and position because both may be relative to it. With an
// unrotated, unscaled parent at (5,0,0), pos (1,0,0) ends at world (6,0,0) when isLocalPos is true
// and at (1,0,0) otherwise.
void GOObjectPoolServices::SetGoInfo(const Ref<engine::GameObject>& go, const Vector3& pos, const Vector3& angle,
                                     const Vector3& scale, const Ref<engine::Transform>& parent, bool isLocalPos) {
  Ref<engine::Transform> transform = go->Transform();
  transform->SetLocalScale(scale);
  transform->SetParent(parent, true);
  transform->SetLocalEulerAngles(angle);
  if (isLocalPos) {
    transform->SetLocalPosition(pos);
  } else {
    transform->SetPosition(pos);
  }
  // Switched on last, so the instance becomes active already in place; this also undoes the
  // switching off done when it was parked.
  go->SetActive(true);
}

void GOObjectPoolServices::LoadComplete(std::int64_t spawnIdentify, const Ref<engine::GameObject>& go) {
  auto found = _loadedEvents.find(spawnIdentify);
  if (found == _loadedEvents.end()) {
    UnSpawn(go);
    return;
  }
  // The callback is copied and its entry erased before the call, since it may itself spawn or
  // cancel and so change the map.
  const GOSpawnCallback complect = found->second;
  _loadedEvents.erase(found);
  if (complect) complect(go);
}

void GOObjectPoolServices::LoadResourceComplete(bool success, std::int64_t spawnIdentify,
                                                const Ref<engine::GameObject>& prefab, const std::string& name,
                                                const Vector3& pos, const Vector3& angle, const Vector3& scale,
                                                const Ref<engine::Transform>& parent, bool isLocalPos) {
  auto found = _loadedEvents.find(spawnIdentify);
  // The spawn was cancelled while loading: the template's hold is returned and nobody is called.
  if (found == _loadedEvents.end()) {
    if (prefab) GOResourceServices::Instance()->UnSpawn(prefab);
    return;
  }
  const GOSpawnCallback complect = found->second;
  _loadedEvents.erase(found);
  Ref<engine::GameObject> instance;
  if (prefab && success) {
    // From here the record owns the template's hold and gives it back on release, so it must not
    // be returned here as well.
    Ref<GOObject> object = GOObject::Create(name, prefab, pos, angle, isLocalPos);
    _goObjectPool->Register(object, true);
    SetGoInfo(object->GO(), pos, angle, scale, parent, isLocalPos);
    instance = object->GO();
  } else if (prefab) {
    GOResourceServices::Instance()->UnSpawn(prefab);
  }
  // Failure, refusal and a lost parent all arrive here as a null instance.
  if (complect) complect(instance);
}

void GOObjectPoolServices::UnSpawn(const Ref<engine::GameObject>& go) {
  if (!go) return;
  // The pool is searched by the instance itself, its record's target, so callers never need the
  // GOObject.
  _goObjectPool->Unspawn(std::static_pointer_cast<Object>(go));
}

void GOObjectPoolServices::CancelSpawn(std::int64_t spawnIdentify) {
  // Only the callback is forgotten; the load runs on and its template is returned on arrival. An
  // id that has already finished has no entry, so nothing happens.
  _loadedEvents.erase(spawnIdentify);
}

// For callers that do not track whether the spawn has finished: a null go skips the first step,
// and a finished id makes the second do nothing.
void GOObjectPoolServices::CancelOrUpSpawn(const Ref<engine::GameObject>& go, std::int64_t spawnIdentify) {
  UnSpawn(go);
  CancelSpawn(spawnIdentify);
}

}  // namespace hull
