#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/packages/AssetPackageWriter.h"
#include "hull/gamedata/config/GameInfoConfigServices.h"
#include "hull/resources/lists/VersionListWriter.h"
#include "hull/resources/service/ResourceService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace hull::test {

/// A package-mode application whose one package, "gameinfoconfigfolder", holds the configuration
/// assets given by class name and JSON; frames drive the entity events as the game controller does.
class GameDataFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    WriteTestFile(app / "builtin/Config/UseResourceTypeConfig.json", R"({"ResourceMode": "Package"})");
    engine::Resources::SetRoot(app / "builtin");
    engine::Device::Default().SetAppPath(app / "packages");
  }
  void TearDown() override {
    for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    EngineFixture::TearDown();
  }

  /// Fills a second package, "hotfix", with assets of its own (the configuration has none of them).
  using ExtraAssets = std::function<void(engine::AssetPackageWriter& writer)>;

  /// Writes the packages and their list, starts the resource service and, unless `loadConfigs` is
  /// false, loads the configuration.
  void Publish(const std::map<std::string, std::string>& configs, const ExtraAssets& extra = {},
               bool loadConfigs = true) {
    CatalogueListContent list;
    list.ApplicableGameVersion = "1.0.0";
    list.InternalResourceVersion = 1;
    engine::AssetPackageWriter writer(GameInfoConfigServices::PackageName);
    for (const auto& [type, json] : configs) {
      writer.AddSettings("Assets/BundleRes/GameInfoConfig/" + type + ".asset", type, json);
    }
    Write(writer, list);
    if (extra) {
      engine::AssetPackageWriter hotfix("hotfix");
      extra(hotfix);
      Write(hotfix, list);
    }
    engine::FileSystem::Current().WriteAllBytes(
        app / "packages/version.vessa3d",
        VersionListWriter::WritePackageList(list, {std::byte{9}, std::byte{8}, std::byte{7}, std::byte{6}}));
    bool ready = false;
    ResourceService::Instance()->InitLoaclResources([&] { ready = true; }, 1);
    ASSERT_TRUE(FrameUntil([&] { return ready; }));
    if (!loadConfigs) return;
    GameInfoConfigServices::Init();
    ASSERT_TRUE(FrameUntil([] { return GameInfoConfigServices::IsInit(); }));
  }

  // Writes the package to the read-only folder and lists it, with every asset it holds.
  void Write(const engine::AssetPackageWriter& writer, CatalogueListContent& list) {
    const auto bytes = writer.ToBytes();
    ListResourceRecord record{ResourceName(writer.PackageName(), nullptr),
                              LoadType::LoadFromFile,
                              static_cast<std::int32_t>(bytes.size()),
                              VerifierHelper::GetCrc32(bytes),
                              "00000000000000000000000000000000",
                              0,
                              0,
                              {}};
    auto opened = engine::AssetPackage::LoadFromMemory(bytes);
    for (const auto& name : opened->GetAllAssetNames()) record.Assets.push_back({name, {}});
    opened->Unload(true);
    auto& files = engine::FileSystem::Current();
    files.CreateDirectories(app / "packages");
    files.WriteAllBytes(app / ("packages/" + writer.PackageName() + ".vessa3d"), bytes);
    list.Resources.push_back(std::move(record));
  }

  /// Frames until `done`, a little apart: files are read off the main thread, in real time.
  bool FrameUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Frame() {
    Step(1);
    auto events = EntityEventSystem::Instance();
    events->Update(1.0F / 60, 1.0F / 60);
    events->LateUpdate();
  }

  TempDir app;
};

}  // namespace hull::test
