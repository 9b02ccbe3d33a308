/*
 * Connects the sprite and shader requests of the UI controls to the resource service. ReadyService
 * looks the service up again for every request, so the hooks can be installed before it is
 * running. Until then a sprite request returns -1, while a shader request falls through to the
 * engine's own lookup.
 */
#include "hull/ui/panels/ResourceSeams.h"

#include "hull/engine/loop/MainThread.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/ui/controls/ButtonEx.h"

namespace hull {

namespace {
// The running resource service once it has a controller; never makes one.
Ref<ResourceService> ReadyService() {
  const auto& service = Globals::Get<detail::SingletonSlot<ResourceService>>().instance;
  return service && service->Identify() != 0 && service->IsInit() ? service : nullptr;
}
}  // namespace

std::int32_t ResourceSpriteLoader::LoadSprite(const std::string& address, Delegate<void(Ref<engine::Sprite>)> loaded) {
  auto service = ReadyService();
  if (!service) return -1;
  // The wrapper accepts an empty delegate: the load still runs and its result is dropped.
  return service->LoadAsset<engine::Sprite>(address, [loaded](const Ref<engine::Sprite>& sprite) {
    if (loaded) loaded(sprite);
  });
}

void ResourceSpriteLoader::CancelLoad(std::int32_t serialId) {
  if (auto service = ReadyService()) service->CancelLoad(serialId);
}

void ResourceSpriteLoader::UnloadAsset(const Ref<engine::Sprite>& sprite) {
  if (!sprite) return;
  if (auto service = ReadyService()) service->UnloadAsset(sprite);
}

void InstallResourceSeams() {
  ImageEX::SetSpriteLoader(MakeRef<ResourceSpriteLoader>());
  BtnDataInfo::SetShaderSource([](Delegate<void(Ref<engine::Shader>)> callback) {
    auto service = ReadyService();
    std::int32_t serial = -1;
    if (service) {
      serial = service->LoadAsset<engine::Shader>(BtnDataInfo::kShaderAddress,
                                                  [callback](const Ref<engine::Shader>& shader) { callback(shader); });
    }
    // A missing service leaves serial at -1, so it takes the same path as a load that returned a
    // negative serial. The fallback is handed to the main thread rather than called here.
    if (serial < 0) {
      engine::MainThread::Post([callback] { callback(engine::Shader::Find(BtnDataInfo::kShaderAddress)); });
    }
  });
}

}  // namespace hull
