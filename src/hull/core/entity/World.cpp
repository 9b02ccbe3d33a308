/*
 * Begins and ends a world root's life, pairing event system registration and a pooled time scale
 * between Init and Destory.
 */
#include "hull/core/entity/World.h"

#include "hull/core/ids/IdGenerateHelper.h"
#include "hull/core/reference/ReferencePool.h"

namespace hull {

void World::Init() {
  // Taken before any field changes, so a throw here leaves the world as it was.
  Ref<Entity> self = SelfRef();
  Parent.reset();
  Reborn();
  destroyed_ = false;
  inWorld_ = std::static_pointer_cast<World>(self);
  identify_ = IdGenerateHelper::IdGenerate().GenerateGameId();
  EntityEventSystem::Instance()->AddEventSystem(self);
  timeScale_ = ReferencePool::Acquire<hull::TimeScale>();
  OnInit();
}

void World::Destory() {
  if (destroyed_) return;
  ReferencePool::Release(timeScale_);
  destroyed_ = true;
  EntityEventSystem::Instance()->RemoveEventSystem(*this);
  OnDestory();
}

}  // namespace hull
