/*
 * Takes one camera controller through its life: refused before its configuration is published,
 * fitted to a tall screen, sized by hand, then superseded by a second one that is destroyed. The
 * steps share state and run in order, so later expectations build on what earlier ones left.
 */
#include <gtest/gtest.h>

#include "gamedata/GameDataFixture.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/ui/components/CameraController.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

using CameraControllerTest = GameDataFixture;

TEST_F(CameraControllerTest, FixKeepsTheDesignWidthAndTheViewsBottomOnATallScreen) {
  auto object = engine::GameObject::Create("Main Camera");
  auto camera = object->AddComponent<engine::Camera>();
  auto holder = object->AddComponent<CameraController>();
  EXPECT_EQ(CameraController::Instance(), holder);
  EXPECT_EQ(holder->Camera, camera);
  EXPECT_THROW(holder->Fix(), InvalidOperationError);  // before the configuration has loaded

  // The configuration's default record: design 720 x 1280, size 3.5, start (0, 0, -1).
  Publish({{"GameInfoConfig", "{}"}});
  engine::Device::Default().SetScreenSize(1000, 2000);
  holder->Fix();
  // The screen's height is 2 times its width against the design's 1280 / 720 = 1.778, so the size
  // grows by 1.125, from 3.5 to 3.9375. Raising the camera by the difference, 0.4375, keeps the
  // bottom edge at -3.5 and puts the top at 4.375.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.9375f);
  EXPECT_FLOAT_EQ(object->Transform()->Position().y, 0.4375f);
  EXPECT_FLOAT_EQ(object->Transform()->Position().z, -1);
  EXPECT_FLOAT_EQ(holder->GetFixPosY(), 3.9375f + 0.4375f);

  holder->SetSize(5);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
  EXPECT_EQ(object->Transform()->Position(), Vector3(0, 0, -1));

  // A newer holder takes over; a destroyed one is no longer the instance.
  auto second = engine::GameObject::Create("Second")->AddComponent<CameraController>();
  EXPECT_EQ(CameraController::Instance(), second);
  engine::DestroyImmediate(second->GameObject());
  // The first holder still exists, yet it does not get its place back.
  EXPECT_EQ(CameraController::Instance(), nullptr);
}

}  // namespace
}  // namespace hull::test
