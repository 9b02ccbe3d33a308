#include "hull/core/service/ServiceEntity.h"

#include "hull/base/globals/Globals.h"
#include "hull/core/service/Singleton.h"

namespace hull {

Ref<ServiceEntity> ServiceEntity::Instance() {
  auto* slot = Globals::TryGet<detail::SingletonSlot<ServiceEntity>>();
  return slot ? slot->instance : nullptr;
}

void ServiceEntity::CreateBaseServiceEntity() {
  auto world = MakeRef<ServiceEntity>();
  Globals::Get<detail::SingletonSlot<ServiceEntity>>().instance = world;
  world->Init();
}

void ServiceEntity::ShutDown() {
  EntityEventSystem::Instance()->ShutDown();
}

}  // namespace hull
