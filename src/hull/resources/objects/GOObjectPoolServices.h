#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/objectpool/ObjectPoolBase.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"
#include "hull/resources/objects/GOObject.h"

namespace hull {

/// Receives a spawned instance, or null.
using GOSpawnCallback = Delegate<void(const Ref<engine::GameObject>& go)>;

/// Where an instance goes, asked once the instance or its template is at hand.
struct CreateGoInfo {
  explicit CreateGoInfo(std::string assetName) : AssetName(std::move(assetName)) {}
  CreateGoInfo(std::string assetName, Vector3 pos, Vector3 angle, Ref<engine::Transform> parent, bool isLocalPos)
      : AssetName(std::move(assetName)), Pos(pos), Angle(angle), Parent(std::move(parent)), IsLocalPos(isLocalPos) {}

  std::string AssetName;
  Vector3 Pos{0, 0, 0};
  /// Euler angles in degrees.
  Vector3 Angle{0, 0, 0};
  Ref<engine::Transform> Parent;
  bool IsLocalPos = false;
};

/// Instances of object templates, by asset name, reused through the single-spawn pool
/// "GoObjectPool" (capacity 10000, 60 seconds to expire, priority 5). A spawn returns its id at once
/// and hands the instance, placed and switched on, to its callback: inside the call when a parked
/// instance or a pooled template is at hand, else once the template has loaded (null when it could
/// not). Given-back instances are switched off and parked under a holder per name, under a root
/// that survives scene loads. Ids are never reused; a callback is called at most once and never
/// after its spawn was cancelled. Main thread only.
class GOObjectPoolServices final : public SingletonEntity<GOObjectPoolServices>, public IShutDownEntity {
 public:
  /// Fills the placement: success, parent, position, Euler angles in degrees, scale, and whether
  /// the position is local.
  using GetGoInfo = Delegate<void(bool& success, Ref<engine::Transform>& parent, Vector3& pos, Vector3& angle,
                                  Vector3& scale, bool& isLoaclPos)>;

  GOObjectPoolServices() = default;

  std::int64_t Spawn(const std::string& name, const GOSpawnCallback& complect);
  std::int64_t Spawn(const std::string& name, const Ref<engine::Transform>& parent, const Vector3& pos,
                     const GOSpawnCallback& complect);
  std::int64_t Spawn(const std::string& name, const Ref<engine::Transform>& parent, const GOSpawnCallback& complect);
  std::int64_t Spawn(const std::string& name, const Vector3& pos, const Vector3& angle, const Vector3& scale,
                     const Ref<engine::Transform>& parent, bool isLocalPos, const GOSpawnCallback& complect);
  /// A placement callback that reports no success completes the spawn with null.
  std::int64_t Spawn(const std::string& name, const GetGoInfo& getGoInfo, const GOSpawnCallback& complect);

  /// The instance at once, or null for an empty name or a template that can't be had.
  Ref<engine::GameObject> SpawnSync(const std::string& name);
  Ref<engine::GameObject> SpawnSync(const std::string& name, const Ref<engine::Transform>& parent);
  Ref<engine::GameObject> SpawnSync(const std::string& name, const Vector3& pos, const Vector3& angle,
                                    const Vector3& scale, const Ref<engine::Transform>& parent, bool isLocalPos);

  /// Gives an instance back to the pool; null is ignored.
  void UnSpawn(const Ref<engine::GameObject>& go);
  /// Forgets a waiting spawn: what arrives for it later goes back to its pool.
  void CancelSpawn(std::int64_t spawnIdentify);
  /// Gives `go` back (when given) and forgets the spawn: for a spawn done or not.
  void CancelOrUpSpawn(const Ref<engine::GameObject>& go, std::int64_t spawnIdentify);
  bool IsHaveSpawnTask(std::int64_t spawnIdentify) const { return _loadedEvents.contains(spawnIdentify); }
  const Ref<IObjectPool<GOObject>>& GetPool() const { return _goObjectPool; }
  /// The holder of the parked instances of `name`, made (again) when missing.
  Ref<engine::Transform> GetPoolTrans(const std::string& name);
  /// The root "[GOObjectPoolServices]", made (again) when missing.
  static Ref<engine::Transform> Pool();

  std::int32_t ShutDownType() const override { return 0; }
  /// Forgets every waiting spawn.
  void ShutDown() override { _loadedEvents.clear(); }

 protected:
  void OnInit() override;

 private:
  std::int64_t GetGOObject(const std::string& name, const Vector3& pos, const Vector3& angle, const Vector3& scale,
                           const Ref<engine::Transform>& parent, bool isLocalPos, const GOSpawnCallback& complect);
  std::int64_t GetGOObject(const std::string& name, const GetGoInfo& getGoInfo, const GOSpawnCallback& complect);
  Ref<GOObject> GetGOObject(const std::string& name, const Vector3& pos, const Vector3& angle, const Vector3& scale,
                            const Ref<engine::Transform>& parent, bool isLocalPos);
  static void SetGoInfo(const Ref<engine::GameObject>& go, const Vector3& pos, const Vector3& angle,
                        const Vector3& scale, const Ref<engine::Transform>& parent, bool isLocalPos);
  void LoadComplete(std::int64_t spawnIdentify, const Ref<engine::GameObject>& go);
  void LoadResourceComplete(bool success, std::int64_t spawnIdentify, const Ref<engine::GameObject>& prefab,
                            const std::string& name, const Vector3& pos, const Vector3& angle, const Vector3& scale,
                            const Ref<engine::Transform>& parent, bool isLocalPos);
  // A free instance of `name` that is still alive; dead ones are dropped from the pool.
  Ref<GOObject> TakeFree(const std::string& name);

  Ref<IObjectPool<GOObject>> _goObjectPool;
  std::unordered_map<std::string, WeakRef<engine::Transform>> _poolTrans;
  std::int64_t _spawnIdentify = 0;
  std::unordered_map<std::int64_t, GOSpawnCallback> _loadedEvents;
};

}  // namespace hull
