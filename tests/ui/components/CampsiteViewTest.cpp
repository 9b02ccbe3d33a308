/*
 * Checks how a scrolled map moves inside its smaller view: by drag, wheel, set position and
 * inertia. The fixture builds the view, hands it the map and collects the positions it reports;
 * the tests then send pointer events or set values, step frames and compare the map's anchored
 * position with the reports. Inertia is switched off where exact drag distances matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/ui/components/CampsiteView.h"

namespace hull::test {
namespace {

// A 200 x 200 view at the centre over a 1000 x 1000 map centred on it.
class CampsiteViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto background = Add<engine::Image>("Campsite", {0, 0}, {200, 200});
    view = background->GameObject()->AddComponent<CampsiteView>();
    content = Rect("Map", {0, 0}, {1000, 1000}, background->GameObject());
    view->SetContent(content);
    view->OnValueChanged = [this](Vector2 position) { reports.push_back(position); };
    Step();
    Draw();
  }

  void Drag(Vector2 from, Vector2 to) {
    auto& events = engine::EventSystem::Current();
    events.PointerDown(0, Screen(from));
    // The later points keep the same 20 units of height, so the movement once the drag has begun
    // is exactly `to` minus `from`.
    events.PointerMove(0, Screen(from + Vector2(0, 20)));  // past the drag threshold
    events.PointerMove(0, Screen(to + Vector2(0, 20)));
    events.PointerUp(0, Screen(to + Vector2(0, 20)));
  }

  Ref<CampsiteView> view;
  Ref<engine::RectTransform> content;
  std::vector<Vector2> reports;
};

TEST_F(CampsiteViewTest, TheMapFollowsTheDragAtAFifthAndStopsHardAtItsEdges) {
  view->SetInertia(false);
  Drag({0, 0}, {100, 0});
  EXPECT_NEAR(content->AnchoredPosition().x, 20, 1e-4f);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-4f);
  Step();
  ASSERT_FALSE(reports.empty());
  // The map exceeds the view by 1000 - 200 = 800 units, 400 on either side when centred. Moved 20
  // to the right it has 380 left on that side, so the reported value is 380 / 800 = 0.475.
  EXPECT_NEAR(reports.back().x, (400 - 20) / 800.0f, 1e-5f);

  // 400 units of room to the left edge; a drag of 5000 would take the map 1000 past it.
  Draw();
  Drag({0, 0}, {5000, -5000});
  EXPECT_NEAR(content->AnchoredPosition().x, 400, 1e-3f);
  EXPECT_NEAR(content->AnchoredPosition().y, -400, 1e-3f);
  Step(30);
  EXPECT_NEAR(content->AnchoredPosition().x, 400, 1e-3f);
  EXPECT_EQ(view->normalizedPosition(), Vector2(0, 1));
  // The wheel stops there too.
  engine::EventSystem::Current().Scroll(Screen({0, 0}), {50, 0});
  EXPECT_NEAR(content->AnchoredPosition().x, 400, 1e-3f);
  engine::EventSystem::Current().Scroll(Screen({0, 0}), {-50, 0});
  // The wheel moves the map one to one, not at the fifth that a drag gets.
  EXPECT_NEAR(content->AnchoredPosition().x, 400 - 50, 1e-3f);

  view->SetNormalizedPosition({1, 0});
  EXPECT_NEAR(content->AnchoredPosition().x, -400, 1e-3f);
  EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3f);
  EXPECT_THROW(view->SetNormalizedPosition(0.5f, 2), ArgumentError);
}

TEST_F(CampsiteViewTest, InertiaDecaysByTheRateEachSecondAndStopsBelowOne) {
  // At this speed the map travels over 400 units in the first second, so the usual 1000-wide map
  // would hit its edge and the decay could not be measured.
  content->SetSizeDelta({100000, 1000});
  Step();
  view->SetVelocity({1000, 0});
  Step(60);
  EXPECT_NEAR(view->Velocity().x, 135, 0.5f);
  Step(300);
  EXPECT_EQ(view->Velocity().x, 0);
}

TEST_F(CampsiteViewTest, AFrameOfNoTimeMovesNothingButStillReportsAnEarlierChange) {
  view->SetContentAnchoredPosition({30, 0});
  view->SetVelocity({100, 0});
  // Clearing after the position was set means that the one report counted below comes from the
  // frame itself.
  reports.clear();
  Step(1, 0);
  EXPECT_EQ(content->AnchoredPosition(), Vector2(30, 0));
  EXPECT_EQ(view->Velocity(), Vector2(100, 0));
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CampsiteViewTest, ContentNoLargerThanTheViewHasAnEndPositionAndNoNaN) {
  // The map exceeds the view by 0 units across and by -50 down, so dividing by that excess would
  // give no usable fraction.
  content->SetSizeDelta({200, 150});
  Step();
  for (float value : {view->horizontalNormalizedPosition(), view->verticalNormalizedPosition()}) {
    EXPECT_TRUE(value == 0 || value == 1) << value;
  }
  view->SetNormalizedPosition({0.5f, 0.5f});
  EXPECT_TRUE(std::isfinite(content->AnchoredPosition().x));
  EXPECT_TRUE(std::isfinite(content->AnchoredPosition().y));
}

}  // namespace
}  // namespace hull::test
