/*
 * Checks the components that draw in the world (trails, lines, sprites and lights) and the shader
 * property ids they share with materials. Only the trail depends on time, so its test advances
 * frames with Step; the others set values and read them straight back. Nothing is compared as
 * pixels, just the data each component holds or computes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hull/engine/lights/Light2D.h"
#include "hull/engine/render/LineRenderer.h"
#include "hull/engine/render/SpriteRenderer.h"
#include "hull/engine/render/TrailRenderer.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/graphics/Material.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using WorldRenderersTest = EngineFixture;

TEST_F(WorldRenderersTest, ATrailFollowsItsObjectAndForgetsOldPoints) {
  auto object = engine::GameObject::Create("Comet");
  auto trail = object->AddComponent<engine::TrailRenderer>();
  trail->time = 0.3f;
  trail->minVertexDistance = 0.5f;
  Step(1, 0.125);
  object->Transform()->SetPosition({0.25f, 0, 0});  // too close for a new point
  Step(1, 0.125);
  object->Transform()->SetPosition({1, 0, 0});
  // The object is now 1 unit from the last recorded point, past the 0.5 minimum, so a second point
  // is added. The first is 0.25 s old and still within the 0.3 s limit.
  Step(1, 0.125);
  std::vector<Vector3> points(4);
  ASSERT_EQ(trail->GetPositions(points), 2);
  EXPECT_EQ(points[0], Vector3(0, 0, 0));
  EXPECT_EQ(points[1], Vector3(1, 0, 0));
  Step(2, 0.125);  // the first point is now 0.5 s old
  // The second point is only 0.25 s old, so it remains.
  EXPECT_EQ(trail->PositionCount(), 1);
  trail->Clear();
  // Without this the next frame would record a point again at the object's position.
  trail->emitting = false;
  Step();
  EXPECT_EQ(trail->PositionCount(), 0);
  EXPECT_THROW(trail->GetPosition(0), IndexError);
}

TEST_F(WorldRenderersTest, LinesSpritesAndLights) {
  auto line = engine::GameObject::Create("Beam")->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {1, 2, 3});
  // Positions that were not set start at zero.
  EXPECT_EQ(line->GetPosition(0), Vector3(0));
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
  EXPECT_THROW(line->SetPosition(2, {}), IndexError);
  EXPECT_THROW(line->SetPositionCount(-1), ArgumentError);

  // A simple sprite renderer takes the sprite's own size; a sliced one keeps its size.
  auto sprite = engine::Sprite::Create(engine::Texture2D::Create(200, 100), hull::Rect(0, 0, 200, 50));
  auto renderer = engine::GameObject::Create("Tile")->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  // 200 by 50 pixels become 2 by 0.5 units, at 100 pixels to the unit.
  EXPECT_EQ(renderer->Size(), Vector2(2, 0.5f));
  renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
  renderer->SetSize({7, 7});
  renderer->SetSprite(sprite);
  EXPECT_EQ(renderer->Size(), Vector2(7, 7));

  auto light = engine::GameObject::Create("Lamp")->AddComponent<engine::Light2D>();
  light->pointLightInnerRadius = 1;
  light->pointLightOuterRadius = 3;
  light->intensity = 2;
  EXPECT_EQ(light->IntensityAt({0.5f, 0, 9}), 2.0f);  // z plays no part
  // Between the radii the light fades linearly: distance 2 is halfway from 1 to 3, so half of
  // intensity 2 is left.
  EXPECT_EQ(light->IntensityAt({2, 0, 0}), 1.0f);
  EXPECT_EQ(light->IntensityAt({0, 3, 0}), 0.0f);
  light->SetEnabled(false);
  EXPECT_EQ(light->IntensityAt({0, 0, 0}), 0.0f);
}

TEST_F(WorldRenderersTest, ShaderPropertyIdsStandForTheirNamesInBlocksAndGlobals) {
  const auto id = engine::Shader::PropertyToID("_Glow");
  EXPECT_GT(id, 0);
  EXPECT_NE(engine::Shader::PropertyToID("_Other"), id);
  EXPECT_EQ(engine::Shader::PropertyToID("_Glow"), id);
  EXPECT_EQ(engine::Shader::PropertyName(id), "_Glow");
  // Ids start above zero, so 0 stands for no name and is refused.
  EXPECT_THROW(engine::Shader::PropertyName(0), ArgumentError);

  engine::Shader::SetGlobalFloat(id, 0.5f);
  // Set by id and read by name: both must reach the same entry.
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_Glow"), 0.5f);
  auto renderer = engine::GameObject::Create("Glowing")->AddComponent<engine::SpriteRenderer>();
  engine::MaterialPropertyBlock block;
  block.SetFloat(id, 2);
  renderer->SetPropertyBlock(block);
  engine::MaterialPropertyBlock read;
  renderer->GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_Glow"), 2.0f);
}

}  // namespace
}  // namespace hull::test
