/*
 * Checks the UI helpers on a bare test canvas, without starting the panel service: scroll
 * positions and rectangle centres, passing a click on to a covered handler, and shaking a layer.
 * The expected values follow from the sizes and times set in the tests, and the shake is advanced
 * by explicit steps.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/input/EventHandlers.h"
#include "hull/ui/components/ShakeCamera.h"
#include "hull/ui/panels/UIBase.h"
#include "hull/ui/panels/UIServices.h"

namespace hull::test {
namespace {

class UIHelperTest : public UiFixture {};

TEST_F(UIHelperTest, ScrollPositionsCentreATargetAndStayPutWithNothingToScroll) {
  auto view = Add<engine::Image>("View", {0, 0}, {200, 200})->GameObject();
  auto scroll = view->AddComponent<engine::ScrollRect>();
  auto content = Rect("Content", {0, 0}, {200, 1200}, view);
  // Pivot and anchors sit on the top edge, so a target's negative y is its distance below the top
  // of the content.
  content->SetPivot({0.5f, 1});
  content->SetAnchorMin({0.5f, 1});
  content->SetAnchorMax({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  auto target = Rect("Target", {0, -600}, {200, 100}, content->GameObject());
  target->SetAnchorMin({0.5f, 1});
  target->SetAnchorMax({0.5f, 1});
  scroll->SetVerticalNormalizedPosition(1);
  // The target's centre is 600 below the content's top, which the 200-high view shows: half-way.
  EXPECT_NEAR(UIHelper::GetScrollRectPro(scroll, target, true), 0.5f, 1e-4f);
  // Centring this target would need an offset of 50 - 100 = -50, or a position of 1.05 over the
  // 1000 units of travel, hence the clamp to 1.
  target->SetAnchoredPosition({0, -50});
  EXPECT_FLOAT_EQ(UIHelper::GetScrollRectPro(scroll, target, false), 1) << "clamped at the top";

  // At 150 high the content is shorter than the 200-high view, so there is no travel to divide by
  // and the current position comes back.
  content->SetSizeDelta({200, 150});
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(UIHelper::GetScrollRectPro(scroll, target, true), scroll->VerticalNormalizedPosition());

  auto offCentre = Rect("Off", {10, 20}, {100, 40});
  offCentre->SetPivot({0, 0});
  // With the pivot in the lower left corner, the centre is (10 + 100 / 2, 20 + 40 / 2).
  EXPECT_EQ(UIHelper::UILocalCenterPos(offCentre), Vector2(60, 40));
}

TEST_F(UIHelperTest, RaycastThroughHandsAClickToTheHandlerBeneath) {
  auto below = Add<engine::Image>("Below", {0, 0}, {100, 100});
  auto button = below->GameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->OnClick() += [&] { ++clicks; };
  Add<engine::Image>("Above", {0, 0}, {100, 100});
  Draw();
  engine::PointerEventData data;
  data.pointerId = 0;
  data.position = Screen({0, 0});
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Current().RaycastAll(data, hits);
  ASSERT_FALSE(hits.empty());
  // "Above" covers the button and has no click handler, so the event starts out with a front hit
  // that cannot take the click.
  data.pointerCurrentRaycast = hits.front();
  EXPECT_EQ(hits.front().gameObject->Name(), "Above");
  UIHelper::RaycastThrough<engine::IPointerClickHandler>(
      data, [](engine::IPointerClickHandler& handler, engine::BaseEventData& eventData) {
        // The downcast is unchecked; it holds because `data` is a PointerEventData.
        handler.OnPointerClick(static_cast<engine::PointerEventData&>(eventData));
      });
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

TEST_F(UIHelperTest, AShakenLayerMovesAndComesBackToRest) {
  UIPanelLayerHelper layers(canvasObject->Transform());
  auto parent = layers.GetLayerParent(3);
  const Vector3 rest = parent->Transform()->LocalPosition();
  layers.ShakeLayer(3, 2, 0.1f);
  auto shake = parent->GameObject()->GetComponent<ShakeCamera>();
  ASSERT_TRUE(shake);
  EXPECT_EQ(shake->positionShake, Vector3(5, 5, 0));
  bool moved = false;
  // 12 steps of 0.02 s make 0.24 s, just past the 0.2 s that 2 cycles take. `moved` gathers over
  // all steps, since a single sample may fall on the rest position.
  for (int i = 0; i < 12; ++i) {
    Step(1, 0.02);
    const Vector3 now = parent->Transform()->LocalPosition();
    moved = moved || glm::length(now - rest) > 0.01f;
    EXPECT_LE(std::abs(now.x - rest.x), 5.0f + 1e-4f);
  }
  EXPECT_TRUE(moved);
  // Compared exactly, so the shake has to restore the stored position and not merely end near it.
  EXPECT_EQ(parent->Transform()->LocalPosition(), rest) << "at rest after 2 cycles of 0.1 s";
  EXPECT_FALSE(shake->Enabled());
  // A second shake reuses the layer's component.
  layers.ShakeLayer(3, 1, 0.05f);
  // The finished shake was left disabled on the layer; the new call overwrites its cycle count and
  // enables it again.
  EXPECT_EQ(parent->GameObject()->GetComponents<ShakeCamera>().size(), 1u);
  EXPECT_EQ(shake->cycleCount, 1);
  EXPECT_TRUE(shake->Enabled());
}

}  // namespace
}  // namespace hull::test
