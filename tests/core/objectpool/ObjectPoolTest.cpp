/*
 * Runs single-spawn and multi-spawn pools through registering, spawning, unspawning, release
 * passes, expiry and shutdown, and judges them by the hooks their wrappers received. The pool
 * calls a wrapper's hooks, the hooks raise counters, and a test keeps its own Ref so it can read
 * those counters after the pool has let the wrapper go. Time comes from a clock that the fixture
 * installs before a test body and takes out afterwards, so last-use order and expiry depend on
 * explicit Advance calls. The automatic release is driven separately, by the seconds passed to
 * Update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/log/AllocationCounter.h"
#include "hull/core/objectpool/ObjectPool.h"
#include "support/ExpectError.h"

namespace hull::test {

// What the pool keeps alive: stands for a loaded asset or a scene object.
struct PoolTarget final : Object {};

// The wrapper the pool holds, with a record of the hooks it received.
class PooledThing : public ObjectBase {
 public:
  // T lets a test build a derived wrapper through the same path, which the overload test needs for
  // LoudThing.
  template <class T = PooledThing>
  static Ref<T> Create(const std::string& name, std::int32_t priority = 0, bool locked = false) {
    Ref<T> thing = ReferencePool::Acquire<T>();
    // Each wrapper gets a target of its own, so two wrappers with the same name are still told
    // apart when a pool looks them up by target.
    thing->Initialize(name, MakeRef<PoolTarget>(), locked, priority);
    return thing;
  }
  static void CreateWithoutTarget(const std::string& name) {
    // The null target makes Initialize raise, so no wrapper comes back from here.
    ReferencePool::Acquire<PooledThing>()->Initialize(name, nullptr);
  }
  // Lets a test veto a release: a wrapper that answers false stays in the pool even when it is
  // free, unlocked and expired.
  bool CustomCanReleaseFlag() const override { return releasable; }
  void Clear() override {
    ObjectBase::Clear();
    // Drops the veto along with the base state, so a wrapper acquired again does not start its
    // next life unreleasable.
    releasable = true;
  }

  bool releasable = true;
  // Not reset by Clear: what happened to this wrapper over its lives.
  int spawns = 0, unspawns = 0, releases = 0, shutdownReleases = 0;

 protected:
  void OnSpawn() override { ++spawns; }
  void OnUnspawn() override { ++unspawns; }
  // The conditional yields one of the two counters itself, not a copy, so exactly one is raised
  // per call and a shutdown can be told from an ordinary release.
  void Release(bool isShutdown) override { ++(isShutdown ? shutdownReleases : releases); }
};

class LoudThing final : public PooledThing {};

namespace {

class SettableClock final : public ISystemClock {
 public:
  std::int64_t UtcNowTicks() const override { return ticks; }
  // The product is cut to whole ticks. Nothing else moves this clock, so two steps without an
  // Advance between them happen at the same instant.
  void Advance(double seconds) { ticks += static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond); }
  std::int64_t ticks = DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc).Ticks();
};

constexpr float kNever = std::numeric_limits<float>::max();
constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The clock is process-wide state: it must be in place before a test creates its first wrapper,
  // and out again before the next test.
  void SetUp() override { SystemClock::Set(clock); }
  void TearDown() override { SystemClock::Set(nullptr); }

  using Single = SingleSpawnObjectPool<PooledThing>;
  using Multi = MultiSpawnObjectPool<PooledThing>;

  static Ref<Single> MakeSingle(std::int32_t capacity = kUnbounded, float expireTime = kNever,
                                float interval = kNever) {
    // The constructor takes the interval before the capacity and the expiry after it, an order
    // unlike this helper's own. Interval and expiry are both floats, so swapping them would still
    // compile.
    return MakeRef<Single>("things", interval, capacity, expireTime, 0);
  }
  static Ref<Multi> MakeMulti(std::int32_t capacity = kUnbounded, float expireTime = kNever) {
    // The expiry also serves as the automatic release interval here.
    return MakeRef<Multi>("shared", expireTime, capacity, expireTime, 0);
  }
  // Returns the count of the first entry with this name, so it suits pools whose names are unique.
  // -1 means not registered, which keeps that case apart from 0, registered but free.
  static std::int32_t SpawnCountOf(const ObjectPoolBase& pool, const std::string& name) {
    for (const auto& info : pool.GetAllObjectInfos()) {
      if (info.Name() == name) return info.SpawnCount();
    }
    return -1;
  }

  std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
};

TEST_F(ObjectPoolTest, SingleSpawnHandsOutTheObjectFreeLongestFirst) {
  auto pool = MakeSingle();
  auto a = PooledThing::Create("a");
  auto b = PooledThing::Create("a");
  pool->Register(a, false);
  pool->Register(b, false);
  EXPECT_FALSE(pool->AllowMultiSpawn());
  EXPECT_TRUE(pool->CanSpawn("a"));
  // Two free objects called "a" do not satisfy a request made without a name.
  EXPECT_FALSE(pool->CanSpawn());

  EXPECT_EQ(pool->Spawn("a"), a);
  EXPECT_EQ(pool->Spawn("a"), b);
  // Running out is no error: with both wrappers held, the caller gets null.
  EXPECT_EQ(pool->Spawn("a"), nullptr);
  EXPECT_FALSE(pool->CanSpawn("a"));
  pool->Unspawn(a);
  EXPECT_EQ(pool->Spawn("a"), a);
  EXPECT_EQ(a->spawns, 2);
  EXPECT_EQ(a->unspawns, 1);

  auto spawned = PooledThing::Create("");
  // Registering as held counts as a first spawn: the hook runs, and nobody else gets the object
  // until it is unspawned.
  pool->Register(spawned, true);
  EXPECT_EQ(spawned->spawns, 1) << "registered as held";
  EXPECT_EQ(pool->Spawn(), nullptr);
  pool->Unspawn(spawned->Target());
  EXPECT_EQ(pool->Spawn(), spawned);
}

TEST_F(ObjectPoolTest, MultiSpawnSharesOneObjectPerName) {
  auto pool = MakeMulti();
  auto a = PooledThing::Create("a");
  pool->Register(a, false);
  EXPECT_TRUE(pool->AllowMultiSpawn());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->Spawn("a"), a);
  EXPECT_EQ(SpawnCountOf(*pool, "a"), 3);
  EXPECT_FALSE(pool->ReleaseObject(a)) << "held objects stay";
  // The count falls 3, 2, 1, 0. The check comes before each unspawn, so it sees 3, 2 and 1
  // holders, and the object becomes releasable only after the last one lets go.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pool->CanReleaseCount(), 0);
    pool->Unspawn(a);
  }
  EXPECT_EQ(pool->CanReleaseCount(), 1);
  EXPECT_TRUE(pool->ReleaseObject(a));
  EXPECT_EQ(a->releases, 1);
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_FALSE(pool->CanSpawn("a"));
}

TEST_F(ObjectPoolTest, OverCapacityReleasesTheLowestPriorityThenTheLongestUnused) {
  auto pool = MakeSingle(3);
  auto low = PooledThing::Create("low", -1);
  clock->Advance(1);
  auto older = PooledThing::Create("older", 0);
  clock->Advance(1);
  auto newer = PooledThing::Create("newer", 0);
  auto high = PooledThing::Create("high", 5);
  // Registered in an order unlike their age and without moving the clock, so "older" can only be
  // told from "newer" by the second between their creations.
  for (auto& thing : {newer, older, high}) pool->Register(thing, false);
  // The fourth object exceeds the capacity of 3, which starts a release pass within Register.
  // Priority -1 is the lowest, so the newcomer itself goes.
  pool->Register(low, false);
  EXPECT_EQ(low->releases, 1);
  EXPECT_EQ(pool->Count(), 3);
  // Lowering the capacity releases at once. One of three must go: "older" and "newer" share
  // priority 0, below "high" with 5, and "older" has been unused one second longer.
  pool->SetCapacity(2);
  EXPECT_EQ(older->releases, 1);
  EXPECT_EQ(newer->releases, 0);
  EXPECT_EQ(high->releases, 0);
}

TEST_F(ObjectPoolTest, ExpiredFreeObjectsGoAtTheAutomaticRelease) {
  auto pool = MakeSingle(kUnbounded, 60, 60);
  auto plain = PooledThing::Create("plain");
  auto locked = PooledThing::Create("locked", 0, true);
  auto held = PooledThing::Create("held");
  auto stubborn = PooledThing::Create("stubborn");
  stubborn->releasable = false;
  pool->Register(plain, false);
  pool->Register(locked, false);
  pool->Register(held, true);
  pool->Register(stubborn, false);
  // This puts all four past the 60 second expiry, but it does not count towards the release
  // interval, which only Update advances.
  clock->Advance(61);

  pool->Update(1, 59.5f);
  EXPECT_EQ(pool->Count(), 4) << "the interval has not elapsed";
  // The second argument is the one that adds up: 59.5 + 0.5 reaches the interval of 60 exactly,
  // and reaching it is enough.
  pool->Update(1, 0.5f);
  EXPECT_EQ(plain->releases, 1);
  EXPECT_EQ(pool->Count(), 3);
  // Each survivor has a reason of its own: one is locked, one is held, one refuses through its
  // flag.
  EXPECT_EQ(locked->releases + held->releases + stubborn->releases, 0);
}

TEST_F(ObjectPoolTest, ExpiredObjectsAreReleasedBeyondTheCountAsked) {
  auto pool = MakeSingle(kUnbounded, 10);
  std::vector<Ref<PooledThing>> things;
  for (const char* name : {"a", "b", "c", "d"}) {
    things.push_back(PooledThing::Create(name));
    pool->Register(things.back(), false);
  }
  clock->Advance(5);
  pool->Unspawn(pool->Spawn("d"));  // used again: not expired
  clock->Advance(6);
  // Eleven seconds have passed since "a", "b" and "c" were last used, but only six since "d", so
  // with an expiry of 10 the count of 1 acts as a minimum and not as a limit.
  pool->Release(1);
  EXPECT_EQ(pool->Count(), 1) << "all three expired ones go, though one was asked for";
  EXPECT_TRUE(pool->CanSpawn("d"));

  for (const char* name : {"e", "f"}) pool->Register(PooledThing::Create(name), false);
  clock->Advance(11);
  pool->Register(PooledThing::Create("g"), false);
  // "d", "e" and "f" have now been idle for at least 11 seconds, while "g" has just arrived and is
  // the one left.
  pool->ReleaseAllOutTime();
  EXPECT_EQ(pool->Count(), 1);
  // Takes what is free whatever its age, so "g" goes without having expired.
  pool->ReleaseAllUnused();
  EXPECT_EQ(pool->Count(), 0);
}

TEST_F(ObjectPoolTest, AHugeExpiryMeansNoExpiry) {
  // 1e30 seconds is far more than a 64-bit tick count can hold, yet it is below kNever, so a
  // comparison with the largest float alone would not catch it.
  auto pool = MakeSingle(kUnbounded, 1e30f);
  auto thing = PooledThing::Create("a");
  pool->Register(thing, false);
  clock->Advance(1e9);
  pool->ReleaseAllOutTime();
  pool->Release();
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(ObjectPoolTest, SettersCheckTheirValuesAndReleaseOnlyOnAChange) {
  auto pool = MakeSingle(2);
  pool->Register(PooledThing::Create("a"), false);
  pool->Register(PooledThing::Create("b"), false);
  ExpectError([&] { pool->SetCapacity(-1); }, "Capacity is invalid.");
  ExpectError([&] { pool->SetExpireTime(-1); }, "ExpireTime is invalid.");
  ExpectError([&] { MakeSingle(-1); }, "Capacity is invalid.");
  pool->SetCapacity(2);
  EXPECT_EQ(pool->Count(), 2);
  // The clock has not moved, so both objects have been idle for zero seconds, and with an expiry
  // of zero that already counts as expired.
  pool->SetExpireTime(0);
  EXPECT_EQ(pool->Count(), 0) << "everything free has expired at once";
  pool->SetPriority(4);
  pool->SetAutoReleaseInterval(3);
  EXPECT_EQ(pool->Priority(), 4);
  EXPECT_EQ(pool->AutoReleaseInterval(), 3);
  EXPECT_EQ(pool->FullName(), "test.PooledThing.things");
}

TEST_F(ObjectPoolTest, ASurplusUnspawnRaisesBeforeAnythingChanges) {
  auto pool = MakeSingle();
  auto a = PooledThing::Create("a");
  pool->Register(a, false);
  ExpectError([&] { pool->Unspawn(a); }, "Object 'a' spawn count is less than 0.");
  EXPECT_EQ(a->unspawns, 0);
  EXPECT_EQ(pool->Spawn("a"), a);
  // Had the count sunk to -1, the first Spawn would only have brought it back to 0 and this one
  // would hand out the same object again.
  EXPECT_EQ(pool->Spawn("a"), nullptr) << "the failed unspawn did not free it twice";
}

TEST_F(ObjectPoolTest, ARefusedRegistrationChangesNothing) {
  auto single = MakeSingle();
  auto a = PooledThing::Create("a");
  single->Register(a, false);
  // Asking for a held registration makes a late check visible: had the spawn hook run before the
  // refusal, the counter would show 1.
  EXPECT_THROW(single->Register(a, true), DuplicateKeyError);
  EXPECT_EQ(a->spawns, 0);
  EXPECT_EQ(single->Count(), 1);

  auto multi = MakeMulti();
  multi->Register(PooledThing::Create("x"), false);
  auto twin = PooledThing::Create("x");
  // The twin has its own target, so it is the name that collides. A single-spawn pool accepts two
  // objects of one name, a multi-spawn pool does not.
  EXPECT_THROW(multi->Register(twin, true), DuplicateKeyError);
  EXPECT_EQ(twin->spawns, 0);
  EXPECT_EQ(multi->Count(), 1);
  ExpectError([&] { multi->Register(nullptr, false); }, "Object is invalid.");
}

TEST_F(ObjectPoolTest, TargetOperationsCheckTheirArguments) {
  auto pool = MakeSingle();
  auto a = PooledThing::Create("a");
  pool->Register(a, false);
  pool->SetLocked(a, true);
  EXPECT_TRUE(a->Locked());
  pool->SetPriority(a->Target(), 7);
  EXPECT_EQ(a->Priority(), 7);
  EXPECT_FALSE(pool->ReleaseObject(a)) << "locked";

  Ref<Object> stranger = MakeRef<PoolTarget>();
  // An unknown target raises when a setting is to be changed, while ReleaseObject below answers
  // false and Unspawn does nothing.
  ExpectError([&] { pool->SetLocked(stranger, true); },
              "Can not find target in object pool 'test.PooledThing.things', target type is 'test.PoolTarget', "
              "target value is 'test.PoolTarget'.");
  ExpectError([&] { pool->SetPriority(Ref<Object>(), 1); }, "Target is invalid.");
  ExpectError([&] { pool->ReleaseObject(Ref<PooledThing>()); }, "Object is invalid.");
  EXPECT_FALSE(pool->ReleaseObject(stranger));
  pool->Unspawn(stranger);
  ExpectError([] { PooledThing::CreateWithoutTarget("named"); }, "Target 'named' is invalid.");
}

TEST_F(ObjectPoolTest, TheWrapperPassedAsATargetIsIgnoredInSilence) {
  auto pool = MakeSingle();
  Ref<LoudThing> loud = PooledThing::Create<LoudThing>("");
  // Shares the same wrapper under the pool's own type, which is what Register is given.
  Ref<PooledThing> asThing = loud;
  pool->Register(asThing, false);
  pool->Spawn("");
  // The static type of the Ref picks the overload: as an Object the wrapper is searched for among
  // the targets, matches none, and the call ends without an error.
  pool->Unspawn(Ref<Object>(loud));
  EXPECT_EQ(loud->unspawns, 0) << "a wrapper seen as an Object is looked up as a target";
  pool->Unspawn(loud);
  EXPECT_EQ(loud->unspawns, 1) << "a Ref of a derived class is a wrapper";
}

TEST_F(ObjectPoolTest, AFilterChoosesWhatAReleasePassFrees) {
  auto pool = MakeSingle(1);
  auto keep = PooledThing::Create("keep", 0, true);
  // Both are locked while registering, so the pool can go over its capacity of 1 without releasing
  // either. Unlocking them starts no pass, which leaves two candidates for the filter.
  auto other = PooledThing::Create("other", 0, true);
  pool->Register(keep, false);
  pool->Register(other, false);
  pool->SetLocked(keep, false);
  pool->SetLocked(other, false);

  std::vector<std::string> seen;
  std::int32_t asked = -1;
  DateTime expiry = DateTime::UnixEpoch();
  pool->Release(ReleaseObjectFilterCallback<PooledThing>(
      [&](std::vector<Ref<PooledThing>>& candidates, std::int32_t count, DateTime expireTime) {
        for (auto& candidate : candidates) seen.push_back(candidate->Name());
        asked = count;
        expiry = expireTime;
        return std::vector<Ref<PooledThing>>{candidates.back()};
      }));
  EXPECT_EQ(seen, (std::vector<std::string>{"keep", "other"}));
  // Two objects against a capacity of 1 make a surplus of one.
  EXPECT_EQ(asked, 1);
  // A pool without expiry passes the earliest possible time, so no last use can lie before it.
  EXPECT_EQ(expiry, DateTime::MinValue());
  EXPECT_EQ(other->releases, 1);
  ExpectError([&] { pool->Release(5, ReleaseObjectFilterCallback<PooledThing>()); },
              "Release object filter callback is invalid.");
}

TEST_F(ObjectPoolTest, ShutdownFreesHeldAndLockedObjectsToo) {
  auto pool = MakeMulti();
  auto held = PooledThing::Create("held");
  auto locked = PooledThing::Create("locked", 0, true);
  pool->Register(held, true);
  pool->Register(locked, false);
  // Ignores the spawn count and the lock, and tells the wrappers so through the shutdown flag of
  // Release.
  pool->Shutdown();
  EXPECT_EQ(held->shutdownReleases, 1);
  EXPECT_EQ(locked->shutdownReleases, 1);
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_FALSE(pool->CanSpawn("held"));
}

TEST_F(ObjectPoolTest, SpawningAndUnspawningAllocateNothingOnceWarm) {
  auto single = MakeSingle(4);
  auto multi = MakeMulti(4);
  // Two objects named "a" let both spawns of a cycle succeed. The cycle must give everything back,
  // or the next one would spawn null.
  for (const char* name : {"a", "a", "b"}) single->Register(PooledThing::Create(name), false);
  multi->Register(PooledThing::Create("a"), false);
  auto cycle = [&] {
    auto first = single->Spawn("a");
    auto second = single->Spawn("a");
    auto shared = multi->Spawn("a");
    single->Unspawn(first);
    single->Unspawn(second);
    multi->Unspawn(shared);
    // Three objects fit the capacity of 4, so the pass frees nothing and the next cycle finds the
    // same pool, but the work of the pass is measured too.
    single->Release();
  };
  // The first cycle may allocate working storage, so it has to run before the counter is created.
  cycle();
  AllocationCounter counter;
  for (int i = 0; i < 50; ++i) cycle();
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace hull::test
