/*
 * Checks copying, cutting, scaling and rotating textures, and taking screenshots through a camera.
 * Most picture tests start from a grid whose colours encode their own coordinates, so a wrong
 * offset or a swapped axis shows up directly in the pixel read back. The screenshot test installs
 * a painter in place of real drawing and uses it to capture the temporary target, which allows its
 * release to be checked afterwards.
 */
#include "hull/helpers/texture/TextureExtensions.h"

#include <gtest/gtest.h>

#include "hull/engine/device/Device.h"
#include "hull/engine/render/RenderTexture.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "support/EngineFixture.h"

namespace hull::Helper::ExtensionMethods {
namespace {

using engine::Texture2D;

// A texture whose pixel (x, y) reads (x, y, 0, 255) scaled by 10.
Ref<Texture2D> Grid(std::int32_t w, std::int32_t h) {
  auto texture = Texture2D::Create(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      // Channels are single bytes, so coordinates must stay at 25 or below for 10 * x not to wrap.
      // The largest grid here is 16 wide and reaches 150.
      texture->SetPixel(x, y, Color32(static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 0, 255));
    }
  }
  return texture;
}

class TextureExtensionsTest : public test::EngineFixture {};

TEST_F(TextureExtensionsTest, CopiesAndSprites) {
  auto source = Grid(4, 3);
  auto copy = Clone(source);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->Pixels(), source->Pixels());
  auto sprite = Texture2DToSprite(source);
  EXPECT_EQ(sprite->Rect(), hull::Rect(0, 0, 4, 3));
  EXPECT_EQ(sprite->Pivot(), Vector2(0, 0));
  // The fractional rectangle is truncated, not rounded: it starts at x = 1 and is 2 wide. Cut
  // pixel (0, 0) is therefore source (1, 1), or (10, 10), and cut (1, 1) is source (2, 2), or (20,
  // 20).
  auto part = engine::Sprite::Create(source, hull::Rect(1.5f, 1, 2.9f, 2), Vector2(0.5f, 0.5f));
  auto cut = SpriteToTexture2D(part);
  EXPECT_EQ(cut->Width(), 2);
  EXPECT_EQ(cut->Height(), 2);
  EXPECT_EQ(cut->GetPixel(0, 0), Color32(10, 10, 0, 255));
  EXPECT_EQ(cut->GetPixel(1, 1), Color32(20, 20, 0, 255));
  auto rgb = ToTexture2D(source);
  EXPECT_EQ(rgb->Format(), engine::TextureFormat::RGB24);
  EXPECT_FALSE(rgb->MipChain());
  // The pixels match in a format without alpha because the grid is fully opaque.
  EXPECT_EQ(rgb->Pixels(), source->Pixels());
  EXPECT_THROW(Clone(Ref<Texture2D>()), NullError);
}

TEST_F(TextureExtensionsTest, BilinearScaling) {
  auto source = Grid(3, 3);
  auto same = ScaleTextureBilinear(source, 1);
  EXPECT_EQ(same->Pixels(), source->Pixels());
  // Half of 3 is 1.5, which becomes 2 pixels. Target index 1 reads source 1 / 0.5 = 2, hence 20;
  // stepping by the size ratio 3 / 2 would have blended to 15.
  auto half = ScaleTextureBilinear(source, 0.5f);
  EXPECT_EQ(half->Width(), 2);
  EXPECT_EQ(half->Height(), 2);
  EXPECT_EQ(half->GetPixel(1, 1), Color32(20, 20, 0, 255));
  // Two pixels stretched to four give a step of 0.5. Target 1 falls midway between 0 and 10 and
  // reads 5; target 3 asks for 1.5, past the last pixel.
  auto doubled = SizeTextureBilinear(Grid(2, 1), Vector2(4, 1));
  EXPECT_EQ(doubled->GetPixel(1, 0), Color32(5, 0, 0, 255));
  EXPECT_EQ(doubled->GetPixel(3, 0), Color32(10, 0, 0, 255)) << "the edge pixel repeats";
  EXPECT_THROW(ScaleTextureBilinear(source, 0), ArgumentError);
}

TEST_F(TextureExtensionsTest, RotationKeepsTheSizeAndTurnsRightAnglesExactly) {
  auto source = Grid(4, 4);
  EXPECT_EQ(RotateTexture(source, 0)->Pixels(), source->Pixels());
  auto quarter = RotateTexture(source, 90);
  // Counter-clockwise about (2, 2): row 1 of the target reads column 1 of the source from the top down.
  for (std::int32_t i = 0; i < 4; ++i) {
    // With cosine 0 and sine 1 this reduces to sx = 1 and sy = 4 - i. For i = 0 that is row 4,
    // outside the picture, so a transparent pixel is expected; i = 1, 2 and 3 read rows 3, 2 and
    // 1.
    const std::int32_t sx = 0 * (i - 2) + 1 * (1 - 2) + 2;
    const std::int32_t sy = 0 * (1 - 2) - 1 * (i - 2) + 2;
    const Color32 expected = sy >= 0 && sy < 4 ? source->GetPixel(sx, sy) : Color32(0, 0, 0, 0);
    EXPECT_EQ(quarter->GetPixel(i, 1), expected) << i;
  }
  // Four quarter turns give the picture back where it stays inside.
  auto full = RotateTexture(RotateTexture(RotateTexture(RotateTexture(Grid(5, 5), 90), 90), 90), 90);
  EXPECT_EQ(full->Pixels(), Grid(5, 5)->Pixels());
  EXPECT_EQ(RotateTexture(Grid(5, 5), 360)->Pixels(), Grid(5, 5)->Pixels());
  EXPECT_EQ(RotateTexture(Grid(5, 5), -180)->GetPixel(0, 0), Grid(5, 5)->GetPixel(4, 4));

  // The size is kept at 16, so a turned square cannot fill the corners; they read from outside the
  // source and stay transparent.
  auto turned = RotateTexture(Grid(16, 16), 45);
  EXPECT_EQ(turned->Width(), 16);
  for (const auto& corner : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}}) {
    EXPECT_EQ(turned->GetPixel(corner.first, corner.second), Color32(0, 0, 0, 0));
  }
}

TEST_F(TextureExtensionsTest, ScreenshotsRestoreTheCameraAndFreeTheirTarget) {
  engine::Device::Default().SetScreenSize(6, 4);
  auto camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(Color(0, 1, 0, 0.5f));
  // The camera starts with a target of its own, so the checks can tell restoring it from merely
  // clearing it.
  auto own = engine::RenderTexture::Create(2, 2);
  engine::CameraRendering::SetTargetTexture(*camera, own);
  Ref<engine::RenderTexture> used;
  engine::CameraRendering::SetPainter([&](const engine::Camera& c, engine::RenderTexture& target) {
    // The painter runs during the capture and is the one moment when the temporary target can be
    // seen. Keeping the reference allows it to be examined after the call.
    used = engine::CameraRendering::TargetTexture(c);
    target.Pixels()[0] = Color32(255, 255, 255, 255);
  });
  auto shot = CameraScreenshotAsTextureRGBA(*&camera);
  EXPECT_EQ(shot->Width(), 6);
  EXPECT_EQ(shot->Height(), 4);
  EXPECT_FALSE(shot->MipChain());
  EXPECT_EQ(shot->GetPixel(0, 0), Color32(255, 255, 255, 255));
  // A pixel the painter left alone shows the background, whose alpha 0.5 becomes 128. The shot
  // takes the 6 by 4 screen size, not the 2 by 2 of the camera's target.
  EXPECT_EQ(shot->GetPixel(5, 3), Color32(0, 255, 0, 128));
  EXPECT_EQ(engine::CameraRendering::TargetTexture(*camera), own);
  EXPECT_EQ(engine::RenderTexture::Active(), nullptr);
  ASSERT_TRUE(used);
  EXPECT_NE(used, own);
  EXPECT_FALSE(used->IsCreated()) << "the temporary target is freed";

  auto rgb = CameraScreenshotAsSpriteRGB(camera);
  EXPECT_EQ(rgb->Texture()->Format(), engine::TextureFormat::RGB565);
  // RGB565 stores no alpha, so the half-transparent background reads back as opaque.
  EXPECT_EQ(rgb->Texture()->GetPixel(5, 3), Color32(0, 255, 0, 255));
  EXPECT_EQ(rgb->Pivot(), Vector2(0, 0));

  // A failure in the middle of rendering must still put the camera's own target back before the
  // exception reaches the caller.
  engine::CameraRendering::SetPainter([](const engine::Camera&, engine::RenderTexture&) { throw IoError("boom"); });
  EXPECT_THROW(CameraScreenshotAsSprite(camera, engine::TextureFormat::RGB24), IoError);
  EXPECT_EQ(engine::CameraRendering::TargetTexture(*camera), own);
  // The painter is not tied to this camera, so the throwing one is removed before the test ends.
  engine::CameraRendering::SetPainter(nullptr);
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
