#pragma once

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/entity/Entity.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/core/service/Singleton.h"

namespace hull {

/// A framework service: an entity of which there is one active instance, a child of the service
/// world. `T` is the service class itself, with a public parameterless constructor; it supplies
/// OnInit. The instance is never taken from the reference pool. Main thread only.
template <class T>
class SingletonEntity : public Entity {
 public:
  using Entity::Init;

  /// The active instance. When there is none, or it has been disposed, a new T is made, stored
  /// and added as a child of the service world, which initialises it (OnInit runs, and may ask for
  /// the instance again) and records it for its entity events. Throws InvalidOperationError,
  /// storing nothing, before the service world exists.
  static Ref<T> Instance() {
    auto& slot = Globals::Get<detail::SingletonSlot<T>>();
    if (slot.instance && slot.instance->Identify() != 0) return slot.instance;
    Ref<ServiceEntity> world = ServiceEntity::Instance();
    if (!world) throw InvalidOperationError("The service world has not been created.");
    auto created = MakeRef<T>();
    slot.instance = created;
    world->AddChild(created);
    return created;
  }
  /// Makes the instance now if needed.
  static void Init() { Instance(); }
  /// The active instance, or null when there is none; makes nothing.
  static Ref<T> Existing() {
    auto* slot = Globals::TryGet<detail::SingletonSlot<T>>();
    if (slot && slot->instance && slot->instance->Identify() != 0) return slot->instance;
    return nullptr;
  }

 protected:
  SingletonEntity() = default;
};

}  // namespace hull
