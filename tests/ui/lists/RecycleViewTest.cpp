/*
 * Drives recycling list views with simulated drags, wheel steps, scrollbar moves and timed
 * scrolls, then checks which entries are live and where their rows lie on the canvas. A test gets
 * its view from MakeView, sets the count and movement rules and calls a refill, which takes rows
 * from the shared source; later input makes the view trade rows with it. The source's lists and
 * counters run on through a test, so checks on them cover earlier steps unless cleared. A 200 by
 * 200 view spans 400 to 600 across and 300 to 500 up, and the expected coordinates follow from
 * that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "RecycleFixture.h"
#include "hull/engine/ui/controls/Scrollbar.h"

namespace hull::test {
namespace {

using engine::LogSeverity;

// Gives rows of 40, 50 and 60 in turn, so a shift computed from one assumed row size would show up
// as a moved row. The second remainder keeps the pattern going below zero: -1 % 3 is -1 in C++,
// plus 3 is 2, which gives 60, just as entry 2 does.
float Unequal(std::int32_t index) {
  return 40.0f + static_cast<float>(((index % 3) + 3) % 3) * 10.0f;
}

struct PivotCase {
  bool vertical;
  float pivot;
};

void PrintTo(const PivotCase& c, std::ostream* out) {
  *out << (c.vertical ? "vertical" : "horizontal") << " pivot " << c.pivot;
}

class RecyclePivotTest : public RecycleFixture, public ::testing::WithParamInterface<PivotCase> {};

// Whatever the pivot, lines added and removed while dragging leave the rows on screen where the
// drag put them.
TEST_P(RecyclePivotTest, DraggingRecyclesRowsWithoutMovingThoseOnScreen) {
  auto [verticalList, pivot] = GetParam();
  source->size = Unequal;
  auto view = MakeView(verticalList, {200, 200}, pivot);
  view->totalCount = 100;
  // Unrestricted movement without inertia leaves only the pointer to move the rows: no edge pulls
  // them back and nothing glides on after release, so the shift of 150 checked below is exact.
  view->SetMovementType(RecycleViewBase::MovementType::Unrestricted);
  view->SetInertia(false);
  view->RefillCells(10);
  Step();
  EXPECT_EQ(view->itemTypeStart(), 10);
  ExpectContiguous(*view, verticalList);
  // A refill puts the content's pivot at the view's start edge; a first drag fills around it.
  Drag(verticalList ? Vector2(0, 40) : Vector2(-40, 0));

  // Three drags toward the end, then three back.
  for (int round = 0; round < 6; ++round) {
    float sign = round < 3 ? 1.0f : -1.0f;
    auto before = Edges(*view, verticalList);
    std::int32_t startBefore = view->itemTypeStart();
    Vector2 delta = (verticalList ? Vector2(0, 200) : Vector2(-200, 0)) * sign;
    Drag(delta);
    ExpectContiguous(*view, verticalList);
    if (round < 3) {
      EXPECT_GT(view->itemTypeStart(), startBefore);
    } else {
      EXPECT_LT(view->itemTypeStart(), startBefore);
    }
    auto edges = Edges(*view, verticalList);
    std::map<std::int32_t, float> after(edges.begin(), edges.end());
    int common = 0;
    for (auto [entry, edge] : before) {
      auto it = after.find(entry);
      if (it == after.end()) continue;
      ++common;
      // The drag begins past the threshold, after the first of four moves of 50.
      EXPECT_NEAR(it->second - edge, (verticalList ? 150.0f : -150.0f) * sign, 1e-3f) << "entry " << entry;
    }
    // Without a shared entry the loop above would have compared nothing and still passed.
    EXPECT_GT(common, 0);
  }
  // The rows still cover the view on the scroll axis.
  auto edges = Edges(*view, verticalList);
  auto lastRow = content->Transform()->GetChild(content->Transform()->ChildCount() - 1);
  auto lastCorners = lastRow->GetComponent<engine::RectTransform>()->GetWorldCorners();
  if (verticalList) {
    EXPECT_GE(edges.front().second, 500 - 1e-3f);
    EXPECT_LE(lastCorners[0].y, 300 + 1e-3f);
  } else {
    EXPECT_LE(edges.front().second, 400 + 1e-3f);
    EXPECT_GE(lastCorners[2].x, 600 - 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pivots, RecyclePivotTest,
                         ::testing::Values(PivotCase{true, 1}, PivotCase{true, 0.5f}, PivotCase{true, 0},
                                           PivotCase{false, 0}, PivotCase{false, 0.5f}, PivotCase{false, 1}),
                         [](const ::testing::TestParamInfo<PivotCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the pivot is scaled to a whole number: 0.5 becomes 5, as in
                           // VerticalPivot5.
                           return std::string(info.param.vertical ? "Vertical" : "Horizontal") + "Pivot" +
                                  std::to_string(static_cast<int>(info.param.pivot * 10));
                         });

class RecycleViewTest : public RecycleFixture {};

TEST_F(RecycleViewTest, AVerticalGridRefillsFromALineStartAndTopsUpOnlyToTheLastEntry) {
  auto view = MakeView(true, {150, 100}, -1, 0, 3);
  view->totalCount = 10;
  view->SetMovementType(RecycleViewBase::MovementType::Clamped);
  view->SetInertia(false);
  view->RefillCells(4);
  EXPECT_EQ(view->itemTypeStart(), 3);
  EXPECT_EQ(view->itemTypeEnd(), 9);
  EXPECT_EQ(view->StartLine(), 1);
  EXPECT_EQ(view->CurrentLines(), 2);
  EXPECT_EQ(view->TotalLines(), 4);

  Drag({0, 300});
  Step();
  EXPECT_EQ(view->itemTypeEnd(), 10);
  auto last = content->Transform()->GetChild(content->Transform()->ChildCount() - 1);
  EXPECT_EQ(last->GameObject()->Name(), "Row 9");
  EXPECT_EQ(view->itemTypeEnd() - view->itemTypeStart(), content->Transform()->ChildCount());
  for (auto index : source->provided) EXPECT_LT(index, 10);
  // Clamped at the end: the lone last item's bottom is the view's bottom.
  EXPECT_NEAR(last->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].y, 350, 1e-2f);
}

TEST_F(RecycleViewTest, AHorizontalMultiTemplateGridHandsItemsStraightBack) {
  auto view = MakeView<HorizontalRecycleViewMulti>(false, {200, 100}, -1, 0, 2);
  view->totalCount = 40;
  view->SetInertia(false);
  // Each column holds two 50-unit cells, and four columns fill the width of 200, hence 8 items.
  view->RefillCells(0);
  EXPECT_EQ(view->direction, RecycleViewDirection::Horizontal);
  EXPECT_EQ(view->itemTypeEnd(), 8);
  Drag({-150, 0});
  EXPECT_GT(view->itemTypeStart(), 0);
  EXPECT_EQ(view->itemTypeStart() % 2, 0);
  // What left went back to the provider at once: nothing is parked in the content.
  EXPECT_EQ(view->itemTypeEnd() - view->itemTypeStart(), content->Transform()->ChildCount());
  // Live items are those created, plus those reissued from the pool, minus those returned. The
  // equality therefore also shows that no returned item was handed out again during this drag.
  EXPECT_EQ(source->returned, source->created - view->itemTypeEnd() + view->itemTypeStart());
  auto item = view->GetItem(view->itemTypeStart() + 1);
  ASSERT_TRUE(item);
  // A view index counts from the first live entry, so start + 1 maps to 1. The end is exclusive:
  // asking for it gives null, and a data index before the start gives -1.
  EXPECT_EQ(view->GetViewIndex(item), 1);
  EXPECT_EQ(view->GetDataIndex(item), view->itemTypeStart() + 1);
  EXPECT_EQ(view->GetItem(view->itemTypeEnd()), nullptr);
  EXPECT_EQ(view->DataIndexToViewIndex(view->itemTypeStart() - 1), -1);
}

TEST_F(RecycleViewTest, AReverseListStartsFromItsEndAndGrowsTowardItsStart) {
  auto view = MakeView(true, {200, 200}, 0);
  content->SetAnchorMin({0, 0});
  content->SetAnchorMax({1, 0});
  view->totalCount = 20;
  view->reverseDirection = true;
  view->SetInertia(false);
  // In a reversed list refill index 0 means the end: entry 19 comes last, and four rows of 50 fill
  // the view from 16 to the exclusive end 20.
  view->RefillCells(0);
  EXPECT_EQ(view->itemTypeEnd(), 20);
  EXPECT_EQ(view->itemTypeStart(), 16);
  auto last = content->Transform()->GetChild(3)->GetComponent<engine::RectTransform>();
  EXPECT_EQ(last->GameObject()->Name(), "Row 19");
  EXPECT_NEAR(last->GetWorldCorners()[0].y, 300, 1e-3f);

  Drag({0, -150});
  EXPECT_LT(view->itemTypeStart(), 16);
  ExpectContiguous(*view, true);
  // Dragged down 112.5: row 17 reaches 12.5 below the view, rows 18 and the pruned 19 lie beyond it.
  float offset = 0;
  EXPECT_EQ(view->itemTypeEnd(), 19);
  // Row 17 lay between 400 and 450. Moved down by 112.5 its bottom is at 287.5, which is 12.5
  // under the view's bottom at 300.
  EXPECT_EQ(view->GetLastItem(offset), 17);
  EXPECT_NEAR(offset, 12.5f, 1e-3f);
}

TEST_F(RecycleViewTest, AnUnboundedListRunsIntoNegativeEntriesAndStopsAtRowsOfNoSize) {
  auto view = MakeView(true);
  // A count of -1 means a list without either end, so entries before 0 are valid and
  // ExpectContiguous looks for names such as Row -1.
  view->totalCount = -1;
  view->SetMovementType(RecycleViewBase::MovementType::Elastic);  // no limits without an end
  view->SetInertia(false);
  view->RefillCells(0);
  Drag({0, -300});
  EXPECT_LT(view->itemTypeStart(), 0);
  ExpectContiguous(*view, true);
  EXPECT_NEAR(Edges(*view, true).front().second, 500 + 270 - 50 * static_cast<float>(-view->itemTypeStart()), 50);
  Drag({0, 600});
  Drag({0, 600});
  EXPECT_GT(view->itemTypeEnd(), 10);
  ExpectContiguous(*view, true);

  // Rows of no size would never fill the view: filling stops at the first.
  source->size = [](std::int32_t) { return 0.0f; };
  view->RefillCells(0);
  EXPECT_LE(view->itemTypeEnd() - view->itemTypeStart(), 2);
  Drag({0, 100});
  Step();
}

TEST_F(RecycleViewTest, RefreshingAfterTheCountShrankReturnsTheSurplusEvenToAProviderThatDestroys) {
  source->size = [](std::int32_t) { return 25.0f; };
  source->destroyOnReturn = true;
  auto view = MakeView(true);
  view->totalCount = 8;
  view->RefillCells(0);
  ASSERT_EQ(content->Transform()->ChildCount(), 8);
  source->provided.clear();
  view->totalCount = 5;
  view->RefreshCells();
  // Read before the next frame runs: the provider's destruction waits for the frame's end, so the
  // surplus rows must already have left the content.
  EXPECT_EQ(content->Transform()->ChildCount(), 5);
  EXPECT_EQ(source->returned, 3);
  EXPECT_EQ(source->provided, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(view->itemTypeEnd(), 5);
  Step();

  view->ClearCells();
  EXPECT_EQ(content->Transform()->ChildCount(), 0);
  EXPECT_EQ(view->totalCount, 0);
}

TEST_F(RecycleViewTest, RefillIndicesAreClampedToTheList) {
  auto view = MakeView(true);
  view->totalCount = 10;
  view->RefillCells(-3);
  EXPECT_EQ(view->itemTypeStart(), 0);
  // Starting at 50 in a list of 10 would leave the view empty, so the refill is pulled back until
  // four rows of 50 cover it, entries 6 to 9.
  view->RefillCells(50);
  EXPECT_EQ(view->itemTypeEnd(), 10);
  EXPECT_EQ(view->itemTypeStart(), 6);
  view->RefillCellsFromEnd(0);
  EXPECT_EQ(view->itemTypeEnd(), 10);
  ExpectContiguous(*view, true);
  // The end of the list sits at the bottom of the view.
  auto last = content->Transform()->GetChild(content->Transform()->ChildCount() - 1);
  EXPECT_NEAR(last->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].y, 300, 1e-3f);
  view->RefillCellsFromEnd(99, true);
  EXPECT_EQ(view->itemTypeStart(), 0);
  for (auto index : source->provided) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 10);
  }
}

TEST_F(RecycleViewTest, DraggingPastTheStartStretchesAndAScrollbarDoesNotFeedBack) {
  auto view = MakeView(true);
  view->totalCount = 100;
  view->RefillCells(0);
  auto barImage = Add<engine::Image>("Bar", {150, 0}, {20, 200});
  auto bar = barImage->GameObject()->AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::Scrollbar::Direction::TopToBottom);
  view->SetVerticalScrollbar(bar);
  Step();
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-5f);
  // The handle shows the visible share: 200 out of 100 rows times 50, or 0.04.
  EXPECT_NEAR(bar->Size(), 200.0f / 5000, 1e-5f);

  // An overshoot of one view size shows about 35 % of it, and stays while held.
  Draw();
  Events().PointerDown(0, Screen({0, 0}));
  // This move only starts the drag. The next one counts from here, 220 - 20 = 200 down, one view
  // size.
  Events().PointerMove(0, Screen({0, -20}));
  Events().PointerMove(0, Screen({0, -220}));
  float shown = RecycleViewBase::RubberDelta(200, 200);
  EXPECT_NEAR(shown, (1 - 1 / 1.55f) * 200, 1e-3f);
  EXPECT_NEAR(content->AnchoredPosition().y, -shown, 1e-3f);
  // The view keeps its bar up to date during these frames. Were that to come back as a scroll, it
  // would pull the held list off its stretch.
  Step(3);
  EXPECT_NEAR(content->AnchoredPosition().y, -shown, 1e-3f);
  EXPECT_FLOAT_EQ(bar->Value(), 0);
  Events().PointerUp(0, Screen({0, -220}));
  Step(60);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
  EXPECT_EQ(view->itemTypeStart(), 0);

  // Moving the scrollbar moves the list: the far end jumps there without making every row.
  std::int32_t created = source->created;
  bar->SetValue(1);
  EXPECT_EQ(view->itemTypeEnd(), 100);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3f);
  EXPECT_LE(source->created, created + 2);
  ExpectContiguous(*view, true);
}

TEST_F(RecycleViewTest, AWheelStepPastTheEdgeSpringsBackThreeTimesSlower) {
  auto view = MakeView(true);
  view->totalCount = 100;
  view->SetScrollSensitivity(50);
  view->RefillCells(0);
  Step();
  Draw();
  Events().Scroll(Screen({0, 0}), {0, 3});  // away from the user: 150 past the top
  EXPECT_NEAR(content->AnchoredPosition().y, -150, 1e-3f);
  Step();
  float wheelReturn = 150 + content->AnchoredPosition().y;

  view->StopMovement();
  // Puts the content at the same overshoot without the wheel, so both returns cover one frame from
  // the same place and can be compared.
  view->SetContentAnchoredPosition({0, -150});
  Step();
  float dragReturn = 150 + content->AnchoredPosition().y;
  EXPECT_GT(wheelReturn, 0);
  EXPECT_LT(wheelReturn, dragReturn * 0.6f);
}

TEST_F(RecycleViewTest, InertiaDecaysAndZeroTimeFramesAndEmptyListsGiveNoNaN) {
  auto view = MakeView(true);
  view->totalCount = 100;
  view->SetMovementType(RecycleViewBase::MovementType::Unrestricted);
  view->RefillCells(40);
  view->SetVelocity({0, 500});
  Step(60);
  // 67.5 is 500 times 0.135, the share left after 60 steps.
  EXPECT_NEAR(view->velocity().y, 67.5f, 0.5f);
  Step(200);
  EXPECT_EQ(view->velocity().y, 0);

  // A frame of no time in the middle of a drag.
  Draw();
  Events().PointerDown(0, Screen({0, 0}));
  Events().PointerMove(0, Screen({0, 30}));
  Events().PointerMove(0, Screen({0, 60}));
  // Drag velocity is distance over time, so a frame of length 0 invites a division by zero. The
  // normal frame after it is checked too, since a NaN would live on in later velocities.
  Step(1, 0);
  EXPECT_TRUE(std::isfinite(view->velocity().y));
  Step();
  Events().PointerUp(0, Screen({0, 60}));
  Step(5);
  EXPECT_TRUE(std::isfinite(view->velocity().y));
  EXPECT_TRUE(std::isfinite(content->AnchoredPosition().y));

  // No entries: the middle, and nothing to set.
  view->SetMovementType(RecycleViewBase::MovementType::Elastic);
  view->totalCount = 0;
  view->RefillCells(0);
  EXPECT_EQ(content->Transform()->ChildCount(), 0);
  EXPECT_EQ(view->verticalNormalizedPosition(), 0.5f);
  view->SetVerticalNormalizedPosition(0.2f);
  EXPECT_EQ(view->verticalNormalizedPosition(), 0.5f);
  Drag({0, 80});
  Step(10);
  EXPECT_TRUE(std::isfinite(content->AnchoredPosition().y));
  EXPECT_TRUE(std::isfinite(view->velocity().y));
}

TEST_F(RecycleViewTest, ScrollingToACellMovesOverFramesUntilItIsAtTheStartOrCentre) {
  auto view = MakeView(true);
  view->totalCount = 100;
  view->RefillCells(0);
  // Row 20 starts 20 * 50 = 1000 units away, too far for one frame at this speed, so the first
  // check finds the list still short of it.
  view->ScrollToCell(20, 3000);
  Step();
  EXPECT_LT(view->itemTypeStart(), 20);
  Step(60);
  // Starts at 1 so that the zero checked below has to come from GetFirstItem.
  float offset = 1;
  EXPECT_EQ(view->GetFirstItem(offset), 20);
  EXPECT_NEAR(offset, 0, 0.01f);

  view->ScrollToCellCenter(50, 3000);
  Step(60);
  auto item = view->GetItem(50)->GetComponent<engine::RectTransform>();
  auto corners = item->GetWorldCorners();
  EXPECT_NEAR((corners[0].y + corners[1].y) / 2, 400, 0.01f);

  // Within a time: the estimated distance at a steady speed.
  view->ScrollToCellWithinTime(44, 0.5f);
  Step(40);
  EXPECT_EQ(view->GetFirstItem(offset), 44);
  EXPECT_NEAR(offset, 0, 0.01f);
  view->ScrollToCellWithinTime(44, 0.5f);  // already there: nothing to do
  Step(2);
  EXPECT_EQ(view->GetFirstItem(offset), 44);
  view->SrollToCellWithinTime(7, 0);
  EXPECT_EQ(view->itemTypeStart(), 7);

  ExpectLog(LogSeverity::Error, "invalid index -1");
  ExpectLog(LogSeverity::Error, "invalid index 100");
  float y = content->AnchoredPosition().y;
  view->ScrollToCell(-1, 100);
  view->ScrollToCellCenter(100, 100);
  Step(5);
  EXPECT_EQ(content->AnchoredPosition().y, y);
}

TEST_F(RecycleViewTest, SteadyScrollingReusesItemsAndCreatesNone) {
  auto view = MakeView(true);
  view->totalCount = 1000000;
  view->SetInertia(false);
  // Entry 500000 would lie 25,000,000 units down. A float loses single units past 2^24, about 16.8
  // million, so rows placed by their distance from entry 0 could not meet within 0.001.
  view->RefillCells(500000);
  // This first drag lets the pool grow to what scrolling needs; the count is taken only after it.
  Drag({0, 200}, 20);
  std::int32_t created = source->created;
  for (int i = 0; i < 5; ++i) Drag({0, 200}, 20);
  EXPECT_EQ(source->created, created);
  EXPECT_GT(view->itemTypeStart(), 500010);
  ExpectContiguous(*view, true);
}

TEST_F(RecycleViewTest, TheFixedDirectionViewsCheckTheirGrid) {
  ExpectLog(LogSeverity::Error, "[RecycleView] unsupported GridLayoutGroup constraint");
  auto object = Rect("Wrong", {0, 0}, {100, 100})->GameObject();
  auto grid = Rect("Grid", {0, 0}, {100, 100}, object);
  grid->GameObject()->AddComponent<engine::GridLayoutGroup>()->SetConstraint(
      engine::GridLayoutGroup::Constraint::FixedRowCount);
  // Inactive until the grid is set, so the view does not wake before it has content to check.
  object->SetActive(false);
  auto view = object->AddComponent<VerticalRecycleView>();
  view->SetContent(grid);
  object->SetActive(true);
  EXPECT_EQ(view->direction, RecycleViewDirection::Vertical);
}

}  // namespace
}  // namespace hull::test
