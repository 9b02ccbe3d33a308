/*
 * Keeps a parent's map of children in step with their disposal. Each entry pairs an entity with
 * the life_ it had when filed, so a reused object is not mistaken for the child it once was.
 * Removal erases the entry first, then calls the hook, then disposes the entity.
 */
#include "hull/core/entity/EntityWithChildren.h"

#include <vector>

#include "hull/base/format/Format.h"
#include "hull/core/log/LogHelper.h"
#include "hull/core/reference/ReferencePool.h"

namespace hull {

bool EntityWithChildren::FileChild(const Ref<Entity>& entity) {
  // try_emplace leaves an existing entry as it is, so `place` may name an earlier child, which the
  // checks below test.
  auto [place, added] = Childern.try_emplace(entity->Identify(), EntityEntry{entity, entity->life_});
  if (added) return true;
  EntityEntry& filed = place->second;
  if (filed.Reaches() && filed.entity->IsActive()) return false;
  // The child filed here was disposed: the key is free again.
  filed = EntityEntry{entity, entity->life_};
  return true;
}

void EntityWithChildren::RemoveChild(const Ref<Entity>& entity) {
  Require(entity, "Entity is invalid.");
  bool removed = false;
  if (entity->IsActive()) {
    auto found = Childern.find(entity->Identify());
    if (found != Childern.end()) {
      Childern.erase(found);
      removed = true;
    }
  } else {
    // Disposed or never initialised: its entry, if any, is found by the entity itself.
    for (auto entry = Childern.begin(); entry != Childern.end(); ++entry) {
      if (entry->second.entity == entity && entry->second.Reaches()) {
        Childern.erase(entry);
        removed = true;
        break;
      }
    }
  }
  if (removed) {
    OnChilderRemove(entity);
  } else {
    LogHelper::LogError(
        Format("Entity {0}(Identify:{1}) is not a child in {2}(Identify:{3})", Type::Of(*entity).FullName(),
               entity->Identify(), Type::Of(*this).FullName(), Identify()),
        LogTags::Default);
  }
  // Asked again rather than remembered, since OnChilderRemove may have disposed the entity.
  if (entity->IsActive()) {
    entity->Dispose();
  } else if (!entity->disposed_ && entity->IsFromPool()) {
    // Never initialised: back to the pool, once.
    entity->disposed_ = true;
    ReferencePool::Release(entity);
  }
}

void EntityWithChildren::RemoveFromParent(const Ref<Entity>& entity) {
  Require(entity, "Entity is invalid.");
  if (!entity->IsActive()) {
    entity->Dispose();
    return;
  }
  auto parent = entity->GetParent<EntityWithChildren>();
  if (!parent) throw NullError("The entity has no parent.");
  parent->RemoveChild(entity);
}

void EntityWithChildren::DisposeAllClidern() {
  if (Childern.empty()) return;
  // A child's hooks may change the map; dispose what was filed when this began.
  std::vector<std::pair<std::int64_t, EntityEntry>> children(Childern.begin(), Childern.end());
  for (const auto& [identify, entry] : children) {
    // Tested just before each call, as disposing one child may already have ended a later one.
    if (entry.Reaches()) entry.entity->Dispose();
  }
  for (const auto& [identify, entry] : children) {
    auto found = Childern.find(identify);
    // Erases only what was copied above: a child filed meanwhile under the same identifier, or the
    // same object in a later life, differs in entity or life and stays.
    if (found != Childern.end() && found->second.entity == entry.entity && found->second.life == entry.life) {
      Childern.erase(found);
    }
  }
}

void EntityWithChildren::ResetForReuse() {
  Entity::ResetForReuse();
  // Drops leftover entries without disposing their children.
  Childern.clear();
}

}  // namespace hull
