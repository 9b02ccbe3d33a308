/*
 * Checks the random, shuffle, search and sort helpers by their results, their bounds and the
 * errors they raise. No seed is set here, so random results are sampled in loops and held against
 * half-open ranges or a mean with slack. Sorts also run on Item values whose tag records the
 * starting position, so the order of equal keys can be compared with a plain recursive quicksort
 * kept here as a reference. One sort runs on a thread with a small stack, which lets recursion
 * depth make the test fail.
 */
#include "hull/helpers/algorithm/Algorithm.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>

#include "support/ExpectError.h"

namespace hull::Helper::Algorithm {
namespace {

// The defaulted equality compares tag as well as key, so two lists with the same keys still differ
// when items with equal keys stand in another order.
struct Item {
  int key;
  int tag;
  friend bool operator==(const Item&, const Item&) = default;
};
int KeyOf(const Item& item) {
  return item.key;
}
int Identity(int value) {
  return value;
}

TEST(AlgorithmTest, RandomRangesStayInsideTheirBounds) {
  test::ExpectError<NullError>([] { RandomRange(5, 5); },
                               "RandomRange : minValue is greater than or equal to maxValue");
  EXPECT_THROW(RandomRange(6, 5), NullError);
  // The upper bound is excluded, so the range from 5 to 6 holds the single value 5.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomRange(5, 6), 5);
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 2^32 - 1, which a signed 32-bit subtraction cannot hold.
    const int wide = RandomRange(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
  }

  // Results lie on a grid of 1/10000. Scaled by 10000 these bounds are 0.5 and 0.9, with no whole
  // step between them, and the expected result is 0.
  EXPECT_EQ(AverageRandom(0.00005, 0.00009), 0.0);
  // Equal bounds are accepted here and give the bound itself, while RandomRange throws on them.
  EXPECT_EQ(AverageRandom(3, 3), 3.0);
  for (int i = 0; i < 500; ++i) {
    const double v = AverageRandom(1, 2);
    EXPECT_GE(v, 1.0);
    EXPECT_LT(v, 2.0);
    EXPECT_NEAR(v * 10000, std::round(v * 10000), 1e-6);
  }
  // Bounds whose grid steps differ by more than 32 bits hold.
  for (int i = 0; i < 100; ++i) {
    // Scaled to the grid the bounds are -3e9 and 3e9, a span of 6e9 against about 4.29e9 for 2^32.
    const double v = AverageRandom(-300000, 300000);
    EXPECT_GE(v, -300000.0);
    EXPECT_LT(v, 300000.0);
  }
  EXPECT_THROW(AverageRandom(2, 1), ArgumentError);
  EXPECT_THROW(AverageRandom(0, INFINITY), ArgumentError);
}

TEST(AlgorithmTest, SamplingFormulas) {
  // The expected values fit a log-normal density: x stands in the divisor and the exponent
  // vanishes where ln x equals the second argument. That holds here for x = 1 with 0, and below
  // for x = e with 1.
  EXPECT_NEAR(NormalDistributionProbability(1, 0, 1), 1 / 2.5066282746310002, 1e-15);
  EXPECT_NEAR(NormalDistributionProbability(std::exp(1.0), 1, 0.5), 1 / (std::exp(1.0) * 2.5066282746310002 * 0.5),
              1e-12);
  for (int i = 0; i < 100; ++i) {
    const double x = RandomNormalDistribution(0.5, 0.3, 1, 3);
    EXPECT_GE(x, 1.0);
    EXPECT_LT(x, 3.0);
  }
  double sum = 0;
  for (int i = 0; i < 4000; ++i) sum += NextGauss(10, 2);
  // Taking 2 as the standard deviation, the mean of 4000 draws has a standard error of about
  // 0.032, so a slack of 0.3 is more than nine of them and chance failures are negligible.
  EXPECT_NEAR(sum / 4000, 10, 0.3);
}

TEST(AlgorithmTest, ShufflesKeepTheElementsAndTheirRange) {
  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  const std::vector<int> original = list;
  // The arguments are a start index and a count. Counts of 1, 0 and below 0 leave the list as it
  // was, without an error.
  Disrupt(list, 2, 1);
  Disrupt(list, 0, 0);
  Disrupt(list, 5, -3);
  EXPECT_EQ(list, original);
  Disrupt(list, 5, 10);
  // Start 5 with count 10 may move indices 5 to 14 only, so both ends must still hold their own
  // index.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i], i);
  for (int i = 15; i < 20; ++i) EXPECT_EQ(list[i], i);
  Disrupt(list);
  // Sorting a copy shows that no element was lost or doubled. Nothing asserts that the order
  // changed, because a shuffle may return the same order.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, original);
  // 15 + 6 = 21 runs past the 20 elements.
  EXPECT_THROW(Disrupt(list, 15, 6), IndexError);

  int a = 1, b = 2;
  Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  std::vector<std::string> words{"x", "y"};
  SwapListElement(words, 0, 1);
  EXPECT_EQ(words, (std::vector<std::string>{"y", "x"}));
  EXPECT_THROW(SwapListElement(words, 0, 2), IndexError);
}

TEST(AlgorithmTest, DistinctFindAndExtremes) {
  EXPECT_EQ(Distinct(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(Distinct(std::vector<int>{}).empty());
  const std::vector<int> values{4, 7, 8, 9};
  EXPECT_EQ(Find(values, [](int v) { return v % 2 == 1; }), 7);
  // Without a match the result is 0 for int, which a caller cannot tell from a 0 found in the
  // list.
  EXPECT_EQ(Find(values, [](int v) { return v > 100; }), 0);
  EXPECT_EQ(FindAll(values, [](int v) { return v % 2 == 0; }), (std::vector<int>{4, 8}));
  EXPECT_TRUE(FindAll(values, [](int) { return false; }).empty());

  const std::vector<Item> items{{2, 0}, {5, 1}, {5, 2}};
  // On a tie the first item wins: keys 5 and 5 carry tags 1 and 2, and tag 1 is returned. Min
  // follows the same rule.
  EXPECT_EQ(Max(items, KeyOf).tag, 1);
  const std::vector<Item> lows{{4, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(Min(lows, KeyOf).tag, 1);
  EXPECT_THROW(Max(std::vector<Item>{}, KeyOf), IndexError);
}

TEST(AlgorithmTest, QuickSortsCheckTheirArgumentsFirst) {
  std::vector<int>* none = nullptr;
  // The range 0 to 0 has nothing to sort, yet the null list must still be reported, so the
  // argument checks come before the range check.
  test::ExpectError<NullError>([&] { QuickSortByAscend(none, Identity, 0, 0); }, "QuickSortByAscend : array is null");
  std::vector<int> list{3, 1, 2};
  std::function<int(int)> missing;
  test::ExpectError<NullError>([&] { QuickSortByAscend(list, missing, 1, 1); }, "QuickSortByAscend : handler is null");
  test::ExpectError<NullError>([&] { QuickSortByDescend(none, Identity, 0, 2); }, "SortByDescend : array is null");
  test::ExpectError<NullError>([&] { QuickSortByDescend(list, missing, 0, 2); }, "SortByDescend : handler is null");
  // An empty range and a negative start both return quietly and leave the list untouched.
  QuickSortByAscend(list, Identity, 1, 1);
  QuickSortByAscend(list, Identity, -1, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
  // The end index is inclusive, so 3 is already outside a list of three.
  EXPECT_THROW(QuickSortByAscend(list, Identity, 0, 3), IndexError);
}

// The order that the plain recursive partition gives, to compare against.
void ReferenceQuickSort(std::vector<Item>& a, int start, int end) {
  if (start >= end || start < 0 || end < 0) return;
  // The pivot is copied because the next swap moves it to the end of the range, out of the way of
  // the scan.
  const Item pivot = a[start];
  std::swap(a[end], a[start]);
  int store = start;
  for (int i = start; i < end; ++i) {
    // Everything before store is smaller than the pivot. For 3, 1, 2 the first swap gives 2, 1, 3,
    // both smaller keys pass the test, and store stops at 2, where the pivot belongs.
    if (a[i].key < pivot.key) std::swap(a[i], a[store++]);
  }
  std::swap(a[store], a[end]);
  ReferenceQuickSort(a, start, store - 1);
  ReferenceQuickSort(a, store + 1, end);
}

TEST(AlgorithmTest, QuickSortsGiveThePartitionOrderWithoutDeepRecursion) {
  std::vector<Item> items;
  // 300 items share just 11 keys, so ties are frequent and the tags expose any difference in how
  // they are ordered.
  for (int i = 0; i < 300; ++i) items.push_back({(i * 37) % 11, i});
  std::vector<Item> expected = items;
  ReferenceQuickSort(expected, 0, static_cast<int>(expected.size()) - 1);
  QuickSortByAscend(items, KeyOf, 0, static_cast<int>(items.size()) - 1);
  EXPECT_EQ(items, expected);

  // Sorted input makes every partition lopsided. On a small stack a recursion as deep as the list
  // would overflow; the depth must stay logarithmic.
  std::vector<int> sorted(6000);
  std::iota(sorted.begin(), sorted.end(), 0);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 256 KiB over 6000 nested calls would leave about 43 bytes for each frame. The size must be set
  // before the thread is created.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto run = [](void* list) -> void* {
    auto& values = *static_cast<std::vector<int>*>(list);
    QuickSortByDescend(values, Identity, 0, static_cast<int>(values.size()) - 1);
    return nullptr;
  };
  // The assertion leaves the test on failure, so the join never sees an unset thread handle. The
  // join also keeps the list alive while the thread sorts it.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &sorted), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
}

TEST(AlgorithmTest, SimpleSortsAndBinarySearch) {
  std::vector<int> list{3, 1, 2};
  SortByAscend(list, Identity);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  SortByDescend(list, Identity);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));

  const std::vector<int> keys{1, 3, 4, 9};
  // The result is an index into keys sorted in ascending order, and -1 means not found, also for
  // an empty list.
  EXPECT_EQ(BinarySearch(keys, 4, Identity), 2);
  EXPECT_EQ(BinarySearch(keys, 1, Identity), 0);
  EXPECT_EQ(BinarySearch(keys, 9, Identity), 3);
  EXPECT_EQ(BinarySearch(keys, 5, Identity), -1);
  EXPECT_EQ(BinarySearch(std::vector<int>{}, 5, Identity), -1);
}

}  // namespace
}  // namespace hull::Helper::Algorithm
