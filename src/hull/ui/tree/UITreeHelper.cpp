#include "hull/ui/tree/UITreeHelper.h"

#include "hull/engine/log/Log.h"

namespace hull {

bool UITreeHelper::TryGetTreeObject(const std::string& panelName, Ref<UITreeObject>& node) {
  (void)panelName;
  node = nullptr;
  return false;
}

void UITreeHelper::CheckTree(const std::string& uiPanelName, std::int32_t uiLayer, std::int32_t aniType,
                             const std::vector<std::any>& values) {
  (void)uiLayer;
  (void)aniType;
  (void)values;
  engine::Log::Error("The panel " + uiPanelName + " has no place in a panel tree.");
}

}  // namespace hull
