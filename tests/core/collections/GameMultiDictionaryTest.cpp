/*
 * Exercises a dictionary that keeps several values per key, all in one shared linked list. A key's
 * values stand side by side and are closed by a sentinel node, and a lookup returns the range from
 * the first value up to that sentinel. The tests follow the raw node links beyond a range's end to
 * check the neighbouring keys and the sentinels as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hull/core/collections/GameMultiDictionary.h"

namespace hull::test {

using Dictionary = GameMultiDictionary<std::string, int>;

// Every node of the shared list from the node `from` on (sentinels hold 0).
std::vector<int> Chain(LinkedListNode<int>* from) {
  std::vector<int> values;
  // Unlike a range, this does not stop at a sentinel, so the values of later keys show up too.
  for (auto* node = from; node; node = node->Next()) values.push_back(node->Value());
  return values;
}

std::vector<int> ValuesOf(const Dictionary& dictionary, const std::string& key) {
  auto range = dictionary[key];
  return {range.begin(), range.end()};
}

class GameMultiDictionaryTest : public testing::Test {
 protected:
  // B comes between the two values of A, so the second one has to be inserted before A's sentinel,
  // not at the end of the list.
  void SetUp() override {
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    dictionary.Add("A", 3);
  }
  Dictionary dictionary;
};

TEST_F(GameMultiDictionaryTest, KeepsEachKeysValuesTogetherBeforeItsSentinel) {
  EXPECT_EQ(dictionary.Count(), 2);
  // 1 and 3 belong to A and 2 to B; each 0 is the sentinel closing its key.
  EXPECT_EQ(Chain(dictionary["A"].First()), (std::vector<int>{1, 3, 0, 2, 0}));
  EXPECT_EQ(dictionary["A"].Count(), 2);
  EXPECT_EQ(ValuesOf(dictionary, "A"), (std::vector<int>{1, 3}));
  EXPECT_TRUE(dictionary.Contains("A", 3));
  EXPECT_FALSE(dictionary.Contains("A", 2));
  EXPECT_FALSE(dictionary.Contains("C", 1));
  dictionary.Add("A", 3);
  EXPECT_EQ(ValuesOf(dictionary, "A"), (std::vector<int>{1, 3, 3})) << "duplicates are kept";
}

TEST_F(GameMultiDictionaryTest, RemovingTheFirstAndLastValuesMovesOrDropsTheKey) {
  // This pointer stays usable because B's node is not touched while A is emptied.
  auto* bFirst = dictionary["B"].First();
  EXPECT_TRUE(dictionary.Remove("A", 1));
  // The key's range now has to start at the next node, as its old first node is gone.
  EXPECT_EQ(ValuesOf(dictionary, "A"), (std::vector<int>{3}));
  EXPECT_TRUE(dictionary.Remove("A", 3));
  // Removing the last value drops the key itself, so no key is left with an empty range.
  EXPECT_FALSE(dictionary.Contains("A"));
  EXPECT_EQ(Chain(bFirst), (std::vector<int>{2, 0}));
  EXPECT_EQ(bFirst->Previous(), nullptr) << "the key's sentinel left with it";
  EXPECT_FALSE(dictionary.Remove("B", 9));
  EXPECT_FALSE(dictionary.Remove("Z", 2));
  EXPECT_EQ(dictionary.Count(), 1);
}

TEST_F(GameMultiDictionaryTest, RemoveFirstAndRemoveAll) {
  dictionary.Add("A", 5);
  EXPECT_TRUE(dictionary.RemoveFirst("A"));
  EXPECT_EQ(ValuesOf(dictionary, "A"), (std::vector<int>{3, 5}));
  EXPECT_TRUE(dictionary.RemoveFirst("B"));
  EXPECT_FALSE(dictionary.Contains("B"));
  EXPECT_FALSE(dictionary.RemoveFirst("B"));

  dictionary.Add("C", 7);
  EXPECT_TRUE(dictionary.RemoveAll("A"));
  EXPECT_FALSE(dictionary.RemoveAll("A"));
  // With A and B gone, just C's value and sentinel remain, and the null Previous below shows that
  // no earlier sentinel was left behind.
  EXPECT_EQ(Chain(dictionary["C"].First()), (std::vector<int>{7, 0}));
  EXPECT_EQ(dictionary["C"].First()->Previous(), nullptr);
  dictionary.Clear();
  EXPECT_EQ(dictionary.Count(), 0);
}

TEST_F(GameMultiDictionaryTest, LooksUpAbsentKeysWithoutRaising) {
  EXPECT_FALSE(dictionary["Z"].IsValid());
  // The range starts out valid, so the failed lookup shows that the output is reset and not merely
  // left alone.
  GameLinkedListRange<int> range = dictionary["A"];
  EXPECT_FALSE(dictionary.TryGetValue("Z", range));
  EXPECT_FALSE(range.IsValid());
  EXPECT_TRUE(dictionary.TryGetValue("B", range));
  EXPECT_EQ(range.Count(), 1);

  std::vector<std::string> keys;
  auto walk = dictionary.GetEnumerator();
  while (walk.MoveNext()) keys.push_back(walk.Current().first + std::to_string(walk.Current().second.Count()));
  // Sorted because the test does not rely on the order in which keys are enumerated.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"A2", "B1"}));
}

}  // namespace hull::test
