#pragma once

#include <cstdint>

#include "hull/base/reflect/Object.h"

namespace hull {

class ReferenceCollection;
class ReferencePool;

/// An object that the reference pool keeps for reuse. `Clear` returns it to the empty state in
/// which it can be handed out again; it must reset everything that its creation operation sets.
/// Pooled objects are held by `Ref` and queued by their exact dynamic type.
class IReference : public Object {
 public:
  virtual void Clear() = 0;

 protected:
  IReference() = default;
  // A copy is a new object: it is neither queued nor tied to a collection.
  IReference(const IReference&) noexcept : Object() {}
  IReference& operator=(const IReference&) noexcept { return *this; }
  ~IReference() override = default;

 private:
  friend class ReferenceCollection;
  friend class ReferencePool;

  // Where the pool last filed this object; valid only while `poolEpoch_` matches the pool's.
  ReferenceCollection* poolCollection_ = nullptr;
  std::uint64_t poolEpoch_ = 0;
  // In a collection's queue; guarded by that collection's lock.
  bool queued_ = false;
};

}  // namespace hull
