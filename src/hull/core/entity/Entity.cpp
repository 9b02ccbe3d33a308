/*
 * Takes entities from creation through initialisation and disposal to reuse, and files their
 * components by type. The factory hands out a new or pooled object, Init ties it to a parent, a
 * world and an identifier and records it for events, and Dispose takes it out again and disposes
 * its components. Lookups and removals share TryGetList and count an entry only while its stored
 * life number matches the entity's.
 */
#include "hull/core/entity/Entity.h"

#include "hull/core/entity/EntityWithChildren.h"
#include "hull/core/entity/World.h"
#include "hull/core/ids/IdGenerateHelper.h"
#include "hull/core/reference/ReferencePool.h"

namespace hull {

std::uint64_t Entity::s_IdentifyZeroes = 0;

void Entity::SetInWorld(const Ref<World>& world) {
  inWorld_ = world;
}

Ref<Entity> Entity::SelfRef() {
  Ref<Entity> self = weak_from_this().lock();
  if (!self) throw InvalidOperationError("An entity must be held by a Ref.");
  return self;
}

void Entity::Reborn() {
  // The factory and Init both call this, but the flag lets a disposal count once: disposed in life
  // 3, an entity becomes life 4 in Create and stays 4 in Init, and entries filed under 3 stop
  // reaching it.
  if (disposed_) {
    ++life_;
    disposed_ = false;
  }
}

void Entity::ResetForReuse() {
  Parent.reset();
}

void Entity::Init(const Ref<Entity>& parent, std::int64_t identify) {
  Parent = parent;
  if (!parent) throw NullError("Parent is invalid.");
  Reborn();
  inWorld_ = parent->inWorld_;
  identify_ = identify != 0 ? identify : IdGenerateHelper::IdGenerate().GenerateGameId();
  // Comes after the world and identifier are set, because the event system finds its place by
  // both.
  Register();
  OnInit();
}

void Entity::Register() {
  EntityEventSystem::Instance()->RegisterSystem(SelfRef());
}

void Entity::Dispose() {
  if (disposed_ || disposing_) return;
  // Whoever disposes may hold the last Ref only through the event system or a parent.
  Ref<Entity> self = weak_from_this().lock();
  disposing_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{disposing_};

  Ref<EntityEventSystem> events = EntityEventSystem::Instance();
  events->DestoryNotice(*this);
  // Needs the world and the identifier that are cleared below: one selects the event system, the
  // other the record in it.
  events->UnRegisterSystem(*this);
  RecycleComponents();
  inWorld_.reset();
  isCanBeFindCount_ = 0;
  SetIdentifyValue(0);
  isDispose_ = true;
  disposed_ = true;
  if (isFromPool_ && self) ReferencePool::Release(std::move(self));
}

void Entity::RecycleComponents() {
  if (AllComponentsList.empty()) return;
  // A hook may change the map; walk what was filed when disposal began.
  std::vector<std::vector<EntityEntry>> lists;
  lists.reserve(AllComponentsList.size());
  for (const auto& [type, list] : AllComponentsList) lists.push_back(list);
  for (const auto& list : lists) {
    for (const auto& entry : list) {
      if (!entry.Reaches()) continue;
      if (auto* holder = dynamic_cast<EntityWithChildren*>(entry.entity.get())) holder->DisposeAllClidern();
    }
  }
  for (const auto& list : lists) {
    for (const auto& entry : list) {
      // An earlier hook may have disposed and revived this component; its life number then differs
      // and it is left alone.
      if (entry.Reaches()) entry.entity->Dispose();
    }
  }
  AllComponentsList.clear();
}

void Entity::AddToComponent(const Type& type, const Ref<Entity>& component) {
  AllComponentsList[&type].push_back(EntityEntry{component, component->life_});
}

namespace {
bool HoldsLive(const std::vector<EntityEntry>& list) {
  for (const auto& entry : list) {
    if (entry.Reaches()) return true;
  }
  return false;
}
}  // namespace

const std::vector<EntityEntry>* Entity::TryGetList(const Type& type) const {
  auto exact = AllComponentsList.find(&type);
  // A list with only outdated entries does not count, so the search goes on to derived types.
  if (exact != AllComponentsList.end() && HoldsLive(exact->second)) return &exact->second;
  for (const auto& [filed, list] : AllComponentsList) {
    if (filed != &type && filed->IsSubclassOf(type) && HoldsLive(list)) return &list;
  }
  return nullptr;
}

const EntityEntry* Entity::FindFirst(const Type& type) const {
  const auto* list = TryGetList(type);
  if (!list) return nullptr;
  for (const auto& entry : *list) {
    if (entry.Reaches()) return &entry;
  }
  return nullptr;
}

bool Entity::RemoveFirstComponent(const Type& type) {
  auto* list = const_cast<std::vector<EntityEntry>*>(TryGetList(type));
  if (!list) return false;
  for (auto entry = list->begin(); entry != list->end(); ++entry) {
    if (!entry->Reaches()) continue;
    Ref<Entity> component = entry->entity;
    // Erased before the disposal, whose hooks may change this list and invalidate the iterator;
    // the local Ref keeps the component alive.
    list->erase(entry);
    component->Dispose();
    return true;
  }
  return false;
}

bool Entity::RemoveComponent(const Ref<Entity>& component) {
  Require(component, "Component is invalid.");
  auto* list = const_cast<std::vector<EntityEntry>*>(TryGetList(Type::Of(*component)));
  if (!list) return false;
  for (auto entry = list->begin(); entry != list->end(); ++entry) {
    if (entry->entity != component || !entry->Reaches()) continue;
    list->erase(entry);
    component->Dispose();
    return true;
  }
  return false;
}

Ref<IEntity> EntityFactory::Create(const Type& type, bool isFromPool) {
  Ref<Object> object;
  if (isFromPool) {
    object = ReferencePool::Acquire(&type);
  } else {
    object = type.CreateInstance();
  }
  auto entity = std::dynamic_pointer_cast<Entity>(object);
  if (!entity) throw CastError("Type '" + type.FullName() + "' is not an entity.");
  // Has to precede Reborn, which clears the flag tested here.
  if (entity->disposed_) entity->ResetForReuse();
  entity->Reborn();
  entity->isFromPool_ = isFromPool;
  entity->isDispose_ = false;
  return entity;
}

}  // namespace hull
