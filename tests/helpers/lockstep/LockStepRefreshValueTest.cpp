/*
 * Checks a countdown kept in whole lockstep steps and a position holder with a separate view
 * position. Seconds are converted to steps on construction, whereas later reductions are fractions
 * of the base value.
 */
#include "hull/helpers/lockstep/LockStepRefreshValue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hull/base/error/Error.h"

namespace hull::Game::Helper {
namespace {

TEST(LockStepRefreshValueTest, DurationsRoundToWholeStepsHalvesToEven) {
  struct Case {
    float seconds;
    std::int32_t steps;
  };
  // A step lasts 0.047 seconds: 0.1175 is 2.5 steps and rounds to 2, 0.1645 is 3.5 and rounds to
  // 4.
  for (const Case& c : {Case{1.0f, 21}, Case{0.1175f, 2}, Case{0.1645f, 4}, Case{0.0235f, 0}, Case{0.047f, 1}}) {
    EXPECT_EQ(LockStepRefreshValue(c.seconds, true).BaseValue(), c.steps) << c.seconds;
  }
  LockStepRefreshValue full(1.0f, true);
  EXPECT_EQ(full.CurValue(), 21);
  EXPECT_EQ(LockStepRefreshValue(1.0f, false).CurValue(), 0);
  LockStepRefreshValue started(1.0f, 0.47f);
  EXPECT_EQ(started.CurValue(), 10);
}

TEST(LockStepRefreshValueTest, CountsDownAndShortens) {
  LockStepRefreshValue value(1.0f, true);
  value.SetBaseValue(10);
  value.SetCurValue(10);
  // 0.25 of the base 10 is 2.5, rounded to the even 2, so 8 remain. A negative fraction adds
  // steps.
  value.DelValue(0.25f);
  EXPECT_EQ(value.CurValue(), 8);
  value.DelValue(0.35f);
  EXPECT_EQ(value.CurValue(), 4);
  value.DelValue(0.45f);
  EXPECT_EQ(value.CurValue(), 0);
  value.DelValue(-0.5f);
  EXPECT_EQ(value.CurValue(), 5);
  value.Refresh();
  EXPECT_EQ(value.CurValue(), 10);

  value.SetCurValue(0);
  value.Update();
  // The count does not stop at 0.
  EXPECT_EQ(value.CurValue(), -1);
  EXPECT_LT(value.GetPro(0), 0);
  EXPECT_THROW(value.DelValue(1e30f), OverflowError);

  value.SetBaseValue(20);
  value.SetCurValue(10);
  // The argument is a part of a step already gone: (10 - 0.5) / 20 = 0.475.
  EXPECT_FLOAT_EQ(value.GetPro(0.5f), 0.475f);
  // 0.02 seconds rounds to a base of 0, so the division has no finite result.
  EXPECT_FALSE(std::isfinite(LockStepRefreshValue(0.02f, true).GetPro(0.5f)));
}

TEST(LogicPosTest, OnlyThePositionIsWritten) {
  Framework::Helper::LogicPos pos;
  EXPECT_EQ(pos.Position(), Vector3(0, 0, 0));
  pos.SetPosition(Vector3(1, 2, 3));
  EXPECT_EQ(pos.Position(), Vector3(1, 2, 3));
  EXPECT_EQ(pos.ViewPos(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace hull::Game::Helper
