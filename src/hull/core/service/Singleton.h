#pragma once

#include "hull/base/globals/Globals.h"
#include "hull/base/memory/Ref.h"

namespace hull {

namespace detail {
/// Where a singleton's current instance lives: in the global store, so a reset of the store (the
/// engine's shut-down, the end of each test) forgets it.
template <class T>
struct SingletonSlot {
  Ref<T> instance;
};
}  // namespace detail

/// A lazily made, process-wide T for helpers that need no place in the entity tree. Main thread
/// only; creation is not locked.
template <class T>
class Singleton {
 public:
  Singleton() = default;

  /// The stored instance, made with T's parameterless constructor when there is none. If the
  /// constructor throws, nothing is stored.
  static Ref<T> Instance() {
    auto& slot = Globals::Get<detail::SingletonSlot<T>>();
    if (!slot.instance) {
      auto created = MakeRef<T>();
      slot.instance = std::move(created);
    }
    return slot.instance;
  }

 protected:
  /// Forgets the stored instance, so the next request makes a new one; the object itself lives on
  /// while anybody holds it.
  void ClearInstace() {
    if (auto* slot = Globals::TryGet<detail::SingletonSlot<T>>()) slot->instance.reset();
  }
};

}  // namespace hull
