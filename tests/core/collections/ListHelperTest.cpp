/*
 * Exercises helpers for lists, maps and typed variables: joining, copying, random choice, sorting
 * by a number inside a name, and typed lookup. Empty input is answered with a default value or an
 * index of -1. The lookups tell two failures apart: an absent key returns false, while a stored
 * value of another type raises CastError.
 */
#include <gtest/gtest.h>

#include <map>

#include <boost/multiprecision/cpp_int.hpp>

#include "hull/base/error/Error.h"
#include "hull/core/collections/DicHelper.h"
#include "hull/core/collections/ListHelper.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/core/variables/VariableDatasHelper.h"
#include "hull/core/variables/Variables.h"

namespace hull::test {
namespace {

using Texts = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

TEST(ListHelperTest, CopiesJoinsAndCounts) {
  EXPECT_EQ(ListHelper::ArrToString(Texts{"a", "b", "c"}), "a|b|c");
  EXPECT_EQ(ListHelper::ArrToString(Texts{}), "");
  EXPECT_EQ(ListHelper::ArrToString(Ints{1, -2, 3}, ", "), "1, -2, 3");
  using Big = boost::multiprecision::cpp_int;
  EXPECT_EQ(ListHelper::ArrToString(std::vector<Big>{Big("123456789012345678901234567890"), Big(-5)}),
            "123456789012345678901234567890|-5");
  // Booleans are written capitalised, and in the next check the whole number 2 is written without
  // a decimal part.
  EXPECT_EQ(ListHelper::ListToString(std::vector<bool>{true, false}), "True|False");
  EXPECT_EQ(ListHelper::ListToString(std::vector<double>{0.5, 2}, ';'), "0.5;2");

  EXPECT_EQ(ListHelper::ArrAdd(Ints{1, 2}, 3), (Ints{1, 2, 3}));
  // A null list is copied as an empty one.
  EXPECT_EQ(ListHelper::DeepCopyList<std::int32_t>(nullptr), Ints{});
  EXPECT_EQ(ListHelper::ArrToList<std::int32_t>(std::vector<std::any>{1, 2}), (Ints{1, 2}));
  // One element of the wrong type fails the whole conversion; it is not skipped.
  EXPECT_THROW(ListHelper::ArrToList<std::int32_t>(std::vector<std::any>{1, std::string("x")}), CastError);
  std::map<std::string, std::int32_t> map{{"a", 1}, {"b", 2}};
  // std::map iterates in key order, which fixes the expected order of keys and values.
  EXPECT_EQ(ListHelper::KeysToList(map), (Texts{"a", "b"}));
  EXPECT_EQ(ListHelper::ValuesToList(map), (Ints{1, 2}));

  EXPECT_TRUE(ListHelper::IsArrHave(Ints{4, 5}, 5));
  EXPECT_FALSE(ListHelper::IsArrHave(Texts{"x"}, std::string("y")));
  std::vector<Ref<Object>> handles{nullptr, MakeRef<Object>(), nullptr};
  // An empty handle is a value to search for like any other, and two of the three elements equal
  // it.
  EXPECT_EQ(ListHelper::ElementCount(handles, Ref<Object>()), 2);
  EXPECT_EQ(ListHelper::First(Ints{}), 0);
  EXPECT_EQ(ListHelper::Final(Ints{7, 8}), 8);
}

TEST(ListHelperTest, RetainListDropsFromTheEndAndRandomSortEmptiesTheSource) {
  Ints ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The number says how many elements to drop, so 10 - 3 = 7 remain. The list itself is shortened,
  // as the next two calls show: asked to drop all seven, or none, they leave seven.
  EXPECT_EQ(ListHelper::RetainList(ten, 3), (Ints{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ListHelper::RetainList(ten, 7).size(), 7u);
  EXPECT_EQ(ListHelper::RetainList(ten, 0).size(), 7u);

  // Seeding makes the run repeatable, but the shuffled list is sorted before the comparison, so
  // the check holds for any order and shows that no element was lost or doubled.
  RandomHelper::SetSeed(3);
  Ints source{1, 2, 3};
  Ints sorted = ListHelper::RandomSortList(source);
  EXPECT_TRUE(source.empty());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (Ints{1, 2, 3}));

  Ints empty;
  // Starts at 9 so that the reset to 0 on an empty list can be seen.
  std::int32_t data = 9;
  EXPECT_EQ(ListHelper::ListRandom(empty, data), -1);
  EXPECT_EQ(data, 0);
  EXPECT_EQ(ListHelper::ListRandomIndex(empty), -1);
  EXPECT_FALSE(ListHelper::ArrRandom({}).has_value());
  // With a single element the random choice is certain: index 0, value 42.
  const Ints one{42};
  EXPECT_EQ(ListHelper::ListRandom(one), 42);
  EXPECT_EQ(ListHelper::ListRandom(one, data), 0);
  EXPECT_EQ(data, 42);
}

TEST(ListHelperTest, SortByNameIdOrdersByTheNumberAfterTheFirstUnderscore) {
  Texts files{"ui/icon_10.png", "icon_2.png", "c:\\x\\icon_1_big.png"};
  ListHelper::SortByNameId(files);
  // The order is numeric: 1, 2, 10. Compared as text, 10 would come before 2.
  EXPECT_EQ(files, (Texts{"c:\\x\\icon_1_big.png", "icon_2.png", "ui/icon_10.png"}));
  Texts bad{"icon_3.png", "icon.png"};
  EXPECT_THROW(ListHelper::SortByNameId(bad), FormatError);
  // A name without a number raises an error and leaves the list in its former order.
  EXPECT_EQ(bad, (Texts{"icon_3.png", "icon.png"}));
}

TEST(DicHelperTest, TypedReadsFromMaps) {
  std::unordered_map<std::int32_t, std::any> infos{{1, std::string("one")}, {2, 2}};
  // Starts with a text of its own, so the checks show it replaced on success and emptied when the
  // key is absent.
  std::string text = "old";
  EXPECT_TRUE(DicHelper::TryGetPlayInfo(infos, 1, text));
  EXPECT_EQ(text, "one");
  EXPECT_FALSE(DicHelper::TryGetPlayInfo(infos, 3, text));
  EXPECT_EQ(text, "");
  EXPECT_THROW(DicHelper::TryGetPlayInfo(infos, 2, text), CastError);
  // A null map counts as one without the key. The cast gives the null pointer the type from which
  // the template is deduced.
  EXPECT_FALSE(DicHelper::TryGetPlayInfo(static_cast<decltype(infos)*>(nullptr), 1, text));

  // The values are stored as handles to the base type and cast down to the type of the output
  // argument on reading.
  std::unordered_map<std::int32_t, Ref<Object>> objects{{1, MakeRef<VarInt>()}};
  Ref<VarInt> variable;
  EXPECT_TRUE(DicHelper::TryGetPlayInfo(objects, 1, variable));
  Ref<VarBool> wrong;
  EXPECT_THROW(DicHelper::TryGetPlayInfo(objects, 1, wrong), CastError);
}

// Smallest implementation of the interface: it hands out its own map by reference, so what the
// helper stores stays in this object.
struct Datas final : IVariableDatas {
  std::unordered_map<std::int32_t, Ref<Variable<>>> datas;
  std::unordered_map<std::int32_t, Ref<Variable<>>>& VariableDatas() override { return datas; }
};

TEST(VariableDatasHelperTest, StoresAndReadsTypedVariables) {
  Datas datas;
  auto number = MakeRef<VarInt>();
  VariableDatasHelper::AddVariableData(datas, 5, MakeRef<VarBool>());
  // The second store under key 5 replaces the VarBool; had it stayed, the typed read below would
  // raise CastError.
  VariableDatasHelper::AddVariableData(datas, 5, number);
  VariableDatasHelper::AddVariableData(datas, 6, nullptr);
  Ref<VarInt> read;
  EXPECT_TRUE(VariableDatasHelper::TryGetVariableData(datas, 5, read));
  EXPECT_EQ(read, number);
  // A stored null is a present key: the read succeeds and clears the handle left by the previous
  // read, while the absent key 7 returns false.
  EXPECT_TRUE(VariableDatasHelper::TryGetVariableData(datas, 6, read));
  EXPECT_EQ(read, nullptr);
  EXPECT_FALSE(VariableDatasHelper::TryGetVariableData(datas, 7, read));
  Ref<VarBool> wrong;
  EXPECT_THROW(VariableDatasHelper::TryGetVariableData(datas, 5, wrong), CastError);
}

}  // namespace
}  // namespace hull::test
