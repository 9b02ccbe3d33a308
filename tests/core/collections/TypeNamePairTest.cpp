/*
 * Checks that a type-and-name pair works as a hash key and prints as a dotted name, and that
 * multicast delegates run their parts in the order they were added. The pair tests build equal
 * keys in different ways, then compare, hash and look them up. The delegate test appends to one
 * string, so call order and the effect of a removal both show in its final value.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "hull/core/collections/GameAction.h"
#include "hull/core/collections/TypeNamePair.h"

namespace hull::test {

struct Owner {};

TEST(TypeNamePairTest, ComparesByTypeAndExactName) {
  const Type* type = &Type::Of<Owner>();
  EXPECT_EQ(TypeNamePair(type), TypeNamePair(type, ""));
  // A null name, an empty name and no name give the same key.
  EXPECT_EQ(TypeNamePair(type), TypeNamePair(type, nullptr));
  EXPECT_NE(TypeNamePair(type, "Main"), TypeNamePair(type, "main"));
  EXPECT_NE(TypeNamePair(type), TypeNamePair(&Type::Of<int>()));
  EXPECT_TRUE(TypeNamePair(type, "a").Equals(std::any(TypeNamePair(type, "a"))));
  EXPECT_FALSE(TypeNamePair(type, "a").Equals(std::any(std::string("a"))));
  EXPECT_EQ(TypeNamePair(type, "a").GetHashCode(), TypeNamePair(type, "a").GetHashCode());

  std::unordered_map<TypeNamePair, int> byPair{{TypeNamePair(type, "a"), 1}};
  EXPECT_EQ(byPair.at(TypeNamePair(type, std::string("a"))), 1);
}

TEST(TypeNamePairTest, PrintsTheFullNameAndTheName) {
  const Type* type = &Type::Of<Owner>();
  EXPECT_EQ(TypeNamePair(type).ToString(), "test.Owner");
  EXPECT_EQ(TypeNamePair(type, "Main").ToString(), "test.Owner.Main");
  // A default pair may exist without a type and fails only when printed; the constructor given a
  // null type throws at once.
  EXPECT_THROW(TypeNamePair().ToString(), InvalidOperationError);
  try {
    TypeNamePair(nullptr, "x");
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Type is invalid.");
  }
}

int Twice(int x) {
  return 2 * x;
}

TEST(GameActionTest, CombinesPartsInOrderAndTakesThemOut) {
  std::string calls;
  auto a = [&](int code, const std::string& text) {
    calls += 'a';
    calls += std::to_string(code);
    calls += text;
  };
  auto b = [&](int, const std::string&) { calls += "b"; };
  GameAction<int, std::string> done;
  GameAction<int, std::string>::DelegateType first(a);
  done += first;
  done += b;
  done(1, "x");
  // Removal matches the handle that was added. The first call left "a1xb", so the second appends
  // just "b".
  done -= first;
  done(2, "y");
  EXPECT_EQ(calls, "a1xbb");

  GameAction<> empty;
  EXPECT_FALSE(empty);
  GameFunc<int, int> func = Twice;
  func += [](int x) { return x + 100; };
  // Twice(5) yields 10, which is dropped in favour of 5 + 100.
  EXPECT_EQ(func(5), 105) << "the last part gives the result";
  static_assert(std::is_same_v<GameFunc<std::string>, Multicast<std::string()>>);
  static_assert(std::is_same_v<GameFunc<int, char, bool, long, float>, Multicast<float(int, char, bool, long)>>);
  static_assert(std::is_same_v<GameAction<int, int, long, long>, Multicast<void(int, int, long, long)>>);
}

}  // namespace hull::test
