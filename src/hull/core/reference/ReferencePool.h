#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "hull/core/reference/ReferenceCollection.h"

namespace hull {

/// The process-wide store of reusable objects, one collection per exact type, made on first use
/// of a type. Safe to call from any thread once its tables exist; they live in the global store,
/// which belongs to the main thread, so the first call (and `Globals::Reset`, which drops them)
/// belongs there too. Lock order: the table, then a collection.
class ReferencePool {
 public:
  ReferencePool() = delete;

  /// Switches on the type checks of the by-type operations and the raising on a double release.
  /// Off by default.
  static bool EnableStrictCheck();
  static void SetEnableStrictCheck(bool value);

  /// Number of collections.
  static std::int32_t Count();
  /// One snapshot per collection, in the order the collections were made.
  static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
  /// Drops every queued object and every collection, with its counters and creation function.
  static void ClearAll();

  /// A queued T (oldest first) or a new one made by T's parameterless constructor.
  template <class T>
  static Ref<T> Acquire();
  /// A queued object of `referenceType` or one made by its collection's creation function.
  /// Throws NullError "ReferenceType is invalid." for null (strict: the type-check errors).
  static Ref<IReference> Acquire(const Type* referenceType);
  /// Replaces what `Acquire(referenceType)` makes when the queue is empty.
  static void RegistAcquireFunc(const Type* referenceType, ReferenceCreateFunc acquireFunc);
  /// Clears `reference` and queues it with the objects of its exact dynamic type; the caller must
  /// not use it afterwards. Throws NullError "Reference is invalid." for null. Releasing an object
  /// that is already queued raises InvalidOperationError under strict checks and is ignored
  /// otherwise.
  static void Release(Ref<IReference> reference);
  /// Makes `count` new objects and queues them.
  template <class T>
  static void Add(std::int32_t count);
  static void Add(const Type* referenceType, std::int32_t count);
  /// Drops up to `count` of the oldest queued objects.
  template <class T>
  static void Remove(std::int32_t count);
  static void Remove(const Type* referenceType, std::int32_t count);
  template <class T>
  static void RemoveAll();
  static void RemoveAll(const Type* referenceType);

 private:
  friend struct ReferencePoolState;

  static void InternalCheckReferenceType(const Type* referenceType);
  static ReferenceCollection& GetReferenceCollection(const Type* referenceType);
  static ReferenceCollection& CreateReferenceCollection(const Type* referenceType);
  template <class T>
  static ReferenceCollection& CollectionOf();

  // Changes whenever a collection may have left the table (ClearAll, the store's reset), so that
  // collections remembered by threads and objects are looked up again.
  static std::atomic<std::uint64_t> s_Epoch;
  static std::atomic<bool> s_EnableStrictCheck;
};

/// Holds an object taken from the pool for one scope, such as an event record raised and then
/// given back, and releases it to the pool when the scope ends. Holding null releases nothing.
template <class T>
class PooledReference {
 public:
  explicit PooledReference(Ref<T> reference) : reference_(std::move(reference)) {}
  ~PooledReference() {
    if (reference_) ReferencePool::Release(std::move(reference_));
  }
  PooledReference(const PooledReference&) = delete;
  PooledReference& operator=(const PooledReference&) = delete;

  T& operator*() const { return *reference_; }
  T* operator->() const { return reference_.get(); }
  explicit operator bool() const { return reference_ != nullptr; }

 private:
  Ref<T> reference_;
};

template <class T>
ReferenceCollection& ReferencePool::CollectionOf() {
  struct Cached {
    std::uint64_t epoch = 0;
    ReferenceCollection* collection = nullptr;
  };
  thread_local Cached cached;
  std::uint64_t epoch = s_Epoch.load(std::memory_order_acquire);
  if (cached.epoch != epoch) {
    cached.collection = &GetReferenceCollection(&Type::Of<T>());
    cached.epoch = epoch;
  }
  return *cached.collection;
}

template <class T>
Ref<T> ReferencePool::Acquire() {
  return CollectionOf<T>().template Acquire<T>();
}

template <class T>
void ReferencePool::Add(std::int32_t count) {
  CollectionOf<T>().template Add<T>(count);
}

template <class T>
void ReferencePool::Remove(std::int32_t count) {
  CollectionOf<T>().Remove(count);
}

template <class T>
void ReferencePool::RemoveAll() {
  CollectionOf<T>().RemoveAll();
}

}  // namespace hull
