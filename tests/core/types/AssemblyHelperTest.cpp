/*
 * Checks that types can be looked up by name and listed, with or without a filter, as the registry
 * grows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/core/types/AssemblyHelper.h"

namespace hull::test {

// Made known to the registry only after the first lookup, as a type of hot code would be.
struct LateComer {};

TEST(AssemblyHelperTest, FindsTypesByNameIncludingOnesKnownLater) {
  EXPECT_EQ(AssemblyHelper::GetType("hull.test.NoSuchType"), nullptr);
  EXPECT_EQ(AssemblyHelper::GetType("test.LateComer"), nullptr);
  // This call registers the type. The miss just before it must not be remembered, or the next
  // lookup would still return null.
  const Type& late = Type::Of<LateComer>();
  EXPECT_EQ(AssemblyHelper::GetType("test.LateComer"), &late);
  EXPECT_EQ(AssemblyHelper::GetType("test.LateComer"), &late);
  EXPECT_THROW(AssemblyHelper::GetType(""), ArgumentError);

  auto all = AssemblyHelper::GetTypes();
  EXPECT_NE(std::find(all.begin(), all.end(), &late), all.end());
  auto only = AssemblyHelper::GetTypes(Delegate<bool(const Type*)>([&](const Type* type) { return type == &late; }));
  EXPECT_EQ(only, std::vector<const Type*>{&late});
  // Holds one stale entry, so equal sizes below show that the list is emptied before it is filled.
  std::vector<const Type*> results{nullptr};
  AssemblyHelper::GetTypes(&results);
  EXPECT_EQ(results.size(), all.size());
  try {
    // The cast picks the overload that takes a result list; a bare nullptr would not name its
    // type.
    AssemblyHelper::GetTypes(static_cast<std::vector<const Type*>*>(nullptr));
    ADD_FAILURE() << "expected an error";
  } catch (const NullError& error) {
    EXPECT_STREQ(error.what(), "Results is invalid.");
  }
  EXPECT_FALSE(AssemblyHelper::GetAssemblies().empty());
}

}  // namespace hull::test
