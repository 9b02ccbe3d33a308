#include "hull/core/reference/ReferenceCollection.h"

#include <typeinfo>

namespace hull {

namespace {
bool IsExactly(const IReference& reference, const Type& type) {
  return std::type_index(typeid(reference)) == type.Index();
}
}  // namespace

ReferenceCollection::ReferenceCollection(const Type* referenceType) : referenceType_(referenceType) {
  if (!referenceType) throw NullError("ReferenceType is invalid.");
  createReferenceFunc_ = ReferenceCreateFunc::Bind(this, &ReferenceCollection::CreateInstance);
}

ReferenceCollection::~ReferenceCollection() {
  // Objects that outlive the collection are no longer queued anywhere.
  DropLocked(count_);
}

std::int32_t ReferenceCollection::UnusedReferenceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::int32_t>(count_);
}

std::int32_t ReferenceCollection::UsingReferenceCount() const {
  std::lock_guard lock(mutex_);
  return usingReferenceCount_;
}

std::int32_t ReferenceCollection::AcquireReferenceCount() const {
  std::lock_guard lock(mutex_);
  return acquireReferenceCount_;
}

std::int32_t ReferenceCollection::ReleaseReferenceCount() const {
  std::lock_guard lock(mutex_);
  return releaseReferenceCount_;
}

std::int32_t ReferenceCollection::AddReferenceCount() const {
  std::lock_guard lock(mutex_);
  return addReferenceCount_;
}

std::int32_t ReferenceCollection::RemoveReferenceCount() const {
  std::lock_guard lock(mutex_);
  return removeReferenceCount_;
}

void ReferenceCollection::RegistAcquireFunc(ReferenceCreateFunc acquireFunc) {
  if (!acquireFunc) throw NullError("Acquire function is invalid.");
  std::lock_guard lock(mutex_);
  createReferenceFunc_ = std::move(acquireFunc);
}

Ref<IReference> ReferenceCollection::Acquire() {
  if (Ref<IReference> queued = TryTake()) return queued;
  ReferenceCreateFunc create;
  {
    std::lock_guard lock(mutex_);
    create = createReferenceFunc_;
  }
  Ref<IReference> created = create();
  if (!created) throw NullError("The acquire function of '" + referenceType_->FullName() + "' returned null.");
  CountCreated();
  return created;
}

void ReferenceCollection::Release(Ref<IReference> reference, bool strict) {
  if (!reference) throw NullError("Reference is invalid.");
  if (!IsExactly(*reference, *referenceType_)) throw ArgumentError("Type is invalid.");
  Enqueue(std::move(reference), strict);
}

void ReferenceCollection::Add(std::int32_t count) {
  std::lock_guard lock(mutex_);
  if (count <= 0) return;
  std::vector<Ref<IReference>> made;
  made.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) made.push_back(CreateInstance());
  Bump(addReferenceCount_, count);
  for (auto& reference : made) AppendLocked(std::move(reference));
}

void ReferenceCollection::Remove(std::int32_t count) {
  std::lock_guard lock(mutex_);
  if (count <= 0) return;
  std::size_t n = std::min(static_cast<std::size_t>(count), count_);
  Bump(removeReferenceCount_, static_cast<std::int32_t>(n));
  DropLocked(n);
}

void ReferenceCollection::RemoveAll() {
  std::lock_guard lock(mutex_);
  Bump(removeReferenceCount_, static_cast<std::int32_t>(count_));
  DropLocked(count_);
}

Ref<IReference> ReferenceCollection::CreateInstance() const {
  std::shared_ptr<Object> object = referenceType_->CreateInstance();
  auto reference = std::dynamic_pointer_cast<IReference>(object);
  if (!reference) throw CastError("Reference type '" + referenceType_->FullName() + "' is invalid");
  return reference;
}

Ref<IReference> ReferenceCollection::TryTake() {
  std::lock_guard lock(mutex_);
  // When the queue is empty the caller makes the object outside the lock and counts it once that has worked.
  if (count_ == 0) return nullptr;
  Bump(usingReferenceCount_);
  Bump(acquireReferenceCount_);
  return PopLocked();
}

void ReferenceCollection::CountCreated() {
  std::lock_guard lock(mutex_);
  Bump(usingReferenceCount_);
  Bump(acquireReferenceCount_);
  Bump(addReferenceCount_);
}

void ReferenceCollection::Enqueue(Ref<IReference>&& reference, bool strict) {
  std::lock_guard lock(mutex_);
  if (reference->queued_) {
    // Queuing it twice would hand one object to two users.
    if (strict) throw InvalidOperationError("The reference has been released.");
    return;
  }
  AppendLocked(std::move(reference));
  Bump(releaseReferenceCount_);
  Bump(usingReferenceCount_, -1);
}

void ReferenceCollection::AppendLocked(Ref<IReference>&& reference) {
  if (count_ == ring_.size()) {
    std::vector<Ref<IReference>> grown(ring_.empty() ? 8 : ring_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[(head_ + i) & (ring_.size() - 1)]);
    ring_ = std::move(grown);
    head_ = 0;
  }
  reference->queued_ = true;
  ring_[(head_ + count_) & (ring_.size() - 1)] = std::move(reference);
  ++count_;
}

Ref<IReference> ReferenceCollection::PopLocked() {
  Ref<IReference> reference = std::move(ring_[head_]);
  head_ = (head_ + 1) & (ring_.size() - 1);
  --count_;
  reference->queued_ = false;
  return reference;
}

void ReferenceCollection::DropLocked(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) PopLocked();
}

void ReferenceCollection::Reset() {
  std::vector<Ref<IReference>> dropped;
  {
    std::lock_guard lock(mutex_);
    while (count_ > 0) dropped.push_back(PopLocked());
    usingReferenceCount_ = acquireReferenceCount_ = releaseReferenceCount_ = 0;
    addReferenceCount_ = removeReferenceCount_ = 0;
    createReferenceFunc_ = ReferenceCreateFunc::Bind(this, &ReferenceCollection::CreateInstance);
  }
}

}  // namespace hull
