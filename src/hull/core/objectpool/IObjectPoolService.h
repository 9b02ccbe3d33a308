/*
 * Turns a wide set of convenience calls into one key and a few virtual hooks. Calls that name an
 * object type build a TypeNamePair from it and the pool name, then hand it to a protected Internal
 * method that the implementing class supplies. Creation adds a step: the Create forms fill in
 * defaults and meet in two private CreatePool methods, which check the key, build the pool and
 * register it, in that order. Where a pool is returned, template forms give it typed, while forms
 * taking a hull::Type check that type at run time and give the common base.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/collections/TypeNamePair.h"
#include "hull/core/objectpool/ObjectPoolFactory.h"
#include "hull/engine/routine/Routine.h"

namespace hull {

/// A test over pools, for the lookups by condition.
using ObjectPoolCondition = Delegate<bool(const Ref<ObjectPoolBase>& objectPool)>;

/// Makes, finds, lists and destroys object pools, each registered under its object type and its
/// name (empty by default). Forms that take an object type throw NullError "Object type is
/// invalid." for null and ArgumentError "Object type '{0}' is invalid." for a type that is not an
/// ObjectBase. Lookups of keys that are not registered give false or null. Main thread only; pools
/// must not be made or destroyed from a pool's release hooks while the service walks its pools.
class IObjectPoolService {
 public:
  // As the largest int32 and float values, the first two are the loosest bounds their parameters
  // can express. They travel the same path as values given by a caller.
  static constexpr std::int32_t DefaultCapacity = std::numeric_limits<std::int32_t>::max();
  static constexpr float DefaultExpireTime = std::numeric_limits<float>::max();
  static constexpr std::int32_t DefaultPriority = 0;

  // Virtual so that an implementation can be deleted through this interface.
  virtual ~IObjectPoolService() = default;

  /// Registered pools.
  virtual std::int32_t Count() const = 0;

  // Looks for the key (T, empty name), so a pool of T made under another name is not found here.
  template <class T>
  bool HasObjectPool() const {
    return InternalHasObjectPool(KeyOf<T>(std::string()));
  }
  // A null or unfit type throws even in this plain query; false means that the type is usable but
  // has no unnamed pool.
  bool HasObjectPool(const hull::Type* objectType) const {
    return InternalHasObjectPool(KeyOf(objectType, std::string()));
  }
  template <class T>
  bool HasObjectPool(const std::string& name) const {
    return InternalHasObjectPool(KeyOf<T>(name));
  }
  // Both parts of the key must match: with a pool registered as (A, "x"), asking for (A, "y") or
  // (B, "x") gives false.
  bool HasObjectPool(const hull::Type* objectType, const std::string& name) const {
    return InternalHasObjectPool(KeyOf(objectType, name));
  }
  /// Whether any pool satisfies the condition. Throws NullError "Condition is invalid." for an
  /// empty one; so do the other forms with a condition.
  virtual bool HasObjectPool(const ObjectPoolCondition& condition) const = 0;

  /// The pool registered under (T, name), or null. Throws CastError when that pool was made by
  /// type for objects whose class it does not know.
  template <class T>
  Ref<IObjectPool<T>> GetObjectPool() const {
    // The lookup gives the common base and Typed recovers the interface for T. An absent pool
    // stays null through that step and does not throw.
    return Typed<T>(InternalGetObjectPool(KeyOf<T>(std::string())));
  }
  // No cast is made here, so this form also reaches a pool for which the template form throws
  // CastError.
  Ref<ObjectPoolBase> GetObjectPool(const hull::Type* objectType) const {
    return InternalGetObjectPool(KeyOf(objectType, std::string()));
  }
  template <class T>
  Ref<IObjectPool<T>> GetObjectPool(const std::string& name) const {
    return Typed<T>(InternalGetObjectPool(KeyOf<T>(name)));
  }
  Ref<ObjectPoolBase> GetObjectPool(const hull::Type* objectType, const std::string& name) const {
    return InternalGetObjectPool(KeyOf(objectType, name));
  }
  /// The first pool, in registration order, that satisfies the condition, or null.
  virtual Ref<ObjectPoolBase> GetObjectPool(const ObjectPoolCondition& condition) const = 0;
  /// Every pool that satisfies the condition, in registration order.
  virtual std::vector<Ref<ObjectPoolBase>> GetObjectPools(const ObjectPoolCondition& condition) const = 0;
  /// The same into `results`, which is emptied first.
  virtual void GetObjectPools(const ObjectPoolCondition& condition,
                              std::vector<Ref<ObjectPoolBase>>& results) const = 0;
  /// Every pool in registration order, or with `sort` by ascending priority (equal priorities
  /// keep registration order); the forms with `results` empty it first.
  virtual std::vector<Ref<ObjectPoolBase>> GetAllObjectPools() const = 0;
  virtual void GetAllObjectPools(std::vector<Ref<ObjectPoolBase>>& results) const = 0;
  virtual std::vector<Ref<ObjectPoolBase>> GetAllObjectPools(bool sort) const = 0;
  virtual void GetAllObjectPools(bool sort, std::vector<Ref<ObjectPoolBase>>& results) const = 0;

  // Making pools. Left-out values are the empty name, DefaultCapacity, DefaultExpireTime and
  // DefaultPriority; the automatic release interval is the expiry used unless it is given. Each
  // throws InvalidOperationError "Already exist object pool '{0}'." when the key is taken, and
  // what the pool's setters throw; a failed creation registers nothing.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool() {
    // CreatePool takes the multi-spawn flag, name, release interval, capacity, expiry and
    // priority, in that order. The interval and the expiry are both floats, so swapping them would
    // still compile.
    return CreatePool<T>(false, std::string(), DefaultExpireTime, DefaultCapacity, DefaultExpireTime, DefaultPriority);
  }
  // The result is the base reference even if the caller knows the class; GetObjectPool<T> can then
  // be asked for the typed view.
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType) {
    return CreatePool(objectType, false, std::string(), DefaultExpireTime, DefaultCapacity, DefaultExpireTime,
                      DefaultPriority);
  }
  // The name is part of the key, so several pools of one T can exist side by side: "small" and
  // "large" do not clash, while a second "small" throws.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name) {
    return CreatePool<T>(false, name, DefaultExpireTime, DefaultCapacity, DefaultExpireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name) {
    return CreatePool(objectType, false, name, DefaultExpireTime, DefaultCapacity, DefaultExpireTime, DefaultPriority);
  }
  // Picked over the float form below by the argument's type: 16 is a capacity, 16.0f an expiry. A
  // double such as 16.0 or an unsigned value converts equally well to both, which makes the call
  // ambiguous, so it has to be cast first.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(std::int32_t capacity) {
    return CreatePool<T>(false, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity) {
    return CreatePool(objectType, false, std::string(), DefaultExpireTime, capacity, DefaultExpireTime,
                      DefaultPriority);
  }
  // The value fills two slots: an expiry of 60.0f also gives a release interval of 60.0f. Leaving
  // DefaultExpireTime in the first slot would keep the interval at the largest float.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(float expireTime) {
    return CreatePool<T>(false, std::string(), expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, float expireTime) {
    return CreatePool(objectType, false, std::string(), expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, std::int32_t capacity) {
    // A capacity says nothing about time, so the interval and the expiry both stay at
    // DefaultExpireTime.
    return CreatePool<T>(false, name, DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  std::int32_t capacity) {
    return CreatePool(objectType, false, name, DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, float expireTime) {
    return CreatePool<T>(false, name, expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  float expireTime) {
    return CreatePool(objectType, false, name, expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  // With two numbers the second one's type decides: (16, 60.0f) is capacity and expiry, (16, 60)
  // is capacity and priority. Dropping the f therefore still compiles and gives a pool of priority
  // 60 with the default expiry.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(std::int32_t capacity, float expireTime) {
    return CreatePool<T>(false, std::string(), expireTime, capacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity,
                                                  float expireTime) {
    return CreatePool(objectType, false, std::string(), expireTime, capacity, expireTime, DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(std::int32_t capacity, std::int32_t priority) {
    return CreatePool<T>(false, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity,
                                                  std::int32_t priority) {
    return CreatePool(objectType, false, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  // (60.0f, 5) lands here as expiry 60 and priority 5, but (60, 5) goes to the form above as
  // capacity 60. Two floats match this form no better than the one for capacity and expiry, so
  // that call is ambiguous.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(float expireTime, std::int32_t priority) {
    return CreatePool<T>(false, std::string(), expireTime, DefaultCapacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, float expireTime,
                                                  std::int32_t priority) {
    return CreatePool(objectType, false, std::string(), expireTime, DefaultCapacity, expireTime, priority);
  }
  // A leading name does not change how the numbers are told apart: ("a", 16, 60.0f) comes here,
  // ("a", 16, 5) goes to the priority form and ("a", 60.0f, 5) to the one for expiry and priority.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, std::int32_t capacity, float expireTime) {
    return CreatePool<T>(false, name, expireTime, capacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  std::int32_t capacity, float expireTime) {
    return CreatePool(objectType, false, name, expireTime, capacity, expireTime, DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, std::int32_t capacity,
                                                  std::int32_t priority) {
    return CreatePool<T>(false, name, DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  std::int32_t capacity, std::int32_t priority) {
    return CreatePool(objectType, false, name, DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, float expireTime, std::int32_t priority) {
    return CreatePool<T>(false, name, expireTime, DefaultCapacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  float expireTime, std::int32_t priority) {
    return CreatePool(objectType, false, name, expireTime, DefaultCapacity, expireTime, priority);
  }
  // No other single-spawn template form takes three numbers, so an int in the middle is simply
  // converted: (16, 60, 5) is capacity 16, expiry 60 and priority 5.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(std::int32_t capacity, float expireTime, std::int32_t priority) {
    return CreatePool<T>(false, std::string(), expireTime, capacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity, float expireTime,
                                                  std::int32_t priority) {
    return CreatePool(objectType, false, std::string(), expireTime, capacity, expireTime, priority);
  }
  // Position alone settles the meaning here, since this is the one single-spawn template form with
  // four parameters and numbers convert where needed. ("a", 60.0f, 16, 5) would be taken as
  // capacity 60 and expiry 16.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, std::int32_t capacity, float expireTime,
                                                  std::int32_t priority) {
    return CreatePool<T>(false, name, expireTime, capacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  std::int32_t capacity, float expireTime, std::int32_t priority) {
    return CreatePool(objectType, false, name, expireTime, capacity, expireTime, priority);
  }
  // Here and in the by-type twin below, the interval and the expiry can differ. The interval
  // stands right after the name: ("a", 10.0f, 16, 60.0f, 0) gives interval 10, capacity 16, expiry
  // 60 and priority 0.
  template <class T>
  Ref<IObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, float autoReleaseInterval,
                                                  std::int32_t capacity, float expireTime, std::int32_t priority) {
    return CreatePool<T>(false, name, autoReleaseInterval, capacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateSingleSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                  float autoReleaseInterval, std::int32_t capacity, float expireTime,
                                                  std::int32_t priority) {
    return CreatePool(objectType, false, name, autoReleaseInterval, capacity, expireTime, priority);
  }
  // From here on the forms mirror the single-spawn ones, with true as the multi-spawn flag and the
  // same defaults. The flag is not part of the key, so a multi-spawn pool can't be made under a
  // type and name that a single-spawn pool already holds.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool() {
    return CreatePool<T>(true, std::string(), DefaultExpireTime, DefaultCapacity, DefaultExpireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType) {
    return CreatePool(objectType, true, std::string(), DefaultExpireTime, DefaultCapacity, DefaultExpireTime,
                      DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name) {
    return CreatePool<T>(true, name, DefaultExpireTime, DefaultCapacity, DefaultExpireTime, DefaultPriority);
  }
  // A null or unfit type throws before the name is tested for a clash, because the key is built
  // first.
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name) {
    return CreatePool(objectType, true, name, DefaultExpireTime, DefaultCapacity, DefaultExpireTime, DefaultPriority);
  }
  // The capacity is passed on as given: 0 reaches the pool as 0 and is not replaced by
  // DefaultCapacity.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(std::int32_t capacity) {
    return CreatePool<T>(true, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity) {
    return CreatePool(objectType, true, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  // Passing DefaultExpireTime here asks for the same pool as leaving the argument out.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(float expireTime) {
    return CreatePool<T>(true, std::string(), expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, float expireTime) {
    return CreatePool(objectType, true, std::string(), expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, std::int32_t capacity) {
    return CreatePool<T>(true, name, DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 std::int32_t capacity) {
    return CreatePool(objectType, true, name, DefaultExpireTime, capacity, DefaultExpireTime, DefaultPriority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, float expireTime) {
    return CreatePool<T>(true, name, expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 float expireTime) {
    return CreatePool(objectType, true, name, expireTime, DefaultCapacity, expireTime, DefaultPriority);
  }
  // The interval follows the expiry, not the capacity: (8, 30.0f) calls CreatePool with interval
  // 30, capacity 8, expiry 30 and priority 0.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(std::int32_t capacity, float expireTime) {
    return CreatePool<T>(true, std::string(), expireTime, capacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity,
                                                 float expireTime) {
    return CreatePool(objectType, true, std::string(), expireTime, capacity, expireTime, DefaultPriority);
  }
  // The second int is a priority, not a time. (8, 30) leaves interval and expiry at the largest
  // float and sets priority 30, which places the pool after lower ones in the walks by priority.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(std::int32_t capacity, std::int32_t priority) {
    return CreatePool<T>(true, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity,
                                                 std::int32_t priority) {
    return CreatePool(objectType, true, std::string(), DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  // Release and ReleaseAllUnused take lower priorities first, so (30.0f, -1) puts this pool ahead
  // of those left at DefaultPriority.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(float expireTime, std::int32_t priority) {
    return CreatePool<T>(true, std::string(), expireTime, DefaultCapacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, float expireTime,
                                                 std::int32_t priority) {
    return CreatePool(objectType, true, std::string(), expireTime, DefaultCapacity, expireTime, priority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, std::int32_t capacity, float expireTime) {
    return CreatePool<T>(true, name, expireTime, capacity, expireTime, DefaultPriority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 std::int32_t capacity, float expireTime) {
    return CreatePool(objectType, true, name, expireTime, capacity, expireTime, DefaultPriority);
  }
  // A caller who wants an expiry as well needs the form with four values, since an int in third
  // place is read as a priority.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, std::int32_t capacity,
                                                 std::int32_t priority) {
    return CreatePool<T>(true, name, DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 std::int32_t capacity, std::int32_t priority) {
    return CreatePool(objectType, true, name, DefaultExpireTime, capacity, DefaultExpireTime, priority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, float expireTime, std::int32_t priority) {
    return CreatePool<T>(true, name, expireTime, DefaultCapacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 float expireTime, std::int32_t priority) {
    return CreatePool(objectType, true, name, expireTime, DefaultCapacity, expireTime, priority);
  }
  // Unnamed, so it shares its key with the other unnamed forms: after this call
  // CreateSingleSpawnObjectPool<T>() throws for the same T until the pool is destroyed.
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(std::int32_t capacity, float expireTime, std::int32_t priority) {
    return CreatePool<T>(true, std::string(), expireTime, capacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, std::int32_t capacity, float expireTime,
                                                 std::int32_t priority) {
    return CreatePool(objectType, true, std::string(), expireTime, capacity, expireTime, priority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, std::int32_t capacity, float expireTime,
                                                 std::int32_t priority) {
    // The expiry goes in twice, so a longer expiry also lengthens the release interval; the form
    // with autoReleaseInterval sets them apart.
    return CreatePool<T>(true, name, expireTime, capacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 std::int32_t capacity, float expireTime, std::int32_t priority) {
    return CreatePool(objectType, true, name, expireTime, capacity, expireTime, priority);
  }
  template <class T>
  Ref<IObjectPool<T>> CreateMultiSpawnObjectPool(const std::string& name, float autoReleaseInterval,
                                                 std::int32_t capacity, float expireTime, std::int32_t priority) {
    return CreatePool<T>(true, name, autoReleaseInterval, capacity, expireTime, priority);
  }
  Ref<ObjectPoolBase> CreateMultiSpawnObjectPool(const hull::Type* objectType, const std::string& name,
                                                 float autoReleaseInterval, std::int32_t capacity, float expireTime,
                                                 std::int32_t priority) {
    return CreatePool(objectType, true, name, autoReleaseInterval, capacity, expireTime, priority);
  }

  /// Shuts the pool registered under the key down (every object is freed, held and locked ones
  /// too) and unregisters it; false when none is registered.
  template <class T>
  bool DestroyObjectPool() {
    // Once the pool is unregistered its key is free, so another can be made for the same T with
    // different settings or the other spawn mode.
    return InternalDestroyObjectPool(KeyOf<T>(std::string()));
  }
  // False covers just the missing pool; a null or unfit type still throws.
  bool DestroyObjectPool(const hull::Type* objectType) {
    return InternalDestroyObjectPool(KeyOf(objectType, std::string()));
  }
  template <class T>
  bool DestroyObjectPool(const std::string& name) {
    return InternalDestroyObjectPool(KeyOf<T>(name));
  }
  bool DestroyObjectPool(const hull::Type* objectType, const std::string& name) {
    return InternalDestroyObjectPool(KeyOf(objectType, name));
  }
  /// The pool registered under the given pool's object type and name. Throws NullError "Object
  /// pool is invalid." for null.
  template <class T>
  bool DestroyObjectPool(const Ref<IObjectPool<T>>& objectPool) {
    // Tested first because the name is read through the reference. The pool serves only to build
    // the key: what is destroyed is whatever stands under (T, name) at that moment. The caller's
    // reference keeps its own pool object alive until it is dropped.
    if (!objectPool) throw NullError("Object pool is invalid.");
    return InternalDestroyObjectPool(KeyOf<T>(objectPool->Name()));
  }
  // A Ref<IObjectPool<T>> argument prefers the template above, which deduces T without a
  // conversion. This form serves base references, where the type has to come from the pool itself.
  bool DestroyObjectPool(const Ref<ObjectPoolBase>& objectPool) {
    if (!objectPool) throw NullError("Object pool is invalid.");
    return InternalDestroyObjectPool(TypeNamePair(objectPool->ObjectType(), objectPool->Name()));
  }

  /// Runs every pool's release pass (expired objects and the surplus), lowest priority first.
  virtual void Release() = 0;
  /// A routine for a component's routine runner: once started it takes the pools, lowest priority
  /// first, and for each waits a frame, then frees all its free objects. Nothing happens before
  /// it starts.
  virtual engine::Routine ReleaseAllUnused() = 0;

 protected:
  // These four hooks are what the wrappers in this class rest on. The two lookups are const and
  // report a missing key as false or null, without throwing.
  virtual bool InternalHasObjectPool(const TypeNamePair& key) const = 0;
  virtual Ref<ObjectPoolBase> InternalGetObjectPool(const TypeNamePair& key) const = 0;
  // CreatePool calls this last, with a key that CheckNewPool found free and a finished pool. The
  // reference comes by value, so an implementation can move it into its store.
  virtual void InternalAddObjectPool(const TypeNamePair& key, Ref<ObjectPoolBase> objectPool) = 0;
  // The public Destroy forms return this result unchanged, so it has to say whether a pool was
  // found.
  virtual bool InternalDestroyObjectPool(const TypeNamePair& key) = 0;

 private:
  // Keys built from T and from a hull::Type pointer have to agree, since a pool made one way can
  // be looked up the other way. Both forms therefore put the address of the type's descriptor into
  // the pair.
  template <class T>
  static TypeNamePair KeyOf(const std::string& name) {
    // A wrong T stops the build, so the template calls need no type check at run time. ObjectBase
    // itself satisfies derived_from.
    static_assert(std::derived_from<T, ObjectBase>, "object pools hold ObjectBase objects");
    return TypeNamePair(&hull::Type::Of<T>(), name);
  }
  // CheckObjectType returns a reference to the same descriptor, so taking its address gives the
  // caller's pointer back, now known to be non-null.
  static TypeNamePair KeyOf(const hull::Type* objectType, const std::string& name) {
    return TypeNamePair(&CheckObjectType(objectType), name);
  }
  static const hull::Type& CheckObjectType(const hull::Type* objectType) {
    // Has to precede the next test, which calls through the pointer.
    if (!objectType) throw NullError("Object type is invalid.");
    // The run-time counterpart of the static_assert in the template KeyOf.
    if (!objectType->IsAssignableTo(hull::Type::Of<ObjectBase>()))
      throw ArgumentError(Format("Object type '{0}' is invalid.", objectType->FullName()));
    return *objectType;
  }
  template <class T>
  static Ref<IObjectPool<T>> Typed(const Ref<ObjectPoolBase>& objectPool) {
    // A missing pool is a normal result and stays null. Past this line a failed cast can mean just
    // one thing, a pool that exists but is not an IObjectPool<T>, and that is reported as an
    // error.
    if (!objectPool) return nullptr;
    // The base reference does not carry T, so the match is tested at run time. The result shares
    // ownership with the reference passed in.
    auto typed = std::dynamic_pointer_cast<IObjectPool<T>>(objectPool);
    if (!typed)
      throw CastError(Format("Object pool '{0}' does not know the class of its objects.", objectPool->FullName()));
    return typed;
  }
  // Runs before anything is built, so a clash costs no pool and leaves the registered one as it
  // was.
  void CheckNewPool(const TypeNamePair& key) const {
    if (InternalHasObjectPool(key)) throw InvalidOperationError(Format("Already exist object pool '{0}'.", key));
  }
  // The template Create forms end here. The key is made once and used for both the clash check and
  // the registration, so the two can't disagree.
  template <class T>
  Ref<IObjectPool<T>> CreatePool(bool allowMultiSpawn, const std::string& name, float autoReleaseInterval,
                                 std::int32_t capacity, float expireTime, std::int32_t priority) {
    TypeNamePair key = KeyOf<T>(name);
    CheckNewPool(key);
    // Done after the clash check and before the pool is made. The by-type CreatePool has no T to
    // register and looks up a factory instead.
    detail::RegisterObjectPoolType<T>();
    Ref<ObjectPoolBase> made = detail::MakeObjectPool<T>(hull::Type::Of<T>(), allowMultiSpawn, name,
                                                         autoReleaseInterval, capacity, expireTime, priority);
    // Reached only when the pool has been made; if making it throws, the key stays free for
    // another try.
    InternalAddObjectPool(key, made);
    // The caller gets a typed view of the very object that was registered, not a second pool.
    return std::dynamic_pointer_cast<IObjectPool<T>>(made);
  }
  Ref<ObjectPoolBase> CreatePool(const hull::Type* objectType, bool allowMultiSpawn, const std::string& name,
                                 float autoReleaseInterval, std::int32_t capacity, float expireTime,
                                 std::int32_t priority) {
    // Has to come first: KeyOf throws for null, and *objectType is dereferenced below with no test
    // of its own.
    TypeNamePair key = KeyOf(objectType, name);
    CheckNewPool(key);
    // The factory is chosen by the type, then called at once with that type and the settings, in
    // the same order as in the template form.
    Ref<ObjectPoolBase> made = detail::FindObjectPoolFactory(*objectType)(
        *objectType, allowMultiSpawn, name, autoReleaseInterval, capacity, expireTime, priority);
    // The pool is registered under the same kind of key as a template-made one. Whether
    // GetObjectPool<T> can later give it typed depends on the pool class that the factory made.
    InternalAddObjectPool(key, made);
    return made;
  }
};

}  // namespace hull
