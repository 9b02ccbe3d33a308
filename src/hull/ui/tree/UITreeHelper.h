#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"

namespace hull {

/// A panel's node in the navigation tree.
class UITreeObject {
 public:
  std::string PanelName;
};

/// The navigation tree as the panel service reaches it. The trees themselves come with the tree
/// service; until then no panel has a node and an open through the tree is refused with an error.
class UITreeHelper {
 public:
  /// The panel's node; false (and null) when it has none.
  static bool TryGetTreeObject(const std::string& panelName, Ref<UITreeObject>& node);
  static void CheckTree(const std::string& uiPanelName, std::int32_t uiLayer, std::int32_t aniType,
                        const std::vector<std::any>& values);
};

}  // namespace hull
