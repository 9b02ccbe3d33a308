/*
 * Checks that the shared generator counts on across separate lookups and starts over after
 * Recycle; the first assertion needs an unused counter.
 */
#include <gtest/gtest.h>

#include "hull/core/ids/IdGenerateHelper.h"

namespace hull::test {

TEST(IdGenerateHelperTest, CountsFromOneUntilRecycled) {
  auto& ids = IdGenerateHelper::IdGenerate();
  EXPECT_EQ(ids.GenerateGameId(), 1);
  EXPECT_EQ(ids.GenerateGameId(), 2);
  EXPECT_EQ(IdGenerateHelper::IdGenerate().GenerateGameId(), 3);
  ids.Recycle();
  EXPECT_EQ(ids.GenerateGameId(), 1);
}

}  // namespace hull::test
