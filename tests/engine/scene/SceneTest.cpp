/*
 * Checks loading, unloading and switching scenes, and what becomes of the objects in them. SetUp
 * writes two small JSON scenes into a test folder and makes it the resource root, so tests load
 * them by path without the extension. Probes in those scenes turn waking and destruction into
 * journal entries that show the order of a load. A plain load outside a frame works at once, one
 * asked for inside a frame waits for its end, and the async forms need further Steps.
 */
#include "hull/engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "engine/scene/Probe.h"
#include "hull/base/error/Error.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/routine/AsyncOperation.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;
using Strings = std::vector<std::string>;

class SceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Time::SetFixedDeltaTime(1000);  // keeps fixed steps out of the journal
    folder = TestFolder();
    engine::Resources::SetRoot(folder);
    // Two roots, Camera and Panel, with Button below Panel. The type name "test.Probe" relies on
    // the registration in LifecycleTest.cpp, so the two files must be built together.
    WriteTestFile(folder, "Scenes/Menu.json", R"([
      {"name": "Camera"},
      {"name": "Panel", "components": [{"type": "test.Probe"}], "children": [{"name": "Button"}]}
    ])");
    WriteTestFile(folder, "Scenes/Level.json", R"([{"name": "Player", "components": [{"type": "test.Probe"}]}])");
  }
  std::string folder;
};

TEST_F(SceneTest, LoadingASceneReplacesTheOthersButKeepsWhatIsMarked) {
  SceneManager::LoadScene("Scenes/Menu");
  auto menu = SceneManager::ActiveScene();
  // The scene is named after the last part of its path.
  EXPECT_EQ(menu->Name(), "Menu");
  EXPECT_EQ(menu->RootCount(), 2);
  EXPECT_EQ(Probe::Take(), (Strings{"Panel.Awake", "Panel.OnEnable"}));
  auto kept = GameObject::Create("Music");
  kept->AddComponent<Probe>();
  // Moves Music out of Menu into a scene of its own, which the next load leaves alone.
  engine::DontDestroyOnLoad(kept->Transform());
  Probe::Take();

  std::vector<std::string> events;
  SceneManager::SceneLoaded() +=
      [&](const Ref<engine::Scene>& scene, LoadSceneMode) { events.push_back("loaded " + scene->Name()); };
  SceneManager::SceneUnloaded() +=
      [&](const Ref<engine::Scene>& scene) { events.push_back("unloaded " + scene->Name()); };
  SceneManager::LoadScene("Scenes/Level");
  // The old scene is torn down completely before the new one wakes. Music has a probe too but does
  // not appear, so it is not even disabled in between.
  EXPECT_EQ(Probe::Take(), (Strings{"Panel.OnDisable", "Panel.OnDestroy", "Player.Awake", "Player.OnEnable"}));
  EXPECT_EQ(events, (Strings{"unloaded Menu", "loaded Level"}));
  EXPECT_FALSE(menu->IsLoaded());
  // The scene holding Music is not counted.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Level");
  EXPECT_TRUE(kept->IsAlive());
  EXPECT_EQ(kept->Scene(), SceneManager::DontDestroyOnLoadScene());
  // Objects in the kept scene can still be found by name.
  EXPECT_EQ(GameObject::Find("Music"), kept);
  EXPECT_EQ(GameObject::Find("Camera"), nullptr);

  SceneManager::LoadScene("Scenes/Menu", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Level") << "an additive load leaves the active scene";
  EXPECT_NE(GameObject::Find("Panel/Button"), nullptr);
  // A missing scene throws to the caller here; the async form logs the error instead.
  EXPECT_THROW(SceneManager::LoadScene("Scenes/None"), KeyNotFoundError);
}

TEST_F(SceneTest, LoadsAskedForInsideAFrameHappenAtItsEnd) {
  auto starter = GameObject::Create("Starter")->AddComponent<Probe>();
  // Gets Start out of the way, so that the journal below begins with Update.
  Step();
  Probe::Take();
  starter->On("Update", [&] {
    // This load replaces the scene that holds Starter, whose Update is running. Done at once, it
    // would destroy the caller in the middle of its own hook.
    SceneManager::LoadScene("Scenes/Level");
    EXPECT_TRUE(starter->IsAlive()) << "the caller is not destroyed under its feet";
  });
  Step();
  // Starter finishes its frame with LateUpdate, and the old scene goes before the new one wakes.
  EXPECT_EQ(Probe::Take(), (Strings{"Starter.Update", "Starter.LateUpdate", "Starter.OnDisable", "Starter.OnDestroy",
                                    "Player.Awake", "Player.OnEnable"}));
  EXPECT_FALSE(starter->IsAlive());
}

TEST_F(SceneTest, AsyncLoadsAndUnloadsCompleteInALaterFrame) {
  auto load = SceneManager::LoadSceneAsync("Scenes/Menu", LoadSceneMode::Additive);
  bool completed = false;
  load->Completed += [&](engine::AsyncOperation&) { completed = true; };
  // Even outside a frame the async form does nothing until a Step: the first one loads the scene,
  // the second completes the operation.
  EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
  Step();
  auto menu = SceneManager::GetSceneByName("Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(load->IsDone()) << "completion comes in the frame after the load";
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(completed);

  auto unload = SceneManager::UnloadSceneAsync(menu);
  Step(2);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(menu->IsLoaded());
  // The ref stays usable after the unload, and a second unload is refused at once instead of
  // through an operation.
  EXPECT_THROW(SceneManager::UnloadSceneAsync(menu), ArgumentError);

  ExpectLog(engine::LogSeverity::Error, "Loading a scene failed: There is no scene 'Scenes/None'.");
  auto failed = SceneManager::LoadSceneAsync("Scenes/None");
  Step(2);
  // A failed load is done as well, so code waiting for it goes on; being done does not mean that
  // the scene is there.
  EXPECT_TRUE(failed->IsDone());
}

TEST_F(SceneTest, ObjectsMoveBetweenScenesOnlyAsRoots) {
  auto other = SceneManager::CreateScene("Other");
  // Scene names must be unique.
  EXPECT_THROW(SceneManager::CreateScene("Other"), ArgumentError);
  // Creating Other did not make it active, so Root and Child begin in the earlier scene.
  auto root = GameObject::Create("Root");
  auto child = GameObject::Create("Child");
  child->Transform()->SetParent(root->Transform());
  // A child shares the scene of its root, so it can't be moved alone. Moving the root takes it
  // along.
  EXPECT_THROW(SceneManager::MoveGameObjectToScene(child, other), ArgumentError);
  SceneManager::MoveGameObjectToScene(root, other);
  EXPECT_EQ(child->Scene(), other);
  EXPECT_EQ(other->GetRootGameObjects(), (std::vector<Ref<GameObject>>{root}));
  SceneManager::SetActiveScene(other);
  // New objects go into whichever scene is active.
  EXPECT_EQ(GameObject::Create("New")->Scene(), other);
}

}  // namespace
}  // namespace hull::test
