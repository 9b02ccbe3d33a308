/*
 * Packs content and loads it back in two ways: by opening the shipped packages directly, and
 * through the resource service from the application folder or a loopback server. The fixtures
 * build on each other: PackLoadTest adds a picture decoder and opens packages from the read-only
 * list, and PackServeTest adds the services, a two-package manifest and a frame loop. The loaded
 * objects are then followed through their references, which cross from package to package. Loaded
 * packages are kept in a global list, so they are unloaded after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/graphics/Texture.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/ResourceListCodec.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "pack/PackFixture.h"
#include "support/EngineFixture.h"

namespace hull::test {

// The classes the fixture's content names.
class PackedConfig : public engine::ScriptableObject {
 public:
  std::int32_t Lives = 0;
  Ref<engine::Sprite> Icon;
  Ref<PackedConfig> Back;
};

class PackedView : public engine::Behaviour {
 public:
  Ref<PackedConfig> Config;
  Ref<engine::Sprite> Icon;
  Ref<engine::TextAsset> Logo;
  Ref<engine::GameObject> Next;
  Ref<engine::GameObject> Panel;
};

// The names are those used in the content's JSON, such as "Lives" in Game.asset, so a rename here
// has to be made in the fixture's content as well.
HULL_REGISTER_TYPE(PackedConfig) {
  type.Field("Lives", &PackedConfig::Lives).Field("Icon", &PackedConfig::Icon).Field("Back", &PackedConfig::Back);
}
HULL_REGISTER_TYPE(PackedView) {
  type.Base<engine::Behaviour>()
      .Field("Config", &PackedView::Config)
      .Field("Icon", &PackedView::Icon)
      .Field("Logo", &PackedView::Logo)
      .Field("Next", &PackedView::Next)
      .Field("Panel", &PackedView::Panel);
}

namespace {

// The base's constructor has already written the content and the manifest when SetUp runs; nothing
// is packed until a test asks for it.
class PackLoadTest : public PackFixtureOf<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The fixture's picture is a header only: any PNG signature decodes to one pixel here.
    engine::Texture2D::SetDecoder(
        [](std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height, std::vector<Color32>& pixels) {
          // The length is checked before the first four bytes are compared, so short data is
          // refused without reading past its end.
          if (bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG", 4) != 0) return false;
          width = height = 1;
          pixels.assign(1, Color32(1, 2, 3, 255));
          return true;
        });
  }
  void TearDown() override {
    // Has to happen while the engine is still up. A package left open would still be found by its
    // name in the next test.
    for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    EngineFixture::TearDown();
  }

  // Opens each shipped package as the read-only list describes it, unmasking where its load type
  // says, or from its file for load type 0.
  void OpenShipped(const std::string& variant) {
    VersionListParseHelper::ParseResourceList(nullptr, Constant::ReadOnlyListHeader, Read("app/packages/list.vessa3d"),
                                              {}, [&](const ParsedResourceInfo& record) {
                                                const auto& name = record.ResourceName;
                                                // Packages without a variant are opened in every
                                                // case; of the two tex packages only the wanted one
                                                // is, as both hold the same asset name.
                                                if (name.Variant() && *name.Variant() != variant) return;
                                                const std::string path = "app/packages/" + name.FullName() + ".vessa3d";
                                                if (record.LoadType == LoadType::LoadFromFile) {
                                                  engine::AssetPackage::LoadFromFile(dir / path);
                                                  return;
                                                }
                                                auto bytes = Read(path);
                                                // The mask comes from the hash code in the package's
                                                // own record, so each package has its own key and
                                                // the list must be read first.
                                                const ListMask key = HashCodeMask(record.HashCode);
                                                // The two masked load types use different routines
                                                // on the same key. The bytes are changed in place
                                                // before they are handed over; a package of another
                                                // memory type goes on as it was read.
                                                if (record.LoadType == LoadType::LoadFromMemoryAndQuickDecrypt)
                                                  EncryptionHelper::GetQuickSelfXorBytes(bytes, key);
                                                if (record.LoadType == LoadType::LoadFromMemoryAndDecrypt)
                                                  EncryptionHelper::GetSelfXorBytes(bytes, key);
                                                engine::AssetPackage::LoadFromMemory(std::move(bytes));
                                              });
  }
};

TEST_F(PackLoadTest, ReferencesResolveAcrossPackagesThatDependOnEachOther) {
  Pack(pack::ShipMode::All);
  OpenShipped("hd");
  // These are config, ui, battle and one of the two tex packages. battle is among them because
  // everything was shipped, not just what is marked InApp.
  ASSERT_EQ(engine::AssetPackage::GetAllLoadedPackages().size(), 4u);

  auto ui = engine::AssetPackage::Find("ui");
  ASSERT_TRUE(ui);
  auto hint = ui->LoadAsset<engine::GameObject>("Assets/UI/Hint.prefab");
  ASSERT_TRUE(hint);
  // Hint and Panel are both in ui, so this first step stays inside one package; the view's Config
  // and Logo then lead into two others.
  auto panel = hint->GetComponent<PackedView>()->Next;
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Name(), "Panel");
  const auto view = panel->GetComponent<PackedView>();
  ASSERT_TRUE(view->Config);
  EXPECT_EQ(view->Config->Lives, 3);
  // config refers back into ui: the ring of packages resolves to the same objects.
  EXPECT_EQ(view->Config->Icon, view->Icon);
  // The decoder above makes one pixel of every picture, so 4 by 2 can't come from decoding. It is
  // the size in the PNG header, carried along by the packed content.
  EXPECT_EQ(view->Icon->Rect().width, 4);
  EXPECT_EQ(view->Icon->Rect().height, 2);
  EXPECT_EQ(view->Logo->Text(), "sharp logo");

  auto battle = engine::AssetPackage::Find("battle")->LoadAsset<engine::SceneAsset>("Assets/Scene/Battle.vessa");
  ASSERT_TRUE(battle);
  // Compares the objects themselves: the scene in battle gets the very panel that Hint brought,
  // not a second copy.
  EXPECT_EQ(battle->Roots()[0]->GetComponent<PackedView>()->Panel, panel);
}

TEST_F(PackLoadTest, AnotherVariantBringsItsOwnContentUnderTheSameNames) {
  Pack(pack::ShipMode::All);
  // The panel in ui is packed once and names just Assets/Tex/Logo.txt, so which text it shows
  // depends on the tex package that is open.
  OpenShipped("sd");
  auto panel = engine::AssetPackage::Find("ui")->LoadAsset<engine::GameObject>("Assets/UI/Panel.prefab");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetComponent<PackedView>()->Logo->Text(), "soft logo");
}

}  // namespace
}  // namespace hull::test

// What hull-pack writes is what the resource service reads: the package mode from the application
// folder, and the web mode from the content server over loopback.
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/resources/version/VersionInfo.h"
#include "support/LoopbackServer.h"

#include <chrono>
#include <thread>

namespace hull::test {
namespace {

class PackServeTest : public PackLoadTest {
 protected:
  // The service tests read two places: the built-in settings below app/builtin, and the packages
  // that Pack later writes to app/packages.
  void SetUp() override {
    PackLoadTest::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    WriteTestFile(dir / "app/builtin/Config/UseResourceTypeConfig.json", "{}");
    engine::Resources::SetRoot(dir / "app/builtin");
    engine::Device::Default().SetAppPath(dir / "app/packages");
  }

  // Two packages of the given load types, the view needing the configuration in the other one.
  void PackTwo(const std::string& configType, const std::string& uiType, bool compress) {
    const std::string zip = compress ? "true" : "false";
    // Replaces the fixture's manifest, so it must be set before Pack. Logo goes into ui here and
    // there is no tex package, which leaves config and ui needing each other.
    manifest = R"({"AppVersion": "1.2.0", "InternalResourceVersion": 3, "UpdatePrefixUri": "res/", "Packages": [
        {"Name": "config", "LoadType": ")" +
               configType + R"(", "Compress": )" + zip + R"(, "InApp": true,
         "Files": [{"Files": "Assets/Config/*.asset", "Kind": "Settings", "Class": "test.PackedConfig"}]},
        {"Name": "ui", "LoadType": ")" +
               uiType + R"(", "Compress": )" + zip + R"(, "InApp": true, "Files": ["Assets/UI/Icon.png",
         "Assets/UI/Panel.prefab", "Assets/UI/Glow.shader", "Assets/Tex/*"]}]})";
    // The constructor wrote Logo only below the variant folders. This manifest names no such
    // folder, so the file is needed at its plain path too.
    Content("Assets/Tex/Logo.txt", "logo");
    Content("Assets/UI/Glow.shader", "Shader \"UI/Glow\" {}");
    Pack(pack::ShipMode::All);
  }

  // Both the engine and the entity event system are stepped, and the sleep leaves real time for
  // loading and for the server. After 3000 frames, at least three seconds, it gives up.
  bool FrameUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      Step(1);
      auto events = EntityEventSystem::Instance();
      events->Update(1.0F / 60, 1.0F / 60);
      events->LateUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Loads the view through the service and checks what its dependency brought.
  void ExpectThePanelLoads() {
    Ref<engine::GameObject> panel;
    ResourceService::Instance()->LoadAsset<engine::GameObject>(
        "Assets/UI/Panel.prefab", [&](const Ref<engine::GameObject>& asset) { panel = asset; });
    // A failed ASSERT leaves this helper but not the test that called it, so the tests call it as
    // their last step.
    ASSERT_TRUE(FrameUntil([&] { return panel != nullptr; }));
    const auto view = panel->GetComponent<PackedView>();
    // Only the panel was asked for. A filled Config shows that the service also opened the config
    // package that the panel depends on.
    ASSERT_TRUE(view && view->Config);
    EXPECT_EQ(view->Config->Lives, 3);
    EXPECT_EQ(view->Logo->Text(), "logo");

    // A shader packs by its extension and loads as one.
    Ref<engine::Shader> glow;
    ResourceService::Instance()->LoadAsset<engine::Shader>("Assets/UI/Glow.shader",
                                                           [&](const Ref<engine::Shader>& asset) { glow = asset; });
    ASSERT_TRUE(FrameUntil([&] { return glow != nullptr; }));
    // The asset is named Glow, not UI/Glow as the shader's source declares itself.
    EXPECT_EQ(glow->Name(), "Glow");
  }
};

// The parameter is the load type of config alone; ui keeps the quick mask, so most runs mix two
// load types.
class PackedPackageModeTest : public PackServeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PackedPackageModeTest, LoadsPackedContentWithItsDependencies) {
  PackTwo(GetParam(), "LoadFromMemoryAndQuickDecrypt", true);
  bool ready = false;
  // The callback sets the flag, and no asset is requested until it has run, as the service has to
  // know the package list first.
  ResourceService::Instance()->InitLoaclResources([&] { ready = true; }, 2);
  ASSERT_TRUE(FrameUntil([&] { return ready; }));
  ExpectThePanelLoads();
}

INSTANTIATE_TEST_SUITE_P(EveryLoadType, PackedPackageModeTest,
                         ::testing::Values("LoadFromFile", "LoadFromMemory", "LoadFromMemoryAndQuickDecrypt",
                                           "LoadFromMemoryAndDecrypt"));

class PackedWebModeTest : public PackServeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PackedWebModeTest, LoadsPackedContentFromTheServer) {
  // Both packages get the same load type here and are left uncompressed.
  PackTwo(GetParam(), GetParam(), false);
  LoopbackServer web;
  web.ServeFolder(dir / "cdn");
  // The version file that the packer wrote supplies the hash code and MD5 of the version list, so
  // the test checks that they fit the list the server hands out. Here server is the fixture's path
  // below the temporary folder; the running server is web.
  const auto version = ReadVersionInfo(engine::FileSystem::Current().ReadAllText(dir / (server + "Version.txt")));
  bool ready = false;
  // The address repeats the folders below cdn: the platform, the manifest's AppVersion 1.2.0 and
  // its UpdatePrefixUri, "res/". A change to either in PackTwo must be made here too.
  ResourceService::Instance()->InitWebResources(
      version.SourceVersionData.VersionListHashCode, version.SourceVersionData.VersionListMd5Code,
      web.Url("/Android/1.2.0/res/"), [&] { ready = true; }, 2);
  ASSERT_TRUE(FrameUntil([&] { return ready; }));
  ExpectThePanelLoads();
}

// The web mode reads packages as they are served: neither masked nor compressed.
INSTANTIATE_TEST_SUITE_P(PlainLoadTypes, PackedWebModeTest, ::testing::Values("LoadFromFile", "LoadFromMemory"));

}  // namespace
}  // namespace hull::test
