/*
 * Loads settings, object templates, texts and bytes through Resources from a folder written anew
 * by SetUp, and checks what comes out. Two registered types, a settings asset and a component,
 * supply one field for each kind of value the JSON can hold. The tests then follow a template from
 * its file to an inert tree and on to live copies made by Instantiate, where references must point
 * at the right objects. Faulty files and failing reads must end in errors that leave later loads
 * working.
 */
#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/FailingFileSystem.h"

namespace hull::test {

// The gap matters: High is 2 but stands second, so reading a number as a position instead of a
// value would be noticed.
enum class Quality { Low = 0, High = 2 };

class GameSettings : public engine::ScriptableObject {
 public:
  // The defaults differ from the values in Config/Game.json, so a key that was read can be told
  // from one that was skipped.
  std::int32_t Lives = 3;
  std::string Title = "Untitled";
  Quality Level = Quality::Low;
  std::vector<float> Speeds;
  // A reference to the same type lets one asset name another, or itself, as the Loop/A case does.
  Ref<GameSettings> Fallback;
};

class Mover : public engine::Behaviour {
 public:
  float Speed = 1;
  Ref<engine::GameObject> Target;
  Ref<engine::Transform> Anchor;
  Ref<Mover> Partner;
  std::vector<Ref<engine::GameObject>> Waypoints;
  Ref<GameSettings> Settings;
  // Left out of the registration below on purpose of the copy test: Instantiate copies registered
  // fields, so this one stays null in a copy.
  std::vector<std::string>* wakes = nullptr;

 protected:
  void Awake() override {
    if (wakes) wakes->push_back(DebugName());
  }
};

HULL_REGISTER_ENUM(Quality, Low, High);
// The strings are the keys accepted in JSON; a key without a field here is an error, as the
// 'Wings' case shows.
HULL_REGISTER_TYPE(GameSettings) {
  type.Field("Lives", &GameSettings::Lives)
      .Field("Title", &GameSettings::Title)
      .Field("Level", &GameSettings::Level)
      .Field("Speeds", &GameSettings::Speeds)
      .Field("Fallback", &GameSettings::Fallback);
}
// Base names the parent type, and the component is then addressed in JSON as "test.Mover".
HULL_REGISTER_TYPE(Mover) {
  type.Base<engine::Behaviour>()
      .Field("Speed", &Mover::Speed)
      .Field("Target", &Mover::Target)
      .Field("Anchor", &Mover::Anchor)
      .Field("Partner", &Mover::Partner)
      .Field("Waypoints", &Mover::Waypoints)
      .Field("Settings", &Mover::Settings);
}

namespace {

using engine::GameObject;
using engine::Resources;

// Object paths start at the template's root, wherever the component sits: "" is Ship itself, and
// the Mover on Gun reaches its own object with "Gun", not "". Gun is inactive and its Mover
// disabled, so both flags can be followed through loading and copying.
const char* kTemplate = R"({
  "name": "Ship",
  "tag": "Player",
  "layer": "UI",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [
    {"type": "test.Mover", "fields": {
      "Speed": 4.5,
      "Target": {"object": "Gun/Barrel"},
      "Anchor": {"object": "Gun"},
      "Partner": {"object": "Gun", "component": "test.Mover"},
      "Waypoints": [{"object": ""}, {"object": "Gun"}, null],
      "Settings": {"asset": "Config/Game"}}}
  ],
  "children": [
    {"name": "Gun", "active": false,
     "components": [{"type": "test.Mover", "enabled": false, "fields": {"Target": {"object": "Gun"}}}],
     "children": [{"name": "Barrel"}]}
  ]
})";

class AssetsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    folder = TestFolder();
    // Asset paths are relative to this root and carry no extension: "Config/Game" finds
    // Config/Game.json.
    Resources::SetRoot(folder);
    WriteTestFile(folder, "Config/Game.json", R"({"Lives": 5, "Level": "High", "Speeds": [1.5, 2]})");
    WriteTestFile(folder, "Prefabs/Ship.json", kTemplate);
  }

  // The FormatError message of loading `json` as `T` from "Bad.json".
  template <class T>
  std::string ErrorOf(const std::string& json) {
    WriteTestFile(folder, "Bad.json", json);
    // Each call reuses the name "Bad", so assets left from an earlier call are dropped before the
    // new text is loaded.
    Resources::UnloadUnusedAssets();
    try {
      Resources::Load<T>("Bad");
    } catch (const FormatError& error) {
      return error.what();
    }
    // Matches none of the expected messages, so a faulty file that loads without complaint fails
    // its case.
    return "no error";
  }

  std::string folder;
};

TEST_F(AssetsTest, SettingsReadTheirFieldsAndKeepDefaultsForAbsentKeys) {
  auto settings = Resources::Load<GameSettings>("Config/Game");
  ASSERT_NE(settings, nullptr);
  // The name is the last part of the path, without folder or extension.
  EXPECT_EQ(settings->Name(), "Game");
  EXPECT_EQ(settings->Lives, 5);
  EXPECT_EQ(settings->Title, "Untitled");
  EXPECT_EQ(settings->Level, Quality::High);
  EXPECT_EQ(settings->Speeds, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(Resources::Load<GameSettings>("Config/Game"), settings) << "loaded once";
  // A missing file gives null, whereas a file that exists but cannot be read or parsed throws.
  EXPECT_EQ(Resources::Load<GameSettings>("Config/Missing"), nullptr);

  WriteTestFile(folder, "Config/Numbered.json", R"({"Level": 2, "Fallback": {"asset": "Config/Game"}})");
  auto numbered = Resources::Load<GameSettings>("Config/Numbered");
  EXPECT_EQ(numbered->Level, Quality::High);
  // An asset reference resolves to the instance already loaded, not to a second one with equal
  // values.
  EXPECT_EQ(numbered->Fallback, settings);

  auto copy = engine::Instantiate(settings);
  EXPECT_NE(copy, settings);
  EXPECT_EQ(copy->Speeds, settings->Speeds);
  EXPECT_EQ(copy->Name(), "Game(Clone)");

  // The destroyed asset must not be handed out from the cache; the next Load has to build a new
  // instance.
  engine::DestroyImmediate(settings);
  auto again = Resources::Load<GameSettings>("Config/Game");
  EXPECT_NE(again, settings) << "a destroyed asset is read again";
}

TEST_F(AssetsTest, BuiltInReadsGoThroughTheFileSeam) {
  // Wraps the file system in use, so loading runs against the real test files except where a
  // failure is ordered.
  auto failing = MakeRef<FailingFileSystem>(engine::FileSystem::CurrentRef());
  engine::FileSystem::SetCurrent(failing);
  failing->FailAt(2);  // the existence test passes, the read fails
  EXPECT_THROW(Resources::Load<GameSettings>("Config/Game"), IoError);
  EXPECT_EQ(Resources::Load<GameSettings>("Config/Game")->Lives, 5) << "a failed read is not kept";
}

TEST_F(AssetsTest, MalformedFilesGiveOneErrorNamingTheFileAndTheKey) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The messages are prefixes. They give the path to the fault: the key, then a list index counted
  // from 0, so in [1, "x"] the text is reported at [1].
  const Case settings[] = {
      {R"({"Wings": 2})", "Bad.json: Key 'Wings': 'test.GameSettings' has no such field."},
      {R"({"Lives": "many"})", "Bad.json: Key 'Lives': expected an integer, found a text."},
      {R"({"Level": "Medium"})", "Bad.json: Key 'Level': expected a value of test.Quality, found a text."},
      {R"({"Speeds": [1, "x"]})", "Bad.json: Key 'Speeds': [1]: expected a number, found a text."},
      {R"({"Fallback": {"asset": "Nowhere"}})", "Bad.json: Key 'Fallback.asset': there is no asset 'Nowhere'."},
      {R"({"Fallback": {"object": "X"}})", "Bad.json: Key 'Fallback.object': a settings asset has no objects"},
      {R"([1, 2])", "Bad.json: expected an object of test.GameSettings, found a list."},
      {R"({"Lives": )", "Bad.json: the JSON is malformed"},
  };
  for (const auto& c : settings) {
    EXPECT_TRUE(ErrorOf<GameSettings>(c.json).starts_with(c.message)) << ErrorOf<GameSettings>(c.json);
  }
  // Paths grow through nested objects: the empty first child is valid, so the unknown component
  // type lies under children[1].
  const Case templates[] = {
      {R"({"name": 3})", "Bad.json: Key 'name': expected a text, found an integer."},
      {R"({"colour": "red"})", "Bad.json: Key 'colour': an object has no such key."},
      {R"({"layer": 40})", "Bad.json: Key 'layer': a layer lies between 0 and 31."},
      {R"({"tag": "Hero"})", "Bad.json: Key 'tag': the tag is not defined."},
      {R"({"transform": {"position": [1, 2]}})", "Bad.json: Key 'transform.position': expected a list of 3 numbers"},
      {R"({"children": [{}, {"components": [{"type": "test.Nope"}]}]})",
       "Bad.json: Key 'children[1].components[0].type': there is no component type 'test.Nope'."},
      {R"({"components": [{"type": "test.Mover", "fields": {"Speed": true}}]})",
       "Bad.json: Key 'components[0].fields.Speed': expected a number, found a boolean."},
      {R"({"components": [{"type": "test.Mover", "fields": {"Target": {"object": "Ghost"}}}]})",
       "Bad.json: Key 'components[0].fields.Target.object': there is no object 'Ghost'."},
      {R"({"components": [{"type": "engine.Transform"}]})",
       "Bad.json: Key 'components[0].type': the transform has its own key."},
  };
  for (const auto& c : templates) {
    EXPECT_TRUE(ErrorOf<GameObject>(c.json).starts_with(c.message)) << ErrorOf<GameObject>(c.json);
  }
}

TEST_F(AssetsTest, ATemplateIsAnInertTreeWithItsReferencesResolved) {
  auto ship = Resources::Load<GameObject>("Prefabs/Ship");
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(ship->IsAsset());
  EXPECT_EQ(ship->Scene(), nullptr);
  EXPECT_EQ(ship->Tag(), "Player");
  // The file gives the layer by its name "UI", which is resolved to the number 5.
  EXPECT_EQ(ship->Layer(), 5);
  EXPECT_NEAR(ship->Transform()->LocalPosition().z, 3, 1e-6);
  // A turn of 90 degrees about y takes forward from +z to +x, giving x = 1. Read as radians, 90
  // would give about 0.894.
  EXPECT_NEAR(ship->Transform()->Forward().x, 1, 1e-6) << "Euler degrees about y";
  auto mover = ship->GetComponent<Mover>();
  // Find has to reach Gun although it is inactive.
  auto gun = ship->Transform()->Find("Gun")->GameObject();
  EXPECT_FLOAT_EQ(mover->Speed, 4.5f);
  EXPECT_EQ(mover->Target, ship->Transform()->Find("Gun/Barrel")->GameObject());
  EXPECT_EQ(mover->Anchor, gun->Transform());
  EXPECT_EQ(mover->Partner, gun->GetComponent<Mover>());
  // "" gives the ship itself, and null stays as an entry, so the list keeps its length of 3.
  EXPECT_EQ(mover->Waypoints, (std::vector<Ref<GameObject>>{ship, gun, nullptr}));
  EXPECT_EQ(mover->Settings, Resources::Load<GameSettings>("Config/Game"));
  EXPECT_FALSE(gun->GetComponent<Mover>()->Enabled());
  EXPECT_FALSE(gun->ActiveSelf());
  // Checked after a full load: objects that entered the scene would appear among its roots.
  EXPECT_EQ(engine::SceneManager::ActiveScene()->RootCount(), 0) << "templates live in no scene";
}

TEST_F(AssetsTest, InstantiateCopiesDeeplyAndPointsInnerReferencesAtTheCopies) {
  auto ship = Resources::Load<GameObject>("Prefabs/Ship");
  std::vector<std::string> wakes;
  // Set on the template itself, so a copy that took over every member would carry this pointer
  // too.
  ship->GetComponent<Mover>()->wakes = &wakes;  // not a registered field: not copied

  auto parent = GameObject::Create("Hangar");
  parent->Transform()->SetPosition({100, 0, 0});
  auto copy = engine::Instantiate(ship, parent->Transform());
  EXPECT_EQ(copy->Name(), "Ship(Clone)");
  EXPECT_FALSE(copy->IsAsset());
  EXPECT_EQ(copy->Transform()->Parent(), parent->Transform());
  // The parent is at x = 100 and not scaled, and the template's local x is 1: 100 + 1 = 101.
  EXPECT_NEAR(copy->Transform()->Position().x, 101, 1e-4) << "the local place is kept under a parent";

  auto mover = copy->GetComponent<Mover>();
  auto gun = copy->Transform()->Find("Gun")->GameObject();
  EXPECT_NE(mover, ship->GetComponent<Mover>());
  // Compared with objects found under the copy; a reference still pointing into the template would
  // fail here.
  EXPECT_EQ(mover->Target, copy->Transform()->Find("Gun/Barrel")->GameObject());
  EXPECT_EQ(mover->Anchor, gun->Transform());
  EXPECT_EQ(mover->Partner, gun->GetComponent<Mover>());
  EXPECT_EQ(mover->Waypoints, (std::vector<Ref<GameObject>>{copy, gun, nullptr}));
  EXPECT_EQ(mover->Settings, ship->GetComponent<Mover>()->Settings) << "references outside stay";
  EXPECT_EQ(gun->GetComponent<Mover>()->Target, gun);
  EXPECT_EQ(mover->wakes, nullptr);
  EXPECT_FALSE(gun->GetComponent<Mover>()->Enabled());
  EXPECT_FALSE(gun->ActiveInHierarchy());

  // A copy of a live object: its own Awake runs, and a copy of a copy remaps again. At the root it
  // takes the original's world place but its own local scale, not its parents' too.
  parent->Transform()->SetLocalScale({3, 3, 3});
  // Given a component, Instantiate copies its whole object tree and returns the matching component
  // of the copy.
  auto second = engine::Instantiate(mover);
  EXPECT_EQ(second->GameObject()->Name(), "Ship(Clone)(Clone)");
  EXPECT_EQ(second->Target->Transform()->Root(), second->Transform());
  EXPECT_EQ(second->Transform()->Parent(), nullptr);
  // With the parent now scaled by 3, the original stands at 100 + 3 * 1 = 103. The local scale
  // stays 2; taking the parent's in as well would make it 6.
  EXPECT_NEAR(second->Transform()->Position().x, 103, 1e-4) << "at the root with the original's world place";
  EXPECT_NEAR(second->Transform()->LocalScale().x, 2, 1e-4);

  // The given position replaces the template's y of 2. glm::quat takes w first, so this is no
  // rotation.
  auto placed = engine::Instantiate(ship, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(placed->Transform()->Position().y, 5, 1e-6);
  EXPECT_THROW(engine::Instantiate(Ref<GameObject>()), NullError);
}

TEST_F(AssetsTest, ResourcesFindTextsAndBytesAndKeepInsideTheirFolder) {
  WriteTestFile(folder, "Texts/Hello.txt", "héllo");
  // The explicit length is needed because the second byte is 0; a plain C string would end there,
  // after one byte.
  WriteTestFile(folder, "Data/Blob.bytes", std::string("\x01\x00\x02", 3));
  auto hello = Resources::Load<engine::TextAsset>("Texts/Hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->Text(), "héllo");
  EXPECT_EQ(Resources::Load<engine::TextAsset>("Data/Blob")->Bytes().size(), 3u);
  // The requested type decides how a file is read: the path that gave GameSettings elsewhere gives
  // its raw text here.
  EXPECT_EQ(Resources::Load<engine::TextAsset>("Config/Game")->Text().front(), '{') << "JSON as text";
  EXPECT_NE(As<GameObject>(Resources::Load("Prefabs/Ship", Type::Of<engine::EngineObject>())), nullptr);
  // Paths that climb out of the root or are absolute are refused with an error instead of giving
  // null like a missing asset. A component type is refused too, since it cannot be loaded by
  // itself.
  EXPECT_THROW(Resources::Load("../secret", Type::Of<engine::TextAsset>()), ArgumentError);
  EXPECT_THROW(Resources::Load("/etc/passwd", Type::Of<engine::TextAsset>()), ArgumentError);
  EXPECT_THROW(Resources::Load("Texts/Hello", Type::Of<Mover>()), ArgumentError);

  // The asset names itself, so resolving the reference needs an asset that is still loading; this
  // must end in an error, not in endless recursion.
  WriteTestFile(folder, "Loop/A.json", R"({"Fallback": {"asset": "Loop/A"}})");
  EXPECT_THROW(Resources::Load<GameSettings>("Loop/A"), FormatError);
}

}  // namespace
}  // namespace hull::test
