/*
 * Checks how an event pool delivers arguments to handlers, both at once through FireNow and later
 * through Fire followed by Update. Most tests build their handlers with a recorder whose log shows
 * who ran, for which id and with which value, so one comparison covers both order and content.
 * Handlers can carry an extra action that calls back into the pool, which is how changes, nested
 * events and shutdown in the middle of a dispatch are produced.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/log/AllocationCounter.h"
#include "hull/core/event/EventPool.h"
#include "hull/core/event/GameEventArgs.h"
#include "support/ExpectError.h"

namespace hull::test {

namespace {

// An argument class of the pooled pattern.
class NumberArgs final : public GameEventArgs {
 public:
  // The object may be a reused one, so the value is set after every acquire.
  static Ref<NumberArgs> Create(std::int32_t value) {
    Ref<NumberArgs> args = ReferencePool::Acquire<NumberArgs>();
    args->value_ = value;
    return args;
  }
  std::int32_t Value() const { return value_; }
  void Clear() override { value_ = 0; }

 private:
  std::int32_t value_ = 0;
};

using Pool = EventPool<std::int32_t, NumberArgs>;
using Handler = Pool::EventHandler;

// Handlers that write what they saw into one shared log.
struct Recorder {
  std::vector<std::string> calls;
  // The handler keeps a pointer to this recorder, which must therefore outlive it and stay in
  // place. The entry is written before the extra action runs, so anything the action triggers is
  // logged after it. Value 5 on id 1 gives "a:1:5", and null arguments give -1 as the value.
  Handler Make(const std::string& name, std::function<void()> then = nullptr) {
    return Handler([this, name, then](const std::int32_t& id, const Ref<NumberArgs>& e) {
      calls.push_back(name + ":" + std::to_string(id) + ":" + std::to_string(e ? e->Value() : -1));
      if (then) then();
    });
  }
};

TEST(EventPoolTest, ModesDecideWhichSubscriptionsAndRaisesAreAllowed) {
  Recorder log;
  Handler a = log.Make("a");
  Handler b = log.Make("b");

  Pool single(EventPoolMode::Default);
  single.Subscribe(1, a);
  ExpectError([&] { single.Subscribe(1, b); }, "Event '1' not allow multi handler.");
  EXPECT_EQ(single.Count(1), 1) << "a refused subscription changes nothing";
  ExpectError([&] { single.FireNow(2, nullptr); }, "Event '2' not allow no handler.");
  ExpectError([&] { single.Subscribe(1, Handler()); }, "Event handler is invalid.");

  Pool multi(EventPoolMode::AllowMultiHandler);
  multi.Subscribe(1, a);
  multi.Subscribe(1, b);
  ExpectError([&] { multi.Subscribe(1, a); }, "Event '1' not allow duplicate handler.");

  Pool duplicates(EventPoolMode::AllowMultiHandler | EventPoolMode::AllowDuplicateHandler);
  duplicates.Subscribe(1, a);
  duplicates.Subscribe(1, a);
  duplicates.FireNow(1, NumberArgs::Create(5));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1:5", "a:1:5"}));
  // Takes away one of the two equal subscriptions, so the count goes from 2 to 1 and the handler
  // is still found.
  duplicates.Unsubscribe(1, a);
  EXPECT_EQ(duplicates.Count(1), 1);
  EXPECT_TRUE(duplicates.Check(1, a));

  Pool quiet(EventPoolMode::AllowNoHandler);
  quiet.FireNow(3, nullptr);
  // The default handler steps in for an id that has no subscription of its own.
  quiet.SetDefaultHandler(log.Make("default"));
  quiet.FireNow(3, NumberArgs::Create(9));
  EXPECT_EQ(log.calls.back(), "default:3:9");
  ExpectError([&] { quiet.Unsubscribe(3, a); }, "Event '3' not exists specified handler.");
}

TEST(EventPoolTest, CountsIdsAndHandlers) {
  Recorder log;
  Pool pool(EventPoolMode::AllowMultiHandler);
  pool.Subscribe(1, log.Make("a"));
  pool.Subscribe(1, log.Make("b"));
  pool.Subscribe(2, log.Make("c"));
  // Counts ids, not handlers: three subscriptions under two ids give 2.
  EXPECT_EQ(pool.EventHandlerCount(), 2);
  EXPECT_EQ(pool.Count(1), 2);
  EXPECT_EQ(pool.Count(7), 0);
  pool.Shutdown();
  EXPECT_EQ(pool.EventHandlerCount(), 0);
}

TEST(EventPoolTest, HandlersMayUnsubscribeAndSubscribeDuringADispatch) {
  Pool pool(EventPoolMode::AllowMultiHandler);
  Recorder log;
  Handler b = log.Make("b");
  // Declared before it is assigned because its action has to name the handler itself. The capture
  // is by reference, so at dispatch it sees the finished handler.
  Handler self;
  self = log.Make("self", [&] { pool.Unsubscribe(1, self); });
  Handler late = log.Make("late");
  // Runs first, so b is removed before its turn and late is appended behind c while c is still to
  // come. The two checks make the action harmless on the second dispatch, where subscribing late
  // again would be refused as a duplicate.
  pool.Subscribe(1, log.Make("a", [&] {
    if (pool.Check(1, b)) pool.Unsubscribe(1, b);
    if (!pool.Check(1, late)) pool.Subscribe(1, late);
  }));
  pool.Subscribe(1, b);
  pool.Subscribe(1, self);
  pool.Subscribe(1, log.Make("c"));

  pool.FireNow(1, nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1:-1", "self:1:-1", "c:1:-1", "late:1:-1"}))
      << "b is skipped, self runs once, and a handler added before the end is reached";
  log.calls.clear();
  pool.FireNow(1, nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1:-1", "c:1:-1", "late:1:-1"}));
}

// The counterpart of the test above: here no handler follows the one that subscribes, so the
// dispatch ends without reaching the new one.
TEST(EventPoolTest, AHandlerAddedWhileTheLastOneRunsWaitsForTheNextEvent) {
  Pool pool(EventPoolMode::AllowMultiHandler);
  Recorder log;
  Handler late = log.Make("late");
  pool.Subscribe(1, log.Make("only", [&] {
    if (!pool.Check(1, late)) pool.Subscribe(1, late);
  }));
  pool.FireNow(1, nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"only:1:-1"}));
}

TEST(EventPoolTest, UnsubscribingFromAnotherIdLeavesThisDispatchAlone) {
  Pool pool(EventPoolMode::AllowMultiHandler);
  Recorder log;
  Handler shared = log.Make("shared");
  // The same handler sits under both ids. Removing it from id 2 while id 1 is being dispatched
  // must not make id 1 skip its own entry.
  pool.Subscribe(2, shared);
  pool.Subscribe(2, log.Make("other"));
  pool.Subscribe(1, log.Make("first", [&] { pool.Unsubscribe(2, shared); }));
  pool.Subscribe(1, shared);
  pool.Subscribe(1, log.Make("last"));

  pool.FireNow(1, nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first:1:-1", "shared:1:-1", "last:1:-1"}));
  EXPECT_FALSE(pool.Check(2, shared));
  EXPECT_TRUE(pool.Check(1, shared));
}

TEST(EventPoolTest, NestedAndFailingDispatchesLeaveTheOuterOneIntact) {
  Pool pool(EventPoolMode::AllowMultiHandler);
  Recorder log;
  int depth = 0;
  pool.Subscribe(1, log.Make("a", [&] {
    // Only the first run fires again; the nested run finds depth at 1 and stops the recursion. The
    // inner event therefore completes, as a:1:2 and b:1:2, before the outer one reaches b.
    if (depth++ == 0) pool.FireNow(1, NumberArgs::Create(2));
  }));
  pool.Subscribe(1, log.Make("b", [&] {
    try {
      // Id 9 has no handler and this mode does not allow that, so the call throws. Catching it
      // inside the handler lets the surrounding dispatch go on, once for each run of b.
      pool.FireNow(9, nullptr);
    } catch (const InvalidOperationError&) {
      log.calls.push_back("caught");
    }
  }));
  pool.FireNow(1, NumberArgs::Create(1));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1:1", "a:1:2", "b:1:2", "caught", "b:1:1", "caught"}));

  // A handler that throws out of the dispatch leaves nothing behind.
  Pool failing(EventPoolMode::AllowMultiHandler);
  // Captured by reference, so the same subscription throws on the first event and behaves on the
  // second, which must then reach both handlers.
  bool fail = true;
  failing.Subscribe(1, log.Make("thrower", [&] {
    if (fail) throw ArgumentError("boom");
  }));
  failing.Subscribe(1, log.Make("after"));
  EXPECT_THROW(failing.FireNow(1, nullptr), ArgumentError);
  fail = false;
  log.calls.clear();
  failing.FireNow(1, nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"thrower:1:-1", "after:1:-1"}));
}

TEST(EventPoolTest, ShutdownDuringADispatchEndsIt) {
  Pool pool(EventPoolMode::AllowMultiHandler);
  Recorder log;
  pool.Subscribe(1, log.Make("a", [&] { pool.Shutdown(); }));
  pool.Subscribe(1, log.Make("b"));
  pool.FireNow(1, nullptr);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:1:-1"}));
  EXPECT_EQ(pool.EventHandlerCount(), 0);
}

// Looks up the idle records of this pool type in the process-wide reference pool and gives 0 if
// the type is not listed. The figure is not tied to one EventPool object, so records left by other
// tests count too.
std::int32_t UnusedRecords() {
  for (const auto& info : ReferencePool::GetAllReferencePoolInfos()) {
    if (info.Type() == &Type::Of<Pool::Event>()) return info.UnusedReferenceCount();
  }
  return 0;
}

TEST(EventPoolTest, QueuedEventsRunAtUpdateInFiringOrderAndReturnTheirRecords) {
  Pool pool(EventPoolMode::AllowMultiHandler | EventPoolMode::AllowNoHandler);
  Recorder log;
  // The entry is already logged when this runs, so the size is 1 on the first call alone. The
  // event fired here joins the end of the queue and is still handled by the same Update, as
  // two:2:20. With the three queued beforehand that makes four records.
  pool.Subscribe(1, log.Make("one", [&] {
    if (log.calls.size() == 1) pool.Fire(2, NumberArgs::Create(20));
  }));
  pool.Subscribe(2, log.Make("two"));
  pool.Fire(1, NumberArgs::Create(1));
  pool.Fire(2, NumberArgs::Create(2));
  pool.Fire(1, NumberArgs::Create(3));
  EXPECT_EQ(pool.EventCount(), 3);
  EXPECT_TRUE(log.calls.empty()) << "nothing runs before Update";

  pool.Update(0.1f, 0.1f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"one:1:1", "two:2:2", "one:1:3", "two:2:20"}));
  EXPECT_EQ(pool.EventCount(), 0);
  EXPECT_EQ(UnusedRecords(), 4) << "every record is back in the reference pool";
}

TEST(EventPoolTest, AFailingHandlerEndsUpdateAndLeavesLaterEventsQueued) {
  Pool pool(EventPoolMode::Default);
  Recorder log;
  pool.Subscribe(1, log.Make("one"));
  pool.Fire(1, nullptr);
  pool.Fire(5, nullptr);
  pool.Fire(1, nullptr);
  // The first event is handled, the one for id 5 throws and is used up, and the last stays queued,
  // hence a count of 1. The next Update handles it and brings the log to two entries.
  ExpectError([&] { pool.Update(0, 0); }, "Event '5' not allow no handler.");
  EXPECT_EQ(pool.EventCount(), 1);
  pool.Update(0, 0);
  EXPECT_EQ(log.calls.size(), 2u);

  pool.Fire(1, nullptr);
  pool.Clear();
  EXPECT_EQ(pool.EventCount(), 0);
  pool.Update(0, 0);
  EXPECT_EQ(log.calls.size(), 2u) << "cleared events are never dispatched";
}

TEST(EventPoolTest, EventsFiredFromOtherThreadsAllArrive) {
  Pool pool(EventPoolMode::Default);
  std::atomic<std::int32_t> total = 0;
  pool.Subscribe(1, Handler([&](const std::int32_t&, const Ref<NumberArgs>& e) { total += e->Value(); }));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        auto args = MakeRef<NumberArgs>();
        args->Clear();
        pool.Fire(1, args);
      }
    });
  }
  // Joining first ensures that all 4 x 250 events are queued before they are counted.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(pool.EventCount(), 1000);
  pool.Update(0, 0);
  // Every argument carries 0, so the sum stays 0; the count of 1000 above is what shows that no
  // event was lost.
  EXPECT_EQ(total.load(), 0);
  EXPECT_EQ(pool.EventCount(), 0);
}

TEST(EventPoolTest, RaisingAllocatesNothingOnceWarm) {
  Pool pool(EventPoolMode::AllowMultiHandler);
  std::int32_t sum = 0;
  Handler add([&](const std::int32_t&, const Ref<NumberArgs>& e) { sum += e->Value(); });
  Handler twice([&](const std::int32_t&, const Ref<NumberArgs>& e) { sum += 2 * e->Value(); });
  pool.Subscribe(1, add);
  pool.Subscribe(1, twice);
  // One object is raised three times, and each time the handlers add 1 and 2, so a call adds 9 to
  // the sum. The release comes after Update because the queued events still refer to the object.
  auto raise = [&] {
    auto args = NumberArgs::Create(1);
    pool.FireNow(1, args);
    pool.Fire(1, args);
    pool.Fire(1, args);
    pool.Update(0, 0);
    ReferencePool::Release(args);
  };
  // Two rounds before the counter starts let pools and containers grow outside the measurement.
  // With the 100 measured rounds they give the 102 in the expected sum.
  raise();
  raise();
  AllocationCounter counter;
  for (int i = 0; i < 100; ++i) raise();
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(sum, 102 * 9);
}

}  // namespace
}  // namespace hull::test
