/*
 * Drives the local resource controller through its refusals, its set-up order and unreadable
 * package lists, then checks the default helper on its own. One test uses a controller with
 * content installed and loader agents present; the others wire up a bare one by hand, because
 * several setters are refused once agents exist. Refusals are expected inside the call, while
 * results that come later are awaited by running frames. The helper tests send user data or a
 * served file through it and look at what the callbacks receive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hull/engine/files/FileSystem.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "hull/engine/web/WebRequest.h"
#include "resources/loader/LoaderTestBase.h"
#include "support/ExpectError.h"
#include "support/LoopbackServer.h"

namespace hull::test {
namespace {

using engine::GameObject;

TEST_F(LocalContentTest, ArgumentsAreCheckedBeforeAnythingIsLoaded) {
  Install(Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory));
  // The callbacks object exists and merely wraps a null function, so the refusal of LoadAsset with
  // an empty name can come from the name alone.
  auto assetCallbacks = MakeRef<LoadAssetCallbacks<GameObject>>(nullptr);
  auto sceneCallbacks = MakeRef<LoadSceneCallbacks>([](const std::string&, float, const std::any&) {});
  const Ref<LoadAssetCallbacks<GameObject>> noAssetCallbacks;
  const Ref<LoadSceneCallbacks> noSceneCallbacks;
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // Some rows are wrong in two ways and so pin the order of the checks. LoadScene with an empty
  // name and no callbacks reports the name. SetResourceHelper reports a null helper before the
  // wrong moment, whereas SetDecryptResourceCallback reports the moment even for null, since null
  // is a legal value there.
  const std::vector<Case> cases = {
      {[&] { controller->HasAsset(""); }, "Asset name is invalid."},
      {[&] { controller->IsAssetLoaded(nullptr); }, "Asset name is invalid."},
      {[&] { controller->LoadAsset<GameObject>("", assetCallbacks); }, "Asset name is invalid."},
      {[&] { controller->LoadAsset<GameObject>(kPanel, 3, noAssetCallbacks); }, "Load asset callbacks is invalid."},
      {[&] { controller->LoadAssetSync<GameObject>(""); }, "Asset name is invalid."},
      {[&] { controller->UnloadAsset(Ref<Object>()); }, "Asset is invalid."},
      {[&] { controller->LoadScene("", noSceneCallbacks); }, "Scene asset name is invalid."},
      {[&] { controller->LoadScene(kBattle, 1, noSceneCallbacks, 7); }, "Load scene callbacks is invalid."},
      {[&] { controller->LoadSceneSync(nullptr); }, "Scene asset name is invalid."},
      {[&] { controller->UnloadScene(kBattle, nullptr, 7); }, "Unload scene callbacks is invalid."},
      {[&] { controller->UnLoadScene("", nullptr); }, "Scene asset name is invalid."},
      {[&] { controller->SetCurrentVariant("hd"); }, "You can net set current variant at this time."},
      {[&] { controller->SetResourceHelper(MakeRef<DefaultResourceHelper>()); },
       "You must set resource helper before add load resource agent helper."},
      {[&] { controller->SetResourceHelper(nullptr); }, "Resource helper is invalid."},
      {[&] { controller->SetDecryptResourceCallback(nullptr); },
       "You must set decrypt resource callback before add load resource agent helper."},
      {[&] { controller->SetObjectPoolManager(nullptr); }, "Object pool manager is invalid."},
  };
  for (const Case& c : cases) ExpectError(c.call, c.message);
  // A refused call must not leave a task queued behind it.
  EXPECT_EQ(Loader().WaitingTaskCount(), 0);
  // UnLoadScene, with a capital L, is a different method from the UnloadScene in the table, which
  // refuses null callbacks.
  EXPECT_NO_THROW(controller->UnLoadScene(kBattle, nullptr)) << "absent callbacks are accepted here";

  EXPECT_TRUE(controller->HasAsset(kPanel));
  EXPECT_EQ(controller->AssetCount(), 4);
  EXPECT_EQ(controller->ResourceCount(), 3);
  EXPECT_EQ(controller->LoadTotalAgentCount(), 3);
  // Asserted first, because two null groups would also pass the equality below. A null name means
  // the default group, while an unknown name gives null.
  ASSERT_NE(controller->GetResourceGroup(nullptr), nullptr);
  EXPECT_EQ(controller->GetResourceGroup(nullptr), controller->GetResourceGroup());
  EXPECT_EQ(controller->GetResourceGroup()->TotalCount(), 3);
  EXPECT_EQ(controller->GetResourceGroup("none"), nullptr);

  // This reference is held across the shutdown so that UnloadAsset gets a real object; a null one
  // would be refused as in the table above.
  auto panel = controller->LoadAssetSync<GameObject>(kPanel);
  controller->Shutdown();
  EXPECT_EQ(controller->AssetCount(), 0);
  EXPECT_NO_THROW(controller->UnloadAsset(panel)) << "after a shutdown it does nothing";
}

// The controller is bare here, with no agents added, so the variant and the decrypt callback can
// still be set, even to null.
TEST_F(ContentFixture, SettingUpFollowsItsOrder) {
  LocalResourceController controller(folder);
  EXPECT_EQ(controller.AssetCount(), 0);
  EXPECT_EQ(controller.ResourceCount(), 0);
  controller.SetCurrentVariant("hd");
  EXPECT_EQ(controller.CurrentVariant(), "hd");
  EXPECT_NO_THROW(controller.SetDecryptResourceCallback(nullptr));
  ExpectError<InvalidOperationError>([&] { controller.AssetCapacity(); }, "You must set object pool manager first.");
  // Init looks at the helper before the path. Once a helper is set, the same call gets further and
  // fails on the empty read-only path, with another error type.
  ExpectError<NullError>([&] { controller.Init([] {}, 1); }, "Resource helper is invalid.");
  controller.SetResourceHelper(MakeRef<DefaultResourceHelper>());
  controller.SetReadOnlyPath("");
  ExpectError<ArgumentError>([&] { controller.Init([] {}, 1); }, "Readonly path is invalid.");
}

TEST_F(ContentFixture, ADamagedPackageListIsLoggedAndNeverCompletes) {
  AllowLog(engine::LogSeverity::Error, "ParsePackageVersionFile exception");
  ExpectLog(engine::LogSeverity::Error, "has no data");
  const std::vector<std::byte> list =
      Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory).List(false);
  // The empty first entry stands for a list that is absent: index 0 writes no file below. The
  // other four are prefixes of a good list, the longest lacking just its last byte.
  std::vector<std::vector<std::byte>> damaged = {{}};
  for (std::size_t cut : {std::size_t{3}, std::size_t{9}, list.size() / 2, list.size() - 1}) {
    damaged.emplace_back(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    // Each case gets a folder of its own, so no list from an earlier round can be read.
    const std::string where = folder + "/" + std::to_string(i);
    engine::FileSystem::Current().CreateDirectories(where);
    if (i > 0) engine::FileSystem::Current().WriteAllBytes(where + "/version.vessa3d", damaged[i]);
    auto controller = MakeRef<LocalResourceController>(where);
    controller->SetDecryptResourceCallback(TestDecrypt());
    controller->SetObjectPoolManager(ObjectPoolGameService::Instance());
    controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
    bool ready = false;
    // Counted before Init, so that the wait below ends on a line logged for this controller and
    // not on one from an earlier round.
    const std::size_t lines = LogLines().size();
    controller->Init([&] { ready = true; }, 1);
    // The lambda copies the reference, which keeps the controller alive while frames call it; the
    // next round replaces both.
    update = [controller](float dt) { controller->Update(dt, dt); };
    ASSERT_TRUE(FrameUntil([&] { return LogLines().size() > lines; }));
    // The error is already logged at this point; the extra frames give a wrongly queued completion
    // the chance to show.
    Frame(3);
    EXPECT_FALSE(ready);
    controller->Shutdown();
  }
}

// ---- the default helper

class DefaultResourceHelperTest : public ContentFixture {};

TEST_F(DefaultResourceHelperTest, UnloadsScenesByTheNameInTheirAssetName) {
  engine::SceneManager::CreateScene("Battle");
  DefaultResourceHelper helper;
  std::vector<std::string> events;
  auto callbacks = MakeRef<UnloadSceneCallbacks>(
      [&](const std::string& name, const std::any& data) {
        // The cast throws unless the data is exactly a std::string, which is why the calls below
        // wrap their marks in std::string and don't pass bare literals.
        events.push_back("ok " + name + std::any_cast<std::string>(data));
      },
      [&](const std::string& name, const std::any& data) {
        events.push_back("no " + name + std::any_cast<std::string>(data));
      });
  // In turn: no folder, nothing before the slash, a dot that belongs to a folder and not to an
  // extension, and a well-formed name whose scene was not created. The first two fail although a
  // scene "Battle" exists.
  for (const char* bad : {"Battle.unity", "/Battle.unity", "Assets/Sc.enes/Battle", "Assets/Scenes/Other.unity"}) {
    helper.UnloadScene(bad, callbacks, std::string("!"));
  }
  // No frame has run since the calls, so failures are reported inside the call, unlike the success
  // below.
  EXPECT_EQ(events, (std::vector<std::string>{"no Battle.unity!", "no /Battle.unity!", "no Assets/Sc.enes/Battle!",
                                              "no Assets/Scenes/Other.unity!"}));
  events.clear();
  helper.UnloadScene("Assets/Scenes/Battle.unity", callbacks, std::string("?"));
  EXPECT_TRUE(events.empty()) << "never inside the call";
  ASSERT_TRUE(FrameUntil([&] { return !events.empty(); }, 10));
  EXPECT_EQ(events, std::vector<std::string>{"ok Assets/Scenes/Battle.unity?"});
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Battle"));

  EXPECT_NO_THROW(helper.Release(MakeRef<engine::TextAsset>()));
  // This name has no folder and takes the failure path, so the helper must cope with having nobody
  // to tell.
  EXPECT_NO_THROW(helper.UnloadScene("x", nullptr, {}));
}

TEST_F(DefaultResourceHelperTest, ReadsWholeFilesEvenWithoutACallback) {
  LoopbackServer server;
  server.AddFile("/a.bin", "hello");
  DefaultResourceHelper helper;
  std::string got;
  bool failed = false;
  helper.LoadBytes(server.Url("/a.bin"), [&](const std::string&, std::span<const std::byte> bytes, NullableText error) {
    // A span owns nothing, so the bytes are copied out during the callback.
    got.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    failed = !error.IsMissing();
  });
  helper.LoadBytes(server.Url("/a.bin"), nullptr);
  // Both conditions are needed: the text proves that the callback ran, which gives the later check
  // of `failed` its meaning, and the count of 2 proves that the call without a callback still made
  // its request.
  ASSERT_TRUE(FrameUntil([&] { return !got.empty() && server.RequestCount("/a.bin") == 2; }));
  EXPECT_EQ(got, "hello");
  EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace hull::test
