#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/objectpool/IObjectPoolService.h"
#include "hull/core/service/SingletonEntity.h"

namespace hull {

/// The registry of every object pool: it advances their automatic release each frame, in the
/// order they were registered. It has no shut-down step: pools end only when destroyed. Main
/// thread only.
class ObjectPoolGameService final : public SingletonEntity<ObjectPoolGameService>,
                                    public IObjectPoolService,
                                    public IUpdateEntity {
 public:
  ObjectPoolGameService() = default;

  using IObjectPoolService::GetAllObjectPools;
  using IObjectPoolService::GetObjectPool;
  using IObjectPoolService::GetObjectPools;
  using IObjectPoolService::HasObjectPool;

  std::int32_t Count() const override { return static_cast<std::int32_t>(m_ObjectPools.size()); }
  bool HasObjectPool(const ObjectPoolCondition& condition) const override;
  Ref<ObjectPoolBase> GetObjectPool(const ObjectPoolCondition& condition) const override;
  std::vector<Ref<ObjectPoolBase>> GetObjectPools(const ObjectPoolCondition& condition) const override;
  void GetObjectPools(const ObjectPoolCondition& condition, std::vector<Ref<ObjectPoolBase>>& results) const override;
  std::vector<Ref<ObjectPoolBase>> GetAllObjectPools() const override { return GetAllObjectPools(false); }
  void GetAllObjectPools(std::vector<Ref<ObjectPoolBase>>& results) const override {
    GetAllObjectPools(false, results);
  }
  std::vector<Ref<ObjectPoolBase>> GetAllObjectPools(bool sort) const override;
  void GetAllObjectPools(bool sort, std::vector<Ref<ObjectPoolBase>>& results) const override;

  void Release() override;
  engine::Routine ReleaseAllUnused() override;

  /// Advances every pool's automatic release by the unscaled frame time.
  void Update(float elapseSeconds, float realElapseSeconds) override;

 protected:
  void OnInit() override {}
  bool InternalHasObjectPool(const TypeNamePair& key) const override { return m_ObjectPools.contains(key); }
  Ref<ObjectPoolBase> InternalGetObjectPool(const TypeNamePair& key) const override;
  void InternalAddObjectPool(const TypeNamePair& key, Ref<ObjectPoolBase> objectPool) override;
  bool InternalDestroyObjectPool(const TypeNamePair& key) override;

 private:
  static const ObjectPoolCondition& CheckCondition(const ObjectPoolCondition& condition);

  OrderedMap<TypeNamePair, Ref<ObjectPoolBase>> m_ObjectPools;
  // Reused by Release, and by Update for its walk.
  std::vector<Ref<ObjectPoolBase>> m_CachedAllObjectPools;
  std::vector<Ref<ObjectPoolBase>> m_UpdatingObjectPools;
};

}  // namespace hull
