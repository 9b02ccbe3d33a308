/*
 * Tests named parent objects that outlast scene loads, and the lookup of a child by a path of
 * names. ParentTransformHelper keeps one helper per name, which finds or creates children and
 * makes destroyed objects again on the next request. The path test builds a chain of four objects
 * and walks down it.
 */
#include <gtest/gtest.h>

#include "hull/core/scene/GameobjectHelper.h"
#include "hull/core/scene/GizmosX.h"
#include "hull/core/scene/ParentTransformHelper.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::GameObject;

class SceneHelpersTest : public EngineFixture {};

TEST_F(SceneHelpersTest, ParentObjectsSurviveSceneLoadsAndAreMadeAgainWhenDestroyed) {
  auto pools = ParentTransformHelper::GetParentTrans("Pools");
  EXPECT_EQ(ParentTransformHelper::GetParentTrans("Pools"), pools);
  auto parent = pools->Transform();
  auto bullets = pools->GetOrAddChild("Bullets");
  EXPECT_EQ(bullets->Parent(), parent);
  EXPECT_EQ(bullets->Name(), "Bullets");
  EXPECT_EQ(pools->GetOrAddChild("Bullets"), bullets);

  // The new scene brings no objects, so a parent found afterwards must have survived the load.
  engine::SceneManager::LoadScene(MakeRef<engine::SceneAsset>("Next", "Next", std::vector<Ref<GameObject>>{}));
  EXPECT_TRUE(engine::IsAlive(parent));
  EXPECT_EQ(GameObject::Find("Pools"), parent->GameObject());

  engine::DestroyImmediate(bullets->GameObject());
  // The helper has to notice that the child it knew is destroyed instead of handing it out again.
  auto again = pools->GetOrAddChild("Bullets");
  EXPECT_NE(again, bullets);
  EXPECT_TRUE(engine::IsAlive(again));
  engine::DestroyImmediate(parent->GameObject());
  // Transform makes the destroyed parent anew under its old name, so callers should ask for it
  // each time rather than keep it.
  EXPECT_TRUE(engine::IsAlive(pools->Transform()));
  EXPECT_EQ(pools->Transform()->Name(), "Pools");
}

TEST_F(SceneHelpersTest, FindChildByPathFollowsDirectChildrenByName) {
  auto ui = GameObject::Create("Root");
  auto top = GameObject::Create("UI");
  top->Transform()->SetParent(ui->Transform());
  auto middle = GameObject::Create("Top");
  middle->Transform()->SetParent(top->Transform());
  auto button = GameObject::Create("Button");
  button->Transform()->SetParent(middle->Transform());

  EXPECT_EQ(GameobjectHelper::FindChildByPath(ui, {"UI", "Top", "Button"}), button);
  // A path may not skip a level: Button lies under Top, not directly under UI.
  EXPECT_EQ(GameobjectHelper::FindChildByPath(ui, {"UI", "Button"}), nullptr);
  EXPECT_EQ(GameobjectHelper::FindChildByPath(ui, {}), ui);
  EXPECT_THROW(GameobjectHelper::FindChildByPath(nullptr, {}), NullError);
  GizmosX::DrawWireDisc({0, 0, 0}, {0, 1, 0}, 1);
}

}  // namespace
}  // namespace hull::test
