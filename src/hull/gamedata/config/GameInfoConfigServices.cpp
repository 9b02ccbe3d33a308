#include "hull/gamedata/config/GameInfoConfigServices.h"

#include "hull/base/globals/Globals.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/resources/service/ResourceService.h"

namespace hull {
namespace {

constexpr const char* Path = "Assets/BundleRes/GameInfoConfig/{0}.asset";

struct ConfigCache {
  // An entry may hold no asset: a load that yielded none is not tried again until the next Init.
  OrderedMap<std::string, Ref<IGameInfoConfigBase>> _dic;
  bool isInit = false;
  Ref<hull::GameInfoConfig> gameInfoConfig;
  // Bumped by every Init, so that the completion of an older load is ignored.
  std::uint64_t generation = 0;
};
ConfigCache& Cache() {
  return Globals::Get<ConfigCache>();
}

}  // namespace

void GameInfoConfigServices::Init() {
  Init({});
}

void GameInfoConfigServices::Init(
    Delegate<void(const std::string& assetName, const std::string& errorMessage)> onFailure) {
  auto& cache = Cache();
  cache.isInit = false;
  cache._dic = {};
  const std::uint64_t generation = ++cache.generation;
  // Every asset of a package that fails to open fails: the first one speaks for them all.
  auto told = MakeRef<bool>(false);
  ResourceService::Instance()->LoadAllResource(
      PackageName,
      [generation](const Ref<ResourceAssets>&) {
        if (Cache().generation == generation) OnLoadAssetSuccess();
      },
      [generation, told, onFailure](const std::string& assetName, LoadResourceStatus, const std::string& errorMessage,
                                    const std::any&) {
        if (Cache().generation != generation || *told || !onFailure) return;
        *told = true;
        onFailure(assetName, errorMessage);
      });
}

bool GameInfoConfigServices::IsInit() {
  return Cache().isInit;
}

const Ref<GameInfoConfig>& GameInfoConfigServices::GameInfoConfig() {
  return Cache().gameInfoConfig;
}

void GameInfoConfigServices::OnLoadAssetSuccess() {
  // Ready only once the main configuration is in hand, so that whoever sees IsInit can read it.
  auto main = GetConfig<hull::GameInfoConfig>();
  auto& cache = Cache();
  cache.gameInfoConfig = std::move(main);
  cache.isInit = true;
}

Ref<IGameInfoConfigBase> GameInfoConfigServices::LoadConfig(const Type& type) {
  const std::string key(type.Name());
  auto& cache = Cache();
  if (auto found = cache._dic.find(key); found != cache._dic.end()) return found->second;
  auto loaded = ResourceService::Instance()->LoadAssetSync(StringHelper::FormatS(Path, key), &type);
  auto config = std::dynamic_pointer_cast<IGameInfoConfigBase>(loaded);
  Cache()._dic.insert_or_assign(key, config);
  return config;
}

}  // namespace hull
