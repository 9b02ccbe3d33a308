#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/entity/EntityFactory.h"
#include "hull/core/entity/IEntity.h"
#include "hull/core/reference/IReference.h"

namespace hull {

/// A component or child as its holder filed it. The entry reaches the entity only during the life
/// in which it was filed: once a disposed entity is initialised again or handed out again by the
/// factory, old entries no longer lead to it.
struct EntityEntry {
  Ref<Entity> entity;
  std::uint32_t life = 0;

  inline bool Reaches() const;
};

/// A node of the entity tree: a 64-bit identifier (0 while not active), a world, a parent held
/// weakly, and components filed by type, walked in the order their types were first filed.
/// Every entity is held by a Ref; its event interfaces (EntityEvents.h) are resolved when it is
/// initialised. Main thread only.
///
/// Lifecycle: constructed (identifier 0), active (after Init), disposed (identifier 0 again,
/// IsDispose set, components disposed, a pooled entity back in the pool). Dispose of a disposed
/// entity, and Dispose from inside its own disposal, do nothing.
class Entity : public IReference, public IEntity, public std::enable_shared_from_this<Entity> {
  // First, so that the dispatch's check of it shares a cache line with the object's start.
  std::int64_t identify_ = 0;

 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity() override = default;

  std::int64_t Identify() const final { return identify_; }
  void SetIdentify(std::int64_t identify) final { SetIdentifyValue(identify); }
  Ref<World> InWorld() const final { return inWorld_.lock(); }
  void SetInWorld(const Ref<World>& world) final;
  bool IsFromPool() const final { return isFromPool_; }
  void SetIsFromPool(bool isFromPool) final { isFromPool_ = isFromPool; }
  bool IsDispose() const final { return isDispose_; }
  void SetIsDispose(bool isDispose) final { isDispose_ = isDispose; }
  bool IsActive() const final { return identify_ != 0; }
  /// Kept by the game code: while above 0 the entity can't be found.
  std::int32_t IsCanBeFindCount() const { return isCanBeFindCount_; }
  void SetIsCanBeFindCount(std::int32_t count) { isCanBeFindCount_ = count; }

  /// Initialises the entity under `parent`: parent, the parent's world, the identifier (the next
  /// shared one when `identify` is 0), recording in the world's event system, then OnInit. Throws
  /// NullError without a parent (after clearing Parent) or when the parent has no world (after
  /// setting Parent, InWorld and the identifier), and DuplicateKeyError when the world already
  /// records this identifier; OnInit does not run then.
  void Init(const Ref<Entity>& parent, std::int64_t identify) final;
  /// Destruction notice, leaves the world's event system, disposes every component (the children
  /// of components first), clears the identifier and goes back to the pool when IsFromPool. Leaves
  /// the entity's own children, its parent and its place in the parent alone.
  void Dispose() final;
  /// Active and IsCanBeFindCount at 0 or below.
  bool IsCanBeFind() const override { return identify_ != 0 && isCanBeFindCount_ <= 0; }
  /// The pool's reset hook; subclasses with state of their own reset it here.
  void Clear() override {}

  /// The entity it was initialised under, weakly; a world root has none.
  WeakRef<Entity> Parent;

  /// Initialises `component` under this entity, activates it with `p...` and files it under its
  /// own run-time type.
  template <class E, class... P>
  requires(std::is_base_of_v<Entity, E> && sizeof...(P) <= 4) void AddComponent(const Ref<E>& component, P&&... p) {
    AttachComponent(Ref<Entity>(Require(component, "Component is invalid.")), Type::Of(*component),
                    std::forward<P>(p)...);
  }
  /// Makes an entity of `type` (EntityFactory), initialises and activates it and files it under
  /// `type`; returns it.
  Ref<Entity> AddComponent(const Type& type, bool isFromPool = true) { return CreateComponent(type, isFromPool); }
  template <class P1>
  Ref<Entity> AddComponent(const Type& type, P1 p1, bool isFromPool = true) {
    return CreateComponent(type, isFromPool, std::move(p1));
  }
  template <class P1, class P2>
  Ref<Entity> AddComponent(const Type& type, P1 p1, P2 p2, bool isFromPool = true) {
    return CreateComponent(type, isFromPool, std::move(p1), std::move(p2));
  }
  template <class P1, class P2, class P3>
  Ref<Entity> AddComponent(const Type& type, P1 p1, P2 p2, P3 p3, bool isFromPool = true) {
    return CreateComponent(type, isFromPool, std::move(p1), std::move(p2), std::move(p3));
  }
  template <class P1, class P2, class P3, class P4>
  Ref<Entity> AddComponent(const Type& type, P1 p1, P2 p2, P3 p3, P4 p4, bool isFromPool = true) {
    return CreateComponent(type, isFromPool, std::move(p1), std::move(p2), std::move(p3), std::move(p4));
  }
  template <class T>
  Ref<T> AddComponent(bool isFromPool = true) {
    return Cast<T>(CreateComponent(Type::Of<T>(), isFromPool));
  }
  template <class T, class P1>
  Ref<T> AddComponent(P1 p1, bool isFromPool = true) {
    return Cast<T>(CreateComponent(Type::Of<T>(), isFromPool, std::move(p1)));
  }
  template <class T, class P1, class P2>
  Ref<T> AddComponent(P1 p1, P2 p2, bool isFromPool = true) {
    return Cast<T>(CreateComponent(Type::Of<T>(), isFromPool, std::move(p1), std::move(p2)));
  }
  template <class T, class P1, class P2, class P3>
  Ref<T> AddComponent(P1 p1, P2 p2, P3 p3, bool isFromPool = true) {
    return Cast<T>(CreateComponent(Type::Of<T>(), isFromPool, std::move(p1), std::move(p2), std::move(p3)));
  }

  /// Takes the first component found for T out of its list and disposes it; false when none.
  template <class T>
  bool RemoveComponent() {
    return RemoveFirstComponent(Type::Of<T>());
  }
  /// Takes `component` out of the list for its type and disposes it; false when it is not there.
  bool RemoveComponent(const Ref<Entity>& component);

  /// The first component of the first list, in filing order, whose type is T or derives from or
  /// implements it, skipping lists that hold no component; null when none.
  template <class T>
  Ref<T> GetComponent() const {
    Ref<T> component;
    TryGetComponent(component);
    return component;
  }
  template <class T>
  bool TryGetComponent(Ref<T>& component) const {
    const EntityEntry* entry = FindFirst(Type::Of<T>());
    component = entry ? std::dynamic_pointer_cast<T>(entry->entity) : nullptr;
    return component != nullptr;
  }
  /// Every component of every matching list, lists in filing order; `component` is always replaced.
  template <class T>
  bool TryGetComponents(std::vector<Ref<T>>& component) const {
    component.clear();
    const Type& type = Type::Of<T>();
    for (const auto& [filed, list] : AllComponentsList) {
      if (!filed->IsAssignableTo(type)) continue;
      for (const auto& entry : list) {
        if (!entry.Reaches()) continue;
        if (auto typed = std::dynamic_pointer_cast<T>(entry.entity)) component.push_back(std::move(typed));
      }
    }
    return !component.empty();
  }
  template <class T>
  bool IsHaveComponent() const {
    return FindFirst(Type::Of<T>()) != nullptr;
  }

  /// The parent as a T; null without one. Throws CastError when it is not a T.
  template <class T>
  Ref<T> GetParent() const {
    Ref<Entity> parent = Parent.lock();
    if (!parent) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(parent);
    if (!typed) throw CastError("The parent is not a '" + Type::Of<T>().FullName() + "'.");
    return typed;
  }

  /// This entity's Ref. Throws InvalidOperationError when it is not held by one.
  Ref<Entity> SelfRef();

 protected:
  Entity() = default;
  /// Runs at the end of Init.
  virtual void OnInit() = 0;

  /// Components by the type they were filed under, in filing order.
  OrderedMap<const Type*, std::vector<EntityEntry>> AllComponentsList;

 private:
  friend struct EntityEntry;
  friend class EntityFactory;
  friend class EntityWithChildren;
  friend class World;

  template <class... A>
  void AttachComponent(const Ref<Entity>& component, const Type& type, A&&... args) {
    component->Init(SelfRef(), 0);
    if constexpr (sizeof...(A) == 0) {
      EntityEventSystem::Instance()->Active(component);
    } else {
      EntityEventSystem::Instance()->Active(component, std::forward<A>(args)...);
    }
    AddToComponent(type, component);
  }
  template <class... A>
  Ref<Entity> CreateComponent(const Type& type, bool isFromPool, A&&... args) {
    auto component = std::dynamic_pointer_cast<Entity>(EntityFactory::Create(type, isFromPool));
    if (!component) throw CastError("Type '" + type.FullName() + "' is not an entity.");
    AttachComponent(component, type, std::forward<A>(args)...);
    return component;
  }
  void AddToComponent(const Type& type, const Ref<Entity>& component);
  // The list for `type`: its own when it holds a live component, else the first list of a type
  // that derives from it and holds one; null when none.
  const std::vector<EntityEntry>* TryGetList(const Type& type) const;
  const EntityEntry* FindFirst(const Type& type) const;
  bool RemoveFirstComponent(const Type& type);
  void RecycleComponents();
  // Called by the factory on an entity it hands out again.
  virtual void ResetForReuse();
  // Starts a new life if the entity was disposed since it was last initialised or handed out.
  void Reborn();
  void Register();
  void SetIdentifyValue(std::int64_t identify) {
    if (identify == 0 && identify_ != 0) ++s_IdentifyZeroes;
    identify_ = identify;
  }

  static std::uint64_t s_IdentifyZeroes;
  friend std::uint64_t detail::IdentifyZeroCount();

  bool isFromPool_ = false;
  bool isDispose_ = false;
  std::int32_t isCanBeFindCount_ = 0;
  WeakRef<World> inWorld_;
  std::uint32_t life_ = 0;
  bool disposed_ = false;   // disposed, or released to the pool, and not reborn since
  bool disposing_ = false;  // inside Dispose
};

inline bool EntityEntry::Reaches() const {
  return entity && entity->life_ == life;
}

namespace detail {
inline bool IsEntityActive(const Entity& entity) {
  return entity.Identify() != 0;
}
inline std::int64_t EntityIdentify(const Entity& entity) {
  return entity.Identify();
}
inline std::uint64_t IdentifyZeroCount() {
  return Entity::s_IdentifyZeroes;
}
}  // namespace detail

template <class T>
Ref<T> IEntity::GetComponent() const {
  return dynamic_cast<const Entity&>(*this).GetComponent<T>();
}
template <class T>
bool IEntity::TryGetComponent(Ref<T>& component) const {
  return dynamic_cast<const Entity&>(*this).TryGetComponent<T>(component);
}
template <class T>
bool IEntity::TryGetComponents(std::vector<Ref<T>>& component) const {
  return dynamic_cast<const Entity&>(*this).TryGetComponents<T>(component);
}

}  // namespace hull
