#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/reference/IReference.h"

namespace hull {

/// A lock for sections of a few instructions: cheaper than a mutex when nobody else holds it, and
/// yields its time slice while waiting for a holder that takes longer.
class SpinLock {
 public:
  void lock() noexcept {
    for (int spins = 0; locked_.exchange(true, std::memory_order_acquire);) {
      while (locked_.load(std::memory_order_relaxed)) {
        if (++spins > 64) std::this_thread::yield();
      }
    }
  }
  bool try_lock() noexcept { return !locked_.exchange(true, std::memory_order_acquire); }
  void unlock() noexcept { locked_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> locked_{false};
};

/// Makes a new pooled object for a collection whose queue is empty.
using ReferenceCreateFunc = Delegate<Ref<IReference>()>;

/// The released objects of one exact type, waiting for reuse oldest first, with counters of what
/// went through. Safe to call from any thread: one lock guards the queue and the counters; objects
/// are cleared and made outside it. Counters wrap instead of overflowing.
class ReferenceCollection final {
 public:
  /// Throws NullError "ReferenceType is invalid." for a null type.
  explicit ReferenceCollection(const Type* referenceType);
  ReferenceCollection(const ReferenceCollection&) = delete;
  ReferenceCollection& operator=(const ReferenceCollection&) = delete;
  ~ReferenceCollection();

  const Type& ReferenceType() const { return *referenceType_; }
  std::int32_t UnusedReferenceCount() const;
  /// Acquisitions minus releases; below zero when more were released than acquired.
  std::int32_t UsingReferenceCount() const;
  std::int32_t AcquireReferenceCount() const;
  std::int32_t ReleaseReferenceCount() const;
  /// Objects made by this collection, on demand or by `Add`.
  std::int32_t AddReferenceCount() const;
  /// Queued objects dropped by `Remove` or `RemoveAll`.
  std::int32_t RemoveReferenceCount() const;

  /// Replaces what the untyped `Acquire()` makes when the queue is empty. Throws NullError for an
  /// empty function.
  void RegistAcquireFunc(ReferenceCreateFunc acquireFunc);

  /// The oldest queued object, or a new T. Throws ArgumentError "Type is invalid." unless T is
  /// this collection's type.
  template <class T>
  Ref<T> Acquire();
  /// The oldest queued object, or what the creation function makes. Throws what that function
  /// throws, NullError when it gives null, and changes no counter then.
  Ref<IReference> Acquire();
  /// Queues `reference`, which must be of exactly this collection's type (ArgumentError "Type is
  /// invalid." otherwise). Does not clear it: the pool does that before it gets here. A reference
  /// that is already queued raises InvalidOperationError "The reference has been released." when
  /// `strict`, and is ignored otherwise.
  void Release(Ref<IReference> reference, bool strict = false);
  /// Makes `count` new T and queues them; nothing for a count of zero or less.
  template <class T>
  void Add(std::int32_t count);
  /// Makes `count` new objects of this type through its parameterless constructor and queues them.
  void Add(std::int32_t count);
  /// Drops up to `count` of the oldest queued objects.
  void Remove(std::int32_t count);
  void RemoveAll();

 private:
  friend class ReferencePool;

  template <class T>
  void CheckType() const;
  template <class T>
  static Ref<T> Downcast(Ref<IReference>&& reference);
  Ref<IReference> CreateInstance() const;
  // Takes the oldest queued object, or null, and counts the acquisition when there is one.
  Ref<IReference> TryTake();
  // Counts an acquisition that had to make a new object.
  void CountCreated();
  void Enqueue(Ref<IReference>&& reference, bool strict);
  void AppendLocked(Ref<IReference>&& reference);
  Ref<IReference> PopLocked();
  void DropLocked(std::size_t count);
  // Back to a fresh collection: empty queue, zero counters, the default creation function.
  void Reset();

  static void Bump(std::int32_t& counter, std::int32_t by = 1) {
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + static_cast<std::uint32_t>(by));
  }

  const Type* referenceType_;
  mutable SpinLock mutex_;
  // A ring of queued objects: `count_` of them from `head_` on; the capacity is a power of two.
  std::vector<Ref<IReference>> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::int32_t usingReferenceCount_ = 0;
  std::int32_t acquireReferenceCount_ = 0;
  std::int32_t releaseReferenceCount_ = 0;
  std::int32_t addReferenceCount_ = 0;
  std::int32_t removeReferenceCount_ = 0;
  ReferenceCreateFunc createReferenceFunc_;
};

template <class T>
void ReferenceCollection::CheckType() const {
  static_assert(std::is_base_of_v<IReference, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                "a pooled type is a concrete IReference with a parameterless constructor");
  if (&Type::Of<T>() != referenceType_) throw ArgumentError("Type is invalid.");
}

template <class T>
Ref<T> ReferenceCollection::Downcast(Ref<IReference>&& reference) {
  // Queued objects are of exactly this collection's type, so the cast can't fail.
  if constexpr (requires(IReference * p) { static_cast<T*>(p); }) {
    return std::static_pointer_cast<T>(std::move(reference));
  } else {
    return std::dynamic_pointer_cast<T>(std::move(reference));
  }
}

template <class T>
Ref<T> ReferenceCollection::Acquire() {
  CheckType<T>();
  if (Ref<IReference> queued = TryTake()) return Downcast<T>(std::move(queued));
  Ref<T> created = MakeRef<T>();
  CountCreated();
  return created;
}

template <class T>
void ReferenceCollection::Add(std::int32_t count) {
  CheckType<T>();
  std::lock_guard lock(mutex_);
  if (count <= 0) return;
  std::vector<Ref<IReference>> made;
  made.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) made.push_back(MakeRef<T>());
  Bump(addReferenceCount_, count);
  for (auto& reference : made) AppendLocked(std::move(reference));
}

/// A snapshot of one collection's queue length and counters.
class ReferencePoolInfo {
 public:
  ReferencePoolInfo(const hull::Type* type, std::int32_t unusedReferenceCount, std::int32_t usingReferenceCount,
                    std::int32_t acquireReferenceCount, std::int32_t releaseReferenceCount,
                    std::int32_t addReferenceCount, std::int32_t removeReferenceCount)
      : type_(type),
        unusedReferenceCount_(unusedReferenceCount),
        usingReferenceCount_(usingReferenceCount),
        acquireReferenceCount_(acquireReferenceCount),
        releaseReferenceCount_(releaseReferenceCount),
        addReferenceCount_(addReferenceCount),
        removeReferenceCount_(removeReferenceCount) {}

  const hull::Type* Type() const { return type_; }
  std::int32_t UnusedReferenceCount() const { return unusedReferenceCount_; }
  std::int32_t UsingReferenceCount() const { return usingReferenceCount_; }
  std::int32_t AcquireReferenceCount() const { return acquireReferenceCount_; }
  std::int32_t ReleaseReferenceCount() const { return releaseReferenceCount_; }
  std::int32_t AddReferenceCount() const { return addReferenceCount_; }
  std::int32_t RemoveReferenceCount() const { return removeReferenceCount_; }

 private:
  const hull::Type* type_;
  std::int32_t unusedReferenceCount_;
  std::int32_t usingReferenceCount_;
  std::int32_t acquireReferenceCount_;
  std::int32_t releaseReferenceCount_;
  std::int32_t addReferenceCount_;
  std::int32_t removeReferenceCount_;
};

}  // namespace hull
