#pragma once

#include <memory>

#include "hull/base/error/Error.h"

namespace hull {

/// Strong, shared ownership of an object. Owners point down with Ref; parents, worlds and
/// captures in deferred callbacks use WeakRef.
template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

/// The object `ref` points to as a U, or null when it is not one.
template <class U, class T>
Ref<U> As(const Ref<T>& ref) {
  return std::dynamic_pointer_cast<U>(ref);
}

/// The object `ref` points to as a U. Throws NullError for null and CastError when it is not a U.
template <class U, class T>
Ref<U> Cast(const Ref<T>& ref) {
  if (!ref) throw NullError("Object reference is null.");
  auto result = std::dynamic_pointer_cast<U>(ref);
  if (!result) throw CastError("Object is not of the requested type.");
  return result;
}

/// `ref` itself; throws NullError with `what` when it is null.
template <class T>
const Ref<T>& Require(const Ref<T>& ref, const char* what = "Object reference is null.") {
  if (!ref) throw NullError(what);
  return ref;
}

}  // namespace hull
