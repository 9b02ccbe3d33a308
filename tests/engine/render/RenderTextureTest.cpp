/*
 * Checks textures, render targets and the camera calls that connect them. A render clears the
 * camera's target to the background colour, then hands it to the painter, and ReadPixels copies
 * from the active render texture into a Texture2D. The active texture and the painter are static
 * state, so the camera test resets them at its end.
 */
#include "hull/engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "hull/engine/device/Device.h"
#include "hull/engine/render/Renderer.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/engine/ui/graphics/Texture.h"
#include "support/EngineFixture.h"

namespace hull::engine {
namespace {

class RenderTextureTest : public test::EngineFixture {};

TEST_F(RenderTextureTest, TexturesKeepWhatTheirFormatHolds) {
  auto rgba = Texture2D::Create(2, 1);
  EXPECT_EQ(rgba->Format(), TextureFormat::RGBA32);
  EXPECT_TRUE(rgba->MipChain());
  auto rgb = Texture2D::Create(2, 1, TextureFormat::RGB24, false);
  EXPECT_FALSE(rgb->MipChain());
  EXPECT_EQ(rgb->GetPixel(0, 0), Color32(0, 0, 0, 255));
  rgb->SetPixel(1, 0, Color32(10, 20, 30, 40));
  // RGB24 stores no alpha, so the 40 is lost and the pixel reads back opaque.
  EXPECT_EQ(rgb->GetPixel(1, 0), Color32(10, 20, 30, 255));
  auto packed = Texture2D::Create(1, 1, TextureFormat::RGB565, false);
  packed->SetPixels({Color32(255, 130, 9, 7)});
  // Five bits of blue turn 9 into level 1 of 31, which expands to 8; 255 and 130 survive the round
  // trip.
  EXPECT_EQ(packed->GetPixel(0, 0), Color32(255, 130, 8, 255));
  const auto before = packed->Version();
  packed->Apply();
  EXPECT_GT(packed->Version(), before);
}

TEST_F(RenderTextureTest, CamerasRenderIntoTheirTargetAndTexturesReadIt) {
  EXPECT_THROW(RenderTexture::Create(0, 4), ArgumentError);
  EXPECT_THROW(RenderTexture::Create(4, 4, 8), ArgumentError);
  auto camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->SetBackgroundColor(Color(1, 0, 0, 1));
  CameraRendering::Render(*camera);  // no target: nothing to draw into

  auto target = RenderTexture::Create(4, 2);
  // Creating the object does not yet create its pixel storage.
  EXPECT_FALSE(target->IsCreated());
  CameraRendering::SetTargetTexture(*camera, target);
  EXPECT_EQ(CameraRendering::TargetTexture(*camera), target);
  int painted = 0;
  CameraRendering::SetPainter([&](const Camera&, RenderTexture& into) {
    ++painted;
    // Only pixel 1 is painted, so pixel 0 still shows the red the camera cleared to.
    into.Pixels()[1] = Color32(0, 0, 255, 255);
  });
  CameraRendering::Render(*camera);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(target->Pixels()[0], Color32(255, 0, 0, 255));

  auto texture = Texture2D::Create(3, 3);
  // No render texture is active yet, so there is no source to read from.
  EXPECT_THROW(CameraRendering::ReadPixels(*texture, hull::Rect(0, 0, 4, 2), 0, 0), InvalidOperationError);
  RenderTexture::SetActive(target);
  // The 4x2 area goes to (0, 1) in a 3x3 texture: its fourth column falls outside and is dropped,
  // and row 0 stays untouched.
  CameraRendering::ReadPixels(*texture, hull::Rect(0, 0, 4, 2), 0, 1);
  EXPECT_EQ(texture->GetPixel(0, 1), Color32(255, 0, 0, 255));
  EXPECT_EQ(texture->GetPixel(1, 1), Color32(0, 0, 255, 255));
  EXPECT_EQ(texture->GetPixel(0, 0), Color32(0, 0, 0, 0));

  target->Release();
  EXPECT_FALSE(target->IsCreated());
  CameraRendering::SetTargetTexture(*camera, nullptr);
  EXPECT_EQ(CameraRendering::TargetTexture(*camera), nullptr);
  RenderTexture::SetActive(nullptr);
  // The painter holds a reference to the local counter, so it must not stay installed after this
  // test returns.
  CameraRendering::SetPainter(nullptr);
}

TEST_F(RenderTextureTest, RenderersAreBehavioursThatSort) {
  auto renderer = GameObject::Create("r")->AddComponent<Renderer>();
  renderer->SetSortingOrder(3);
  EXPECT_EQ(renderer->SortingOrder(), 3);
  EXPECT_TRUE(renderer->Enabled());
}

}  // namespace
}  // namespace hull::engine
