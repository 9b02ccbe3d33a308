/*
 * Checks that shared instances are created on first use, kept between calls and destroyed in
 * reverse order of creation by a reset.
 */
#include "hull/base/globals/Globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hull {
namespace {
std::vector<std::string> destroyed;
struct First {
  ~First() { destroyed.push_back("first"); }
  int value = 0;
};
struct Second {
  // Second relies on First, so First has to be destroyed after it.
  Second() { Globals::Get<First>(); }
  ~Second() { destroyed.push_back("second"); }
};
}  // namespace

TEST(GlobalsTest, CreatesOnceAndDestroysNewestFirst) {
  destroyed.clear();
  Globals::Get<First>().value = 7;
  Globals::Get<Second>();
  EXPECT_EQ(Globals::Get<First>().value, 7);
  Globals::Reset();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"second", "first"}));
  // TryGet does not create, whereas the next Get builds a new First whose value is 0, not 7.
  EXPECT_EQ(Globals::TryGet<First>(), nullptr);
  EXPECT_EQ(Globals::Get<First>().value, 0);
}
}  // namespace hull
