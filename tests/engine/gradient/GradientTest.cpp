/*
 * Checks that a gradient is white without keys, sorts the keys it is given, and blends or holds
 * between them.
 */
#include "hull/engine/gradient/Gradient.h"

#include <gtest/gtest.h>

namespace hull::engine {
namespace {

TEST(GradientTest, BlendsOrHoldsBetweenKeys) {
  Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.3f), Color::White());
  // Keys out of order are sorted by time.
  gradient.SetKeys({{Color(0, 0, 1, 1), 1}, {Color(1, 0, 0, 1), 0}}, {{0.0f, 1}, {1.0f, 0}});
  EXPECT_EQ(gradient.ColorKeys().front().time, 0);
  // A quarter of the way, red and alpha have fallen from 1 to 0.75 and blue has risen to 0.25.
  const Color middle = gradient.Evaluate(0.25f);
  EXPECT_FLOAT_EQ(middle.r, 0.75f);
  EXPECT_FLOAT_EQ(middle.b, 0.25f);
  EXPECT_FLOAT_EQ(middle.a, 0.75f);
  EXPECT_EQ(gradient.Evaluate(-3), Color(1, 0, 0, 1));
  EXPECT_EQ(gradient.Evaluate(7), Color(0, 0, 1, 0));

  gradient.SetMode(GradientMode::Fixed);
  // Fixed mode takes the next key's value, here the one at time 1, for colour and alpha alike.
  EXPECT_EQ(gradient.Evaluate(0.25f), Color(0, 0, 1, 0));
}

}  // namespace
}  // namespace hull::engine
