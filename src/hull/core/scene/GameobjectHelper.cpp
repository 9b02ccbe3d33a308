#include "hull/core/scene/GameobjectHelper.h"

#include "hull/base/error/Error.h"
#include "hull/engine/scene/GameObject.h"

namespace hull {

Ref<engine::GameObject> GameobjectHelper::FindChildByPath(const Ref<engine::GameObject>& gameObject,
                                                          const std::vector<std::string>& path) {
  Ref<engine::GameObject> current = Require(gameObject, "Game object is invalid.");
  for (const auto& name : path) {
    Ref<engine::GameObject> next;
    for (const auto& child : current->Transform()->Children()) {
      if (child->Name() == name) {
        next = child->GameObject();
        break;
      }
    }
    if (!next) return nullptr;
    current = std::move(next);
  }
  return current;
}

}  // namespace hull
