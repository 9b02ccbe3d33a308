#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hull/resources/catalogue/ResourceCatalogue.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "hull/resources/lists/VersionListWriter.h"

namespace {

using namespace hull;

// A package list of `assets` assets, ten to a package, each needing one asset of the package before.
std::vector<std::byte> PackageList(int assets) {
  CatalogueListContent content;
  content.ApplicableGameVersion = "1.0.0";
  content.InternalResourceVersion = 1;
  const int packages = assets / 10;
  for (int p = 0; p < packages; ++p) {
    ListResourceRecord record{ResourceName("ui/package" + std::to_string(p), nullptr),
                              LoadType::LoadFromFile,
                              1000 + p,
                              p * 7919,
                              "0123456789abcdef0123456789abcdef",
                              0,
                              0,
                              {}};
    for (int a = 0; a < 10; ++a) {
      ListAssetRecord asset;
      asset.AssetName = "Assets/BundleRes/UI/package" + std::to_string(p) + "/asset" + std::to_string(a) + ".prefab";
      if (p > 0)
        asset.DependencyAssetNames.push_back("Assets/BundleRes/UI/package" + std::to_string(p - 1) + "/asset0.prefab");
      record.Assets.push_back(std::move(asset));
    }
    content.Resources.push_back(std::move(record));
  }
  return VersionListWriter::WritePackageList(content, ListMask{std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4}});
}

// Only the reading is timed: the catalogue is dropped, and its memory merged, outside the timed part.
void ReadList(benchmark::State& state, int assets) {
  const auto bytes = PackageList(assets);
  for (auto _ : state) {
    auto catalogue = std::make_unique<ResourceCatalogue>();
    VersionListParseHelper::ParsePackageVersionFile(*catalogue, Constant::PackageListHeader, "bench", bytes, nullptr,
                                                    {});
    benchmark::DoNotOptimize(catalogue->AssetCount());
    state.PauseTiming();
    catalogue.reset();
    // The allocator merges the freed chunks at its next large request; make that request here, so
    // that the next reading does not pay for this catalogue's teardown.
    benchmark::ClobberMemory();
    void* merge = std::malloc(std::size_t{1} << 12);
    std::free(merge);
    state.ResumeTiming();
  }
}

// Reading ten times the assets should cost about ten times as much, not more than eleven.
void ReadList_Subject(benchmark::State& state) {
  ReadList(state, 100000);
  state.counters["target"] = 11;
}
void ReadList_Baseline(benchmark::State& state) {
  ReadList(state, 10000);
}

}  // namespace

BENCHMARK(ReadList_Subject)->Name("ReadList100kOver10k/Subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadList_Baseline)->Name("ReadList100kOver10k/Baseline")->Unit(benchmark::kMillisecond);
