/*
 * Runs a web resource controller against a loopback server that plays the content server, from the
 * first fetch of the version list to loaded assets and scenes. Serve puts packages and list on the
 * server, Start builds and initialises a controller that asks for them, and a test then steps
 * frames until a callback has set a captured variable. Server faults are set before the request
 * they should hit, and cleared or replaced between attempts. The list name and the package names
 * have to match on both sides, so they are built in one place each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hull/data/codec/ZipHelper.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "hull/resources/controller/WebResourceController.h"
#include "resources/loader/LoaderTestBase.h"
#include "support/ExpectError.h"
#include "support/LoopbackServer.h"

namespace hull::test {
namespace {

using engine::GameObject;

// The size is passed along because gzip data and packages may hold zero bytes, at which a plain C
// string would end.
std::string Text(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Not computed from the list's bytes: it only has to be the same in ListPath and in Init, because
// the controller asks for the list under the MD5 it is given.
constexpr const char* kListMd5 = "0123456789abcdef0123456789abcdef";

// The content server's folder: each package under its name and MD5, the version list gzipped.
class WebContentTest : public ContentFixture {
 protected:
  // Replaces nothing but the files it names, so a test can set a fault or a different list
  // afterwards for one path alone.
  void Serve(const Content& content) {
    for (const Content::Package& package : content.packages) {
      server.AddFile(PackagePath(package), Text(package.stored));
    }
    server.AddFile(ListPath(), Text(*ZipHelper::Compress(content.List(true))));
  }
  // A package named "base" is served as "/cdn/base_<md5>.vessa3d"; tests use the same path to
  // count requests and to aim faults.
  std::string PackagePath(const Content::Package& package) const {
    return "/cdn/" + package.name + "_" + package.md5 + ".vessa3d";
  }
  static std::string ListPath() { return std::string("/cdn/version_") + kListMd5 + ".vessa3d"; }

  // Starts the controller; `ready` turns true once the list is read.
  void Start(int agents = 2) {
    // The address ends in the folder that PackagePath and ListPath begin with, slash included.
    controller = MakeRef<WebResourceController>(server.Url("/cdn/"));
    controller->SetDecryptResourceCallback(TestDecrypt());
    controller->SetObjectPoolManager(ObjectPoolGameService::Instance());
    controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
    // The hook reads the member at each call, so it follows a controller assigned later and does
    // nothing while there is none.
    update = [this](float dt) {
      if (controller) controller->Update(dt, dt);
    };
    // Init comes last because it needs what was set above; without a resource helper it throws.
    controller->Init(
        42, kListMd5, [this] { ready = true; }, agents);
  }

  // Declared before the controller, so it is destroyed after it: the controller's last reference
  // held here goes while the server still exists.
  LoopbackServer server;
  Ref<WebResourceController> controller;
  bool ready = false;
};

class WebLoadTypeTest : public WebContentTest, public ::testing::WithParamInterface<LoadType> {};

// The one parameter is used for all three load types of the content, so each run covers a single
// way of loading from list to scene.
TEST_P(WebLoadTypeTest, LoadsAssetsAndScenesFromTheContentServer) {
  Content content = Content::Make(GetParam(), GetParam(), GetParam());
  Serve(content);
  Start();
  ASSERT_TRUE(FrameUntil([&] { return ready; }));
  EXPECT_EQ(controller->Initer(), nullptr);
  EXPECT_EQ(controller->AssetCount(), 4);

  Ref<GameObject> panel;
  std::string failure;
  controller->LoadAsset<GameObject>(
      kPanel, MakeRef<LoadAssetCallbacks<GameObject>>(
                  [&](const std::string&, const Ref<GameObject>& asset, float, const std::any&) { panel = asset; },
                  [&](const std::string&, LoadResourceStatus, const std::string& message, const std::any&) {
                    failure = message;
                  }));
  // The wait ends on failure as well as on success, so a failed load is reported with its message
  // instead of as a wait that ran out.
  ASSERT_TRUE(FrameUntil([&] { return panel || !failure.empty(); }));
  ASSERT_TRUE(panel) << failure;
  // Reading through Settings and Notes shows that the objects the panel refers to were loaded and
  // linked, not just the panel.
  EXPECT_EQ(panel->GetComponent<LoaderHolder>()->Settings->Notes->Text(), "some notes");
  EXPECT_EQ(server.RequestCount(PackagePath(content.Find("base"))), 1) << "each package is fetched once";

  bool sceneLoaded = false;
  // Only a success callback is given, so a scene that fails to load shows up as a wait that ends
  // without sceneLoaded.
  controller->LoadScene(
      kBattle, MakeRef<LoadSceneCallbacks>([&](const std::string&, float, const std::any&) { sceneLoaded = true; }));
  ASSERT_TRUE(FrameUntil([&] { return sceneLoaded; }));
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Battle"));
}

INSTANTIATE_TEST_SUITE_P(UnmaskedLoadTypes, WebLoadTypeTest,
                         ::testing::Values(LoadType::LoadFromFile, LoadType::LoadFromMemory));

TEST_F(WebContentTest, TheVersionListIsFetchedAgainAfterAPauseUntilItCanBeRead) {
  ExpectLog(engine::LogSeverity::Error, "ResourceWebIniter Download VersionAsset Error");
  Content content = Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory);
  Serve(content);
  server.ErrorPage(404, ListPath());
  Start();
  // The request count alone would be too early, since the server counts a request before answering
  // it; the attempt count and the log line show that the failure has reached the controller.
  ASSERT_TRUE(FrameUntil([&] {
    return server.RequestCount(ListPath()) == 1 && controller->Initer()->Attempts() == 1 && !LogLines().empty();
  }));
  Frame(30);
  EXPECT_EQ(server.RequestCount(ListPath()), 1) << "not before a second has passed";
  // A 200 answer that is no list counts as a failure too.
  server.ClearFaults();
  // The fault is cleared first, or the path would go on answering 404 and the unreadable body
  // would never be tried.
  server.AddFile(ListPath(), "not gzip at all");
  // Wait for the second failure, not the second request: the server counts a request before it
  // answers, and the good list must not be what answers it.
  const auto failures = [&] {
    const auto lines = LogLines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("ResourceWebIniter Download VersionAsset Error") != std::string::npos;
    });
  };
  ASSERT_TRUE(FrameUntil([&] { return failures() == 2; }));
  EXPECT_EQ(server.RequestCount(ListPath()), 2);
  // A few more frames give a wrongly accepted list the chance to call the ready callback.
  Frame(5);
  EXPECT_FALSE(ready);
  EXPECT_EQ(controller->AssetCount(), 0) << "a failed read leaves a clean catalogue";
  // The good list goes up only after the second failure is logged, which makes the successful
  // request the third: one 404, one unreadable body, one good list.
  server.AddFile(ListPath(), Text(*ZipHelper::Compress(content.List(true))));
  ASSERT_TRUE(FrameUntil([&] { return ready; }));
  EXPECT_EQ(server.RequestCount(ListPath()), 3);
  EXPECT_EQ(controller->AssetCount(), 4);
}

TEST_F(WebContentTest, APackageThatFailsItsCheckIsTriedSevenTimes) {
  ExpectLog(engine::LogSeverity::Error, "资源加载失败");
  Content content = Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory);
  Serve(content);
  // The damage is done to what the server sends, so the list still holds the right MD5 and the
  // package arrives but does not match it.
  server.FlipByte(3, PackagePath(content.Find("base")));
  Start();
  ASSERT_TRUE(FrameUntil([&] { return ready; }));
  std::vector<std::string> failures;
  controller->LoadAsset<engine::TextAsset>(
      kNotes, MakeRef<LoadAssetCallbacks<engine::TextAsset>>(
                  nullptr, [&](const std::string&, LoadResourceStatus status, const std::string& message,
                               const std::any&) { failures.push_back(ToString(status) + " " + message); }));
  ASSERT_TRUE(FrameUntil([&] { return !failures.empty(); }, 2000));
  // Counted at the server, so the seven tries are real requests.
  EXPECT_EQ(server.RequestCount(PackagePath(content.Find("base"))), 7);
  // Only the part up to the quoted error text is compared; the address in it must be the full one
  // of the failing package.
  const std::string prefix = "NotExist Can not load asset bundle from UpdateWebAssetBundleRequest '" +
                             server.Url(PackagePath(content.Find("base"))) + "' with error message '";
  EXPECT_EQ(failures.at(0).substr(0, prefix.size()), prefix) << failures[0];
  EXPECT_EQ(failures.size(), 1u);

  // The same controller loads the asset once the fault is gone, so seven failed tries do not mark
  // the package as lost for later loads.
  server.ClearFaults();
  Ref<engine::TextAsset> notes;
  controller->LoadAsset<engine::TextAsset>(kNotes, MakeRef<LoadAssetCallbacks<engine::TextAsset>>(
                                                       [&](const std::string&, const Ref<engine::TextAsset>& asset,
                                                           float, const std::any&) { notes = asset; }));
  ASSERT_TRUE(FrameUntil([&] { return notes != nullptr; }));
}

// Each controller lacks one thing only: the first has a helper but no folder, the second a folder
// but no helper, so each error can come from one cause.
TEST_F(WebContentTest, RefusesToStartWithoutAFolder) {
  controller = MakeRef<WebResourceController>("");
  controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
  ExpectError<ArgumentError>([&] { controller->Init(1, kListMd5, nullptr, 1); }, "WebAssetPath is invalid.");
  auto noHelper = MakeRef<WebResourceController>("http://x/");
  ExpectError<NullError>([&] { noHelper->Init(1, kListMd5, nullptr, 1); }, "Resource helper is invalid.");
}

}  // namespace
}  // namespace hull::test
