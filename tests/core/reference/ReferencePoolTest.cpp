/*
 * Exercises the pool that hands out IReference objects and takes them back, mostly by reading its
 * counters. The pool is static and keeps one collection per type, with a queue of unused objects
 * and running totals. CountersOf copies the totals of one type into Counters, so that a test can
 * compare a whole state at once. The expected numbers count from an empty pool with strict
 * checking off, so they hold only when nothing is left over from another test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "hull/core/reference/ReferencePool.h"
#include "support/ExpectError.h"

namespace hull::test {

// Clear raises clears instead of resetting it, so the number tells how often the pool has cleaned
// this very object.
struct Note : IReference {
  std::int32_t value = 0;
  std::string text;
  std::int32_t clears = 0;
  void Clear() override {
    value = 0;
    text.clear();
    ++clears;
  }
};

// Adds nothing to Note but a different dynamic type, which is what the pool sorts objects by.
struct LoudNote final : Note {};

struct AbstractNote : IReference {
  virtual void Play() = 0;
};

// Can be created like a pooled type but does not implement IReference, so the pool has to refuse
// it.
struct NotAReference : Object {};

struct Counters {
  // The order is that of the brace lists in the tests: {0, 2, 4, 2, 2, 0} means none unused, two
  // in use, four acquired, two released, two added and none removed.
  std::int32_t unused, using_, acquire, release, add, remove;
  bool operator==(const Counters&) const = default;
};

Counters CountersOf(const Type& type) {
  for (const auto& info : ReferencePool::GetAllReferencePoolInfos()) {
    // Types are compared by address, which relies on Type::Of giving the same object for the same
    // type.
    if (info.Type() == &type)
      return {info.UnusedReferenceCount(),  info.UsingReferenceCount(), info.AcquireReferenceCount(),
              info.ReleaseReferenceCount(), info.AddReferenceCount(),   info.RemoveReferenceCount()};
  }
  // The failure is recorded without ending the test; the zeros returned after it only let the
  // caller go on.
  ADD_FAILURE() << "no collection for " << type.FullName();
  return {};
}

TEST(ReferencePoolTest, ReusesReleasedObjectsOldestFirstAndCountsEveryStep) {
  auto first = ReferencePool::Acquire<Note>();
  // An acquire that finds the queue empty makes an object, which counts as acquired, in use and
  // added at once.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{0, 1, 1, 0, 1, 0}));
  auto second = ReferencePool::Acquire<Note>();
  first->value = 5;
  first->text = "five";
  Note* a = first.get();
  Note* b = second.get();
  ReferencePool::Release(first);
  ReferencePool::Release(second);
  EXPECT_EQ(a->clears, 1);
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(a->text, "");

  auto again = ReferencePool::Acquire<Note>();
  // The queue is first in, first out: a was released before b, so it comes back first.
  EXPECT_EQ(again.get(), a);
  EXPECT_EQ(again->clears, 1) << "acquiring does not clear";
  EXPECT_EQ(ReferencePool::Acquire<Note>().get(), b);
  // Two of the four acquires made an object and two reused one, so added stays at 2. In use is 4 -
  // 2 = 2, although the temporary of the line above is already gone: only Release lowers that
  // count.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{0, 2, 4, 2, 2, 0}));
}

TEST(ReferencePoolTest, QueuesObjectsByTheirExactDynamicType) {
  Ref<Note> loud = MakeRef<LoudNote>();
  ReferencePool::Release(loud);
  // This object was made outside the pool, so its release has no matching acquire and takes the
  // in-use count to -1.
  EXPECT_EQ(CountersOf(Type::Of<LoudNote>()), (Counters{1, -1, 0, 1, 0, 0}));
  EXPECT_NE(ReferencePool::Acquire<Note>().get(), loud.get());
  EXPECT_EQ(ReferencePool::Acquire<LoudNote>().get(), loud.get());
  // The line above took the only queued LoudNote, so this acquire has to make a new one.
  EXPECT_EQ(ReferencePool::Acquire(&Type::Of<LoudNote>()).get() == loud.get(), false);
}

TEST(ReferencePoolTest, DoubleReleaseIsIgnoredOrRaisedUnderStrictChecks) {
  auto note = ReferencePool::Acquire<Note>();
  ReferencePool::Release(note);
  ReferencePool::Release(note);
  // The second release changed no counter. Had it queued the object again, the two acquires below
  // would share one object.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{1, 0, 1, 1, 1, 0}));
  EXPECT_EQ(ReferencePool::Acquire<Note>(), note);
  EXPECT_NE(ReferencePool::Acquire<Note>(), note) << "one object is never handed to two users";

  ReferencePool::SetEnableStrictCheck(true);
  ReferencePool::Release(note);
  ExpectError([&] { ReferencePool::Release(note); }, "The reference has been released.");
  // One release counted before strict checking and one after it. The refused call raised before it
  // could count or queue anything.
  EXPECT_EQ(CountersOf(Type::Of<Note>()).release, 2);
  EXPECT_EQ(CountersOf(Type::Of<Note>()).unused, 1);
}

TEST(ReferencePoolTest, RaisesTheTypeErrorsOfEachMode) {
  ExpectError([] { ReferencePool::Release(nullptr); }, "Reference is invalid.");
  ExpectError([] { ReferencePool::Acquire(nullptr); }, "ReferenceType is invalid.");
  ReferencePool::SetEnableStrictCheck(true);
  ExpectError([] { ReferencePool::Release(nullptr); }, "Reference is invalid.");
  ExpectError([] { ReferencePool::Acquire(nullptr); }, "Reference type is invalid.");
  // Strict mode looks at the type before it makes a collection, which is why Count is still 0
  // after all these refusals.
  ExpectError([] { ReferencePool::Acquire(&Type::Of<AbstractNote>()); },
              "Reference type is not a non-abstract class type.");
  ExpectError([] { ReferencePool::Add(&Type::Of<std::int32_t>(), 1); },
              "Reference type is not a non-abstract class type.");
  ExpectError([] { ReferencePool::Remove(&Type::Of<NotAReference>(), 1); },
              "Reference type '" + Type::Of<NotAReference>().FullName() + "' is invalid");
  EXPECT_EQ(ReferencePool::Count(), 0) << "a refused type makes no collection";
  EXPECT_NO_THROW(ReferencePool::Acquire(&Type::Of<Note>()));
}

TEST(ReferencePoolTest, TheGenericCollectionOperationsRefuseAnotherType) {
  // A collection serves exactly one type. LoudNote is refused although it derives from Note, and
  // the refusal comes before a counter moves.
  ReferenceCollection collection(&Type::Of<Note>());
  ExpectError([&] { collection.Acquire<LoudNote>(); }, "Type is invalid.");
  ExpectError([&] { collection.Add<LoudNote>(1); }, "Type is invalid.");
  ExpectError([&] { collection.Release(MakeRef<LoudNote>()); }, "Type is invalid.");
  EXPECT_EQ(collection.AcquireReferenceCount(), 0);
  EXPECT_EQ(collection.UnusedReferenceCount(), 0);
}

TEST(ReferencePoolTest, AddAndRemoveFillAndDrainTheQueue) {
  ReferencePool::Add<Note>(3);
  ReferencePool::Add(&Type::Of<Note>(), 2);
  ReferencePool::Add<Note>(-4);
  // The negative amount adds nothing, so 3 + 2 = 5 remain.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{5, 0, 0, 0, 5, 0}));
  ReferencePool::Remove<Note>(3);
  ReferencePool::Remove(&Type::Of<Note>(), 5);
  // Removing stops at the empty queue: 3 + 5 were asked for, but only the 5 queued objects count
  // as removed.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{0, 0, 0, 0, 5, 5}));
  ReferencePool::Add<Note>(2);
  ReferencePool::RemoveAll<Note>();
  ReferencePool::Add<Note>(1);
  ReferencePool::RemoveAll(&Type::Of<Note>());
  // The totals keep growing over the refills: 5 + 2 + 1 = 8 added and as many removed. The drained
  // collection itself stays registered.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{0, 0, 0, 0, 8, 8}));
  EXPECT_EQ(ReferencePool::Count(), 1);
}

TEST(ReferencePoolTest, ARegisteredCreationFunctionServesOnlyTheUntypedAcquire) {
  auto made = MakeRef<Note>();
  made->value = 42;
  std::int32_t calls = 0;
  // The function captures local variables by reference, so it must not be called after this test
  // ends.
  ReferencePool::RegistAcquireFunc(&Type::Of<Note>(), [&]() -> Ref<IReference> {
    ++calls;
    return made;
  });
  EXPECT_EQ(ReferencePool::Acquire(&Type::Of<Note>()), made);
  EXPECT_NE(ReferencePool::Acquire<Note>(), made);
  ReferencePool::Add(&Type::Of<Note>(), 2);
  EXPECT_EQ(calls, 1);
  // Each acquire made one object and Add made two, which gives 4 added. Add does not use the
  // registered function, so calls stays at 1.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{2, 2, 2, 0, 4, 0}));

  ReferencePool::ClearAll();
  EXPECT_EQ(ReferencePool::Count(), 0);
  EXPECT_TRUE(ReferencePool::GetAllReferencePoolInfos().empty());
  // ClearAll also dropped the registered function, so this acquire creates the object the default
  // way.
  EXPECT_NE(ReferencePool::Acquire(&Type::Of<Note>()), made);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{0, 1, 1, 0, 1, 0}));
}

TEST(ReferencePoolTest, AFailedCreationChangesNoCounter) {
  ReferencePool::RegistAcquireFunc(&Type::Of<Note>(), []() -> Ref<IReference> { return nullptr; });
  EXPECT_THROW(ReferencePool::Acquire(&Type::Of<Note>()), NullError);
  EXPECT_THROW(ReferencePool::RegistAcquireFunc(&Type::Of<Note>(), nullptr), NullError);
  // Without strict checks the type is not refused up front and the failure shows as a cast error.
  EXPECT_THROW(ReferencePool::Add(&Type::Of<NotAReference>(), 1), CastError);
  // Both collections exist by now, as CountersOf would otherwise report a failure, but the failed
  // calls left them at zero.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CountersOf(Type::Of<NotAReference>()), (Counters{0, 0, 0, 0, 0, 0}));
}

TEST(ReferencePoolTest, ObjectsHeldAcrossClearAllReturnToTheFreshCollection) {
  auto note = ReferencePool::Acquire<Note>();
  ReferencePool::Release(ReferencePool::Acquire<LoudNote>());
  ReferencePool::ClearAll();
  ReferencePool::Release(note);
  EXPECT_EQ(ReferencePool::Count(), 1);
  // The fresh collection has not seen the earlier acquire, hence -1 in use. LoudNote has no
  // collection any more, as nothing of that type came back.
  EXPECT_EQ(CountersOf(Type::Of<Note>()), (Counters{1, -1, 0, 1, 0, 0}));
  EXPECT_EQ(ReferencePool::Acquire<Note>(), note);
}

TEST(ReferencePoolTest, SurvivesConcurrentUse) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  ReferencePool::Count();  // the tables are made on the main thread
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kRounds; ++i) {
        auto a = ReferencePool::Acquire<Note>();
        auto b = ReferencePool::Acquire(&Type::Of<LoudNote>());
        EXPECT_NE(a.get(), nullptr);
        ReferencePool::Release(a);
        ReferencePool::Release(b);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  auto counters = CountersOf(Type::Of<Note>());
  EXPECT_EQ(counters.acquire, kThreads * kRounds);
  EXPECT_EQ(counters.using_, 0);
  // How many objects get made depends on how the threads interleave, so two counters are compared
  // instead of a fixed number. They are equal when each object made is back in the queue.
  EXPECT_EQ(counters.unused, counters.add);
}

}  // namespace hull::test
