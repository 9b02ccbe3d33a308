/*
 * Exercises the two pools behind spawned GameObjects, one for templates and one for the instances
 * made from them, on top of a ResourceService that loads from packages written into the test
 * folder. A spawn reuses a parked instance or makes one from a pooled template, places it and
 * passes it to the callback. While the template is still loading, the request waits under an id
 * and needs frames to finish. Giving an instance back deactivates it and parks it under a holder
 * for its path, below one shared root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"
#include "hull/resources/objects/GOObjectPoolServices.h"
#include "hull/resources/objects/GOResourceServices.h"
#include "hull/resources/service/ResourceService.h"
#include "resources/loader/ContentFixture.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

using engine::GameObject;

class ScenePoolTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::Resources::SetRoot(folder + "/builtin");
    // An empty settings object leaves each setting at its default; it has to exist before the
    // service starts.
    WriteTestFile(folder + "/builtin", "Config/UseResourceTypeConfig.json", "{}");
    Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory)
        .WriteLocal(folder + "/packages");
    engine::Device::Default().SetAppPath(folder + "/packages");
    // Loads advance only through these entity events, so the update must be in place before the
    // first FrameUntil below.
    update = [](float dt) {
      auto events = EntityEventSystem::Instance();
      events->Update(dt, dt);
      events->LateUpdate();
    };
    bool ready = false;
    ResourceService::Instance()->InitLoaclResources([&] { ready = true; }, 2);
    ASSERT_TRUE(FrameUntil([&] { return ready; }));
    instances = GOObjectPoolServices::Instance();
    templates = GOResourceServices::Instance();
  }
  // Reads the spawn count of the kPanel template from the pool's own listing. A result of -1 means
  // the template is not pooled, while 0 would mean pooled but unused.
  std::int32_t TemplateUses() {
    for (const ObjectInfo& info :
         std::dynamic_pointer_cast<ObjectPoolBase>(templates->GetPool())->GetAllObjectInfos()) {
      if (info.Name() == kPanel) return info.SpawnCount();
    }
    return -1;
  }

  Ref<GOObjectPoolServices> instances;
  Ref<GOResourceServices> templates;
};

TEST_F(ScenePoolTest, TemplatesLoadOnceAndParkedInstancesAreReused) {
  std::vector<Ref<GameObject>> got;
  auto keep = [&](const Ref<GameObject>& go) { got.push_back(go); };
  EXPECT_EQ(instances->Spawn(kPanel, keep), 1);
  EXPECT_EQ(instances->Spawn(kPanel, keep), 2);
  // The first id is still waiting because the template has not loaded; both callbacks come in
  // later frames.
  EXPECT_TRUE(instances->IsHaveSpawnTask(1));
  ASSERT_TRUE(FrameUntil([&] { return got.size() == 2; }));
  ASSERT_TRUE(got[0] && got[1]);
  EXPECT_NE(got[0], got[1]);
  EXPECT_EQ(TemplateUses(), 2) << "one template, used twice";
  EXPECT_TRUE(got[0]->ActiveSelf());

  // Keeps a reference past got.clear(), so the next spawn can be compared with this very object.
  Ref<GameObject> parked = got[0];
  instances->UnSpawn(parked);
  EXPECT_FALSE(parked->ActiveSelf());
  EXPECT_EQ(parked->Transform()->Parent(), instances->GetPoolTrans(kPanel));
  EXPECT_EQ(instances->GetPoolTrans(kPanel)->Parent(), GOObjectPoolServices::Pool());

  got.clear();
  // The template is pooled and an instance is parked, so nothing has to be waited for: the
  // callback runs before Spawn returns, and the id is already finished.
  const std::int64_t id =
      instances->Spawn(kPanel, Vector3(1, 2, 3), Vector3(0, 90, 0), Vector3(1, 1, 1), nullptr, false, keep);
  ASSERT_EQ(got.size(), 1u) << "handed over inside the call";
  EXPECT_EQ(id, 3);
  EXPECT_EQ(got[0], parked);
  EXPECT_TRUE(parked->ActiveSelf());
  EXPECT_EQ(parked->Transform()->Position(), Vector3(1, 2, 3));
  EXPECT_FALSE(instances->IsHaveSpawnTask(id));
}

TEST_F(ScenePoolTest, CancelledSpawnsNeverCallBackAndGiveTheirTemplateBack) {
  int calls = 0;
  const std::int64_t cancelled = instances->Spawn(kPanel, [&](const Ref<GameObject>&) { ++calls; });
  instances->CancelOrUpSpawn(nullptr, cancelled);
  EXPECT_FALSE(instances->IsHaveSpawnTask(cancelled));
  Ref<GameObject> kept;
  instances->Spawn(kPanel, [&](const Ref<GameObject>& go) { kept = go; });
  ASSERT_TRUE(FrameUntil([&] { return kept != nullptr; }));
  // Extra frames give the cancelled request time to call back wrongly before calls is checked.
  Frame(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(TemplateUses(), 1) << "the cancelled spawn's template went back";

  // No waiting spawn has the id 99, so the instance argument decides and kept is parked.
  instances->CancelOrUpSpawn(kept, 99);
  EXPECT_FALSE(kept->ActiveSelf()) << "a completed spawn's instance goes back";

  const std::int64_t waiting = templates->Spawn("Assets/UI/Panel.prefab", [&](const Ref<GameObject>&) { ++calls; });
  EXPECT_EQ(calls, 1) << "a pooled template is handed over at once";
  // The spawn has already completed, so its id is no longer waiting; cancelling it with no object
  // must be harmless.
  templates->CancelOrUpSpawn(nullptr, waiting);
  ExpectError<NullError>([&] { templates->UnSpawn(nullptr); }, "Target is invalid.");
}

TEST_F(ScenePoolTest, TemplatesThatCanNotBeHadCompleteWithNull) {
  ExpectLog(engine::LogSeverity::Warning, "LoadAsset failure : Assets/Nope.prefab");
  ExpectLog(engine::LogSeverity::Error, "未找到资源 Assets/Nope.prefab");
  std::vector<Ref<GameObject>> got;
  bool called = false;
  instances->Spawn("Assets/Nope.prefab", [&](const Ref<GameObject>& go) {
    called = true;
    got.push_back(go);
  });
  // No frame has run since Spawn, so a missing asset is reported inside the call, once and with
  // null.
  EXPECT_TRUE(called);
  EXPECT_EQ(got, std::vector<Ref<GameObject>>{nullptr});
  EXPECT_EQ(instances->SpawnSync("Assets/Nope.prefab"), nullptr);
  // An empty path yields the id -1 yet still calls back, which makes the second entry in got;
  // SpawnSync above added none.
  EXPECT_EQ(instances->Spawn("", [&](const Ref<GameObject>& go) { got.push_back(go); }), -1);
  EXPECT_EQ(got.size(), 2u);

  // A placement that fails gives the instance back and completes with null.
  Ref<GameObject> placed = instances->SpawnSync(kPanel);
  ASSERT_TRUE(placed);
  // Parking an instance lets the next spawn finish inside its call, and gives a known object to
  // look at afterwards.
  instances->UnSpawn(placed);
  got.clear();
  // This overload asks a callback for the placement; clearing success rejects it after the
  // instance has been taken.
  instances->Spawn(
      kPanel, [](bool& success, Ref<engine::Transform>&, Vector3&, Vector3&, Vector3&, bool&) { success = false; },
      [&](const Ref<GameObject>& go) { got.push_back(go); });
  EXPECT_EQ(got, std::vector<Ref<GameObject>>{nullptr});
  EXPECT_FALSE(placed->ActiveSelf());
}

TEST_F(ScenePoolTest, PlacesInstancesAndRebuildsMissingHolders) {
  auto parent = GameObject::Create("Parent");
  parent->Transform()->SetLocalScale(Vector3(2, 2, 2));
  // With a parent scale of 2, a requested world scale of 2 needs a local scale of 1, and the local
  // position 1 on x becomes 2 in the world.
  Ref<GameObject> go =
      instances->SpawnSync(kPanel, Vector3(1, 0, 0), Vector3(0, 0, 0), Vector3(2, 2, 2), parent->Transform(), true);
  ASSERT_TRUE(go);
  EXPECT_EQ(go->Transform()->LossyScale(), Vector3(2, 2, 2)) << "the scale is kept in the world";
  EXPECT_EQ(go->Transform()->Parent(), parent->Transform());
  EXPECT_EQ(go->Transform()->Position(), Vector3(2, 0, 0)) << "a local position under the scaled parent";

  Ref<engine::Transform> root = GOObjectPoolServices::Pool();
  // The instance sits under parent, not under the pool root, so it survives this and can still be
  // given back below.
  engine::DestroyImmediate(root->GameObject());
  EXPECT_TRUE(engine::IsAlive(GOObjectPoolServices::Pool()));
  // root still refers to the destroyed transform, so a difference proves that a new root was made.
  EXPECT_NE(GOObjectPoolServices::Pool(), root);
  EXPECT_TRUE(engine::IsAlive(instances->GetPoolTrans(kPanel))) << "its holder went with the root and is made again";

  // A parked instance destroyed by someone else counts as missing.
  instances->UnSpawn(go);
  engine::DestroyImmediate(go);
  Ref<GameObject> fresh = instances->SpawnSync(kPanel);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, go);
}

}  // namespace
}  // namespace hull::test
