#pragma once

#include <cstdint>
#include <string>

#include "hull/ui/controls/ImageEX.h"

namespace hull {

/// ImageEX's sprites through the resource service's asynchronous loads. Before the service has a
/// controller every address is unknown (-1, nothing delivered) and a hand-back is ignored.
class ResourceSpriteLoader final : public IUISpriteLoader {
 public:
  std::int32_t LoadSprite(const std::string& address, Delegate<void(Ref<engine::Sprite>)> loaded) override;
  void CancelLoad(std::int32_t serialId) override;
  void UnloadAsset(const Ref<engine::Sprite>& sprite) override;
};

/// Points the controls' seams at the real services: ImageEX's sprite loads and the buttons' UI
/// shader at the resource service (the shader falls back to the engine's own while the service has
/// no controller). Called by the panel service when it starts.
void InstallResourceSeams();

}  // namespace hull
