#include <gtest/gtest.h>

#include "hull/base/globals/Globals.h"

namespace {
// Every test starts with fresh globals.
class FreshGlobals : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { hull::Globals::Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobals());
  return RUN_ALL_TESTS();
}
