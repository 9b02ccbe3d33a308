/*
 * Keeps a table from object type to pool factory in the global store, with ObjectBase pools as the
 * fallback.
 */
#include "hull/core/objectpool/ObjectPoolFactory.h"

#include <unordered_map>

#include "hull/base/globals/Globals.h"

namespace hull::detail {

namespace {
struct ObjectPoolFactories {
  std::unordered_map<const hull::Type*, ObjectPoolFactory> byType;
};
}  // namespace

void RegisterObjectPoolFactory(const hull::Type& objectType, ObjectPoolFactory factory) {
  // The first factory registered for a type stays; later calls change nothing.
  Globals::Get<ObjectPoolFactories>().byType.try_emplace(&objectType, factory);
}

ObjectPoolFactory FindObjectPoolFactory(const hull::Type& objectType) {
  const auto& table = Globals::Get<ObjectPoolFactories>().byType;
  auto found = table.find(&objectType);
  return found == table.end() ? &MakeObjectPool<ObjectBase> : found->second;
}

}  // namespace hull::detail
