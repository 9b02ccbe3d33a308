/*
 * Keeps reusable objects, lends them out by name and frees idle ones when the pool is over
 * capacity or they have gone unused too long. The shared base owns the table keyed by target
 * address and runs the release passes, while the two final classes add a by-name index that
 * decides what a spawn may take. Registration, unspawning and release go through the base, which
 * calls the derived hooks so that both indexes stay in step. A pass collects the free, unlocked
 * candidates, picks some of them and sends each through ReleaseObject, which checks it again.
 * Passes start from a capacity or expiry change, from registering or unspawning above capacity,
 * from the timer in Update, or from a direct call.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/collections/GameLinkedList.h"
#include "hull/core/objectpool/ObjectPoolBase.h"
#include "hull/core/reference/ReferencePool.h"

namespace hull {

namespace detail {

/// A pool's record around one of its objects: the object and the number of its current holders.
template <class T>
class PooledObject final : public IReference {
 public:
  // A record that starts out held gets count 1 and the spawn hook, but its last use time stays as
  // the object had it, unlike in Spawn.
  static Ref<PooledObject> Create(Ref<T> obj, bool spawned) {
    Ref<PooledObject> record = ReferencePool::Acquire<PooledObject>();
    record->m_Object = std::move(obj);
    record->SpawnCount = spawned ? 1 : 0;
    if (spawned) ObjectBaseAccess::OnSpawn(*record->m_Object);
    return record;
  }

  const std::string& Name() const { return m_Object->Name(); }
  bool Locked() const { return m_Object->Locked(); }
  void SetLocked(bool value) { m_Object->SetLocked(value); }
  std::int32_t Priority() const { return m_Object->Priority(); }
  void SetPriority(std::int32_t value) { m_Object->SetPriority(value); }
  bool CustomCanReleaseFlag() const { return m_Object->CustomCanReleaseFlag(); }
  DateTime LastUseTime() const { return m_Object->LastUseTime(); }
  bool IsInUse() const { return SpawnCount > 0; }
  // The object's own veto is asked last, so the virtual call is made only for an object that is
  // free and unlocked.
  bool CanRelease() const { return !IsInUse() && !Locked() && CustomCanReleaseFlag(); }
  /// The object, without spawning it.
  const Ref<T>& Peek() const { return m_Object; }

  // The limit is tested before anything changes, so a refused spawn leaves the count, the time and
  // the object as they were.
  const Ref<T>& Spawn() {
    if (SpawnCount == std::numeric_limits<std::int32_t>::max()) throw OverflowError("Spawn count is too large.");
    ++SpawnCount;
    ObjectBaseAccess::SetLastUseTime(*m_Object, DateTime::UtcNow());
    ObjectBaseAccess::OnSpawn(*m_Object);
    return m_Object;
  }
  /// Throws, changing nothing, when nobody holds the object.
  void Unspawn() {
    if (SpawnCount <= 0) throw InvalidOperationError(Format("Object '{0}' spawn count is less than 0.", Name()));
    // The hook runs while the count is still positive, so CanRelease stays false and a pass can't
    // free the object in the middle of it. If the hook throws, the holder still counts.
    ObjectBaseAccess::OnUnspawn(*m_Object);
    ObjectBaseAccess::SetLastUseTime(*m_Object, DateTime::UtcNow());
    --SpawnCount;
  }
  // Drops only the record's reference; ReleaseObject and Shutdown hand the object itself to the
  // reference pool separately.
  void Clear() override {
    m_Object = nullptr;
    SpawnCount = 0;
  }

  // At most 1 in a single-spawn pool, where a held record is off the free list; in a multi-spawn
  // pool, one per current holder.
  std::int32_t SpawnCount = 0;

 private:
  // Must be set before the accessors above are used, since they dereference it unchecked; it is
  // null from Clear until the next Create.
  Ref<T> m_Object;
};

/// What single-spawn and multi-spawn pools share. Main thread only; the objects' hooks must not
/// register into or release from the same pool while a pass runs.
template <class T>
class ObjectPool : public ObjectPoolBase, public IObjectPool<T> {
 public:
  using Record = PooledObject<T>;

  // The qualified call matters: a plain FullName() here would call this override again without
  // end.
  std::string FullName() const override { return ObjectPoolBase::FullName(); }
  const std::string& Name() const override { return ObjectPoolBase::Name(); }
  const hull::Type* ObjectType() const override { return objectType_; }
  std::int32_t Count() const override { return static_cast<std::int32_t>(m_ObjectMap.size()); }
  std::int32_t CanReleaseCount() const override {
    std::int32_t count = 0;
    for (const auto& [target, record] : m_ObjectMap) count += record->CanRelease() ? 1 : 0;
    return count;
  }
  float AutoReleaseInterval() const override { return m_AutoReleaseInterval; }
  void SetAutoReleaseInterval(float value) override { m_AutoReleaseInterval = value; }
  std::int32_t Capacity() const override { return m_Capacity; }
  // A changed capacity takes effect at once through a release pass. It is a soft limit, because
  // held, locked or vetoed objects stay even when the count is above it.
  void SetCapacity(std::int32_t value) override {
    if (value < 0) throw ArgumentError("Capacity is invalid.");
    if (m_Capacity == value) return;
    m_Capacity = value;
    Release();
  }
  float ExpireTime() const override { return m_ExpireTime; }
  void SetExpireTime(float value) override {
    if (value < 0) throw ArgumentError("ExpireTime is invalid.");
    if (m_ExpireTime == value) return;
    m_ExpireTime = value;
    Release();
  }
  std::int32_t Priority() const override { return m_Priority; }
  void SetPriority(std::int32_t value) override { m_Priority = value; }

  // The null, duplicate target and name checks come before the record is made, so a rejected
  // object leaves both tables unchanged.
  void Register(const Ref<T>& obj, bool spawned) override {
    if (!obj) throw NullError("Object is invalid.");
    if (!obj->Target()) throw NullError("Target is invalid.");
    if (m_ObjectMap.contains(obj->Target().get()))
      throw DuplicateKeyError(Format("Target '{0}' is already in object pool '{1}'.", obj->Target(), FullName()));
    CheckNewName(*obj);
    Ref<Record> record = Record::Create(obj, spawned);
    m_ObjectMap.try_emplace(obj->Target().get(), record);
    OnRegister(record, spawned);
    // The new object is a candidate too: registered unspawned into a full pool, it can be freed
    // before this call returns.
    if (Count() > m_Capacity) Release();
  }
  using IObjectPool<T>::CanSpawn;
  bool CanSpawn() override { return this->CanSpawn(std::string()); }
  Ref<T> Spawn() override { return Spawn(std::string()); }
  // Returns null when nothing can be spawned, as TrySpawn resets its result first. The overload
  // without a name looks up the empty string, which is a name like others and not a wildcard.
  Ref<T> Spawn(const std::string& name) override {
    Ref<T> obj;
    this->TrySpawn(name, obj);
    return obj;
  }

  using IObjectPool<T>::Unspawn;
  using IObjectPool<T>::SetLocked;
  using IObjectPool<T>::SetPriority;
  using IObjectPool<T>::ReleaseObject;

  void Unspawn(const Ref<T>& obj) override { Unspawn(RequireObject(obj)->Target()); }
  // A target the pool doesn't hold is ignored here, whereas SetLocked and SetPriority throw for
  // it.
  void Unspawn(const Ref<Object>& target) override {
    Ref<Record> record = FindRecord(RequireTarget(target));
    if (!record) return;
    OnUnspawn(record);
    // A pool left above capacity because its objects were held gets its chance to shrink when one
    // becomes free.
    if (Count() > m_Capacity && record->SpawnCount <= 0) Release();
  }
  void SetLocked(const Ref<T>& obj, bool locked) override { SetLocked(RequireObject(obj)->Target(), locked); }
  void SetLocked(const Ref<Object>& target, bool locked) override { FindOrThrow(target).SetLocked(locked); }
  void SetPriority(const Ref<T>& obj, std::int32_t priority) override {
    SetPriority(RequireObject(obj)->Target(), priority);
  }
  void SetPriority(const Ref<Object>& target, std::int32_t priority) override {
    FindOrThrow(target).SetPriority(priority);
  }
  bool ReleaseObject(const Ref<T>& obj) override { return ReleaseObject(RequireObject(obj)->Target()); }
  // Returns false for an unknown target and for one that is held, locked or vetoed. Release passes
  // end here as well, so an object that stopped being releasable since it was collected is kept.
  bool ReleaseObject(const Ref<Object>& target) override {
    auto found = m_ObjectMap.find(RequireTarget(target).get());
    if (found == m_ObjectMap.end()) return false;
    // This copy keeps the record alive once its table entry is erased.
    Ref<Record> record = found->second;
    if (!record->CanRelease()) return false;
    // The index is updated while the record still has its object, because the derived pools look
    // the entry up by the object's name. Both tables have let go of the record before the object's
    // Release hook runs.
    OnReleaseObject(*record);
    m_ObjectMap.erase(found);
    Ref<T> obj = record->Peek();
    ObjectBaseAccess::Release(*obj, false);
    ReferencePool::Release(std::move(obj));
    ReferencePool::Release(std::move(record));
    return true;
  }

  // The difference is negative below capacity and is clamped to 0 later: with 3 objects and
  // capacity 10, -7 becomes 0, and the pass frees only expired objects.
  void Release() override { Release(Count() - m_Capacity); }
  void Release(std::int32_t toReleaseCount) override {
    const DateTime expireTime = ExpireMoment();
    // Any pass of this kind restarts the automatic timer, so the next timed one is a full interval
    // away.
    m_AutoReleaseTime = 0;
    CollectCandidates();
    DefaultReleaseObjectFilterCallback(m_CachedCanReleaseObjects, std::max(toReleaseCount, 0), expireTime);
    ReleaseEach(m_CachedToReleaseObjects);
  }
  void Release(const ReleaseObjectFilterCallback<T>& releaseObjectFilterCallback) override {
    Release(Count() - m_Capacity, releaseObjectFilterCallback);
  }
  void Release(std::int32_t toReleaseCount,
               const ReleaseObjectFilterCallback<T>& releaseObjectFilterCallback) override {
    if (!releaseObjectFilterCallback) throw NullError("Release object filter callback is invalid.");
    const DateTime expireTime = ExpireMoment();
    m_AutoReleaseTime = 0;
    CollectCandidates();
    // The result goes into a local list, apart from the candidates the callback was free to
    // rearrange.
    std::vector<Ref<T>> chosen =
        releaseObjectFilterCallback(m_CachedCanReleaseObjects, std::max(toReleaseCount, 0), expireTime);
    ReleaseEach(chosen);
  }
  // Ignores capacity and expiry: whatever is free, unlocked and not vetoed goes.
  void ReleaseAllUnused() override {
    m_AutoReleaseTime = 0;
    CollectCandidates();
    ReleaseEach(m_CachedCanReleaseObjects);
  }
  // Frees by age alone, even below capacity. It leaves the timer as it is; Update resets that
  // before calling.
  void ReleaseAllOutTime() override {
    const DateTime expireTime = ExpireMoment();
    CollectCandidates();
    m_CachedToReleaseObjects.clear();
    if (expireTime > DateTime::MinValue()) {
      for (std::size_t i = m_CachedCanReleaseObjects.size(); i-- > 0;) {
        if (m_CachedCanReleaseObjects[i]->LastUseTime() <= expireTime)
          m_CachedToReleaseObjects.push_back(m_CachedCanReleaseObjects[i]);
      }
    }
    ReleaseEach(m_CachedToReleaseObjects);
  }

  // Copies the state in registration order, so the result doesn't follow later changes in the
  // pool.
  std::vector<ObjectInfo> GetAllObjectInfos() const override {
    std::vector<ObjectInfo> infos;
    infos.reserve(m_ObjectMap.size());
    for (const auto& [target, record] : m_ObjectMap) {
      infos.emplace_back(record->Name(), record->Locked(), record->CustomCanReleaseFlag(), record->Priority(),
                         record->LastUseTime(), record->SpawnCount);
    }
    return infos;
  }

  // Counts real time and ignores the first argument. With an interval of 60, steps of 25 reach 75
  // on the third call, which runs the pass and restarts from 0, dropping the extra 15.
  void Update(float, float realElapseSeconds) override {
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime < m_AutoReleaseInterval) return;
    m_AutoReleaseTime = 0;
    ReleaseAllOutTime();
  }
  // Frees held and locked objects too, since CanRelease isn't asked, and passes true so that a
  // hook can tell this from an ordinary release.
  void Shutdown() override {
    // Walks its own copy of the table, so that a hook that touches the pool can't disturb the walk.
    auto records = std::move(m_ObjectMap);
    // A moved-from container is only sure to be valid, not empty, so it is cleared explicitly.
    m_ObjectMap.clear();
    for (auto& [target, record] : records) {
      Ref<T> obj = record->Peek();
      ObjectBaseAccess::Release(*obj, true);
      ReferencePool::Release(std::move(obj));
      ReferencePool::Release(record);
    }
    OnShutdown();
    m_CachedCanReleaseObjects.clear();
    m_CachedToReleaseObjects.clear();
  }

 protected:
  // Makes the same range checks as the setters but assigns the fields directly, so no release pass
  // runs during construction.
  ObjectPool(const hull::Type& objectType, std::string name, float autoReleaseInterval, std::int32_t capacity,
             float expireTime, std::int32_t priority)
      : ObjectPoolBase(std::move(name)), objectType_(&objectType) {
    if (capacity < 0) throw ArgumentError("Capacity is invalid.");
    if (expireTime < 0) throw ArgumentError("ExpireTime is invalid.");
    m_AutoReleaseInterval = autoReleaseInterval;
    m_Capacity = capacity;
    m_ExpireTime = expireTime;
    m_Priority = priority;
  }

  /// Throws DuplicateKeyError when the pool can't take another object of this name.
  virtual void CheckNewName(const T&) {}
  // Called when the record is already in the target table and before any capacity pass, so the
  // index must be complete on return.
  virtual void OnRegister(const Ref<Record>& record, bool spawned) = 0;
  /// Gives a held record back; throws, changing nothing, when nobody holds it.
  virtual void OnUnspawn(const Ref<Record>& record) = 0;
  // Must remove the record from the derived index; the record still has its object and its name at
  // this point.
  virtual void OnReleaseObject(Record& record) = 0;
  virtual void OnShutdown() = 0;

 private:
  static const Ref<T>& RequireObject(const Ref<T>& obj) {
    if (!obj) throw NullError("Object is invalid.");
    return obj;
  }
  static const Ref<Object>& RequireTarget(const Ref<Object>& target) {
    if (!target) throw NullError("Target is invalid.");
    return target;
  }
  Ref<Record> FindRecord(const Ref<Object>& target) const {
    auto found = m_ObjectMap.find(target.get());
    return found == m_ObjectMap.end() ? nullptr : found->second;
  }
  Record& FindOrThrow(const Ref<Object>& target) const {
    Ref<Record> record = FindRecord(RequireTarget(target));
    if (!record) {
      throw ArgumentError(
          Format("Can not find target in object pool '{0}', target type is '{1}', target value is '{2}'.", FullName(),
                 Type::Of(*target).FullName(), target));
    }
    // The reference outlives the local Ref because the table holds its own; it is good only while
    // the object stays in the pool.
    return *record;
  }

  // The moment at or before which a last use counts as expired; the minimum date when nothing can.
  DateTime ExpireMoment() const {
    // The largest float means that objects never expire. An expire time of 0 gives the current
    // moment instead, so free objects count as expired right away.
    if (!(m_ExpireTime < std::numeric_limits<float>::max())) return DateTime::MinValue();
    const DateTime now = DateTime::UtcNow();
    const double seconds = static_cast<double>(m_ExpireTime);
    // Going back further than the calendar reaches would leave the DateTime range, so such a long
    // time counts as no expiry.
    if (seconds * static_cast<double>(TimeSpan::TicksPerSecond) >= static_cast<double>(now.Ticks()))
      return DateTime::MinValue();
    return now.AddSeconds(-seconds);
  }
  void CollectCandidates() {
    m_CachedCanReleaseObjects.clear();
    for (const auto& [target, record] : m_ObjectMap) {
      if (record->CanRelease()) m_CachedCanReleaseObjects.push_back(record->Peek());
    }
  }
  // By index, and through a copy of each entry: a hook may refill the list.
  void ReleaseEach(const std::vector<Ref<T>>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      Ref<T> obj = objects[i];
      ReleaseObject(obj);
    }
  }
  // Takes the expired candidates first, whatever their priority, then fills up to the wanted count
  // by lowest priority and oldest use.
  void DefaultReleaseObjectFilterCallback(std::vector<Ref<T>>& candidates, std::int32_t toReleaseCount,
                                          DateTime expireTime) {
    m_CachedToReleaseObjects.clear();
    if (expireTime > DateTime::MinValue()) {
      // Walking backwards keeps the indexes still to be visited valid when an entry is erased.
      for (std::size_t i = candidates.size(); i-- > 0;) {
        if (candidates[i]->LastUseTime() <= expireTime) {
          m_CachedToReleaseObjects.push_back(std::move(candidates[i]));
          candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      // Expired objects count towards the total. With 2 wanted and 3 expired this gives -1, and
      // nothing more is picked.
      toReleaseCount -= static_cast<std::int32_t>(m_CachedToReleaseObjects.size());
    }
    // A selection sort that stops once enough are chosen: priorities 5, 1, 3 with 2 wanted yield
    // 1, then 3. The signed 64-bit comparison keeps a negative count from turning into a huge
    // unsigned one.
    for (std::size_t i = 0; static_cast<std::int64_t>(i) < toReleaseCount && i < candidates.size(); ++i) {
      for (std::size_t j = i + 1; j < candidates.size(); ++j) {
        const T& best = *candidates[i];
        const T& other = *candidates[j];
        if (other.Priority() < best.Priority() ||
            (other.Priority() == best.Priority() && other.LastUseTime() < best.LastUseTime())) {
          std::swap(candidates[i], candidates[j]);
        }
      }
      m_CachedToReleaseObjects.push_back(candidates[i]);
    }
  }

  // Only the address is kept, so the Type must outlive the pool.
  const hull::Type* objectType_;
  // Working lists of the release passes, kept as members so their storage is reused; a pass clears
  // a list before filling it.
  std::vector<Ref<T>> m_CachedCanReleaseObjects;
  std::vector<Ref<T>> m_CachedToReleaseObjects;
  // Every object of the pool by the address of its target, in the order they were registered.
  OrderedMap<const Object*, Ref<Record>> m_ObjectMap;
  // Seconds of real time since the timer was last reset.
  float m_AutoReleaseTime = 0;
  std::int32_t m_Capacity = 0;
  float m_ExpireTime = 0;
  float m_AutoReleaseInterval = 0;
  std::int32_t m_Priority = 0;
};

}  // namespace detail

/// A pool in which each object has one holder at a time and several objects may share a name; a
/// spawn of a name takes the one that has been free longest.
template <class T>
class SingleSpawnObjectPool final : public detail::ObjectPool<T> {
  using Base = detail::ObjectPool<T>;
  using Record = typename Base::Record;

 public:
  /// Pools whose objects are of a class derived from T, known only at run time, pass its type.
  SingleSpawnObjectPool(std::string name, float autoReleaseInterval, std::int32_t capacity, float expireTime,
                        std::int32_t priority, const hull::Type& objectType = hull::Type::Of<T>())
      : Base(objectType, std::move(name), autoReleaseInterval, capacity, expireTime, priority) {}

  bool AllowMultiSpawn() const override { return false; }
  using Base::CanSpawn;
  bool CanSpawn(const std::string& name) override {
    // Looks up with find, because operator[] would add an entry for a name the pool doesn't hold.
    auto found = m_NotUseObjects.find(name);
    return found != m_NotUseObjects.end() && found->second.free.Count() > 0;
  }
  bool TrySpawn(const std::string& name, Ref<T>& obj) override {
    obj = nullptr;
    auto found = m_NotUseObjects.find(name);
    if (found == m_NotUseObjects.end() || found->second.free.Count() == 0) return false;
    GameLinkedList<Ref<Record>>& free = found->second.free;
    // The front of the list has been free longest, since records join at the back. The copy keeps
    // the record at hand while its node is removed.
    Ref<Record> record = free.First()->Value();
    obj = record->Spawn();
    free.RemoveFirst();
    return true;
  }

 protected:
  // A record registered as spawned is counted but stays off the free list until its holder gives
  // it back.
  void OnRegister(const Ref<Record>& record, bool spawned) override {
    Names& names = m_NotUseObjects[record->Name()];
    ++names.records;
    if (!spawned) names.free.AddLast(record);
  }
  // Unspawn comes first because it throws for a record nobody holds; the record then can't enter
  // the free list twice.
  void OnUnspawn(const Ref<Record>& record) override {
    record->Unspawn();
    m_NotUseObjects[record->Name()].free.AddLast(record);
  }
  // The search is linear in the free records of this name, and records are matched by address
  // because several may share the name.
  void OnReleaseObject(Record& record) override {
    auto found = m_NotUseObjects.find(record.Name());
    if (found == m_NotUseObjects.end()) return;
    for (auto* node = found->second.free.First(); node; node = node->Next()) {
      if (node->Value().get() == &record) {
        found->second.free.Remove(node);
        break;
      }
    }
    // With two records of a name, the first release leaves 1 and keeps the entry; the second
    // reaches 0 and erases it.
    if (--found->second.records <= 0) m_NotUseObjects.erase(found);
  }
  void OnShutdown() override { m_NotUseObjects.clear(); }

 private:
  // The records of one name: how many the pool holds, and the free ones in the order they became
  // free. An entry lives while the pool holds a record of its name, so that spawning and
  // unspawning reuse its nodes.
  struct Names {
    GameLinkedList<Ref<Record>> free;
    std::int32_t records = 0;
  };
  std::unordered_map<std::string, Names> m_NotUseObjects;
};

/// A pool in which each name has one object that any number of holders may share.
template <class T>
class MultiSpawnObjectPool final : public detail::ObjectPool<T> {
  using Base = detail::ObjectPool<T>;
  using Record = typename Base::Record;

 public:
  MultiSpawnObjectPool(std::string name, float autoReleaseInterval, std::int32_t capacity, float expireTime,
                       std::int32_t priority, const hull::Type& objectType = hull::Type::Of<T>())
      : Base(objectType, std::move(name), autoReleaseInterval, capacity, expireTime, priority) {}

  bool AllowMultiSpawn() const override { return true; }
  using Base::CanSpawn;
  // True even while the object is held, since holders share it.
  bool CanSpawn(const std::string& name) override { return _objects.contains(name); }
  bool TrySpawn(const std::string& name, Ref<T>& obj) override {
    obj = nullptr;
    auto found = _objects.find(name);
    if (found == _objects.end()) return false;
    Ref<Record> record = found->second;
    obj = record->Spawn();
    return true;
  }

 protected:
  // Runs before the record is created. Without it, emplace in OnRegister would silently keep the
  // old entry, and the new object could never be spawned by name.
  void CheckNewName(const T& obj) override {
    if (_objects.contains(obj.Name()))
      throw DuplicateKeyError(Format("Object '{0}' is already in object pool '{1}'.", obj.Name(), this->FullName()));
  }
  void OnRegister(const Ref<Record>& record, bool) override { _objects.emplace(record->Name(), record); }
  void OnUnspawn(const Ref<Record>& record) override { record->Unspawn(); }
  // Erasing by name is enough because a name has one record here.
  void OnReleaseObject(Record& record) override { _objects.erase(record.Name()); }
  void OnShutdown() override { _objects.clear(); }

 private:
  // Holds free and held records alike; a record leaves when it is released or the pool shuts down.
  std::unordered_map<std::string, Ref<Record>> _objects;
};

}  // namespace hull
