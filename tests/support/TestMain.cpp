#include <gtest/gtest.h>

#include <filesystem>

#include "hull/base/globals/Globals.h"
#include "support/EngineFixture.h"

namespace {
// Every test starts with fresh globals, and leaves no test folder behind.
class FreshGlobals : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    hull::Globals::Reset();
    std::error_code ignored;
    for (const auto& folder : hull::test::TestFolders()) std::filesystem::remove_all(folder, ignored);
    hull::test::TestFolders().clear();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobals());
  return RUN_ALL_TESTS();
}
