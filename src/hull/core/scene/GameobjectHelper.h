#pragma once

#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"

namespace hull::engine {
class GameObject;
}

namespace hull {

/// Walks scene objects by name.
class GameobjectHelper {
 public:
  GameobjectHelper() = delete;

  /// From `gameObject`, the direct child named by each element of `path` in turn (names are
  /// compared whole, so a name may hold "/"); null as soon as one is missing. An empty path gives
  /// `gameObject`. Throws NullError for a missing object.
  static Ref<engine::GameObject> FindChildByPath(const Ref<engine::GameObject>& gameObject,
                                                 const std::vector<std::string>& path);
};

}  // namespace hull
