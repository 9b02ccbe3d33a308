/*
 * Exercises a linked list that keeps removed nodes in a cache for reuse, and a range type that
 * views a stretch of such a list. Nodes are handled by raw pointer, and the tests compare
 * addresses to tell a reused node from a new one. The list checks that a node is its own member
 * before linking or removing around it. A range runs from its first node up to a terminal node
 * that it does not include.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/core/collections/GameLinkedList.h"
#include "hull/core/collections/GameLinkedListRange.h"

namespace hull::test {

// Copies the values from first to last, so one comparison covers both order and content.
template <class T>
std::vector<T> Values(const GameLinkedList<T>& list) {
  return {list.begin(), list.end()};
}

TEST(GameLinkedListTest, ReusesCachedNodesOldestFirst) {
  GameLinkedList<int> list;
  auto* one = list.AddLast(1);
  list.AddLast(2);
  list.RemoveFirst();
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.CachedNodeCount(), 1);
  // Reading the node after its removal is valid because the cache still owns it; a freed node
  // would leave this pointer dangling.
  EXPECT_EQ(one->Value(), 0) << "a cached node holds the default";
  EXPECT_EQ(one->List(), nullptr);

  EXPECT_EQ(list.AddFirst(3), one);
  EXPECT_EQ(list.CachedNodeCount(), 0);
  EXPECT_EQ(list.First()->Value(), 3);

  auto* four = list.AddLast(4);
  auto* five = list.AddLast(5);
  // The nodes now run one, the node of 2, four, five. Clear caches them in that order, so the four
  // additions below get them back in the same order, with 7 going into the node that held 2.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.CachedNodeCount(), 4);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.AddLast(6), one) << "the oldest cached node comes back first";
  list.AddLast(7);
  EXPECT_EQ(list.AddLast(8), four);
  EXPECT_EQ(list.AddLast(9), five);
  list.ClearCachedNodes();
  EXPECT_EQ(list.CachedNodeCount(), 0);
}

TEST(GameLinkedListTest, LinksValuesAndCallerNodesWhereAsked) {
  GameLinkedList<std::string> list;
  auto* b = list.AddLast("b");
  list.AddFirst("a");
  // The calls build b, then a b, then a b d, then a b c d. The caller's nodes follow: e at the end
  // and _ in front.
  list.AddAfter(b, "d");
  list.AddBefore(list.Last(), "c");
  auto own = std::make_unique<LinkedListNode<std::string>>("e");
  // The raw pointer has to be taken before the move, which leaves the unique_ptr null. Ownership
  // passes to the list while the node keeps its address.
  auto* e = own.get();
  list.AddLast(std::move(own));
  list.AddBefore(list.First(), std::make_unique<LinkedListNode<std::string>>("_"));
  list.Add("f");
  EXPECT_EQ(Values(list), (std::vector<std::string>{"_", "a", "b", "c", "d", "e", "f"}));
  // Nothing has been removed yet, so nothing is cached.
  EXPECT_EQ(list.CachedNodeCount(), 0);
  EXPECT_EQ(e->Previous()->Value(), "d");
  EXPECT_EQ(list.Last()->Next(), nullptr);

  list.Remove(e);
  EXPECT_EQ(list.CachedNodeCount(), 1) << "a caller's node joins the cache once removed";
  // The last node is f, since e is already gone.
  list.RemoveLast();
  EXPECT_EQ(Values(list), (std::vector<std::string>{"_", "a", "b", "c", "d"}));
}

TEST(GameLinkedListTest, FindsAndRemovesByValueFromEachEnd) {
  GameLinkedList<int> list;
  auto* first2 = list.AddLast(2);
  list.AddLast(1);
  auto* last2 = list.AddLast(2);
  EXPECT_TRUE(list.Contains(1));
  EXPECT_FALSE(list.Contains(9));
  EXPECT_EQ(list.Find(2), first2);
  EXPECT_EQ(list.FindLast(2), last2);
  EXPECT_EQ(list.Find(9), nullptr);

  // Removal by value takes the first match alone, so 2 1 2 becomes 1 2.
  EXPECT_TRUE(list.Remove(2));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
  EXPECT_FALSE(list.Remove(9));
  // The failed removal of 9 adds nothing to the cache.
  EXPECT_EQ(list.CachedNodeCount(), 1);
}

TEST(GameLinkedListTest, RefusesBadNodesAndLeavesTheListAsItWas) {
  GameLinkedList<int> list, other;
  auto* mine = list.AddLast(1);
  auto* theirs = other.AddLast(2);
  // The error is caught by hand because its text is checked as well; ADD_FAILURE reports the case
  // where nothing is thrown.
  try {
    GameLinkedList<int> empty;
    empty.RemoveFirst();
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "First is invalid.");
  }
  try {
    GameLinkedList<int> empty;
    empty.RemoveLast();
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Last is invalid.");
  }
  // A node of another list is refused by both removal and insertion, which would otherwise corrupt
  // the links and counts of two lists.
  EXPECT_THROW(list.Remove(theirs), InvalidOperationError);
  EXPECT_THROW(list.AddAfter(theirs, 3), InvalidOperationError);
  EXPECT_THROW(list.AddBefore(nullptr, 3), NullError);
  EXPECT_THROW(list.AddLast(std::unique_ptr<LinkedListNode<int>>()), NullError);
  list.Remove(mine);
  EXPECT_THROW(list.Remove(mine), InvalidOperationError) << "a cached node is no member";
  // The one cached node comes from the single valid removal; none of the refused calls changed
  // either list.
  EXPECT_EQ(list.CachedNodeCount(), 1);
  EXPECT_EQ(other.Count(), 1);
  EXPECT_EQ(list.Count(), 0);
}

TEST(GameLinkedListTest, CopiesAndEnumerates) {
  GameLinkedList<int> list;
  for (int i = 1; i <= 3; ++i) list.AddLast(i);
  std::vector<int> array(5, 0);
  list.CopyTo(std::span<int>(array), 1);
  EXPECT_EQ(array, (std::vector<int>{0, 1, 2, 3, 0}));
  std::vector<std::any> boxed(3);
  // This overload boxes each value in a std::any.
  list.CopyTo(std::span<std::any>(boxed), 0);
  EXPECT_EQ(std::any_cast<int>(boxed[2]), 3);
  // Three values starting at index 3 do not fit into five slots. A negative start is reported with
  // a different error type.
  EXPECT_THROW(list.CopyTo(std::span<int>(array), 3), ArgumentError);
  EXPECT_THROW(list.CopyTo(std::span<int>(array), -1), IndexError);

  // The enumerator starts before the first value, so MoveNext has to come before Current, also
  // after Reset.
  auto walk = list.GetEnumerator();
  std::vector<int> seen;
  while (walk.MoveNext()) seen.push_back(walk.Current());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  walk.Reset();
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(std::any_cast<int>(walk.CurrentObject()), 1);
  EXPECT_THROW(GameLinkedList<int>::Enumerator(nullptr), NullError);
}

TEST(GameLinkedListRangeTest, CountsAndWalksUpToItsTerminal) {
  GameLinkedList<int> list;
  auto* a = list.AddLast(1);
  list.AddLast(2);
  auto* c = list.AddLast(3);
  // Half open: it covers 1 and 2 and stops at the node of 3.
  GameLinkedListRange<int> range(a, c);
  EXPECT_TRUE(range.IsValid());
  EXPECT_EQ(range.Count(), 2);
  EXPECT_TRUE(range.Contains(2));
  EXPECT_FALSE(range.Contains(3)) << "the terminal is outside the range";
  // This takes nothing out of the range object: the count stays at two and the walk below still
  // begins with 1.
  range.RemoveFirst();
  EXPECT_EQ(range.Count(), 2);

  std::vector<int> seen;
  auto walk = range.GetEnumerator();
  while (walk.MoveNext()) seen.push_back(walk.Current());
  walk.Reset();
  EXPECT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), 1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(std::vector<int>(range.begin(), range.end()), seen);
}

TEST(GameLinkedListRangeTest, AnInvalidRangeIsEmptyAndCannotBeWalked) {
  GameLinkedList<int> list;
  auto* a = list.AddLast(1);
  // Refused are a range whose first node is also its terminal, which would hold nothing, and one
  // with either end null. The casts give all three pairs the same type, as the braced list
  // requires.
  for (auto [first, terminal] :
       {std::pair{a, a}, std::pair{a, (LinkedListNode<int>*)nullptr}, std::pair{(LinkedListNode<int>*)nullptr, a}}) {
    try {
      GameLinkedListRange<int> range(first, terminal);
      ADD_FAILURE();
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), "Range is invalid.");
    }
  }
  // Default construction yields an invalid range without raising. Counting, searching and
  // iterating treat it as empty, while GetEnumerator refuses it.
  GameLinkedListRange<int> none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(none.Count(), 0);
  EXPECT_FALSE(none.Contains(0));
  EXPECT_EQ(none.begin(), none.end());
  try {
    none.GetEnumerator();
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Range is invalid.");
  }
}

}  // namespace hull::test
