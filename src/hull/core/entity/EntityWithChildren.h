#pragma once

#include <cstdint>
#include <utility>

#include "hull/base/containers/OrderedMap.h"
#include "hull/core/entity/Entity.h"

namespace hull {

/// An entity that also holds children, filed by identifier and walked in the order they were
/// added. Disposal of the entity leaves its children alone; DisposeAllClidern disposes them.
class EntityWithChildren : public Entity {
 public:
  std::int32_t ChildCount() const { return static_cast<std::int32_t>(Childern.size()); }

  /// Initialises `entity` under this one (a new identifier when `identify` is 0), files it as a
  /// child and activates it with the arguments. When a live child is already filed under its
  /// identifier, it stays initialised and recorded but is neither filed nor activated; an entry
  /// whose child has been disposed is replaced.
  void AddChild(const Ref<IEntity>& entity, std::int64_t identify = 0) { AddChildWith(entity, identify); }
  template <class P1>
  void AddChild(const Ref<IEntity>& entity, P1 p1, std::int64_t identify = 0) {
    AddChildWith(entity, identify, std::move(p1));
  }
  template <class P1, class P2>
  void AddChild(const Ref<IEntity>& entity, P1 p1, P2 p2, std::int64_t identify = 0) {
    AddChildWith(entity, identify, std::move(p1), std::move(p2));
  }
  template <class P1, class P2, class P3>
  void AddChild(const Ref<IEntity>& entity, P1 p1, P2 p2, P3 p3, std::int64_t identify = 0) {
    AddChildWith(entity, identify, std::move(p1), std::move(p2), std::move(p3));
  }
  template <class P1, class P2, class P3, class P4>
  void AddChild(const Ref<IEntity>& entity, P1 p1, P2 p2, P3 p3, P4 p4, std::int64_t identify = 0) {
    AddChildWith(entity, identify, std::move(p1), std::move(p2), std::move(p3), std::move(p4));
  }
  template <class P1, class P2, class P3, class P4, class P5>
  void AddChild(const Ref<IEntity>& entity, P1 p1, P2 p2, P3 p3, P4 p4, P5 p5, std::int64_t identify = 0) {
    AddChildWith(entity, identify, std::move(p1), std::move(p2), std::move(p3), std::move(p4), std::move(p5));
  }
  template <class P1, class P2, class P3, class P4, class P5, class P6>
  void AddChild(const Ref<IEntity>& entity, P1 p1, P2 p2, P3 p3, P4 p4, P5 p5, P6 p6, std::int64_t identify = 0) {
    AddChildWith(entity, identify, std::move(p1), std::move(p2), std::move(p3), std::move(p4), std::move(p5),
                 std::move(p6));
  }

  /// Makes a T with EntityFactory::Create<T>(isFromPool) and adds it as above; returns it.
  template <class T>
  Ref<T> AddChild(bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify);
  }
  template <class T, class P1>
  Ref<T> AddChild(P1 p1, bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify, std::move(p1));
  }
  template <class T, class P1, class P2>
  Ref<T> AddChild(P1 p1, P2 p2, bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify, std::move(p1), std::move(p2));
  }
  template <class T, class P1, class P2, class P3>
  Ref<T> AddChild(P1 p1, P2 p2, P3 p3, bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify, std::move(p1), std::move(p2), std::move(p3));
  }
  template <class T, class P1, class P2, class P3, class P4>
  Ref<T> AddChild(P1 p1, P2 p2, P3 p3, P4 p4, bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify, std::move(p1), std::move(p2), std::move(p3), std::move(p4));
  }
  template <class T, class P1, class P2, class P3, class P4, class P5>
  Ref<T> AddChild(P1 p1, P2 p2, P3 p3, P4 p4, P5 p5, bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify, std::move(p1), std::move(p2), std::move(p3), std::move(p4),
                          std::move(p5));
  }
  template <class T, class P1, class P2, class P3, class P4, class P5, class P6>
  Ref<T> AddChild(P1 p1, P2 p2, P3 p3, P4 p4, P5 p5, P6 p6, bool isFromPool = true, std::int64_t identify = 0) {
    return CreateChild<T>(isFromPool, identify, std::move(p1), std::move(p2), std::move(p3), std::move(p4),
                          std::move(p5), std::move(p6));
  }

  /// The child filed under `identify` if it is a T, else null.
  template <class T>
  Ref<T> GetChild(std::int64_t identify) const {
    auto found = Childern.find(identify);
    if (found == Childern.end() || !found->second.Reaches()) return nullptr;
    return std::dynamic_pointer_cast<T>(found->second.entity);
  }
  template <class T>
  bool TryGetChild(std::int64_t identify, Ref<T>& child) const {
    child = GetChild<T>(identify);
    return child != nullptr;
  }

  /// Takes an active entity out of its parent's children and disposes it; disposes an inactive one.
  /// Throws NullError when an active entity has no parent and CastError when its parent holds no
  /// children.
  static void RemoveFromParent(const Ref<Entity>& entity);
  /// Disposes every child, in order, and takes them out of Childern.
  void DisposeAllClidern();

  /// The children by identifier.
  OrderedMap<std::int64_t, EntityEntry> Childern;

 protected:
  /// Takes the child filed under the entity's identifier out (logging an error line when there is
  /// none) and disposes the entity, or returns it to the pool when it was never initialised.
  void RemoveChild(const Ref<Entity>& entity);
  /// After RemoveChild took `entity` out of Childern.
  virtual void OnChilderRemove(const Ref<Entity>& entity) { (void)entity; }

 private:
  template <class... A>
  void AddChildWith(const Ref<IEntity>& child, std::int64_t identify, A&&... args) {
    auto entity = std::dynamic_pointer_cast<Entity>(Require(child, "Entity is invalid."));
    if (!entity) throw CastError("The child is not an entity.");
    entity->Init(SelfRef(), identify);
    if (!FileChild(entity)) return;
    if constexpr (sizeof...(A) == 0) {
      EntityEventSystem::Instance()->Active(entity);
    } else {
      EntityEventSystem::Instance()->Active(entity, std::forward<A>(args)...);
    }
  }
  template <class T, class... A>
  Ref<T> CreateChild(bool isFromPool, std::int64_t identify, A&&... args) {
    Ref<T> entity = EntityFactory::Create<T>(isFromPool);
    AddChildWith(entity, identify, std::forward<A>(args)...);
    return entity;
  }
  // Files `entity` under its identifier; false when a live child already holds the key.
  bool FileChild(const Ref<Entity>& entity);
  void ResetForReuse() override;
};

}  // namespace hull
