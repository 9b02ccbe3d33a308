/*
 * Exercises the life of entities in their tree: numbering, lookup of components and children,
 * activation, disposal, reuse through the pool and refused initialisation. Probes write their
 * notices to the shared Journal as name, notice and arguments, and the tests compare the whole
 * sequence, so a missing, extra or misplaced call fails as well. The hooks on probes act from
 * inside a notice, which is how re-entrant calls are tested. Checks on exact identifiers and on
 * object identity depend on the counter and pool state that the fixture sets up.
 */
#include <gtest/gtest.h>

#include "core/entity/Probes.h"
#include "hull/base/error/Error.h"
#include "hull/core/entity/EntityFactory.h"
#include "hull/core/reference/ReferencePool.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

class EntityTreeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The journal is shared between tests, so notices left by an earlier one would break the exact
    // comparisons.
    Journal().clear();
  }
};

TEST_F(EntityTreeTest, IdentifiersComeFromOneCounterSharedByWorldsChildrenAndComponents) {
  auto world = MakeWorld();
  auto child = world->AddChild<Probe>();
  auto component = child->AddComponent<Plain>();
  auto second = MakeWorld();
  auto explicitChild = second->AddChild<Plain>(true, std::int64_t{500});

  EXPECT_EQ(world->Identify(), 1);
  EXPECT_EQ(child->Identify(), 2);
  EXPECT_EQ(component->Identify(), 3);
  EXPECT_EQ(second->Identify(), 4);
  EXPECT_EQ(explicitChild->Identify(), 500);
  // The explicit 500 neither used up nor moved the counter, so the next child gets 5, straight
  // after the second world's 4.
  EXPECT_EQ(second->AddChild<Plain>()->Identify(), 5);
  EXPECT_EQ(child->InWorld(), world);
  EXPECT_EQ(component->InWorld(), world);
  EXPECT_EQ(component->GetParent<Probe>(), child);
  // A world counts as its own world but has no parent, so a walk up the tree ends there.
  EXPECT_EQ(world->InWorld(), world);
  EXPECT_EQ(world->Parent.lock(), nullptr);
}

TEST_F(EntityTreeTest, ComponentsAreFoundByTheirTypeABaseOrAnInterfaceFirstFiledFirst) {
  auto world = MakeWorld();
  auto a = world->AddComponent<PartA>();
  auto b = world->AddComponent<PartB>();
  auto secondA = world->AddComponent<PartA>();

  EXPECT_EQ(world->GetComponent<PartB>(), b);
  EXPECT_EQ(world->GetComponent<BasePart>(), a);
  EXPECT_EQ(world->GetComponent<IMarker>(), std::dynamic_pointer_cast<IMarker>(a));
  EXPECT_TRUE(world->IsHaveComponent<Entity>());
  EXPECT_FALSE(world->IsHaveComponent<Probe>());
  // The variable starts non-null to show that a failed lookup resets it; the non-empty probes
  // vector below does the same for the list form.
  Ref<Probe> none = Ref<Probe>(MakeRef<Probe>());
  EXPECT_FALSE(world->TryGetComponent(none));
  EXPECT_EQ(none, nullptr);

  std::vector<Ref<BasePart>> parts;
  EXPECT_TRUE(world->TryGetComponents(parts));
  // Results are grouped by exact type, in the order the types were first filed: secondA was added
  // after b yet comes before it.
  EXPECT_EQ(parts, (std::vector<Ref<BasePart>>{a, secondA, b}));
  std::vector<Ref<Probe>> probes{MakeRef<Probe>()};
  EXPECT_FALSE(world->TryGetComponents(probes));
  EXPECT_TRUE(probes.empty());
}

TEST_F(EntityTreeTest, AnEmptiedListDoesNotHideALiveComponentOfTheSameBase) {
  auto world = MakeWorld();
  auto first = world->AddComponent<PartA>();
  // Removal by base type takes the PartA. Its now empty list must not end a later search for
  // BasePart before the PartB is reached.
  EXPECT_TRUE(world->RemoveComponent<BasePart>());
  EXPECT_TRUE(first->IsDispose());
  auto second = world->AddComponent<PartB>();

  EXPECT_EQ(world->GetComponent<BasePart>(), second);
  EXPECT_TRUE(world->IsHaveComponent<BasePart>());
  EXPECT_EQ(world->GetComponent<PartA>(), nullptr);
  EXPECT_FALSE(world->RemoveComponent<PartA>());
  EXPECT_FALSE(world->RemoveComponent(first));
  EXPECT_TRUE(world->RemoveComponent(second));
  EXPECT_FALSE(world->IsHaveComponent<BasePart>());
}

TEST_F(EntityTreeTest, ActivationArgumentsReachTheMatchingInterfaceBeforeTheComponentIsFiled) {
  auto world = MakeWorld();
  auto probe = MakeProbe("p");
  // Starts as true so that the false expected below proves the hook really ran during activation.
  bool foundDuringActive = true;
  probe->hook = [&](const std::string& notice) {
    if (notice.starts_with("Active")) foundDuringActive = world->GetComponent<Probe>() != nullptr;
  };
  world->AddComponent(probe, "text", 7);
  EXPECT_FALSE(foundDuringActive);
  EXPECT_EQ(world->GetComponent<Probe>(), probe);

  auto child = world->AddChild<Probe>(42);
  // The trailing false selects creation outside the pool and is not an activation argument: the
  // journal shows Active(5).
  auto byType = world->AddComponent(Type::Of<Probe>(), 5, false);
  EXPECT_FALSE(byType->IsFromPool());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnInit()", "p.Active(text,7)", "probe.OnInit()", "probe.Active(42)",
                                                 "probe.OnInit()", "probe.Active(5)"}));

  ExpectLog(engine::LogSeverity::Warning,
            "Default: " + Type::Of<Plain>().FullName() + " is not a IActiveEntity<float>");
  // Plain takes no float on activation, which gives a warning and not an error.
  world->AddChild<Plain>(1.5f);
  Journal().clear();
  world->AddChild<Probe>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.OnInit()", "probe.Active()"}));
}

TEST_F(EntityTreeTest, DisposeDisposesComponentsAndTheirChildrenButLeavesItsOwnChildren) {
  auto world = MakeWorld();
  auto holder = world->AddChild<Probe>();
  holder->name = "holder";
  auto part = holder->AddComponent<Probe>();
  part->name = "part";
  auto partChild = part->AddChild<Probe>();
  partChild->name = "partChild";
  auto ownChild = holder->AddChild<Probe>();
  ownChild->name = "ownChild";
  Journal().clear();

  holder->Dispose();
  // The holder's own notice comes first. Its component follows, and there the order is reversed:
  // the component's child goes before the component itself. The holder's direct child gets no
  // notice and stays active.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"holder.Destory()", "partChild.Destory()", "part.Destory()"}));
  EXPECT_FALSE(holder->IsActive());
  EXPECT_FALSE(holder->IsCanBeFind());
  EXPECT_TRUE(holder->IsDispose());
  EXPECT_EQ(holder->InWorld(), nullptr);
  // Disposal clears the world but keeps the parent link.
  EXPECT_EQ(holder->Parent.lock(), world);
  EXPECT_FALSE(holder->IsHaveComponent<Probe>());
  EXPECT_TRUE(ownChild->IsActive());
  EXPECT_EQ(holder->ChildCount(), 1);
  EXPECT_EQ(part->ChildCount(), 0);
  EXPECT_EQ(world->ChildCount(), 1);  // the disposed child keeps its entry

  // Repeated and nested disposal do nothing more.
  Journal().clear();
  // Calls Dispose again from inside the destruction notice. The single journal entry below shows
  // that the nested call returns without a second notice.
  ownChild->hook = [&](const std::string&) { ownChild->Dispose(); };
  ownChild->Dispose();
  holder->Dispose();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"ownChild.Destory()"}));
}

TEST_F(EntityTreeTest, APooledEntityComesBackFreshAndOldEntriesNeverReachItsNextLife) {
  auto world = MakeWorld();
  auto first = world->AddChild<Probe>();
  auto kid = first->AddChild<Probe>();
  const std::int64_t oldId = first->Identify();
  first->Dispose();  // directly: its entry stays in the world's children

  auto other = MakeWorld();
  auto again = other->AddChild<Probe>();
  // The same object now has two entries: a stale one under oldId in the first world and a live one
  // in the other. The stale entry must neither find it nor dispose it, which the checks on
  // GetChild and DisposeAllClidern cover.
  ASSERT_EQ(again, first);  // handed out again by the pool
  EXPECT_FALSE(again->IsDispose());
  // The child from the former life is detached on reuse, though it was never disposed and is still
  // active at the end.
  EXPECT_EQ(again->ChildCount(), 0);
  EXPECT_EQ(again->GetParent<Entity>(), other);
  EXPECT_NE(again->Identify(), oldId);

  EXPECT_EQ(world->GetChild<Probe>(oldId), nullptr);
  world->DisposeAllClidern();
  EXPECT_TRUE(again->IsActive());
  EXPECT_EQ(world->ChildCount(), 0);
  EXPECT_TRUE(kid->IsActive());

  // Not from the pool: disposal never puts it there.
  auto own = world->AddChild<Probe>(false);
  own->Dispose();
  EXPECT_NE(world->AddChild<Probe>(), own);
}

TEST_F(EntityTreeTest, AddingOverADisposedChildsKeyReplacesTheDeadEntry) {
  auto world = MakeWorld();
  auto first = world->AddChild<Probe>(false, std::int64_t{77});
  first->Dispose();
  auto second = MakeProbe("second");
  Journal().clear();
  // A key held by a disposed child may be taken over. A key held by a live one throws
  // DuplicateKeyError, as the test of failed initialisation shows.
  world->AddChild(second, std::int64_t{77});

  EXPECT_EQ(world->GetChild<Probe>(77), second);
  EXPECT_EQ(world->ChildCount(), 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"second.OnInit()", "second.Active()"}));
  Ref<Plain> wrongType;
  // The key exists here, but its entity is of another type, so the lookup fails just as for an
  // unknown key.
  EXPECT_FALSE(world->TryGetChild(77, wrongType));
  EXPECT_EQ(world->GetChild<Probe>(78), nullptr);
}

TEST_F(EntityTreeTest, RemovingChildren) {
  auto world = MakeWorld();
  auto child = world->AddChild<Probe>();
  EntityWithChildren::RemoveFromParent(child);
  EXPECT_TRUE(child->IsDispose());
  EXPECT_EQ(world->ChildCount(), 0);
  EXPECT_NO_THROW(EntityWithChildren::RemoveFromParent(child));  // disposed: harmless

  // An entity of another parent is not a child: logged, and disposed all the same.
  auto elsewhere = world->AddChild<Probe>();
  auto stranger = elsewhere->AddChild<Probe>();
  // The using-declaration makes RemoveChild callable from the test, so it can be given entities
  // that belong to another parent.
  struct Remover : World {
    using EntityWithChildren::RemoveChild;
  };
  auto remover = MakeRef<Remover>();
  remover->Init();
  const auto expected =
      Format("Default: Entity {0}(Identify:{1}) is not a child in {2}(Identify:{3})", Type::Of<Probe>().FullName(),
             stranger->Identify(), Type::Of(*remover).FullName(), remover->Identify());
  ExpectLog(engine::LogSeverity::Error, expected);
  remover->RemoveChild(stranger);
  EXPECT_TRUE(stranger->IsDispose());

  // A constructed, never initialised pooled entity is not a child either; it goes back to the
  // pool once.
  ExpectLog(engine::LogSeverity::Error, "Probe(Identify:0) is not a child");
  auto unborn = EntityFactory::Create<Probe>(true);
  remover->RemoveChild(unborn);
  remover->RemoveChild(unborn);
  // Had the two removals put the entity into the pool twice, both of these calls would return it.
  EXPECT_EQ(world->AddChild<Probe>(), unborn);
  EXPECT_NE(world->AddChild<Probe>(), unborn);

  auto orphan = MakeRef<Probe>();
  orphan->SetIdentify(9);
  // The orphan has an identifier but no parent, which is a null error. In the next case a parent
  // exists but is a component of a type that cannot be cast to a holder of children.
  EXPECT_THROW(EntityWithChildren::RemoveFromParent(orphan), NullError);
  auto underComponent = world->AddComponent<Plain>();
  auto partChild = MakeRef<Probe>();
  partChild->Init(underComponent, 0);
  EXPECT_THROW(EntityWithChildren::RemoveFromParent(partChild), CastError);
}

TEST_F(EntityTreeTest, InitFailuresLeaveTheEntityUnregistered) {
  auto world = MakeWorld();
  auto probe = MakeProbe("p");
  EXPECT_THROW(probe->Init(nullptr, 0), NullError);
  EXPECT_EQ(probe->Parent.lock(), nullptr);

  auto unborn = MakeRef<Probe>();
  // This failure comes later than the one for a null parent: the parent and a generated identifier
  // are already set when the missing world is noticed. OnInit has not run, so inits is still 0.
  EXPECT_THROW(probe->Init(unborn, 0), NullError);
  EXPECT_EQ(probe->Parent.lock(), unborn);
  EXPECT_NE(probe->Identify(), 0);
  EXPECT_EQ(probe->inits, 0);

  auto taken = world->AddChild<Probe>();
  auto twin = MakeProbe("twin");
  // The duplicate is refused before OnInit, and the entity already filed keeps its place.
  EXPECT_THROW(world->AddChild(twin, taken->Identify()), DuplicateKeyError);
  EXPECT_EQ(twin->inits, 0);
  EXPECT_EQ(world->GetChild<Probe>(taken->Identify()), taken);

  Plain onStack;
  // Init needs an entity owned by a shared handle, and a stack object has none.
  EXPECT_THROW(onStack.Init(world, 0), InvalidOperationError);

  auto never = MakeRef<World>();
  try {
    never->Dispose();
    ADD_FAILURE() << "expected an error";
  } catch (const NullError& error) {
    EXPECT_STREQ(error.what(), "Reference is invalid.");
  }
}

TEST_F(EntityTreeTest, FindabilityFollowsTheCounter) {
  auto world = MakeWorld();
  auto probe = world->AddChild<Probe>();
  EXPECT_TRUE(probe->IsCanBeFind());
  probe->SetIsCanBeFindCount(1);
  EXPECT_FALSE(probe->IsCanBeFind());
  probe->SetIsCanBeFindCount(-2);
  EXPECT_TRUE(probe->IsCanBeFind());
  probe->Dispose();
  EXPECT_EQ(probe->IsCanBeFindCount(), 0);
  // The counter is back at 0, which would allow finding, so a disposed entity is hidden whatever
  // its count.
  EXPECT_FALSE(probe->IsCanBeFind());
}

TEST_F(EntityTreeTest, AWorldIsTornDownOnceAndLeavesItsTimeScaleBehind) {
  auto world = MakeWorld();
  auto scale = world->TimeScale();
  scale->SetTimeScale(3);
  world->Destory();
  EXPECT_EQ(world->TimeScale(), scale);
  EXPECT_EQ(scale->CurScale(), 1);  // cleared by the pool
  EXPECT_EQ(EntityEventSystem::Instance()->GetEventSystem(world->Identify()), nullptr);
  // Destory has already given the time scale back. A second release here would put it in the pool
  // twice, and both Acquire calls below would return it.
  world->Dispose();
  EXPECT_FALSE(world->IsActive());
  EXPECT_EQ(ReferencePool::Acquire<TimeScale>(), scale);
  EXPECT_NE(ReferencePool::Acquire<TimeScale>(), scale);  // released once only
}

TEST_F(EntityTreeTest, FactoryRefusesWhatIsNotAnEntity) {
  struct NotEntity : IReference {
    void Clear() override {}
  };
  // The factory accepts only entity types, even if a type is a valid reference, and Entity itself
  // cannot be instantiated.
  EXPECT_THROW(EntityFactory::Create(Type::Of<NotEntity>(), false), CastError);
  EXPECT_THROW(EntityFactory::Create(Type::Of<Entity>(), false), InvalidOperationError);
  auto made = EntityFactory::Create<PartA>(false);
  // Creation alone does not activate; that comes with initialisation under a parent.
  EXPECT_FALSE(made->IsActive());
  EXPECT_FALSE(made->IsFromPool());
}

}  // namespace
}  // namespace hull::test
