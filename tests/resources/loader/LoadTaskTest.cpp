/*
 * Calls load tasks and their agent helper by hand, without running frames, to check serial
 * numbers, recycled records, cancel flags, wrapped failures and progress filtering. SetUp builds
 * an agent from the controller's parts, which the tasks take as an argument to their events. Main
 * makes a text-asset task whose callbacks append a line to the caller's list, so a test can
 * compare the reports as plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/resources/controller/LoaclLoadResourceAgent.h"
#include "hull/resources/pool/SceneAsset.h"
#include "resources/loader/LoaderTestBase.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

class LoadTaskTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The helper is set first because the agent is built from what controller->ResourceHelper()
    // returns on the next line.
    controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
    agent = MakeRef<LoaclLoadResourceAgent>(MakeRef<LoaclLoadResourceAgentHelper>(), controller->ResourceHelper(),
                                            controller->ResourceLoader(), TestDecrypt(), folder, folder);
  }
  ResourceInfo Info() const {
    return ResourceInfo(ResourceName("base", nullptr), LoadType::LoadFromMemory, 1, 2, "md5",
                        ResourceState::InReadOnly);
  }
  // The callbacks keep the bare events pointer, so the vector must outlive the task. Create is
  // called directly, so the dependency names need not exist in any package; a 0.5 progress is
  // recorded as "update Assets/Main.txt 0.5".
  Ref<LoadAssetTask<engine::TextAsset>> Main(std::vector<std::string>* events, std::vector<std::string> deps = {}) {
    auto callbacks = MakeRef<LoadAssetCallbacks<engine::TextAsset>>(
        [events](const std::string& name, const Ref<engine::TextAsset>&, float, const std::any&) {
          events->push_back("success " + name);
        },
        [events](const std::string& name, LoadResourceStatus status, const std::string& message, const std::any&) {
          events->push_back("failure " + name + " " + ToString(status) + " " + message);
        },
        [events](const std::string& name, float progress, const std::any&) {
          events->push_back(Format("update {0} {1}", name, progress));
        });
    return LoadAssetTask<engine::TextAsset>::Create("Assets/Main.txt", 0, Info(), std::move(deps), callbacks, {});
  }

  Ref<LocalResourceController> controller = MakeRef<LocalResourceController>("unused");
  Ref<LoaclLoadResourceAgent> agent;
};

TEST_F(LoadTaskTest, SerialIdsAreSharedByEveryKindAndRecordsStartEmpty) {
  std::vector<std::string> events;
  auto main = Main(&events, {"Assets/Dep.txt"});
  auto dependency = LoadDependencyAssetTask::Create("Assets/Dep.txt", 0, Info(), {}, main, {});
  auto scene =
      LoadSceneTask::Create("Assets/S/Battle.unity", 0, Info(), {},
                            MakeRef<LoadSceneCallbacks>([](const std::string&, float, const std::any&) {}), {});
  // The exact numbers 1 to 3 need a serial counter that starts afresh for this test. One counter
  // serves the asset, dependency and scene tasks.
  EXPECT_EQ(main->SerialId(), 1);
  EXPECT_EQ(dependency->SerialId(), 2);
  EXPECT_EQ(scene->SerialId(), 3);
  EXPECT_FALSE(main->IsCanCancelWhenInWait());
  EXPECT_EQ(main->Description(), "Assets/Main.txt");
  EXPECT_EQ(main->AssetType(), &Type::Of<engine::TextAsset>());
  EXPECT_EQ(dependency->AssetType(), nullptr);

  // One loaded and one cancelled dependency leave both counts at 1, so the zeros checked after
  // recycling show a real reset.
  main->OnLoadDependencyAsset(*agent, "Assets/Dep.txt", MakeRef<engine::TextAsset>());
  main->OnCancelDependencyAsset("Assets/Other.txt");
  EXPECT_EQ(main->LoadedDependencyAssetCount(), 1);
  EXPECT_EQ(main->CanceledAssetsCount(), 1);
  ReferencePool::Release(main);
  // Creating another task of the same type takes the released record back. Its counts are cleared,
  // but its serial moves on to 4 instead of returning to 1.
  auto reused = Main(&events);
  EXPECT_EQ(reused, main) << "the same record, back from the reference pool";
  EXPECT_EQ(reused->LoadedDependencyAssetCount(), 0);
  EXPECT_EQ(reused->CanceledAssetsCount(), 0);
  EXPECT_EQ(reused->SerialId(), 4);
  // The parent record is in use again as task 4, yet the old dependency must not attach itself to
  // that new task.
  EXPECT_TRUE(dependency->IsCancel()) << "its parent was recycled: it is cancelled and reports to nobody";
}

TEST_F(LoadTaskTest, AFailureTravelsUpWrappedOncePerLevelAndIsReportedOnce) {
  std::vector<std::string> events;
  auto main = Main(&events, {"Assets/B.txt"});
  auto b = LoadDependencyAssetTask::Create("Assets/B.txt", 0, Info(), {"Assets/C.txt"}, main, {});
  auto c = LoadDependencyAssetTask::Create("Assets/C.txt", 0, Info(), {}, b, {});
  // The failure starts at the leaf. C's "gone" with NotExist is wrapped once on reaching B and
  // once more on reaching Main, so three levels give two wrappings, and the caller sees
  // DependencyError.
  c->OnLoadAssetFailure(*agent, LoadResourceStatus::NotExist, "gone");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0],
            "failure Assets/Main.txt DependencyError Can not load dependency asset 'Assets/B.txt', internal status "
            "'DependencyError', internal error message 'Can not load dependency asset 'Assets/C.txt', internal "
            "status 'NotExist', internal error message 'gone'.'.");
  EXPECT_TRUE(main->IsCancel() && b->IsCancel() && c->IsCancel()) << "the rest of the tree ends quietly";
  c->OnLoadAssetFailure(*agent, LoadResourceStatus::NotExist, "again");
  EXPECT_EQ(events.size(), 1u);
  // Clearing the flag on C changes nothing it reports, because the cancelled state comes from
  // further up the chain.
  c->SetIsCancel(false);
  EXPECT_TRUE(c->IsCancel()) << "a dependency reads its parent's flag";
}

TEST_F(LoadTaskTest, EachMainTaskPassesOnlyItsOwnProgress) {
  std::vector<std::string> events;
  auto main = Main(&events);
  // Of the three kinds of progress, an asset task passes on LoadAsset alone, so 0.5 arrives while
  // 0.25 and 0.75 are dropped. The scene task below lets LoadScene through instead.
  main->OnLoadAssetUpdate(*agent, LoadResourceProgress::LoadAsset, 0.5f);
  main->OnLoadAssetUpdate(*agent, LoadResourceProgress::LoadScene, 0.25f);
  main->OnLoadAssetUpdate(*agent, LoadResourceProgress::ReadResource, 0.75f);
  EXPECT_EQ(events, std::vector<std::string>{"update Assets/Main.txt 0.5"});

  std::vector<std::string> sceneEvents;
  bool filedFirst = false;
  auto scene = LoadSceneTask::Create(
      "Assets/S/Battle.unity", 0, Info(), {},
      MakeRef<LoadSceneCallbacks>(
          [&, loader = controller->ResourceLoader()](const std::string& name, float, const std::any&) {
            // The lookup runs inside the success callback, so it sees the loader's scene table at
            // that very moment; checking after the call could not prove the order.
            filedFirst = loader->GetSceneAssets(name) && loader->GetSceneAssets(name)->size() == 1;
          },
          LoadSceneUpdateCallback([&](const std::string&, float progress, const std::any&) {
            sceneEvents.push_back(Format("{0}", progress));
          })),
      {});
  scene->OnLoadAssetUpdate(*agent, LoadResourceProgress::LoadAsset, 0.5f);
  scene->OnLoadAssetUpdate(*agent, LoadResourceProgress::LoadScene, 0.25f);
  EXPECT_EQ(sceneEvents, std::vector<std::string>{"0.25"});
  scene->OnLoadAssetSuccess(*agent, MakeRef<SceneAsset>(), 1.0f);
  EXPECT_TRUE(filedFirst) << "the placeholder is filed before the success callback";
}

TEST_F(LoadTaskTest, CallbackBundlesCheckTheirSuccessCallback) {
  ExpectError<NullError>([] { LoadSceneCallbacks(nullptr); }, "Load scene success callback is invalid.");
  ExpectError<NullError>([] { UnloadSceneCallbacks(nullptr); }, "Unload scene success callback is invalid.");
  // Unlike the scene bundles, an asset bundle accepts a null success callback. The task then
  // succeeds without throwing, but doesn't count as delivered.
  auto silent = MakeRef<LoadAssetCallbacks<engine::TextAsset>>(nullptr);
  auto task = LoadAssetTask<engine::TextAsset>::Create("Assets/Main.txt", 0, Info(), {}, silent, {});
  EXPECT_NO_THROW(task->OnLoadAssetSuccess(*agent, MakeRef<engine::TextAsset>(), 0));
  EXPECT_FALSE(task->Delivered());
}

TEST_F(LoadTaskTest, AHelperWithoutHandlersOnlyWarns) {
  // The expected warning is announced before the calls that log it. The helper is new and has had
  // no handlers attached.
  ExpectLog(engine::LogSeverity::Warning, "Load resource agent helper handler is invalid.");
  LoaclLoadResourceAgentHelper helper;
  helper.ReadFile(folder + "/none.vessa3d");
  helper.LoadAsset(nullptr, "Assets/A.txt", nullptr, false);
  EXPECT_EQ(helper.GetAssetBunleImmediate(), nullptr) << "nothing was started";
}

}  // namespace
}  // namespace hull::test
