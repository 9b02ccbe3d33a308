#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

namespace hull {

/// The one store of process-wide objects: singletons and static tables. Each is created on first
/// use and all are destroyed together, newest first, by `Reset` (the engine calls it when it shuts
/// down, and every test fixture between tests). Main thread only.
class Globals {
 public:
  /// The one T, created with its parameterless constructor on first use.
  template <class T>
  static T& Get() {
    static std::uint64_t generation = 0;
    static T* cached = nullptr;
    if (cached && generation == Generation()) return *cached;
    T* value = static_cast<T*>(Find(typeid(T)));
    if (!value) {
      auto owned = std::make_unique<T>();
      value = owned.get();
      Store(typeid(T), owned.release(), [](void* p) { delete static_cast<T*>(p); });
    }
    cached = value;
    generation = Generation();
    return *value;
  }

  /// The T if it exists, else null; creates nothing.
  template <class T>
  static T* TryGet() {
    return static_cast<T*>(Find(typeid(T)));
  }

  /// Destroys every stored object, newest first. Objects created while this runs are destroyed too.
  static void Reset();
  /// Increases at every Reset, so that caches of stored objects can tell they are stale.
  static std::uint64_t Generation();

 private:
  static void* Find(std::type_index type);
  static void Store(std::type_index type, void* value, void (*destroy)(void*));
};

}  // namespace hull
