/*
 * Covers the service that creates, finds, lists and frees object pools, which it keys by object
 * type and name. Pools can be made through a template argument or a runtime Type, and the tests
 * move between both routes to check that they reach the same pools. Freed objects are observed
 * through crates that count their releases, held by the test so they can still be read afterwards.
 * Time-based release is driven by the frame calls and a replaceable clock, and one test checks
 * that a steady frame doesn't allocate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/log/AllocationCounter.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/core/service/ServiceEntity.h"
#include "support/EngineFixture.h"
#include "support/ExpectError.h"

namespace hull::test {

struct Crate final : Object {};

// A pooled crate that counts how it was freed.
class CrateObject final : public ObjectBase {
 public:
  // Takes the wrapper from the reference pool and gives it a fresh target, so crates never share
  // one.
  static Ref<CrateObject> Create(const std::string& name, bool locked = false) {
    Ref<CrateObject> crate = ReferencePool::Acquire<CrateObject>();
    crate->Initialize(name, MakeRef<Crate>(), locked);
    return crate;
  }
  int releases = 0, shutdownReleases = 0;

 protected:
  // The conditional yields the counter itself, so one increment serves both cases.
  void Release(bool isShutdown) override { ++(isShutdown ? shutdownReleases : releases); }
};

// Pools of this class are only ever made by type.
class BarrelObject final : public ObjectBase {
 protected:
  void Release(bool) override {}
};

// Doesn't derive from ObjectBase, which is why the calls by Type below reject it.
struct NotPooled final : Object {};

namespace {

class ObjectPoolGameServiceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    service = ObjectPoolGameService::Instance();
  }
  Ref<ObjectPoolGameService> service;
};

TEST_F(ObjectPoolGameServiceTest, PoolsAreKeyedByObjectTypeAndName) {
  auto unnamed = service->CreateSingleSpawnObjectPool<CrateObject>();
  EXPECT_EQ(service->GetObjectPool<CrateObject>(), unnamed);
  // Leaving the name out and passing an empty one mean the same key.
  EXPECT_EQ(service->GetObjectPool<CrateObject>(""), unnamed);
  EXPECT_TRUE(service->HasObjectPool(&Type::Of<CrateObject>()));
  EXPECT_FALSE(unnamed->AllowMultiSpawn());

  auto shared = service->CreateMultiSpawnObjectPool<CrateObject>("a");
  EXPECT_TRUE(shared->AllowMultiSpawn());
  // A second pool under the same type and name is an error, not a lookup of the existing one.
  ExpectError([&] { service->CreateMultiSpawnObjectPool<CrateObject>("a"); },
              "Already exist object pool 'test.CrateObject.a'.");
  ExpectError([&] { service->CreateSingleSpawnObjectPool<CrateObject>(); },
              "Already exist object pool 'test.CrateObject'.");
  ExpectError([&] { service->CreateSingleSpawnObjectPool<CrateObject>("bad", -1); }, "Capacity is invalid.");
  EXPECT_EQ(service->Count(), 2) << "failed creations register nothing";
  // The typed interface is cast to ObjectPoolBase so that both sides compare as the same object.
  EXPECT_EQ(service->GetObjectPool(&Type::Of<CrateObject>(), "a"), std::dynamic_pointer_cast<ObjectPoolBase>(shared));
  EXPECT_EQ(service->GetObjectPool<CrateObject>("b"), nullptr);

  ExpectError([&] { service->HasObjectPool(&Type::Of<NotPooled>()); }, "Object type 'test.NotPooled' is invalid.");
  // The cast gives the null a type, so that the overload taking a Type is chosen.
  ExpectError([&] { service->GetObjectPool(static_cast<const Type*>(nullptr)); }, "Object type is invalid.");
  ExpectError([&] { service->CreateMultiSpawnObjectPool(&Type::Of<NotPooled>(), "x"); },
              "Object type 'test.NotPooled' is invalid.");
}

TEST_F(ObjectPoolGameServiceTest, LeftOutSettingsTakeTheDefaults) {
  struct Case {
    Ref<ObjectPoolBase> pool;
    float interval;
    std::int32_t capacity;
    float expire;
    std::int32_t priority;
    std::string name;
  };
  constexpr float never = std::numeric_limits<float>::max();
  constexpr std::int32_t all = std::numeric_limits<std::int32_t>::max();
  const Type* crate = &Type::Of<CrateObject>();
  // An expire time given alone also becomes the release interval, as 5 does in the first case;
  // only the "r" case sets them apart, to 1 and 6. Left out, both are the largest float, the
  // capacity is the largest integer and the priority is 0.
  std::vector<Case> cases{
      {std::dynamic_pointer_cast<ObjectPoolBase>(service->CreateSingleSpawnObjectPool<CrateObject>(5.0f)), 5, all, 5, 0,
       ""},
      {std::dynamic_pointer_cast<ObjectPoolBase>(service->CreateMultiSpawnObjectPool<CrateObject>("p", 3, 7)), never, 3,
       never, 7, "p"},
      {service->CreateSingleSpawnObjectPool(crate, "q", 2.0f, 4), 2, all, 2, 4, "q"},
      {service->CreateMultiSpawnObjectPool(crate, "r", 1.0f, 9, 6.0f, 2), 1, 9, 6, 2, "r"},
      {service->CreateSingleSpawnObjectPool(&Type::Of<BarrelObject>(), 8, 3.0f, 1), 3, 8, 3, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pool->FullName());
    EXPECT_EQ(c.pool->AutoReleaseInterval(), c.interval);
    EXPECT_EQ(c.pool->Capacity(), c.capacity);
    EXPECT_EQ(c.pool->ExpireTime(), c.expire);
    EXPECT_EQ(c.pool->Priority(), c.priority);
    EXPECT_EQ(c.pool->Name(), c.name);
  }
}

TEST_F(ObjectPoolGameServiceTest, PoolsMadeByTypeAreTheSameAsPoolsMadeByClass) {
  service->CreateSingleSpawnObjectPool<CrateObject>("seen");
  auto byType = service->CreateMultiSpawnObjectPool(&Type::Of<CrateObject>(), "later");
  auto typed = service->GetObjectPool<CrateObject>("later");
  ASSERT_NE(typed, nullptr);
  // Registered through the typed view and counted through the untyped one: both are the same pool.
  typed->Register(CrateObject::Create("c"), false);
  EXPECT_EQ(byType->Count(), 1);

  // No pool of this class is made through the template, so the typed lookup below finds the pool
  // but can't cast it. Everything that goes through ObjectPoolBase still works, including
  // destroying it.
  auto barrels = service->CreateSingleSpawnObjectPool(&Type::Of<BarrelObject>(), "only by type");
  EXPECT_EQ(barrels->ObjectType(), &Type::Of<BarrelObject>());
  EXPECT_EQ(barrels->FullName(), "test.BarrelObject.only by type");
  EXPECT_THROW(service->GetObjectPool<BarrelObject>("only by type"), CastError);
  EXPECT_TRUE(service->DestroyObjectPool(barrels));
}

TEST_F(ObjectPoolGameServiceTest, DestroyFreesEveryObjectAndUnregisters) {
  EXPECT_FALSE(service->DestroyObjectPool<CrateObject>("x"));
  auto pool = service->CreateMultiSpawnObjectPool<CrateObject>("x");
  auto held = CrateObject::Create("held");
  auto locked = CrateObject::Create("locked", true);
  // Registered as already in use. Neither that nor the lock on the other crate saves it when the
  // pool is destroyed.
  pool->Register(held, true);
  pool->Register(locked, false);
  EXPECT_TRUE(service->DestroyObjectPool<CrateObject>("x"));
  EXPECT_EQ(held->shutdownReleases, 1);
  EXPECT_EQ(locked->shutdownReleases, 1);
  EXPECT_FALSE(service->HasObjectPool<CrateObject>("x"));

  auto again = service->CreateSingleSpawnObjectPool<CrateObject>("y");
  EXPECT_TRUE(service->DestroyObjectPool(again));
  // The pool is already gone, which gives false. An empty reference, as in the next calls, is an
  // error instead.
  EXPECT_FALSE(service->DestroyObjectPool(&Type::Of<CrateObject>(), "y"));
  ExpectError([&] { service->DestroyObjectPool(Ref<ObjectPoolBase>()); }, "Object pool is invalid.");
  ExpectError([&] { service->DestroyObjectPool(Ref<IObjectPool<CrateObject>>()); }, "Object pool is invalid.");
}

TEST_F(ObjectPoolGameServiceTest, ListsPoolsByConditionAndByPriority) {
  service->CreateSingleSpawnObjectPool<CrateObject>("four", std::numeric_limits<std::int32_t>::max(), 4);
  service->CreateSingleSpawnObjectPool<CrateObject>("zero");
  service->CreateMultiSpawnObjectPool<CrateObject>("also four", std::numeric_limits<std::int32_t>::max(), 4);
  auto names = [](const std::vector<Ref<ObjectPoolBase>>& pools) {
    std::vector<std::string> out;
    for (const auto& pool : pools) out.push_back(pool->Name());
    return out;
  };
  // Unsorted, the pools come in the order they were created.
  EXPECT_EQ(names(service->GetAllObjectPools()), (std::vector<std::string>{"four", "zero", "also four"}));
  // Sorted by rising priority; the two pools at 4 keep their order of creation.
  EXPECT_EQ(names(service->GetAllObjectPools(true)), (std::vector<std::string>{"zero", "four", "also four"}));
  // Starts with a null entry, which would crash names() if the call added to the list instead of
  // replacing it.
  std::vector<Ref<ObjectPoolBase>> results{nullptr};
  service->GetAllObjectPools(true, results);
  EXPECT_EQ(names(results), (std::vector<std::string>{"zero", "four", "also four"}));

  ObjectPoolCondition multi([](const Ref<ObjectPoolBase>& pool) { return pool->AllowMultiSpawn(); });
  ObjectPoolCondition none([](const Ref<ObjectPoolBase>&) { return false; });
  EXPECT_TRUE(service->HasObjectPool(multi));
  EXPECT_FALSE(service->HasObjectPool(none));
  EXPECT_EQ(service->GetObjectPool(multi)->Name(), "also four");
  EXPECT_EQ(service->GetObjectPool(none), nullptr);
  service->GetObjectPools(multi, results);
  EXPECT_EQ(names(results), (std::vector<std::string>{"also four"}));
  ExpectError([&] { service->GetObjectPools(ObjectPoolCondition()); }, "Condition is invalid.");
}

TEST_F(ObjectPoolGameServiceTest, ReleaseFreesEachPoolsSurplus) {
  auto pool = service->CreateSingleSpawnObjectPool<CrateObject>("two", 2);
  std::vector<Ref<CrateObject>> crates;
  for (const char* name : {"a", "b", "c", "d"}) {
    // Locked crates can't be released, so all four stay in a pool meant for two.
    crates.push_back(CrateObject::Create(name, true));
    pool->Register(crates.back(), false);
  }
  for (auto& crate : crates) crate->SetLocked(false);
  // Once the crates are unlocked, 4 - 2 = 2 of them are surplus and are freed.
  service->Release();
  EXPECT_EQ(pool->Count(), 2);
}

TEST_F(ObjectPoolGameServiceTest, TheFrameCallsAdvanceEachPoolsAutomaticRelease) {
  auto pool = service->CreateSingleSpawnObjectPool<CrateObject>(0.0f);
  pool->Register(CrateObject::Create("a"), false);
  pool->SetExpireTime(60);
  pool->SetAutoReleaseInterval(1);
  auto events = EntityEventSystem::Instance();
  events->LateUpdate();
  struct Later final : ISystemClock {
    // 61 seconds ahead, just past the expire time of 60, so the crate has expired as soon as this
    // clock is set.
    std::int64_t ticks = DateTime::UtcNow().Ticks() + 61 * TimeSpan::TicksPerSecond;
    std::int64_t UtcNowTicks() const override { return ticks; }
  };
  SystemClock::Set(std::make_shared<Later>());
  // The second argument is the real time that the interval of 1 counts. After 0.5 nothing happens,
  // although 5 seconds of game time went by; the next call reaches 1.0 and releases.
  events->Update(5, 0.5f);
  EXPECT_EQ(pool->Count(), 1);
  events->Update(5, 0.5f);
  EXPECT_EQ(pool->Count(), 0) << "a second of real time has passed";
  // The clock is global, so it is put back for later tests; the checks above are EXPECTs, which
  // don't return early.
  SystemClock::Set(nullptr);
}

TEST_F(ObjectPoolGameServiceTest, TheReleaseRoutineFreesOnePoolAFrameLowestPriorityFirst) {
  // Created in the opposite order to their priorities, so only sorting by priority can free
  // "first" before "later".
  auto later = service->CreateSingleSpawnObjectPool<CrateObject>("later", std::numeric_limits<std::int32_t>::max(), 5);
  auto first = service->CreateMultiSpawnObjectPool<CrateObject>("first", std::numeric_limits<std::int32_t>::max(), 1);
  auto laterCrate = CrateObject::Create("x");
  auto firstCrate = CrateObject::Create("y");
  later->Register(laterCrate, false);
  first->Register(firstCrate, false);

  auto routine = service->ReleaseAllUnused();
  Step();
  EXPECT_EQ(first->Count(), 1) << "nothing runs before the routine is started";
  auto running = CoroutineMonoHelper::Instance()->StartCoroutine(std::move(routine));
  // Starting the routine frees nothing yet; the first pool is due in the next frame.
  EXPECT_EQ(first->Count() + later->Count(), 2);
  Step();
  EXPECT_EQ(firstCrate->releases, 1);
  EXPECT_EQ(later->Count(), 1);
  Step();
  EXPECT_EQ(laterCrate->releases, 1);
  // The routine ends in the frame that frees the last pool, without an extra one.
  EXPECT_TRUE(running->IsDone());
}

TEST_F(ObjectPoolGameServiceTest, ASteadyFrameAllocatesNothing) {
  // With 1000 seconds to expire, nothing is released in the 21 frames of half a second.
  auto pool = service->CreateSingleSpawnObjectPool<CrateObject>("frames", 4, 1000.0f);
  // Its interval of 1 second comes round every second frame, so the release pass of an empty pool
  // is measured too.
  service->CreateMultiSpawnObjectPool<CrateObject>("others", 1.0f);
  for (const char* name : {"a", "b"}) pool->Register(CrateObject::Create(name), false);
  auto frame = [&] {
    service->Update(0.5f, 0.5f);
    // Each spawn is handed back at once, so a single-spawn pool can give out "a" again in the next
    // frame.
    pool->Unspawn(pool->Spawn("a"));
  };
  // One frame before counting, so storage set up on first use isn't charged to the steady state.
  frame();
  AllocationCounter counter;
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(pool->Count(), 2);
}

}  // namespace
}  // namespace hull::test
