/*
 * Checks how rectangles get their size and place from canvas, scaler, anchors, parent and camera.
 * The screen is 1000 x 800 pixels, and the expected values follow from that. Scaler settings take
 * effect through Handle, which the tests call themselves before they read the scale factor.
 */
#include "UiFixture.h"

#include "hull/engine/ui/canvas/Camera.h"

namespace hull::test {
namespace {

using engine::RectTransform;

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, CanvasCoversTheScreenAndScalesWithTheScaler) {
  auto root = canvasObject->GetComponent<RectTransform>();
  EXPECT_EQ(root->Rect().Size(), Vector2(1000, 800));

  auto scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({500, 800});
  scaler->SetMatchWidthOrHeight(0);  // width: 1000 / 500
  scaler->Handle();
  // The new scale reaches the root rectangle with this update: 1000 / 2 by 800 / 2 gives 500 x 400
  // canvas units.
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(root->Rect().Size(), Vector2(500, 400));

  scaler->SetMatchWidthOrHeight(1);  // height: 800 / 800
  scaler->Handle();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
}

TEST_F(RectTransformTest, AnchorsOffsetsAndCornersFollowTheParent) {
  auto panel = Rect("Panel", {0, 0}, {400, 200});
  auto child = Rect("Child", {0, 0}, {0, 0}, panel->GameObject());
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  // The anchors span the whole parent, so the offsets are margins: 400 - 10 - 30 = 360 and 200 -
  // 20 - 40 = 140. The upper offsets are negative because they point inwards.
  EXPECT_EQ(child->Rect().Size(), Vector2(360, 140));
  auto corners = child->GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right.
  EXPECT_EQ(Vector2(corners[0]), Screen({-200 + 10, -100 + 20}));
  EXPECT_EQ(Vector2(corners[2]), Screen({200 - 30, 100 - 40}));

  panel->SetSizeDelta({600, 200});  // the stretched child grows with it
  // The margins stay and the size follows: 600 - 40 = 560. No Draw is needed in between, as the
  // rectangle is up to date when read.
  EXPECT_EQ(child->Rect().Size(), Vector2(560, 140));
  EXPECT_EQ(child->OffsetMin(), Vector2(10, 20));

  // Fixes the vertical axis to the parent's top edge: the child starts 5 below it and is 50 high,
  // whatever its offsets were before.
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
  EXPECT_FLOAT_EQ(child->GetWorldCorners()[1].y, Screen({0, 100 - 5}).y);
  EXPECT_FLOAT_EQ(child->Rect().height, 50);
}

TEST_F(RectTransformTest, APanelMadeAwayFromTheCanvasLaysItsChildrenOutWhenPutUnderIt) {
  // A panel that stretches over its parent, made with no parent: it has no size yet.
  auto panelObject = engine::GameObject::Create("Panel");
  auto panel = panelObject->AddComponent<RectTransform>();
  panel->SetAnchorMin({0, 0});
  panel->SetAnchorMax({1, 1});
  panel->SetSizeDelta({0, 0});
  auto title = Rect("Title", {0, -50}, {200, 40}, panelObject);
  title->SetAnchorMin({0.5f, 1});
  title->SetAnchorMax({0.5f, 1});
  title->SetAnchoredPosition({0, -50});
  EXPECT_EQ(panel->Rect().Size(), Vector2(0, 0));

  // Passing false keeps the local layout values rather than the world position, so the stretched
  // panel takes its size from the canvas.
  panel->Transform()->SetParent(canvasObject->Transform(), false);
  EXPECT_EQ(panel->Rect().Size(), Vector2(1000, 800));
  // The title hangs 50 below the top edge of the screen, not of the zero-size panel it was made in.
  EXPECT_EQ(Vector2(title->Transform()->LocalPosition()), Vector2(0, 400 - 50));
  EXPECT_EQ(title->AnchoredPosition(), Vector2(0, -50));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughAnOrthographicCamera) {
  auto cameraObject = engine::GameObject::Create("Camera");
  auto camera = cameraObject->AddComponent<engine::Camera>();
  // The size is half the visible height, so one world unit covers 100 pixels.
  camera->SetOrthographicSize(4);  // 8 world units over 800 pixels
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  auto panel = Rect("Panel", {100, 50}, {200, 100});
  engine::Canvas::ForceUpdateCanvases();

  Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera.get(), panel->Transform()->Position());
  // The screen centre (500, 400) plus the panel's offset (100, 50).
  EXPECT_NEAR(screen.x, 600, 1e-3);
  EXPECT_NEAR(screen.y, 450, 1e-3);
  Vector2 local;
  ASSERT_TRUE(
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {650, 470}, camera.get(), local));
  // The result is in the panel's own units, counted from its centre: 650 - 600 = 50 and 470 - 450
  // = 20. In world units it would be a hundredth of that.
  EXPECT_NEAR(local.x, 50, 1e-2);
  EXPECT_NEAR(local.y, 20, 1e-2);
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*panel, {650, 470}, camera.get()));
  // The panel covers x from 500 to 700, so 750 misses it.
  EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*panel, {750, 470}, camera.get()));
}

TEST_F(RectTransformTest, SafeAreaAndDpiComeFromTheDevice) {
  auto& device = engine::Device::Default();
  device.SetSafeArea({0, 0, 1000, 760});
  device.SetDpi(144);
  auto scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPhysicalSize);
  scaler->Handle();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);  // 144 dpi / 72 points per inch
  // Set through Default and read through Current, so this also shows that the default device is
  // the one in use.
  EXPECT_EQ(engine::Device::Current().SafeArea().height, 760);
}

}  // namespace
}  // namespace hull::test
