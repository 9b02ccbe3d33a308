#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/time/DateTime.h"
#include "hull/core/reference/IReference.h"

namespace hull {

namespace detail {
struct ObjectBaseAccess;
}

/// What an object pool keeps: a small wrapper around the pooled thing (its target) that carries
/// the name it is spawned under, its lock and release priority and its last use time, and knows how
/// to free the target. Wrappers are taken from the reference pool; the pool that holds one returns
/// it there when it frees the target. Main thread only.
class ObjectBase : public IReference {
 public:
  /// The name the object is spawned under; empty until initialised.
  const std::string& Name() const { return m_Name; }
  /// The pooled thing, by which the pool finds the object; null until initialised.
  const Ref<Object>& Target() const { return m_Target; }
  /// A locked object is never released by its pool.
  bool Locked() const { return m_Locked; }
  void SetLocked(bool value) { m_Locked = value; }
  /// Among free objects, lower priorities are released first.
  std::int32_t Priority() const { return m_Priority; }
  void SetPriority(std::int32_t value) { m_Priority = value; }
  /// UTC; set when initialised, spawned and unspawned.
  DateTime LastUseTime() const { return m_LastUseTime; }

  /// False while the object must not be released; true in the base.
  virtual bool CustomCanReleaseFlag() const { return true; }
  /// Back to the state after construction: no name, no target, unlocked, priority 0, the minimum
  /// date. A derived object extends it.
  void Clear() override {
    m_Name.clear();
    m_Target = nullptr;
    m_Locked = false;
    m_Priority = 0;
    m_LastUseTime = DateTime::MinValue();
  }

 protected:
  ObjectBase() = default;

  /// Throws NullError "Target '{0}' is invalid." (with the name) for a null target.
  void Initialize(Ref<Object> target) { Initialize(std::string(), std::move(target), false, 0); }
  void Initialize(std::string name, Ref<Object> target) { Initialize(std::move(name), std::move(target), false, 0); }
  void Initialize(std::string name, Ref<Object> target, bool locked) {
    Initialize(std::move(name), std::move(target), locked, 0);
  }
  void Initialize(std::string name, Ref<Object> target, std::int32_t priority) {
    Initialize(std::move(name), std::move(target), false, priority);
  }
  void Initialize(std::string name, Ref<Object> target, bool locked, std::int32_t priority);

  /// Called when a holder takes the object.
  virtual void OnSpawn() {}
  /// Called when a holder gives the object back.
  virtual void OnUnspawn() {}
  /// Frees the target; `isShutdown` is true when the whole pool is shutting down.
  virtual void Release(bool isShutdown) = 0;

 private:
  friend struct detail::ObjectBaseAccess;

  std::string m_Name;
  Ref<Object> m_Target;
  bool m_Locked = false;
  std::int32_t m_Priority = 0;
  DateTime m_LastUseTime = DateTime::MinValue();
};

namespace detail {
// What the pools may call on an object beyond its public face.
struct ObjectBaseAccess {
  static void OnSpawn(ObjectBase& object) { object.OnSpawn(); }
  static void OnUnspawn(ObjectBase& object) { object.OnUnspawn(); }
  static void Release(ObjectBase& object, bool isShutdown) { object.Release(isShutdown); }
  static void SetLastUseTime(ObjectBase& object, DateTime time) { object.m_LastUseTime = time; }
};
}  // namespace detail

/// A snapshot of one pooled object.
class ObjectInfo {
 public:
  ObjectInfo(std::string name, bool locked, bool customCanReleaseFlag, std::int32_t priority, DateTime lastUseTime,
             std::int32_t spawnCount)
      : name_(std::move(name)),
        locked_(locked),
        customCanReleaseFlag_(customCanReleaseFlag),
        priority_(priority),
        lastUseTime_(lastUseTime),
        spawnCount_(spawnCount) {}

  const std::string& Name() const { return name_; }
  bool Locked() const { return locked_; }
  bool CustomCanReleaseFlag() const { return customCanReleaseFlag_; }
  std::int32_t Priority() const { return priority_; }
  DateTime LastUseTime() const { return lastUseTime_; }
  std::int32_t SpawnCount() const { return spawnCount_; }
  bool IsInUse() const { return spawnCount_ > 0; }

 private:
  std::string name_;
  bool locked_;
  bool customCanReleaseFlag_;
  std::int32_t priority_;
  DateTime lastUseTime_;
  std::int32_t spawnCount_;
};

/// Chooses what a release pass frees: given the objects that may be released now (the callback may
/// reorder or shorten the list), how many the pool wants to free (never negative) and the moment
/// at or before which a last use counts as expired (the minimum date when nothing expires), it
/// returns the objects to release, in order. The pool checks each again before releasing it.
template <class T>
using ReleaseObjectFilterCallback =
    Delegate<std::vector<Ref<T>>(std::vector<Ref<T>>& candidates, std::int32_t toReleaseCount, DateTime expireTime)>;

}  // namespace hull
