#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/memory/Ref.h"

namespace hull {

class Entity;
class World;

/// Something with a 64-bit identifier.
class IIdentify {
 public:
  virtual ~IIdentify() = default;
  virtual std::int64_t Identify() const = 0;
  virtual void SetIdentify(std::int64_t identify) = 0;
};

/// What the game code sees of an entity. `Entity` is its one implementation, and every entity is
/// held by a Ref.
class IEntity : public IIdentify {
 public:
  /// The world the entity is recorded in; null before it is initialised and after disposal.
  virtual Ref<World> InWorld() const = 0;
  virtual void SetInWorld(const Ref<World>& world) = 0;
  virtual bool IsFromPool() const = 0;
  virtual void SetIsFromPool(bool isFromPool) = 0;
  virtual bool IsDispose() const = 0;
  virtual void SetIsDispose(bool isDispose) = 0;
  /// Initialised and not disposed: the identifier is not 0.
  virtual bool IsActive() const = 0;
  virtual void Init(const Ref<Entity>& parent, std::int64_t identify) = 0;

  /// Component lookups; see Entity.
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  bool TryGetComponent(Ref<T>& component) const;
  template <class T>
  bool TryGetComponents(std::vector<Ref<T>>& component) const;

  virtual bool IsCanBeFind() const = 0;
  virtual void Dispose() = 0;
};

}  // namespace hull
