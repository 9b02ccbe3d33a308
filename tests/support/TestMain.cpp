#include <gtest/gtest.h>

#include "hull/base/globals/Globals.h"
#include "support/EngineFixture.h"

namespace {
// Every test starts with fresh globals, and leaves no test folder behind.
class FreshGlobals : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    hull::Globals::Reset();
    hull::test::RemoveTestFolders();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobals());
  return RUN_ALL_TESTS();
}
