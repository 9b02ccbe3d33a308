#include "hull/core/reference/ReferencePool.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "hull/base/globals/Globals.h"

namespace hull {

std::atomic<std::uint64_t> ReferencePool::s_Epoch{1};
std::atomic<bool> ReferencePool::s_EnableStrictCheck{false};

/// The pool's tables. A collection, once made for a type, lives as long as these tables: after
/// `ClearAll` it leaves the table and is reset when its type is used again, so that a thread that
/// still holds it never touches freed memory.
struct ReferencePoolState;

namespace {
// The tables while they exist, so that other threads find them without the global store.
std::atomic<ReferencePoolState*> g_state{nullptr};
}  // namespace

struct ReferencePoolState {
  ReferencePoolState() {
    ReferencePool::s_EnableStrictCheck.store(false);
    ReferencePool::s_Epoch.fetch_add(1, std::memory_order_acq_rel);
    g_state.store(this, std::memory_order_release);
  }
  ~ReferencePoolState() {
    g_state.store(nullptr, std::memory_order_release);
    ReferencePool::s_Epoch.fetch_add(1, std::memory_order_acq_rel);
  }

  std::mutex mutex;
  std::unordered_map<const Type*, ReferenceCollection*> table;
  std::vector<ReferenceCollection*> order;
  std::unordered_map<const Type*, std::unique_ptr<ReferenceCollection>> made;
};

namespace {
// Makes the tables on first use. The global store belongs to the main thread, so the first use
// (and a reset of the store) should happen there; later uses may come from any thread.
ReferencePoolState& State() {
  if (ReferencePoolState* state = g_state.load(std::memory_order_acquire)) return *state;
  static std::mutex creating;
  std::lock_guard lock(creating);
  if (ReferencePoolState* state = g_state.load(std::memory_order_acquire)) return *state;
  return Globals::Get<ReferencePoolState>();
}
}  // namespace

bool ReferencePool::EnableStrictCheck() {
  State();
  return s_EnableStrictCheck.load(std::memory_order_relaxed);
}

void ReferencePool::SetEnableStrictCheck(bool value) {
  State();
  s_EnableStrictCheck.store(value, std::memory_order_relaxed);
}

std::int32_t ReferencePool::Count() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return static_cast<std::int32_t>(state.order.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::vector<ReferencePoolInfo> infos;
  infos.reserve(state.order.size());
  for (ReferenceCollection* collection : state.order) {
    std::lock_guard inner(collection->mutex_);
    infos.emplace_back(collection->referenceType_, static_cast<std::int32_t>(collection->count_),
                       collection->usingReferenceCount_, collection->acquireReferenceCount_,
                       collection->releaseReferenceCount_, collection->addReferenceCount_,
                       collection->removeReferenceCount_);
  }
  return infos;
}

void ReferencePool::ClearAll() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  for (ReferenceCollection* collection : state.order) collection->RemoveAll();
  state.table.clear();
  state.order.clear();
  s_Epoch.fetch_add(1, std::memory_order_acq_rel);
}

Ref<IReference> ReferencePool::Acquire(const Type* referenceType) {
  InternalCheckReferenceType(referenceType);
  return GetReferenceCollection(referenceType).Acquire();
}

void ReferencePool::RegistAcquireFunc(const Type* referenceType, ReferenceCreateFunc acquireFunc) {
  GetReferenceCollection(referenceType).RegistAcquireFunc(std::move(acquireFunc));
}

void ReferencePool::Release(Ref<IReference> reference) {
  if (!reference) throw NullError("Reference is invalid.");
  // The type check of the strict mode can't fail here: the dynamic type of an object is a
  // concrete class, and this one is an IReference.
  IReference& object = *reference;
  std::uint64_t epoch = s_Epoch.load(std::memory_order_acquire);
  ReferenceCollection* collection = object.poolCollection_;
  if (object.poolEpoch_ != epoch || !collection) {
    collection = &GetReferenceCollection(&Type::Of(object));
    object.poolCollection_ = collection;
    object.poolEpoch_ = epoch;
  }
  object.Clear();
  collection->Enqueue(std::move(reference), s_EnableStrictCheck.load(std::memory_order_relaxed));
}

void ReferencePool::Add(const Type* referenceType, std::int32_t count) {
  InternalCheckReferenceType(referenceType);
  GetReferenceCollection(referenceType).Add(count);
}

void ReferencePool::Remove(const Type* referenceType, std::int32_t count) {
  InternalCheckReferenceType(referenceType);
  GetReferenceCollection(referenceType).Remove(count);
}

void ReferencePool::RemoveAll(const Type* referenceType) {
  InternalCheckReferenceType(referenceType);
  GetReferenceCollection(referenceType).RemoveAll();
}

void ReferencePool::InternalCheckReferenceType(const Type* referenceType) {
  State();
  if (!s_EnableStrictCheck.load(std::memory_order_relaxed)) return;
  if (!referenceType) throw NullError("Reference type is invalid.");
  if (!referenceType->IsClass() || referenceType->IsAbstract())
    throw ArgumentError("Reference type is not a non-abstract class type.");
  if (!referenceType->IsSubclassOf(Type::Of<IReference>()))
    throw ArgumentError("Reference type '" + referenceType->FullName() + "' is invalid");
}

ReferenceCollection& ReferencePool::GetReferenceCollection(const Type* referenceType) {
  if (!referenceType) throw NullError("ReferenceType is invalid.");
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto found = state.table.find(referenceType);
  if (found != state.table.end()) return *found->second;
  return CreateReferenceCollection(referenceType);
}

ReferenceCollection& ReferencePool::CreateReferenceCollection(const Type* referenceType) {
  // Called with the table locked.
  auto& state = State();
  auto& slot = state.made[referenceType];
  if (slot) {
    slot->Reset();
  } else {
    slot = std::make_unique<ReferenceCollection>(referenceType);
  }
  state.table.emplace(referenceType, slot.get());
  state.order.push_back(slot.get());
  return *slot;
}

}  // namespace hull
