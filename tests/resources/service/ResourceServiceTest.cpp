/*
 * Tests the ResourceService front end: reading its settings, undoing the masks on package bytes,
 * and installing the controller for each way of getting resources. Each Init call creates a
 * controller, copies the settings into it and starts it, and later loads and unloads go through
 * that controller. The service counts as initialised at once, but loads need the resource list, so
 * the package test runs frames until its ready callback. The fixture writes the settings before
 * the service is first used, because they are read only once.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/resources/service/UseResourceTypeConfig.h"
#include "resources/loader/ContentFixture.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

using engine::GameObject;

class ResourceServiceTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    builtin = folder + "/builtin";
    engine::Resources::SetRoot(builtin);
    // Three keys are set and the others left out, so the tests can tell values from the settings
    // apart from defaults.
    WriteTestFile(builtin, "Config/UseResourceTypeConfig.json",
                  R"({"ResourceMode": "WebAsset", "AssetCapacity": 77, "ResourceExpireTime": 12.5})");
    update = [](float dt) {
      auto events = EntityEventSystem::Instance();
      events->Update(dt, dt);
      events->LateUpdate();
    };
    service = ResourceService::Instance();
  }

  std::string builtin;
  Ref<ResourceService> service;
};

TEST_F(ResourceServiceTest, SettingsAssetIsReadOnceAndKeepsItsDefaults) {
  UseResourceTypeConfig fresh;
  EXPECT_EQ(fresh.ResourceMode, ResourceMode::Package);
  EXPECT_EQ(
      (std::vector<float>{fresh.AssetAutoReleaseInterval, float(fresh.AssetCapacity), fresh.AssetExpireTime,
                          float(fresh.AssetPriority), fresh.ResourceAutoReleaseInterval, float(fresh.ResourceCapacity),
                          fresh.ResourceExpireTime, float(fresh.ResourcePriority), float(fresh.LoadAgentCount)}),
      (std::vector<float>{30, 2048, 30, 0, 60, 1024, 30, 0, 10}));

  auto settings = UseResourceTypeConfig::UseResourceTypeConfigs();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ResourceMode, ResourceMode::WebAsset);
  EXPECT_EQ(settings->AssetCapacity, 77);
  EXPECT_EQ(settings->LoadAgentCount, 10) << "an absent key keeps its default";
  // A second call returns the same object, so changing the file after the first read has no
  // effect.
  EXPECT_EQ(UseResourceTypeConfig::UseResourceTypeConfigs(), settings);
  EXPECT_FALSE(UseResourceTypeConfig::GetResourceIsEditorModel());
  EXPECT_FALSE(UseResourceTypeConfig::IsEditorUseHotfixModel());
}

TEST_F(ResourceServiceTest, DecryptUndoesTheMaskOfTheMaskedTypesOnly) {
  std::vector<std::byte> plain(1000);
  // Fills the buffer with 7, 8, 9 and so on, wrapping from 255 to 0, so that neighbouring bytes
  // differ and a shifted key would show.
  std::iota(reinterpret_cast<std::uint8_t*>(plain.data()), reinterpret_cast<std::uint8_t*>(plain.data()) + 1000,
            std::uint8_t{7});
  // Takes the bytes by value, so the callback can change them in place while plain stays as it was
  // for the comparisons.
  auto decrypt = [&](std::int32_t type, std::vector<std::byte> bytes) {
    return service->DecryptResourceCallback("p", std::nullopt, type, 0, 258, ResourceState::InReadOnly, bytes);
  };
  const std::vector<std::byte> whole = decrypt(3, plain);
  for (std::size_t i = 0; i < 8; ++i) {
    // 258 is 0x00000102, whose bytes from the lowest up are 2, 1, 0 and 0. They repeat every four
    // bytes, so half of the positions keep their value.
    const std::byte key = i % 4 == 0 ? std::byte{2} : i % 4 == 1 ? std::byte{1} : std::byte{0};
    EXPECT_EQ(whole[i], plain[i] ^ key) << i;
  }
  EXPECT_EQ(whole[999], plain[999] ^ std::byte{0}) << "byte 999 is at key position 3";
  // 997 divided by 4 leaves 1, which picks the key byte 1.
  EXPECT_EQ(whole[997], plain[997] ^ std::byte{1});
  EXPECT_EQ(decrypt(3, whole), plain) << "applying it again restores the bytes";

  const std::vector<std::byte> quick = decrypt(2, plain);
  // Position 216 is a multiple of 4 and so meets the key byte 2. Positions 218 and 219 meet zeros
  // and would look the same masked or not.
  EXPECT_NE(quick[216], plain[216]);
  EXPECT_TRUE(std::equal(quick.begin() + 220, quick.end(), plain.begin() + 220)) << "only the first 220";
  const std::vector<std::byte> small(plain.begin(), plain.begin() + 100);
  const std::vector<std::byte> quickSmall = decrypt(2, small);
  // The buffer is shorter than 220 bytes, so the mask must stop at its end; 96 is again a multiple
  // of 4.
  EXPECT_EQ(quickSmall[96], small[96] ^ std::byte{2}) << "all of a short buffer";
  EXPECT_EQ(decrypt(0, plain), plain);
  EXPECT_EQ(decrypt(1, plain), plain);
}

TEST_F(ResourceServiceTest, PackageModeIsConfiguredCompletelyAndServesLoads) {
  EXPECT_FALSE(service->IsInit());
  // Before any Init call there is no controller, and asking for one gives null rather than an
  // error; operations such as HasAsset do throw.
  EXPECT_EQ(service->GetResourceController<LocalResourceController>(), nullptr);
  ExpectError<InvalidOperationError>([&] { service->HasAsset("x"); }, "The resource service is not initialized.");
  EXPECT_FALSE(service->IsInit());

  Content content = Content::Make(LoadType::LoadFromMemoryAndDecrypt, LoadType::LoadFromFile,
                                  LoadType::LoadFromMemoryAndQuickDecrypt);
  content.WriteLocal(folder + "/packages");
  engine::Device::Default().SetAppPath(folder + "/packages");
  bool ready = false;
  // The Init method called decides the controller, not the ResourceMode in the settings, which
  // says WebAsset here.
  service->InitLoaclResources([&] { ready = true; }, 2);
  EXPECT_TRUE(service->IsInit()) << "before the list is read";
  auto controller = service->GetResourceController<LocalResourceController>();
  ASSERT_TRUE(controller);
  // Once a controller is installed, asking for the wrong type throws instead of giving null.
  EXPECT_THROW(service->GetResourceController<WebResourceController>(), CastError);
  EXPECT_EQ(controller->AssetCapacity(), 77);
  EXPECT_EQ(controller->ResourceExpireTime(), 12.5f);
  EXPECT_EQ(controller->AssetExpireTime(), 30.0f);
  // The agent count comes from the argument 2, not from the settings' default of 10; the capacity
  // and expiry times above come from the settings.
  EXPECT_EQ(controller->LoadTotalAgentCount(), 2);
  ASSERT_TRUE(FrameUntil([&] { return ready; }));
  EXPECT_EQ(service->ResourceVersion(), 9);

  Ref<GameObject> panel;
  EXPECT_GT(service->LoadAsset<GameObject>(kPanel, [&](const Ref<GameObject>& asset) { panel = asset; }), 0);
  EXPECT_FALSE(panel) << "never during the call";
  ASSERT_TRUE(FrameUntil([&] { return panel != nullptr; }));
  EXPECT_EQ(panel->GetComponent<LoaderHolder>()->Settings->Lives, 5);

  // A missing asset is refused with -1 and a warning. The empty delegate shows that a caller need
  // not pass a callback, and -1 may then go to CancelLoad.
  ExpectLog(engine::LogSeverity::Warning, "LoadAsset failure : Assets/Nope.txt");
  EXPECT_EQ(service->LoadAsset<engine::TextAsset>("Assets/Nope.txt", Delegate<void(const Ref<engine::TextAsset>&)>()),
            -1);
  service->CancelLoad(-1);
  EXPECT_NO_THROW(service->UnloadScene(kBattle, nullptr));

  Ref<ResourceAssets> base;
  service->LoadAllResource("base", [&](const Ref<ResourceAssets>& assets) { base = assets; });
  ASSERT_TRUE(FrameUntil([&] { return base != nullptr; }));
  EXPECT_TRUE(service->IsAssetLoaded(kNotes));
  // Unloading also empties the caller's list, so it can't be used to give the same assets back
  // twice.
  service->UnLoadAllResource(*base);
  EXPECT_TRUE(base->Assets.empty());
  service->UnloadAsset(panel);
  // After the unloads, the asset can still be had with a synchronous load.
  EXPECT_TRUE(service->LoadAssetSync<engine::TextAsset>(kNotes));
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

// Checks the setup of the two controllers that fetch resources from a server. No frames are run,
// so nothing here waits for an answer from it.
TEST_F(ResourceServiceTest, TheUpdatingModesAreInstalledConfiguredAndStarted) {
  engine::Device::Default().SetAppPath(folder + "/packages");
  engine::Device::Default().SetPersistentDataPath(folder + "/data");
  service->InitUpdateableResources("http://127.0.0.1:1/res/", 2);
  EXPECT_TRUE(service->IsInit()) << "before any list is read";
  auto updatable = service->GetResourceController<UpdateableResourceController>();
  ASSERT_TRUE(updatable);
  EXPECT_EQ(updatable->GenerateReadWriteListLength(), 1048576);
  EXPECT_EQ(updatable->UpdateRetryCount(), 3);
  // Downloaded resources go to an AB folder under the persistent data path, while the packages
  // shipped with the application stay read-only under the application path.
  EXPECT_EQ(updatable->ReadWritePath(), folder + "/data/AB");
  EXPECT_EQ(updatable->ReadOnlyPath(), folder + "/packages");
  EXPECT_EQ(updatable->LoadTotalAgentCount(), 2);
  EXPECT_EQ(updatable->AssetCapacity(), 77);

  // A second Init on the same service replaces the controller, so asking for the earlier type now
  // throws.
  service->InitHotDownloadResources("http://127.0.0.1:1/res/", 3);
  auto onDemand = service->GetResourceController<HotDownloadController>();
  ASSERT_TRUE(onDemand);
  EXPECT_THROW(service->GetResourceController<UpdateableResourceController>(), CastError);
  EXPECT_EQ(onDemand->GenerateReadWriteListLength(), 1048576);
  EXPECT_EQ(onDemand->LoadTotalAgentCount(), 3);
  EXPECT_EQ(onDemand->UpdatePrefixUri(), "http://127.0.0.1:1/res/");
}

}  // namespace
}  // namespace hull::test
