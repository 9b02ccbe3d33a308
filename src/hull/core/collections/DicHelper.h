#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/Type.h"

namespace hull {

/// Typed reads from maps keyed by 32-bit integers.
class DicHelper {
 public:
  DicHelper() = delete;

  /// False with `info` reset to T's default when the map is missing or lacks `key`; otherwise true
  /// with the stored value as a T. Throws CastError for a value of another type.
  template <class T, class Map>
  static bool TryGetPlayInfo(const Map* map, std::int32_t key, T& info) {
    info = T();
    if (!map) return false;
    auto found = map->find(key);
    if (found == map->end()) return false;
    info = As<T>(found->second);
    return true;
  }
  template <class T, class Map>
  requires(!std::is_pointer_v<Map>) static bool TryGetPlayInfo(const Map& map, std::int32_t key, T& info) {
    return TryGetPlayInfo(&map, key, info);
  }

 private:
  [[noreturn]] static void ThrowCast(const Type& expected) {
    throw CastError("The value is not a '" + expected.FullName() + "'.");
  }
  template <class T, class V>
  static T As(const V& value) {
    if constexpr (std::is_same_v<V, std::any>) {
      if (const T* typed = std::any_cast<T>(&value)) return *typed;
      ThrowCast(Type::Of<T>());
    } else if constexpr (std::is_convertible_v<const V&, T>) {
      return value;
    } else if constexpr (requires { std::dynamic_pointer_cast<typename T::element_type>(value); }) {
      if (!value) return T();
      auto typed = std::dynamic_pointer_cast<typename T::element_type>(value);
      if (!typed) ThrowCast(Type::Of<typename T::element_type>());
      return typed;
    } else {
      static_assert(std::is_convertible_v<const V&, T>, "the stored values can't be read as T");
    }
  }
};

}  // namespace hull
