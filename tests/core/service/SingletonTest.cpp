/*
 * Covers two kinds of single instance: services that live as child entities of a service world,
 * and a plain singleton. CreateBaseServiceEntity has to run before the first Clockwork::Instance,
 * which makes the entity, attaches it to the current service world and runs OnInit. Clockwork
 * counts its own calls, so the tests can see when the event system and the service world reach it.
 */
#include <gtest/gtest.h>

#include "core/entity/Probes.h"
#include "hull/base/error/Error.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/core/service/Singleton.h"
#include "hull/core/service/SingletonEntity.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

class SingletonTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Journal().clear();
  }
};

// A service that asks for itself while it initialises and counts its frames and shut-downs.
class Clockwork final : public SingletonEntity<Clockwork>, public IUpdateEntity, public IShutDownEntity {
 public:
  std::int32_t inits = 0;
  std::int32_t updates = 0;
  std::int32_t shutDowns = 0;
  // Decides what a shut-down does besides the call: with 0 the service stays active, with 1 it is
  // disposed and taken out of the world.
  std::int32_t shutDownType = 0;
  Clockwork* seenDuringInit = nullptr;

  void Update(float, float) override { ++updates; }
  std::int32_t ShutDownType() const override { return shutDownType; }
  void ShutDown() override { ++shutDowns; }

 protected:
  void OnInit() override {
    ++inits;
    // The instance must be stored before OnInit runs. Otherwise this request would start a second
    // creation from within the first.
    seenDuringInit = Instance().get();
  }
};

TEST_F(SingletonTest, AServiceIsMadeOnceAsAChildOfTheServiceWorld) {
  ServiceEntity::CreateBaseServiceEntity();
  auto services = ServiceEntity::Instance();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->Identify(), 1);

  auto service = Clockwork::Instance();
  // Ids are handed out in order of creation: the world has 1, so the first service gets 2.
  EXPECT_EQ(service->Identify(), 2);
  EXPECT_EQ(service->inits, 1);
  EXPECT_EQ(service->seenDuringInit, service.get());
  EXPECT_FALSE(service->IsFromPool());
  EXPECT_EQ(service->GetParent<ServiceEntity>(), services);
  EXPECT_EQ(services->GetChild<Clockwork>(2), service);
  EXPECT_EQ(Clockwork::Instance(), service);
  Clockwork::Init();
  EXPECT_EQ(service->inits, 1);
}

TEST_F(SingletonTest, ADisposedServiceIsReplacedAndItsEntryStaysUnlessRemoved) {
  ServiceEntity::CreateBaseServiceEntity();
  auto services = ServiceEntity::Instance();
  auto first = Clockwork::Instance();
  first->Dispose();
  auto second = Clockwork::Instance();
  EXPECT_NE(second, first);
  EXPECT_NE(second->Identify(), 0);
  EXPECT_EQ(second->inits, 1);
  // The disposed service keeps its entry among the children, so old and new make two.
  EXPECT_EQ(services->ChildCount(), 2);

  EntityWithChildren::RemoveFromParent(second);
  auto third = Clockwork::Instance();
  EXPECT_NE(third, second);
  // Removing the second left one entry, and the third brings the count back to 2.
  EXPECT_EQ(services->ChildCount(), 2);
}

TEST_F(SingletonTest, ARequestBeforeTheServiceWorldExistsRaisesAndStoresNothing) {
  EXPECT_THROW(Clockwork::Instance(), InvalidOperationError);
  ServiceEntity::CreateBaseServiceEntity();
  // One init shows that the failed request left no half-made instance behind to be returned now.
  EXPECT_EQ(Clockwork::Instance()->inits, 1);
}

TEST_F(SingletonTest, AServiceMadeDuringAFrameIsUpdatedAfterTheNextLateCall) {
  ServiceEntity::CreateBaseServiceEntity();
  auto events = EntityEventSystem::Instance();
  events->Update(0.1f, 0.1f);
  auto service = Clockwork::Instance();
  events->Update(0.1f, 0.1f);
  // A new service is not in the update round yet. LateUpdate takes it in, so only the two updates
  // after that call count.
  EXPECT_EQ(service->updates, 0);
  events->LateUpdate();
  events->Update(0.1f, 0.1f);
  events->Update(0.1f, 0.1f);
  EXPECT_EQ(service->updates, 2);
}

TEST_F(SingletonTest, ShutDownReachesEveryWorldAndTypeOneAlsoRemovesTheService) {
  ServiceEntity::CreateBaseServiceEntity();
  auto services = ServiceEntity::Instance();
  auto service = Clockwork::Instance();
  struct GameShutDown final : Entity, IShutDownEntity {
    std::int32_t calls = 0;
    std::int32_t ShutDownType() const override { return 1; }
    void ShutDown() override { ++calls; }
    void OnInit() override {}
  };
  auto gameWorld = MakeWorld();
  auto gameEntity = MakeRef<GameShutDown>();
  gameEntity->Init(gameWorld->AddComponent<Plain>(), 0);  // under a parent that holds no children

  services->ShutDown();
  services->ShutDown();
  // With type 0 the service stays and is called each time, while the type 1 entity of the other
  // world is disposed after its first call and misses the second.
  EXPECT_EQ(service->shutDowns, 2);
  EXPECT_TRUE(service->IsActive());
  EXPECT_EQ(gameEntity->calls, 1);
  EXPECT_TRUE(gameEntity->IsDispose());

  service->shutDownType = 1;
  services->ShutDown();
  EXPECT_EQ(service->shutDowns, 3);
  EXPECT_TRUE(service->IsDispose());
  EXPECT_EQ(services->ChildCount(), 0);
  services->ShutDown();
  // A disposed service is no longer reached, so the count stays at 3.
  EXPECT_EQ(service->shutDowns, 3);
}

TEST_F(SingletonTest, ASecondServiceWorldTakesOverNewServices) {
  ServiceEntity::CreateBaseServiceEntity();
  auto first = ServiceEntity::Instance();
  ServiceEntity::CreateBaseServiceEntity();
  auto second = ServiceEntity::Instance();
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->IsActive());
  // New services attach to the world created last; the first world stays active and registered
  // beside it.
  EXPECT_EQ(Clockwork::Instance()->GetParent<ServiceEntity>(), second);
  EXPECT_EQ(EntityEventSystem::Instance()->WorldCount(), 2);
}

class Helper : public Singleton<Helper> {
 public:
  void Forget() { ClearInstace(); }
};

TEST_F(SingletonTest, APlainSingletonLivesUntilCleared) {
  auto first = Helper::Instance();
  EXPECT_EQ(Helper::Instance(), first);
  first->Forget();
  auto second = Helper::Instance();
  // The reference in first keeps the old object alive after clearing, so a different address
  // proves that a new one was made.
  EXPECT_NE(second, first);
  EXPECT_EQ(Helper::Instance(), second);
}

}  // namespace
}  // namespace hull::test
