#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "hull/base/delegate/Delegate.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/objectpool/ObjectPoolBase.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/resources/objects/GOObject.h"

namespace hull {

/// Receives an object template, or null when it could not be had.
using GOTemplateCallback = Delegate<void(const Ref<engine::GameObject>& prefab)>;

/// The object templates in use, by asset name, loaded once through the resource service and shared
/// through the multi-spawn pool "GOResourceObjectPool" (capacity 1000, 5 seconds to expire,
/// priority 4). Main thread only.
class GOResourceServices final : public SingletonEntity<GOResourceServices>, public IShutDownEntity {
 public:
  GOResourceServices() = default;

  /// Takes one use of the template: at once when it is pooled, else once loaded. A load that fails
  /// calls back with null. Returns the request id (one more than the last).
  std::int64_t Spawn(const std::string& name, const GOTemplateCallback& callBack);
  /// The template at once (loading it synchronously when needed), one use taken; null, after
  /// logging "未找到资源 " and the name, when it can't be had.
  Ref<engine::GameObject> SpawnAsync(const std::string& name);
  /// Gives one use back. Null throws NullError "Target is invalid.".
  void UnSpawn(const Ref<engine::GameObject>& prefab);
  /// Forgets a waiting request; a template that arrives for it later goes back.
  void CancelSpawn(std::int64_t spawnIdentify);
  /// Gives `go` back (when given) and forgets the request.
  void CancelOrUpSpawn(const Ref<engine::GameObject>& go, std::int64_t spawnIdentify);

  std::int32_t ShutDownType() const override { return 0; }
  /// Forgets every waiting request.
  void ShutDown() override { _loadedEvents.clear(); }

  const Ref<IObjectPool<GOResourceObject>>& GetPool() const { return _goResourcePool; }

 protected:
  void OnInit() override;

 private:
  void OnLoaded(std::int64_t id, const std::string& name, const Ref<engine::GameObject>& asset);
  void OnFailed(std::int64_t id);

  Ref<IObjectPool<GOResourceObject>> _goResourcePool;
  std::int64_t _spawnIdentify = 0;
  std::unordered_map<std::int64_t, GOTemplateCallback> _loadedEvents;
};

}  // namespace hull
