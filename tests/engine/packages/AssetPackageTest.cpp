/*
 * Writes asset packages with AssetPackageWriter, opens them from memory, from a file or over HTTP,
 * and checks what comes out. Everything builds a package with one or more assets of each kind, and
 * ExpectEverything loads and compares them all, so each way of opening is held to the same result.
 * Loaded packages sit in a global list where package names and asset names must be unique; tests
 * therefore unload one before opening another with the same contents, and TearDown empties the
 * list. The other tests cover asynchronous loading, references between packages, damaged data,
 * unloading and scenes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/packages/AssetPackageWebRequest.h"
#include "hull/engine/packages/AssetPackageWriter.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/graphics/Texture.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace hull::test {

// Settings with a number, a text and two kinds of reference. Next points to its own type, which
// allows a loop of references and a reference to an asset of the wrong type.
class PackSettings : public engine::ScriptableObject {
 public:
  // The default differs from the 5 in the package, so reading 5 shows that the stored fields were
  // applied.
  std::int32_t Lives = 3;
  std::string Title;
  Ref<PackSettings> Next;
  Ref<engine::Sprite> Icon;
};

// A component for the template and the scene, to show that references inside them are filled in.
// It is also used as a registered class that is not a settings class.
class PackHolder : public engine::Behaviour {
 public:
  Ref<PackSettings> Settings;
  Ref<engine::TextAsset> Notes;
};

HULL_REGISTER_TYPE(PackSettings) {
  type.Field("Lives", &PackSettings::Lives)
      .Field("Title", &PackSettings::Title)
      .Field("Next", &PackSettings::Next)
      .Field("Icon", &PackSettings::Icon);
}
HULL_REGISTER_TYPE(PackHolder) {
  type.Base<engine::Behaviour>().Field("Settings", &PackHolder::Settings).Field("Notes", &PackHolder::Notes);
}

namespace {

using engine::AssetPackage;
using engine::AssetPackageWriter;

std::vector<std::byte> Bytes(std::string_view text) {
  std::vector<std::byte> bytes(text.size());
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

// The PNG signature and nine more bytes. The lengths are given because the second literal starts
// with a zero byte, where a string made from a bare pointer would end.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\1\2pixels", 9);

// The numbers within each of the rect, pivot and border differ, so a swapped pair would show. The
// rect ends at x = 31 and y = 42, inside the 32 x 48 picture that the test decoder returns.
engine::SpriteInfo IconInfo() {
  engine::SpriteInfo info;
  info.rect = Rect(1, 2, 30, 40);
  info.pivot = Vector2(0.25f, 0.75f);
  info.border = Vector4(1, 2, 3, 4);
  info.pixelsPerUnit = 64;
  return info;
}

// One asset of every kind, with references inside the package.
AssetPackageWriter Everything() {
  AssetPackageWriter writer("everything");
  writer.AddText("Assets/Text/Notes.txt", "some notes");
  writer.AddBytes("Assets/Text/Blob.bytes", Bytes(std::string("\0\xff\x01", 3)));
  writer.AddSprite("Assets/Art/Icon.png", Bytes(kPng), IconInfo());
  // The icon is referred to by its full asset name. Loading this asset loads the sprite too.
  writer.AddSettings("Assets/Config/Game.asset", Type::Of<PackSettings>(),
                     R"({"Lives": 5, "Title": "Hi", "Icon": {"asset": "Assets/Art/Icon.png"}})");
  writer.AddTemplate("Assets/Prefabs/Ship.prefab", R"({"components": [{"type": "test.PackHolder",
      "fields": {"Settings": {"asset": "Assets/Config/Game.asset"}, "Notes": {"asset": "Assets/Text/Notes.txt"}}}],
      "children": [{"name": "Gun"}]})");
  // A scene is an array of root objects, while the template above is a single object.
  writer.AddScene("Assets/Scenes/Battle.unity", R"([{"name": "Camera"}, {"name": "Board",
      "components": [{"type": "test.PackHolder", "fields": {"Settings": {"asset": "Assets/Config/Game.asset"}}}]}])");
  writer.AddShader("Assets/Shader/Glow.shader", "Shader \"Glow\" {}");
  return writer;
}

class AssetPackageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    folder = TestFolder();
    // Reads the test's picture: its signature, then any bytes; it is 32 x 48 pixels of one colour.
    engine::Texture2D::SetDecoder(
        [](std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height, std::vector<Color32>& pixels) {
          // Returning false tells the engine that the picture can't be read; the test with the
          // torn sprite relies on it.
          if (bytes.size() < 8 || std::memcmp(bytes.data(), kPng.data(), 8) != 0) return false;
          width = 32;
          height = 48;
          pixels.assign(32 * 48, Color32(9, 8, 7, 255));
          return true;
        });
  }
  void TearDown() override {
    // The list of packages is global: one left loaded would make the next test's package of the
    // same name fail to open. The assets go too, while the engine is still up.
    for (const auto& package : AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    EngineFixture::TearDown();
  }

  std::string WriteFile(const AssetPackageWriter& writer, const std::string& name) {
    std::string path = folder + "/" + name;
    writer.WriteTo(path);
    return path;
  }

  std::string folder;
};

// Loads each asset, so the package is left with all of them in memory. An ASSERT that fails in
// here returns from this function alone, and the calling test goes on.
void ExpectEverything(AssetPackage& package) {
  using namespace engine;
  EXPECT_EQ(package.Name(), "everything");
  // The names come back in the order in which they were added to the writer.
  EXPECT_EQ(package.GetAllAssetNames(),
            (std::vector<std::string>{"Assets/Text/Notes.txt", "Assets/Text/Blob.bytes", "Assets/Art/Icon.png",
                                      "Assets/Config/Game.asset", "Assets/Prefabs/Ship.prefab",
                                      "Assets/Scenes/Battle.unity", "Assets/Shader/Glow.shader"}));
  EXPECT_EQ(package.GetAllScenePaths(), std::vector<std::string>{"Assets/Scenes/Battle.unity"});
  EXPECT_TRUE(package.Contains("Assets/Art/Icon.png"));
  // Assets are found by their full name. The short name, without folder and extension, is just
  // what Name() of the loaded object returns.
  EXPECT_FALSE(package.Contains("Icon"));

  auto notes = package.LoadAsset<TextAsset>("Assets/Text/Notes.txt");
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->Name(), "Notes");
  EXPECT_EQ(notes->Text(), "some notes");
  EXPECT_EQ(package.LoadAsset<TextAsset>("Assets/Text/Blob.bytes")->Bytes(), Bytes(std::string("\0\xff\x01", 3)));

  auto icon = package.LoadAsset<Sprite>("Assets/Art/Icon.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Name(), "Icon");
  EXPECT_EQ(icon->Texture()->Width(), 32);
  EXPECT_EQ(icon->Texture()->GetPixel(3, 4), Color32(9, 8, 7, 255));
  EXPECT_EQ(icon->Rect().width, 30);
  EXPECT_EQ(icon->Rect().y, 2);
  EXPECT_EQ(icon->Pivot(), Vector2(0.25f, 0.75f));
  EXPECT_EQ(icon->Border(), Vector4(1, 2, 3, 4));
  EXPECT_EQ(icon->PixelsPerUnit(), 64);

  auto settings = package.LoadAsset<PackSettings>("Assets/Config/Game.asset");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->Name(), "Game");
  EXPECT_EQ(settings->Lives, 5);
  // Icon was loaded on its own above, so the reference must find that same object and not make a
  // second sprite.
  EXPECT_EQ(settings->Icon, icon);

  auto ship = package.LoadAsset<GameObject>("Assets/Prefabs/Ship.prefab");
  ASSERT_TRUE(ship);
  EXPECT_EQ(ship->Name(), "Ship");
  EXPECT_EQ(ship->Transform()->ChildCount(), 1);
  EXPECT_EQ(ship->GetComponent<PackHolder>()->Settings, settings);
  EXPECT_EQ(ship->GetComponent<PackHolder>()->Notes, notes);

  auto battle = package.LoadAsset<SceneAsset>("Assets/Scenes/Battle.unity");
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Name(), "Battle");
  EXPECT_EQ(battle->Path(), "Assets/Scenes/Battle.unity");
  ASSERT_EQ(battle->Roots().size(), 2u);
  EXPECT_EQ(battle->Roots()[1]->GetComponent<PackHolder>()->Settings, settings);

  // A package's shader is its own object, not the one found by name: unloading the package ends it alone.
  auto glow = package.LoadAsset<Shader>("Assets/Shader/Glow.shader");
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->Name(), "Glow");
  EXPECT_NE(glow, Shader::Find("Glow"));

  // The same object each time, whatever type it is asked as; another type or name gives null.
  EXPECT_EQ(package.LoadAsset("Assets/Config/Game.asset"), settings);
  EXPECT_EQ(package.LoadAsset<ScriptableObject>("Assets/Config/Game.asset"), settings);
  EXPECT_EQ(package.LoadAsset("Assets/Prefabs/Ship.prefab", Type::Of<hull::Object>()), ship);
  EXPECT_EQ(package.LoadAsset<TextAsset>("Assets/Config/Game.asset"), nullptr);
  EXPECT_EQ(package.LoadAsset<Sprite>("Assets/Nothing.png"), nullptr);
  // Asking for another asset type gives null, but a type that can't be an asset at all is an error
  // of the caller.
  EXPECT_THROW(package.LoadAsset("Assets/Text/Notes.txt", Type::Of<std::string>()), ArgumentError);

  // Scenes, templates and shaders count as well: seven entries, seven objects.
  EXPECT_EQ(package.LoadAllAssets().size(), 7u);
  auto texts = package.LoadAllAssets<TextAsset>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], notes);
}

}  // namespace

TEST_F(AssetPackageTest, EveryKindOfAssetComesBackFromMemoryAndFromFile) {
  auto writer = Everything();
  auto fromMemory = AssetPackage::LoadFromMemory(writer.ToBytes());
  ExpectEverything(*fromMemory);
  EXPECT_EQ(AssetPackage::GetAllLoadedPackages(), std::vector<Ref<AssetPackage>>{fromMemory});
  EXPECT_EQ(AssetPackage::Find("everything"), fromMemory);
  // The file below holds a package of the same name, which is refused while this one is loaded.
  fromMemory->Unload(true);

  auto fromFile = AssetPackage::LoadFromFile(WriteFile(writer, "everything.pack"));
  ExpectEverything(*fromFile);
  EXPECT_THROW(AssetPackage::LoadFromFile(folder + "/missing.pack"), IoError);
}

TEST_F(AssetPackageTest, ASpriteWhosePictureCantBeReadHasAnEmptyTextureAndAWarning) {
  AssetPackageWriter writer("broken");
  writer.AddSprite("Assets/Art/Torn.png", Bytes("not a picture"), IconInfo());
  auto package = AssetPackage::LoadFromMemory(writer.ToBytes());
  // Announced before the load, because that is when the picture is decoded and the warning logged.
  ExpectLog(engine::LogSeverity::Warning, "Torn");
  auto torn = package->LoadAsset<engine::Sprite>("Assets/Art/Torn.png");
  ASSERT_TRUE(torn);
  EXPECT_EQ(torn->Texture()->Width(), 0);
  // The border is stored beside the picture and not in it, so it survives bytes that can't be
  // decoded.
  EXPECT_EQ(torn->Border(), Vector4(1, 2, 3, 4));
}

TEST_F(AssetPackageTest, AnAsyncOpenCompletesInALaterFrameAndRegistersOnlyThen) {
  auto request = AssetPackage::LoadFromMemoryAsync(Everything().ToBytes());
  int completions = 0;
  request->Completed += [&](engine::AsyncOperation&) { ++completions; };
  EXPECT_FALSE(request->IsDone());
  // A request in progress is not in the list, so nobody can find a half-read package.
  EXPECT_TRUE(AssetPackage::GetAllLoadedPackages().empty());
  Step();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(request->Package());
  EXPECT_EQ(request->Error(), "");
  ExpectEverything(*request->Package());

  // From file too, and a damaged one completes with the reason and no package.
  request->Package()->Unload(true);
  auto fromFile = AssetPackage::LoadFromFileAsync(WriteFile(Everything(), "async.pack"));
  // Neither damaged bytes nor an absent file throws here: the caller learns of both from the
  // finished request.
  auto damaged = AssetPackage::LoadFromMemoryAsync(Bytes("HPAK not really"));
  auto missing = AssetPackage::LoadFromFileAsync(folder + "/missing.pack");
  Step();
  EXPECT_TRUE(fromFile->Package()) << fromFile->Error();
  EXPECT_TRUE(damaged->IsDone());
  EXPECT_EQ(damaged->Package(), nullptr);
  EXPECT_NE(damaged->Error().find("Package bytes"), std::string::npos) << damaged->Error();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_NE(missing->Error().find("missing.pack"), std::string::npos) << missing->Error();
}

TEST_F(AssetPackageTest, ALargeIndexIsReadOverSeveralFramesOrAtOnceWhenAsked) {
  AssetPackageWriter writer("large");
  // At 4096 entries a frame the count goes 4096, 8192, 10000: three frames.
  for (int i = 0; i < 10000; ++i) writer.AddText("t/" + std::to_string(i) + ".txt", std::to_string(i));
  auto bytes = writer.ToBytes();

  auto request = AssetPackage::LoadFromMemoryAsync(bytes);
  int frames = 0;
  float last = 0;
  // The limit of ten frames makes a request that never finishes fail the test instead of hanging
  // it.
  while (!request->IsDone() && frames < 10) {
    Step();
    ++frames;
    EXPECT_GE(request->Progress(), last);
    last = request->Progress();
  }
  EXPECT_EQ(frames, 3);  // 4096 entries a frame
  ASSERT_TRUE(request->Package());
  EXPECT_EQ(request->Package()->LoadAsset<engine::TextAsset>("t/9999.txt")->Text(), "9999");
  request->Package()->Unload(true);

  auto forced = AssetPackage::LoadFromMemoryAsync(bytes);
  // Reads the rest of the index in this call, without waiting for a frame.
  auto package = forced->PackageImmediate();
  ASSERT_TRUE(package);
  EXPECT_TRUE(forced->IsDone());
  Step(3);  // the slices still queued find the work done
  // Exactly one entry: the slices that ran afterwards must not register the package a second time.
  EXPECT_EQ(AssetPackage::GetAllLoadedPackages(), std::vector<Ref<AssetPackage>>{package});
}

TEST_F(AssetPackageTest, AnAsyncAssetLoadCompletesInTheNextFrameWithTheSameObject) {
  auto package = AssetPackage::LoadFromMemory(Everything().ToBytes());
  auto request = package->LoadAssetAsync<PackSettings>("Assets/Config/Game.asset");
  auto missing = package->LoadAssetAsync("Assets/None.asset");
  auto all = package->LoadAllAssetsAsync(Type::Of<engine::TextAsset>());
  EXPECT_FALSE(request->IsDone());
  Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Asset(), package->LoadAsset("Assets/Config/Game.asset"));
  EXPECT_TRUE(missing->IsDone());
  // An unknown name is no error for a request either: it finishes with null, as LoadAsset does.
  EXPECT_EQ(missing->Asset(), nullptr);
  EXPECT_EQ(all->AllAssets().size(), 2u);

  // Asking before the frame loads at once; a request outliving its package completes empty.
  auto early = package->LoadAssetAsync("Assets/Text/Notes.txt");
  EXPECT_EQ(early->Asset(), package->LoadAsset("Assets/Text/Notes.txt"));
  auto orphan = package->LoadAssetAsync("Assets/Text/Notes.txt");
  package->Unload(false);
  // The load was queued before the package was unloaded. It must notice that and end with an error
  // text instead of reading from a package that is gone.
  Step();
  EXPECT_TRUE(orphan->IsDone());
  EXPECT_EQ(orphan->Asset(), nullptr);
  EXPECT_NE(orphan->Error(), "");
}

TEST_F(AssetPackageTest, AMalformedAssetFailsNamingItAndTheKeyAndCanBeTriedAgain) {
  AssetPackageWriter writer("bad");
  // Four different faults: a text in a number field, a class that isn't registered, a registered
  // class that is a component, and a template that is an array instead of an object.
  writer.AddSettings("Assets/Bad.asset", Type::Of<PackSettings>(), R"({"Lives": "many"})");
  writer.AddSettings("Assets/Ghost.asset", "test.NoSuchClass", "{}");
  writer.AddSettings("Assets/NotSettings.asset", Type::Of<PackHolder>(), "{}");
  writer.AddTemplate("Assets/List.prefab", "[1]");
  auto package = AssetPackage::LoadFromMemory(writer.ToBytes());
  try {
    package->LoadAsset("Assets/Bad.asset");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    // The message leads from the asset to the key, so that the faulty entry can be found in a
    // large package.
    EXPECT_NE(std::string(error.what()).find("Assets/Bad.asset: Key 'Lives'"), std::string::npos) << error.what();
  }
  // The failure is not remembered as a null or half-filled object: a second try reads again and
  // throws again.
  EXPECT_THROW(package->LoadAsset("Assets/Bad.asset"), FormatError);
  EXPECT_THROW(package->LoadAsset("Assets/Ghost.asset"), FormatError);
  // Asked for as PackSettings, the entry of an unknown class simply doesn't match, which gives
  // null. Without a type, as above, it has to be read and fails.
  EXPECT_EQ(package->LoadAsset<PackSettings>("Assets/Ghost.asset"), nullptr);
  // Asking for one type passes over the entries of other kinds, so the broken ones don't spoil the
  // call.
  EXPECT_EQ(package->LoadAllAssets<engine::TextAsset>().size(), 0u);
  EXPECT_THROW(package->LoadAsset("Assets/NotSettings.asset"), FormatError);
  EXPECT_THROW(package->LoadAsset("Assets/List.prefab"), FormatError);
  auto async = package->LoadAssetAsync("Assets/Bad.asset");
  Step();
  EXPECT_EQ(async->Asset(), nullptr);
  EXPECT_NE(async->Error().find("Key 'Lives'"), std::string::npos) << async->Error();
}

TEST_F(AssetPackageTest, ReferencesReachIntoOtherLoadedPackagesAndNameTheOneMissing) {
  AssetPackageWriter icons("icons");
  icons.AddSprite("Assets/Art/Star.png", Bytes(kPng), IconInfo());
  AssetPackageWriter ui("ui");
  // Stores just the name. The package opens without icons being loaded, and the name serves to
  // explain a reference that can't be resolved.
  ui.AddDependency("icons");
  ui.AddSettings("Assets/Config/Ui.asset", Type::Of<PackSettings>(), R"({"Icon": {"asset": "Assets/Art/Star.png"}})");
  ui.AddSettings("Assets/Config/Lost.asset", Type::Of<PackSettings>(), R"({"Icon": {"asset": "Assets/Art/None.png"}})");
  ui.AddSettings("Assets/Config/Wrong.asset", Type::Of<PackSettings>(),
                 R"({"Next": {"asset": "Assets/Art/Star.png"}})");

  auto uiPackage = AssetPackage::LoadFromMemory(ui.ToBytes());
  try {
    uiPackage->LoadAsset("Assets/Config/Ui.asset");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    std::string message = error.what();
    // The message has to name the asset being read, its package, the asset it wants and the
    // dependency that should be loaded first.
    for (const char* part : {"'Assets/Config/Ui.asset'", "'ui'", "'Assets/Art/Star.png'", "'icons'", "not loaded"}) {
      EXPECT_NE(message.find(part), std::string::npos) << message;
    }
  }

  // Loading the other package now is enough: the ui package stays as it is, and the same load
  // works.
  auto iconPackage = AssetPackage::LoadFromMemory(icons.ToBytes());
  auto settings = uiPackage->LoadAsset<PackSettings>("Assets/Config/Ui.asset");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->Icon, iconPackage->LoadAsset("Assets/Art/Star.png"));
  try {
    uiPackage->LoadAsset("Assets/Config/Lost.asset");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    // With each dependency loaded the reason is a different one: the asset exists nowhere.
    EXPECT_NE(std::string(error.what()).find("which no loaded package holds"), std::string::npos) << error.what();
  }
  try {
    uiPackage->LoadAsset("Assets/Config/Wrong.asset");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    // The star is found, but it is a sprite and Next holds PackSettings.
    EXPECT_NE(std::string(error.what()).find("is not a 'test.PackSettings'"), std::string::npos) << error.what();
  }
}

TEST_F(AssetPackageTest, AReferenceLoopFailsInsteadOfRecursingForEver) {
  AssetPackageWriter writer("loop");
  // Reading A needs B, and reading B needs A again while A is still unfinished.
  writer.AddSettings("Assets/A.asset", Type::Of<PackSettings>(), R"({"Next": {"asset": "Assets/B.asset"}})");
  writer.AddSettings("Assets/B.asset", Type::Of<PackSettings>(), R"({"Next": {"asset": "Assets/A.asset"}})");
  auto package = AssetPackage::LoadFromMemory(writer.ToBytes());
  try {
    package->LoadAsset("Assets/A.asset");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("refers to itself"), std::string::npos) << error.what();
  }
  EXPECT_THROW(package->LoadAsset("Assets/B.asset"), FormatError);  // nothing stays marked as reading
}

TEST_F(AssetPackageTest, ASecondPackageWithTheSameNameOrAnAssetNameIsRefused) {
  auto first = AssetPackage::LoadFromMemory(Everything().ToBytes());
  EXPECT_THROW(AssetPackage::LoadFromMemory(Everything().ToBytes()), InvalidOperationError);
  AssetPackageWriter clash("other");
  // Here the package name is new but an asset name is taken. References are resolved by asset name
  // across packages, so two holders would be ambiguous; the error names the package that has it.
  clash.AddText("Assets/Text/Notes.txt", "again");
  try {
    AssetPackage::LoadFromMemory(clash.ToBytes());
    FAIL() << "no error";
  } catch (const InvalidOperationError& error) {
    EXPECT_NE(std::string(error.what()).find("'everything'"), std::string::npos) << error.what();
  }
  // The asynchronous open applies the same rule, but reports it in the finished request.
  auto async = AssetPackage::LoadFromMemoryAsync(Everything().ToBytes());
  Step();
  EXPECT_EQ(async->Package(), nullptr);
  EXPECT_NE(async->Error().find("already loaded"), std::string::npos) << async->Error();
  EXPECT_EQ(AssetPackage::GetAllLoadedPackages().size(), 1u);

  // Unloading frees the names even though the loaded assets are kept.
  first->Unload(false);
  EXPECT_TRUE(AssetPackage::LoadFromMemory(clash.ToBytes()));
  // Now the package name is free, but the notes belong to the package loaded on the line before.
  EXPECT_THROW(AssetPackage::LoadFromMemory(Everything().ToBytes()), InvalidOperationError);
}

TEST_F(AssetPackageTest, EveryTruncationAndDamageOfTheTableFailsClearly) {
  AssetPackageWriter writer("small");
  writer.AddDependency("base");
  writer.AddText("a.txt", "alpha");
  writer.AddSettings("b.asset", Type::Of<PackSettings>(), "{}");
  auto good = writer.ToBytes();

  // Tries each length from 0 to one byte short. Even the last cut has to fail on opening, as the
  // contents of b.asset then reach past the end.
  for (size_t length = 0; length < good.size(); ++length) {
    std::vector<std::byte> cut(good.begin(), good.begin() + std::ptrdiff_t(length));
    EXPECT_THROW(AssetPackage::LoadFromMemory(cut), FormatError) << "cut at " << length;
  }
  // Offsets: header 0..11 (magic, version, index length); index from 12: name "small" (2 + 5),
  // dependency count 4, "base" (2 + 4), asset count 4, then "a.txt" (2 + 5), kind 1 byte, type 2,
  // offset 8, length 8.
  const size_t count = 12 + 7 + 4 + 6;
  // With the asset count at 12 + 7 + 4 + 6 = 29, the kind is at 40, the offset at 43 and the
  // length at 51. The dependency count is at 19, which the table below writes as count - 10. A
  // change to the names above or to the format moves them all.
  const size_t firstKind = count + 4 + 7;
  const size_t firstOffset = firstKind + 1 + 2;
  // Works on a copy, so each case has just its own damage.
  auto patch = [&](size_t at, std::vector<std::uint8_t> values) {
    auto bytes = good;
    for (size_t i = 0; i < values.size(); ++i) bytes[at + i] = std::byte{values[i]};
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
    const char* message;
  };
  // Numbers are stored low byte first: a 2 at byte 4 makes version 2, and FF FF FF 7F at byte 8
  // makes an index length of 2147483647. Such counts and lengths must be checked against the bytes
  // present before they are used.
  std::vector<Case> cases = {
      {"bad magic", patch(0, {'X'}), "bad magic"},
      {"newer version", patch(4, {2}), "version 2"},
      {"index past the end", patch(8, {0xFF, 0xFF, 0xFF, 0x7F}), "past the end"},
      {"huge asset count", patch(count, {0xFF, 0xFF, 0xFF, 0xFF}), "asset count"},
      {"huge dependency count", patch(count - 10, {0xFF, 0xFF, 0xFF, 0xFF}), "dependency count"},
      {"unknown kind", patch(firstKind, {9}), "unknown kind 9"},
      {"offset inside the index", patch(firstOffset, {0, 0, 0, 0, 0, 0, 0, 0}), "outside the file"},
      {"length past the end", patch(firstOffset + 8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       "outside the file"},
      {"empty package name", patch(12, {0, 0}), ""},
      {"settings without a class", patch(firstKind, {1}), ""},
  };
  for (const auto& item : cases) {
    try {
      AssetPackage::LoadFromMemory(item.bytes);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << item.what << ": no error";
    } catch (const FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(item.message), std::string::npos) << item.what << ": " << error.what();
    }
  }
  // None of the failed opens may leave an entry in the list.
  EXPECT_TRUE(AssetPackage::GetAllLoadedPackages().empty());

  // A file cut after it was opened fails the read, not the process.
  std::string path = WriteFile(writer, "cut.pack");
  // Opening a file reads the index, and an asset's contents are read when it is loaded, so damage
  // done in between shows up only then.
  auto package = AssetPackage::LoadFromFile(path);
  engine::FileSystem::Current().WriteAllBytes(path, std::span(good).first(good.size() - 1));
  EXPECT_THROW(package->LoadAsset("b.asset"), IoError);
  // The lost byte belongs to b.asset, whose contents come last, so the text before it can still be
  // read.
  EXPECT_EQ(package->LoadAsset<engine::TextAsset>("a.txt")->Text(), "alpha");
}

TEST_F(AssetPackageTest, UnloadingWithTheAssetsDestroysThemAndWithoutKeepsThem) {
  auto package = AssetPackage::LoadFromMemory(Everything().ToBytes());
  auto notes = package->LoadAsset<engine::TextAsset>("Assets/Text/Notes.txt");
  auto ship = package->LoadAsset<engine::GameObject>("Assets/Prefabs/Ship.prefab");
  auto battle = package->LoadAsset<engine::SceneAsset>("Assets/Scenes/Battle.unity");
  // A child, to show that destroying the template takes its whole tree along.
  auto gun = ship->Transform()->GetChild(0)->GameObject();
  package->Unload(true);
  EXPECT_FALSE(engine::IsAlive(package));
  EXPECT_FALSE(engine::IsAlive(notes));
  EXPECT_FALSE(engine::IsAlive(ship));
  EXPECT_FALSE(engine::IsAlive(gun));
  EXPECT_FALSE(engine::IsAlive(battle));
  // The references still hold the objects, so using one is an error that can be caught and not an
  // access to freed memory.
  EXPECT_THROW(notes->Text(), DisposedError);
  EXPECT_THROW(package->LoadAsset("Assets/Text/Notes.txt"), DisposedError);
  EXPECT_THROW(package->GetAllAssetNames(), DisposedError);
  EXPECT_TRUE(AssetPackage::GetAllLoadedPackages().empty());
  package->Unload(true);  // a second time does nothing

  auto again = AssetPackage::LoadFromFile(WriteFile(Everything(), "again.pack"));
  auto kept = again->LoadAsset<PackSettings>("Assets/Config/Game.asset");
  again->Unload(false);
  EXPECT_TRUE(engine::IsAlive(kept));
  EXPECT_EQ(kept->Lives, 5);
  // The icon was loaded only through the settings' reference, and it is kept just the same.
  EXPECT_TRUE(engine::IsAlive(kept->Icon));
  // Keeping the assets doesn't keep the package: it can't load anything more.
  EXPECT_THROW(again->LoadAsset("Assets/Text/Notes.txt"), DisposedError);
  EXPECT_THROW(again->LoadAssetAsync("Assets/Text/Notes.txt"), DisposedError);
  EXPECT_EQ(AssetPackage::Find("everything"), nullptr);
}

TEST_F(AssetPackageTest, APackageSceneLoadsAdditivelyByAssetOrSceneNameAndUnloadsByName) {
  using engine::SceneManager;
  auto package = AssetPackage::LoadFromMemory(Everything().ToBytes());
  // A scene that is already open, to show that an additive load leaves it in place.
  SceneManager::CreateScene("Main");
  auto byPath = SceneManager::LoadSceneAsync("Assets/Scenes/Battle.unity", engine::LoadSceneMode::Additive);
  Step(2);
  ASSERT_TRUE(byPath->IsDone());
  auto battle = SceneManager::GetSceneByName("Battle");
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Path(), "Assets/Scenes/Battle.unity");
  EXPECT_EQ(battle->RootCount(), 2);
  EXPECT_TRUE(SceneManager::GetSceneByName("Main"));
  auto board = battle->GetRootGameObjects()[1];
  // The scene's component refers to the same settings object that the package returns.
  EXPECT_EQ(board->GetComponent<PackHolder>()->Settings, package->LoadAsset("Assets/Config/Game.asset"));

  auto unload = SceneManager::UnloadSceneAsync("Battle");
  ASSERT_TRUE(unload);
  Step(2);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(battle->IsLoaded());
  // With no scene of that name loaded there is nothing to wait for, so no operation is returned.
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Battle"), nullptr);

  // The short scene name works as well as the full path, and this call needs no step before the
  // scene can be found.
  SceneManager::LoadScene("Battle", engine::LoadSceneMode::Additive);
  EXPECT_TRUE(SceneManager::GetSceneByName("Battle"));
  package->Unload(true);
  // The scene name is known through the package, so it can't be loaded once that is gone.
  EXPECT_THROW(SceneManager::LoadScene("Battle", engine::LoadSceneMode::Additive), KeyNotFoundError);
}

TEST_F(AssetPackageTest, TheWriterRefusesBadEntriesAndLeavesItselfUnchanged) {
  AssetPackageWriter writer("w");
  writer.AddText("a", "1");
  EXPECT_THROW(writer.AddText("a", "2"), ArgumentError);
  EXPECT_THROW(writer.AddText("", "2"), ArgumentError);
  // The index stores the length of a name in two bytes, so 65535 is the largest that fits.
  EXPECT_THROW(writer.AddText(std::string(70000, 'n'), "2"), ArgumentError);
  EXPECT_THROW(writer.AddTemplate("t", "{not json"), FormatError);
  EXPECT_THROW(writer.AddSettings("s", "", "{}"), ArgumentError);
  // A package can't depend on itself.
  EXPECT_THROW(writer.AddDependency("w"), ArgumentError);
  EXPECT_THROW(AssetPackageWriter(""), ArgumentError);
  writer.AddDependency("d");
  // A repeated dependency is dropped quietly, unlike a repeated asset name, which is refused.
  writer.AddDependency("d");
  // Still just the first text: each refused call must leave no trace, or the package written below
  // would carry it.
  EXPECT_EQ(writer.AssetCount(), 1u);
  auto package = AssetPackage::LoadFromMemory(writer.ToBytes());
  EXPECT_EQ(package->Dependencies(), std::vector<std::string>{"d"});
  EXPECT_EQ(package->GetAllAssetNames(), std::vector<std::string>{"a"});
}

TEST_F(AssetPackageTest, AWebRequestYieldsThePackageOrTheReasonItHasNone) {
  LoopbackServer server;
  auto good = Everything().ToBytes();
  // The length is passed because the package holds zero bytes.
  server.AddFile("/everything.pack", std::string(reinterpret_cast<const char*>(good.data()), good.size()));
  server.AddFile("/junk.pack", "junk");
  server.ErrorPage(404, "/gone.pack");
  // Steps frames until the request is done. The answer comes over a real socket, so frames alone
  // are not enough: the short sleep gives the server time, and the limit of five seconds turns a
  // lost answer into a failed test. The result says whether it finished.
  auto pump = [&](engine::AssetPackageWebRequest& request) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.IsDone();
  };

  auto request = engine::AssetPackageWebRequest::Get(server.Url("/everything.pack"));
  int completions = 0;
  request->Completed += [&](engine::AsyncOperation&) { ++completions; };
  request->Send();
  EXPECT_FALSE(request->IsDone());
  // A request can be sent once; a second Send is refused while the first is under way.
  EXPECT_THROW(request->Send(), InvalidOperationError);
  ASSERT_TRUE(pump(*request));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request->Result(), engine::WebResult::Success);
  ASSERT_TRUE(request->Package());
  ExpectEverything(*request->Package());

  auto junk = engine::AssetPackageWebRequest::Get(server.Url("/junk.pack"));
  junk->Send();
  ASSERT_TRUE(pump(*junk));
  // The download itself worked, so this is not a protocol error: the bytes just aren't a package.
  EXPECT_EQ(junk->Result(), engine::WebResult::DataProcessingError);
  EXPECT_EQ(junk->Package(), nullptr);

  auto gone = engine::AssetPackageWebRequest::Get(server.Url("/gone.pack"));
  gone->Send();
  ASSERT_TRUE(pump(*gone));
  EXPECT_EQ(gone->Result(), engine::WebResult::ProtocolError);
  EXPECT_EQ(gone->ResponseCode(), 404);

  // A check that refuses the bytes fails the request before any package is made.
  request->Package()->Unload(true);
  // The first package was unloaded above, as its name would otherwise be refused and hide whether
  // the check did its work.
  auto checked = engine::AssetPackageWebRequest::Get(server.Url("/everything.pack"));
  checked->SetCheck([](std::span<const std::byte> bytes) {
    // What the check throws becomes the request's error text, and the bytes are not opened as a
    // package.
    throw FormatError("length " + std::to_string(bytes.size()) + " is not the listed one");
  });
  checked->Send();
  ASSERT_TRUE(pump(*checked));
  EXPECT_EQ(checked->Result(), engine::WebResult::DataProcessingError);
  EXPECT_NE(checked->Error().find("is not the listed one"), std::string::npos);
  EXPECT_TRUE(AssetPackage::GetAllLoadedPackages().empty());
}

}  // namespace hull::test
