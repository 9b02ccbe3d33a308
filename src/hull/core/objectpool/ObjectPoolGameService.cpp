/*
 * Looks up, walks and edits the registry of pools. Release, Update and the routine behind
 * ReleaseAllUnused walk a copied list of references, so pools may be added or destroyed while they
 * run. Release and Update each have their own reused list, so a Release made during an Update
 * leaves the update's walk alone.
 */
#include "hull/core/objectpool/ObjectPoolGameService.h"

#include <algorithm>

namespace hull {

namespace {
// A pass that ends however it ends leaves no pool held by the scratch list.
struct ClearOnExit {
  std::vector<Ref<ObjectPoolBase>>& pools;
  ~ClearOnExit() { pools.clear(); }
};

// Stable, so pools of equal priority keep their registration order: priorities 5, 0, 5 become 0,
// first 5, second 5.
void SortByPriority(std::vector<Ref<ObjectPoolBase>>& pools) {
  std::stable_sort(pools.begin(), pools.end(), [](const Ref<ObjectPoolBase>& a, const Ref<ObjectPoolBase>& b) {
    return a->Priority() < b->Priority();
  });
}

engine::Routine ReleaseEachUnused(WeakRef<ObjectPoolGameService> service) {
  Ref<ObjectPoolGameService> strong = service.lock();
  if (!strong) co_return;
  std::vector<Ref<ObjectPoolBase>> pools = strong->GetAllObjectPools(true);
  // Dropped before the first wait, so a suspended routine does not keep the service alive. The
  // copied list still keeps its pools alive.
  strong.reset();
  for (const Ref<ObjectPoolBase>& pool : pools) {
    // One pool a frame spreads the cost: three pools take three frames.
    co_await engine::WaitForNextFrame{};
    pool->ReleaseAllUnused();
  }
}
}  // namespace

const ObjectPoolCondition& ObjectPoolGameService::CheckCondition(const ObjectPoolCondition& condition) {
  if (!condition) throw NullError("Condition is invalid.");
  return condition;
}

bool ObjectPoolGameService::HasObjectPool(const ObjectPoolCondition& condition) const {
  return GetObjectPool(condition) != nullptr;
}

Ref<ObjectPoolBase> ObjectPoolGameService::GetObjectPool(const ObjectPoolCondition& condition) const {
  CheckCondition(condition);
  for (const auto& [key, pool] : m_ObjectPools) {
    if (condition(pool)) return pool;
  }
  return nullptr;
}

std::vector<Ref<ObjectPoolBase>> ObjectPoolGameService::GetObjectPools(const ObjectPoolCondition& condition) const {
  std::vector<Ref<ObjectPoolBase>> results;
  GetObjectPools(condition, results);
  return results;
}

void ObjectPoolGameService::GetObjectPools(const ObjectPoolCondition& condition,
                                           std::vector<Ref<ObjectPoolBase>>& results) const {
  // Checked before the clear, so an empty condition leaves `results` as it was.
  CheckCondition(condition);
  results.clear();
  for (const auto& [key, pool] : m_ObjectPools) {
    if (condition(pool)) results.push_back(pool);
  }
}

std::vector<Ref<ObjectPoolBase>> ObjectPoolGameService::GetAllObjectPools(bool sort) const {
  std::vector<Ref<ObjectPoolBase>> results;
  GetAllObjectPools(sort, results);
  return results;
}

void ObjectPoolGameService::GetAllObjectPools(bool sort, std::vector<Ref<ObjectPoolBase>>& results) const {
  results.clear();
  results.reserve(m_ObjectPools.size());
  for (const auto& [key, pool] : m_ObjectPools) results.push_back(pool);
  if (sort) SortByPriority(results);
}

void ObjectPoolGameService::Release() {
  ClearOnExit scope{m_CachedAllObjectPools};
  GetAllObjectPools(true, m_CachedAllObjectPools);
  // A nested Release refills and then clears this same list. Hence the size is read again at each
  // step, which ends the outer walk, and the local reference keeps the current pool alive.
  for (std::size_t i = 0; i < m_CachedAllObjectPools.size(); ++i) {
    Ref<ObjectPoolBase> pool = m_CachedAllObjectPools[i];
    pool->Release();
  }
}

engine::Routine ObjectPoolGameService::ReleaseAllUnused() {
  // Needs the service to be owned by a Ref; the routine itself receives only a weak one.
  return ReleaseEachUnused(std::static_pointer_cast<ObjectPoolGameService>(shared_from_this()));
}

void ObjectPoolGameService::Update(float elapseSeconds, float realElapseSeconds) {
  ClearOnExit scope{m_UpdatingObjectPools};
  GetAllObjectPools(false, m_UpdatingObjectPools);
  for (std::size_t i = 0; i < m_UpdatingObjectPools.size(); ++i) {
    Ref<ObjectPoolBase> pool = m_UpdatingObjectPools[i];
    pool->Update(elapseSeconds, realElapseSeconds);
  }
}

Ref<ObjectPoolBase> ObjectPoolGameService::InternalGetObjectPool(const TypeNamePair& key) const {
  auto found = m_ObjectPools.find(key);
  return found == m_ObjectPools.end() ? nullptr : found->second;
}

void ObjectPoolGameService::InternalAddObjectPool(const TypeNamePair& key, Ref<ObjectPoolBase> objectPool) {
  // A key already present keeps its pool, and the new one is not stored.
  m_ObjectPools.try_emplace(key, std::move(objectPool));
}

bool ObjectPoolGameService::InternalDestroyObjectPool(const TypeNamePair& key) {
  auto found = m_ObjectPools.find(key);
  if (found == m_ObjectPools.end()) return false;
  // Keeps the pool alive through Shutdown even if a release hook removes its entry.
  Ref<ObjectPoolBase> pool = found->second;
  pool->Shutdown();
  // The objects' release hooks may have changed the registry: look the key up again.
  found = m_ObjectPools.find(key);
  // Comparing the pool spares a new one that a hook registered under the same key.
  if (found != m_ObjectPools.end() && found->second == pool) m_ObjectPools.erase(found);
  return true;
}

}  // namespace hull
