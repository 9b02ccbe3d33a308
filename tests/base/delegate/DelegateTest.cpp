/*
 * Pins down when two delegates count as equal, and what a call does when its target is empty,
 * expired or changed by a running handler. Multicast removal finds its entry by that same
 * equality, so the first test's rules carry over to the event tests.
 */
#include "hull/base/delegate/Delegate.h"

#include <gtest/gtest.h>

namespace hull {
namespace {
struct Counter {
  int total = 0;
  void Add(int n) { total += n; }
  void Sub(int n) { total -= n; }
};
int Twice(int n) {
  return n * 2;
}
}  // namespace

TEST(DelegateTest, ComparesByTargetMethodOrLambdaCopy) {
  Counter a, b;
  auto lambda = [](int) {};
  Delegate<void(int)> first(lambda), copy = first, other(lambda);
  EXPECT_EQ(Delegate<void(int)>::Bind(&a, &Counter::Add), Delegate<void(int)>::Bind(&a, &Counter::Add));
  EXPECT_FALSE(Delegate<void(int)>::Bind(&a, &Counter::Add) == Delegate<void(int)>::Bind(&b, &Counter::Add));
  EXPECT_FALSE(Delegate<void(int)>::Bind(&a, &Counter::Add) == Delegate<void(int)>::Bind(&a, &Counter::Sub));
  EXPECT_EQ(first, copy);
  // Equality follows the copy, not the source: both wrap the same lambda object but were built
  // separately.
  EXPECT_FALSE(first == other);
  EXPECT_EQ(Delegate<int(int)>(&Twice), Delegate<int(int)>(&Twice));
}

TEST(DelegateTest, EmptyCallsThrowAndExpiredTargetsAreSkipped) {
  Delegate<void()> empty;
  EXPECT_THROW(empty(), NullError);
  auto counter = std::make_shared<Counter>();
  auto bound = Delegate<void(int)>::Bind(counter, &Counter::Add);
  bound(3);
  EXPECT_EQ(counter->total, 3);
  // Bind must not keep the counter alive: once its only owner is gone, the call is skipped,
  // whereas an empty delegate throws.
  counter.reset();
  EXPECT_NO_THROW(bound(3));
}

TEST(MulticastTest, CallsASnapshotInOrderWhileHandlersChangeIt) {
  std::vector<int> calls;
  Multicast<void()> event;
  Delegate<void()> second = [&] { calls.push_back(2); };
  event += [&] {
    calls.push_back(1);
    // The running round still calls second, giving 1, 2; the next gives 1, 3, and the 3 it adds
    // waits again.
    event -= second;
    event += [&] { calls.push_back(3); };
  };
  event += second;
  event();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  event();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(MulticastTest, RemovesTheLastEqualEntryAndEmptiesToNull) {
  Counter c;
  Multicast<void(int)> event;
  auto add = Delegate<void(int)>::Bind(&c, &Counter::Add);
  event += add;
  event += Delegate<void(int)>::Bind(&c, &Counter::Sub);
  event += add;
  // Add, Sub, Add loses one Add, so 5 - 5 leaves 0.
  EXPECT_TRUE(event.Remove(add));
  EXPECT_EQ(event.Count(), 2u);
  event(5);
  EXPECT_EQ(c.total, 0);
  event.Clear();
  EXPECT_FALSE(event);
  EXPECT_THROW(event(1), NullError);
  EXPECT_FALSE(event.Remove(add));
}
}  // namespace hull
