/*
 * Calls entities back on each update, fixed update and shutdown, with one event system per world.
 * The dispatcher hooks a world's system into shared callbacks and routes entities to it through
 * their world's identifier. A system keeps each entity's Ref in a numbered slot, while its call
 * lists hold plain pointers with the slot and its generation; new update targets wait until
 * LateUpdate moves them into the active lists. Init and Clear change serial_, by which running
 * calls notice that the system was reset. The lock-step kind runs fixed logic steps before the
 * ordinary updates.
 */
#include "hull/core/entity/EntityEventSystem.h"

#include <cmath>

#include "hull/base/format/Format.h"
#include "hull/core/entity/EntityWithChildren.h"
#include "hull/core/entity/LockStepHelper.h"
#include "hull/core/entity/World.h"
#include "hull/core/log/LogHelper.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/physics/PhysicsWorld2D.h"

namespace hull {

namespace detail {
void WarnNotActiveEntity(const IEntity& entity, const Type& interface) {
  const auto* object = dynamic_cast<const Object*>(&entity);
  const std::string name = object ? Type::Of(*object).FullName() : TypeFullName(typeid(entity));
  LogHelper::LogWarning(Format("{0} is not a {1}", name, interface.FullName()), LogTags::Default);
}
}  // namespace detail

// ---- the per-world event system ----

void EntityEventSystem::EventSystem::Init(const Ref<ITimeScaleUpdateEntity>& timeScaleUpdateEntity) {
  owner_ = Require(timeScaleUpdateEntity, "World is invalid.");
  ++serial_;
}

float EntityEventSystem::EventSystem::CurrentScale() const {
  if (!owner_) throw InvalidOperationError("The event system serves no world.");
  Ref<hull::TimeScale> scale = owner_->TimeScale();
  if (!scale) throw NullError("The world has no time scale.");
  return scale->CurScale();
}

void EntityEventSystem::EventSystem::RegisterSystem(const Ref<Entity>& entity) {
  Require(entity, "Entity is invalid.");
  const std::int64_t identify = entity->Identify();
  if (allEntities_.contains(identify)) {
    throw DuplicateKeyError(Format("An item with the same key has already been added. Key: {0}", identify));
  }
  std::uint32_t slot;
  // A reused slot keeps its generation. If slot 2 was freed going from generation 5 to 6, old list
  // entries say 2 and 5, and those of the new entity say 2 and 6.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& record = records_[slot];
  record.entity = entity;
  allEntities_.emplace(identify, slot);
  // An inactive entity is recorded but listed nowhere: no walk would call it.
  if (identify == 0) return;
  const std::uint32_t generation = record.generation;
  Entity* raw = entity.get();
  // Shutdown targets are listed at once, while the two update kinds wait, so an entity made during
  // an update is not added to the list being walked.
  if (auto* target = dynamic_cast<IUpdateEntity*>(raw)) waitUpdaters_.entries_.push_back({slot, generation, target});
  if (auto* target = dynamic_cast<IFixupdateEntity*>(raw)) {
    waitFixUpdaters_.entries_.push_back({slot, generation, target});
  }
  if (auto* target = dynamic_cast<IShutDownEntity*>(raw)) shutDowners_.entries_.push_back({slot, generation, target});
}

void EntityEventSystem::EventSystem::UnRegisterSystem(const Entity& entity) {
  auto found = allEntities_.find(entity.Identify());
  if (found == allEntities_.end()) return;
  const std::uint32_t slot = found->second;
  Record& record = records_[slot];
  // Another entity can be recorded under the same identifier; its record must stay.
  if (record.entity.get() != &entity) return;
  allEntities_.erase(found);
  ++record.generation;
  Ref<Entity> held = std::move(record.entity);
  freeSlots_.push_back(slot);
  Release(std::move(held));
}

void EntityEventSystem::EventSystem::Release(Ref<Entity>&& entity) {
  if (walking_ > 0) {
    // An entity may unregister itself from inside its own callback; parking the Ref keeps it from
    // being destroyed while that method still runs.
    parked_.push_back(std::move(entity));
  } else {
    entity.reset();
  }
}

void EntityEventSystem::EventSystem::Update(float delayTime, float realElapseSeconds) {
  // With a scale of 0.5, a delay of 0.02 becomes a DelayTime of 0.01; the real time stays
  // unscaled.
  DelayTime = CurrentScale() * delayTime;
  RealElapseSeconds = realElapseSeconds;
  UpdateAll();
}

void EntityEventSystem::EventSystem::UpdateAll() {
  const std::type_info& type = typeid(*this);
  if (type == typeid(EventSystem) || type == typeid(LockStepEventSystem)) {
    // The qualified name skips virtual dispatch, so an override of DoUpdate in LockStepEventSystem
    // would not run here; types derived further take the other branch.
    DoLoop(Updaters, [this](IUpdateEntity& entity) { EventSystem::DoUpdate(entity); });
  } else {
    DoLoop(Updaters, [this](IUpdateEntity& entity) { DoUpdate(entity); });
  }
}

void EntityEventSystem::EventSystem::Fixupdate(float fixDelayTime) {
  fixDelayTime_ = fixDelayTime;
  DoLoop(fixUpdaters_, [this](IFixupdateEntity& entity) { entity.FixUpdate(fixDelayTime_); });
}

void EntityEventSystem::EventSystem::LateUpdate() {
  MoveAll(waitUpdaters_, Updaters);
  MoveAll(waitFixUpdaters_, fixUpdaters_);
}

void EntityEventSystem::EventSystem::ShutDown() {
  const std::uint64_t serial = serial_;
  Walk(shutDowners_, [this, serial](IShutDownEntity& target, std::size_t index) {
    target.ShutDown();
    // A changed serial means the target cleared this system, so the index no longer refers to its
    // list. Only type 1 is dropped after its shutdown; others stay listed.
    if (serial_ != serial || target.ShutDownType() != 1) return;
    // Blanked instead of erased, since erasing would shift the entries under the running walk.
    shutDowners_.entries_[index].target = nullptr;
    shutDowners_.dropped_ = true;
    Ref<Entity> entity = dynamic_cast<Entity&>(target).SelfRef();
    // Dispose leaves the entity's place in its parent alone, so a child goes out through its
    // parent.
    if (std::dynamic_pointer_cast<EntityWithChildren>(entity->Parent.lock())) {
      EntityWithChildren::RemoveFromParent(entity);
    } else {
      entity->Dispose();
    }
  });
}

void EntityEventSystem::EventSystem::Clear() {
  ++serial_;
  // The lists go before the Refs, because their plain pointers would outlive the entities.
  ClearList(Updaters);
  ClearList(waitUpdaters_);
  ClearList(fixUpdaters_);
  ClearList(waitFixUpdaters_);
  ClearList(shutDowners_);
  allEntities_.clear();
  freeSlots_.clear();
  for (auto& record : records_) {
    if (record.entity) Release(std::move(record.entity));
  }
  records_.clear();
  owner_.reset();
  DelayTime = 0;
  RealElapseSeconds = 0;
  fixDelayTime_ = 0;
}

// ---- the lock-step event system ----

void EntityEventSystem::LockStepEventSystem::Init(const Ref<ITimeScaleUpdateEntity>& timeScaleUpdateEntity) {
  EventSystem::Init(timeScaleUpdateEntity);
  fInterpolation_ = 0;
  logicFrame_ = 0;
  fixAccumilatedTime_ = 0;
  fNextGameTime_ = 0;
}

void EntityEventSystem::LockStepEventSystem::RegisterSystem(const Ref<Entity>& entity) {
  // Throws for a duplicate identifier before anything is enlisted. Render targets go straight into
  // their active list; the logic ones wait for LateUpdate.
  EventSystem::RegisterSystem(entity);
  Enlist(waitBeforeLogics_, *entity);
  Enlist(waitLogicUpdaters_, *entity);
  Enlist(renderUpdaters_, *entity);
}

void EntityEventSystem::LockStepEventSystem::Update(float delayTime, float realElapseSeconds) {
  const std::uint64_t serial = serial_;
  DelayTime = CurrentScale() * delayTime;
  RealElapseSeconds = realElapseSeconds;
  fixAccumilatedTime_ += DelayTime;
  // With a frame length of 0.05 and 0.12 accumulated from the start, steps run at next times 0,
  // 0.05 and 0.10 and stop at 0.15, if MaxFrameOnce allows three. Time beyond the cap stays
  // accumulated for later calls. Frame 0 runs even when no time has passed.
  for (std::int32_t step = 0; step < MaxFrameOnce && (fixAccumilatedTime_ > fNextGameTime_ || logicFrame_ == 0);
       ++step) {
    DoLoop(beforeLogics_, [this](IBeforeLogicEntity& entity) { entity.BeforeLogicUpdate(logicFrame_); });
    if (serial_ != serial) return;
    DoLoop(logicUpdaters_, [this](ILogicUpdateEntity& entity) { entity.LogicUpdate(logicFrame_); });
    if (serial_ != serial) return;
    const float frameLen = LockStepHelper::FrameLen();
    fNextGameTime_ += frameLen;
    if (frameLen > 0 && std::isfinite(frameLen)) engine::PhysicsWorld2D::Current().Simulate(frameLen);
    // Counting in unsigned lets the frame number wrap instead of overflowing a signed integer.
    logicFrame_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(logicFrame_) + 1u);
  }
  const float frameLen = LockStepHelper::FrameLen();
  // For the same numbers this is (0.12 + 0.05 - 0.15) / 0.05, or 0.4 of a frame.
  fInterpolation_ = (fixAccumilatedTime_ + frameLen - fNextGameTime_) / frameLen;
  DoLoop(renderUpdaters_, [this](IRenderUpdateEntity& entity) { entity.RenderUpdate(fInterpolation_); });
  if (serial_ != serial) return;
  UpdateAll();
}

void EntityEventSystem::LockStepEventSystem::LateUpdate() {
  EventSystem::LateUpdate();
  MoveAll(waitBeforeLogics_, beforeLogics_);
  MoveAll(waitLogicUpdaters_, logicUpdaters_);
}

void EntityEventSystem::LockStepEventSystem::Clear() {
  EventSystem::Clear();
  ClearList(beforeLogics_);
  ClearList(waitBeforeLogics_);
  ClearList(logicUpdaters_);
  ClearList(waitLogicUpdaters_);
  ClearList(renderUpdaters_);
}

// ---- the dispatcher of all worlds ----

void EntityEventSystem::AddEventSystem(const Ref<Entity>& entity) {
  Require(entity, "Entity is invalid.");
  const std::int64_t identify = entity->Identify();
  if (allEventSysDic_.contains(identify)) return;
  Hooked hooked;
  if (dynamic_cast<ILockStepEntity*>(entity.get())) {
    hooked.system = ReferencePool::Acquire<LockStepEventSystem>();
  } else {
    hooked.system = ReferencePool::Acquire<EventSystem>();
  }
  auto world = std::dynamic_pointer_cast<ITimeScaleUpdateEntity>(entity);
  auto& stored = allEventSysDic_.emplace(identify, std::move(hooked)).first->second;
  if (world) {
    Ref<EventSystem> system = stored.system;
    system->Init(world);
    // A world removed during a call is skipped by the rest of that call, even if its system has
    // gone to another world meanwhile.
    const std::uint64_t serial = system->serial_;
    stored.update = [system, serial](float delayTime, float realElapseSeconds) {
      if (system->serial_ == serial) system->Update(delayTime, realElapseSeconds);
    };
    stored.fixUpdate = [system, serial](float fixDelayTime) {
      if (system->serial_ == serial) system->Fixupdate(fixDelayTime);
    };
    stored.shutDown = [system, serial] {
      if (system->serial_ == serial) system->ShutDown();
    };
    stored.lateUpdate = [system, serial] {
      if (system->serial_ == serial) system->LateUpdate();
    };
    // The callbacks are kept in the stored entry as well, so that RemoveEventSystem can take the
    // same ones out again.
    updateAct_ += stored.update;
    fixUpdateAct_ += stored.fixUpdate;
    shutDownAct_ += stored.shutDown;
    lateUpdateAct_ += stored.lateUpdate;
  } else {
    engine::Log::Error(Format("entity:{0} is not a ITimeScaleUpdateEntity", identify));
  }
  // The system has to be stored by now, since this looks it up by the world's identifier.
  RegisterSystem(entity);
}

void EntityEventSystem::RemoveEventSystem(const Entity& entity) {
  auto found = allEventSysDic_.find(entity.Identify());
  if (found == allEventSysDic_.end()) return;
  Hooked hooked = std::move(found->second);
  allEventSysDic_.erase(found);
  // A root that is no ITimeScaleUpdateEntity was never hooked, so there is nothing to take out.
  if (hooked.update) {
    updateAct_ -= hooked.update;
    fixUpdateAct_ -= hooked.fixUpdate;
    shutDownAct_ -= hooked.shutDown;
    lateUpdateAct_ -= hooked.lateUpdate;
  }
  ReferencePool::Release(std::move(hooked.system));
}

EntityEventSystem::EventSystem* EntityEventSystem::SystemOf(const Entity& entity) const {
  Ref<World> world = entity.InWorld();
  if (!world) return nullptr;
  auto found = allEventSysDic_.find(world->Identify());
  return found == allEventSysDic_.end() ? nullptr : found->second.system.get();
}

void EntityEventSystem::RegisterSystem(const Ref<Entity>& entity) {
  Require(entity, "Entity is invalid.");
  if (entity->Identify() == 0) return;
  if (!entity->InWorld()) throw NullError("The entity is not in a world.");
  // An entity whose world has no event system is passed over without an error.
  if (EventSystem* system = SystemOf(*entity)) system->RegisterSystem(entity);
}

void EntityEventSystem::UnRegisterSystem(const Entity& entity) {
  // Call this while the entity still has its world and identifier; without them nothing is found
  // and its record stays.
  if (EventSystem* system = SystemOf(entity)) system->UnRegisterSystem(entity);
}

void EntityEventSystem::Destory(const Ref<IEntity>& entity) {
  DestoryNotice(*Require(entity, "Entity is invalid."));
}

void EntityEventSystem::DestoryNotice(IEntity& entity) {
  if (auto* target = dynamic_cast<IDestoryEntity*>(&entity)) target->Destory();
}

Ref<EntityEventSystem::EventSystem> EntityEventSystem::GetEventSystem(std::int64_t worldIdentify) const {
  auto found = allEventSysDic_.find(worldIdentify);
  return found == allEventSysDic_.end() ? nullptr : found->second.system;
}

}  // namespace hull
