/*
 * Measures whether the cost of an idle frame grows with the number of loaded assets. Both
 * benchmarks run the same setup and loop, one with 10,000 assets and one with 100, so the ratio of
 * their times shows the growth. The setup registers packages and assets straight in the loader's
 * pools, without running a load, and stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "hull/base/globals/Globals.h"
#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Assets.h"
#include "hull/resources/controller/DefaultResourceHelper.h"
#include "hull/resources/controller/LoaclLoadResourceAgent.h"
#include "hull/resources/controller/ResourceControllerBase.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"

namespace {

class BenchController final : public hull::ResourceControllerBase {
 public:
  std::string GetResourcePath(const hull::ResourceInfo&) override { return {}; }
};

// Stands in for decryption: the bytes come back unchanged, moved out of the by-value parameter
// rather than copied.
std::vector<std::byte> Pass(const std::string&, const std::optional<std::string>&, std::int32_t, std::int32_t,
                            std::int32_t, hull::ResourceState, std::vector<std::byte> bytes) {
  return bytes;
}

// One frame of the resource controller and the object pools, with `assets` assets loaded from 10
// packages, held, and nothing queued.
void LoadedFrame(benchmark::State& state, int assets, bool subject) {
  {
    hull::ServiceEntity::CreateBaseServiceEntity();
    auto pools = hull::ObjectPoolGameService::Instance();
    auto controller = hull::MakeRef<BenchController>();
    controller->SetDecryptResourceCallback(&Pass);
    controller->SetObjectPoolManager(pools);
    // The largest capacities keep both pools' counts far below their limits, even with 10,000
    // assets.
    controller->SetAssetCapacity(std::numeric_limits<std::int32_t>::max());
    controller->SetResourceCapacity(std::numeric_limits<std::int32_t>::max());
    auto helper = hull::MakeRef<hull::DefaultResourceHelper>();
    controller->SetResourceHelper(helper);
    auto loader = controller->ResourceLoader();
    for (int i = 0; i < 10; ++i) {
      loader->AddLoadResourceAgent(hull::MakeRef<hull::LoaclLoadResourceAgent>(
          hull::MakeRef<hull::LoaclLoadResourceAgentHelper>(), helper, loader, &Pass, "ro", "rw"));
    }
    std::vector<hull::Ref<hull::ResourceObject>> packages;
    for (int i = 0; i < 10; ++i) {
      auto package = hull::ResourceObject::Create("p" + std::to_string(i), hull::MakeRef<hull::engine::TextAsset>(),
                                                  helper, loader);
      loader->ResourcePool()->Register(package, true);
      packages.push_back(package);
    }
    for (int i = 0; i < assets; ++i) {
      // Assets go round the packages in turn: asset 23 belongs to package 3, and 10,000 assets
      // make 1,000 per package.
      const auto& package = packages[static_cast<std::size_t>(i % 10)];
      auto asset = hull::MakeRef<hull::engine::TextAsset>();
      loader->AssetPool()->Register(hull::AssetObject::Create("Assets/A" + std::to_string(i) + ".txt", asset, {},
                                                              package->Target(), helper, loader),
                                    true);
      // Filled by hand, as no load runs here to link the asset to its package.
      loader->AssetToResourceMap[asset] = package->Target();
    }
    for (auto _ : state) {
      // A fixed step of about a 60th of a second, whatever the real frame takes.
      pools->Update(0.016f, 0.016f);
      controller->Update(0.016f, 0.016f);
      benchmark::ClobberMemory();
    }
    // The subject may take at most twice the baseline's time, though it holds 100 times the
    // assets.
    if (subject) state.counters["target"] = 2.0;
  }
  // Runs after the inner block has dropped its references to the controller, loader and packages.
  hull::Globals::Reset();
}

void LoaderIdleFrame_Subject(benchmark::State& state) {
  LoadedFrame(state, 10000, true);
}
void LoaderIdleFrame_Baseline(benchmark::State& state) {
  LoadedFrame(state, 100, false);
}

}  // namespace

BENCHMARK(LoaderIdleFrame_Subject)->Name("LoaderIdleFrame/Subject");
BENCHMARK(LoaderIdleFrame_Baseline)->Name("LoaderIdleFrame/Baseline");
