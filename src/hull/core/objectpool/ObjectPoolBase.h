#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/objectpool/ObjectBase.h"

namespace hull {

/// What every object pool offers whatever its object type. Pools are made, found, updated and
/// destroyed by the object pool service. Main thread only.
class ObjectPoolBase {
 public:
  explicit ObjectPoolBase(std::string name) : m_Name(std::move(name)) {}
  ObjectPoolBase(const ObjectPoolBase&) = delete;
  ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;
  virtual ~ObjectPoolBase() = default;

  virtual const std::string& Name() const { return m_Name; }
  /// The object type's full name, followed by a full stop and the name when there is one.
  virtual std::string FullName() const;
  /// The type of the pooled objects.
  virtual const hull::Type* ObjectType() const = 0;
  /// Objects in the pool, held or free.
  virtual std::int32_t Count() const = 0;
  /// Objects that could be released now: not held, not locked, allowing release.
  virtual std::int32_t CanReleaseCount() const = 0;
  /// True when any number of holders may share an object, which is then the only one of its name.
  virtual bool AllowMultiSpawn() const = 0;
  /// Real seconds between automatic releases of expired objects.
  virtual float AutoReleaseInterval() const = 0;
  virtual void SetAutoReleaseInterval(float value) = 0;
  /// The most objects the pool should keep. Throws ArgumentError "Capacity is invalid." below 0;
  /// a changed value runs a release pass.
  virtual std::int32_t Capacity() const = 0;
  virtual void SetCapacity(std::int32_t value) = 0;
  /// Seconds a free object may stay unused before it expires. Throws ArgumentError "ExpireTime is
  /// invalid." below 0; a changed value runs a release pass. A value so large that it reaches past
  /// the first representable date means that nothing expires.
  virtual float ExpireTime() const = 0;
  virtual void SetExpireTime(float value) = 0;
  /// Orders pools in the service's release passes: lower first.
  virtual std::int32_t Priority() const = 0;
  virtual void SetPriority(std::int32_t value) = 0;

  /// Releases every expired free object and, beyond that, the surplus over the capacity.
  virtual void Release() = 0;
  /// Releases every expired free object and, beyond that, up to `toReleaseCount` more.
  virtual void Release(std::int32_t toReleaseCount) = 0;
  /// Releases every object that may be released, whatever its age.
  virtual void ReleaseAllUnused() = 0;
  /// Releases every expired object that may be released, whatever the capacity.
  virtual void ReleaseAllOutTime() = 0;
  /// One snapshot per object, in the order they were registered.
  virtual std::vector<ObjectInfo> GetAllObjectInfos() const = 0;

  /// Called by the service each frame: counts the unscaled seconds towards the next automatic
  /// release.
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Called by the service when the pool is destroyed: frees every object, held or locked ones too.
  virtual void Shutdown() = 0;

 private:
  std::string m_Name;
};

/// An object pool as its users see it, for objects of type T (an ObjectBase). Forms that take a
/// `Ref<T>` throw NullError "Object is invalid." for null and act on its target; forms that take a
/// target throw NullError "Target is invalid." for null. A `Ref` to a class derived from T counts as
/// a T; any other `Ref` is taken as a target.
template <class T>
class IObjectPool {
  static_assert(std::derived_from<T, ObjectBase>, "an object pool holds ObjectBase objects");

 public:
  virtual ~IObjectPool() = default;

  virtual const std::string& Name() const = 0;
  virtual std::string FullName() const = 0;
  virtual const hull::Type* ObjectType() const = 0;
  virtual std::int32_t Count() const = 0;
  virtual std::int32_t CanReleaseCount() const = 0;
  virtual bool AllowMultiSpawn() const = 0;
  virtual float AutoReleaseInterval() const = 0;
  virtual void SetAutoReleaseInterval(float value) = 0;
  virtual std::int32_t Capacity() const = 0;
  virtual void SetCapacity(std::int32_t value) = 0;
  virtual float ExpireTime() const = 0;
  virtual void SetExpireTime(float value) = 0;
  virtual std::int32_t Priority() const = 0;
  virtual void SetPriority(std::int32_t value) = 0;

  /// Adds an object, held by the caller when `spawned`. Throws DuplicateKeyError, changing nothing,
  /// when its target is in the pool already or, in a multi-spawn pool, its name is; NullError
  /// "Target is invalid." when it has no target. Runs a release pass when the pool is over capacity.
  virtual void Register(const Ref<T>& obj, bool spawned) = 0;
  /// Whether `Spawn` of the name (empty when left out) would give an object.
  virtual bool CanSpawn() = 0;
  virtual bool CanSpawn(const std::string& name) = 0;
  /// Takes an object of the name: in a single-spawn pool the free one that has been free longest,
  /// in a multi-spawn pool the one of that name.
  virtual bool TrySpawn(const std::string& name, Ref<T>& obj) = 0;
  /// The spawned object, or null.
  virtual Ref<T> Spawn() = 0;
  virtual Ref<T> Spawn(const std::string& name) = 0;
  /// Gives an object back. A target the pool does not hold is ignored. Throws InvalidOperationError
  /// "Object '{0}' spawn count is less than 0.", changing nothing, when it is not held.
  virtual void Unspawn(const Ref<T>& obj) = 0;
  virtual void Unspawn(const Ref<Object>& target) = 0;
  /// Throws ArgumentError "Can not find target in object pool ..." for a target the pool lacks.
  virtual void SetLocked(const Ref<T>& obj, bool locked) = 0;
  virtual void SetLocked(const Ref<Object>& target, bool locked) = 0;
  virtual void SetPriority(const Ref<T>& obj, std::int32_t priority) = 0;
  virtual void SetPriority(const Ref<Object>& target, std::int32_t priority) = 0;
  /// Frees the object now; false when the pool lacks it or it is held, locked or refuses release.
  virtual bool ReleaseObject(const Ref<T>& obj) = 0;
  virtual bool ReleaseObject(const Ref<Object>& target) = 0;
  virtual void Release() = 0;
  virtual void Release(std::int32_t toReleaseCount) = 0;
  /// Passes chosen by `releaseObjectFilterCallback` over every expired object and the surplus (or
  /// `toReleaseCount`). Throws NullError "Release object filter callback is invalid." when empty.
  virtual void Release(const ReleaseObjectFilterCallback<T>& releaseObjectFilterCallback) = 0;
  virtual void Release(std::int32_t toReleaseCount,
                       const ReleaseObjectFilterCallback<T>& releaseObjectFilterCallback) = 0;
  virtual void ReleaseAllUnused() = 0;
  virtual void ReleaseAllOutTime() = 0;

  template <class U>
  requires(std::derived_from<U, T> && !std::same_as<U, T>) void Unspawn(const Ref<U>& obj) { Unspawn(Ref<T>(obj)); }
  template <class U>
  requires(std::derived_from<U, T> && !std::same_as<U, T>) void SetLocked(const Ref<U>& obj, bool locked) {
    SetLocked(Ref<T>(obj), locked);
  }
  template <class U>
  requires(std::derived_from<U, T> && !std::same_as<U, T>) void SetPriority(const Ref<U>& obj, std::int32_t priority) {
    SetPriority(Ref<T>(obj), priority);
  }
  template <class U>
  requires(std::derived_from<U, T> && !std::same_as<U, T>) bool ReleaseObject(const Ref<U>& obj) {
    return ReleaseObject(Ref<T>(obj));
  }
};

}  // namespace hull
