#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "hull/core/objectpool/ObjectPool.h"

namespace hull::detail {

/// Makes a single-spawn or multi-spawn pool for objects of `objectType`.
using ObjectPoolFactory = Ref<ObjectPoolBase> (*)(const hull::Type& objectType, bool allowMultiSpawn, std::string name,
                                                  float autoReleaseInterval, std::int32_t capacity, float expireTime,
                                                  std::int32_t priority);

template <class T>
Ref<ObjectPoolBase> MakeObjectPool(const hull::Type& objectType, bool allowMultiSpawn, std::string name,
                                   float autoReleaseInterval, std::int32_t capacity, float expireTime,
                                   std::int32_t priority) {
  if (allowMultiSpawn) {
    return MakeRef<MultiSpawnObjectPool<T>>(std::move(name), autoReleaseInterval, capacity, expireTime, priority,
                                            objectType);
  }
  return MakeRef<SingleSpawnObjectPool<T>>(std::move(name), autoReleaseInterval, capacity, expireTime, priority,
                                           objectType);
}

/// Remembers how to make pools of T for callers that know the type only at run time. Every pool
/// made for T by its class registers it; the table lives in the global store. Main thread only.
void RegisterObjectPoolFactory(const hull::Type& objectType, ObjectPoolFactory factory);
/// How to make pools of `objectType`: its own pool class once one was made for it, otherwise pools
/// over ObjectBase that report `objectType` (their users reach them only as ObjectPoolBase).
ObjectPoolFactory FindObjectPoolFactory(const hull::Type& objectType);

template <class T>
void RegisterObjectPoolType() {
  RegisterObjectPoolFactory(hull::Type::Of<T>(), &MakeObjectPool<T>);
}

}  // namespace hull::detail
