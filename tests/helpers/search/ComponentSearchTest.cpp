/*
 * Checks component and interface searches against one small scene tree that is rebuilt for each
 * test. The fixture keeps a reference to every Target and Armour it adds, so results can be
 * compared by identity and order, not just by count. Counter and Plain are the rarer types, used
 * where a search should come back with nothing or has to add a component. The expected numbers
 * follow from the tree, so a component added in SetUp changes results in several tests.
 */
#include "hull/helpers/search/ComponentSearch.h"

#include <gtest/gtest.h>

#include "helpers/scene/TestComponents.h"
#include "support/EngineFixture.h"

namespace hull::Helper::ExtensionMethods {
namespace {

using engine::GameObject;
using engine::Transform;
using helpertest::Armour;
using helpertest::Counter;
using helpertest::IHealable;
using helpertest::IHittable;
using helpertest::Plain;
using helpertest::Target;

// root (Target) > a (Counter, Target, Target) > b [inactive] (Target, Armour); root > c (Plain, Armour)
class ComponentSearchTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = Node("root", nullptr);
    a = Node("a", root);
    b = Node("b", a);
    c = Node("c", root);
    rootTarget = root->GameObject()->AddComponent<Target>();
    a->GameObject()->AddComponent<Counter>();
    aTarget1 = a->GameObject()->AddComponent<Target>();
    aTarget2 = a->GameObject()->AddComponent<Target>();
    bTarget = b->GameObject()->AddComponent<Target>();
    bArmour = b->GameObject()->AddComponent<Armour>();
    c->GameObject()->AddComponent<Plain>();
    cArmour = c->GameObject()->AddComponent<Armour>();
    // An inactive b holding both a Target and an Armour separates the searches that skip inactive
    // objects from those that still visit them.
    b->GameObject()->SetActive(false);
  }
  static Ref<Transform> Node(const std::string& name, const Ref<Transform>& parent) {
    auto object = GameObject::Create(name);
    if (parent) object->Transform()->SetParent(parent, false);
    return object->Transform();
  }
  Ref<Transform> root, a, b, c;
  Ref<Target> rootTarget, aTarget1, aTarget2, bTarget;
  Ref<Armour> bArmour, cArmour;
};

// Naming T explicitly lets Armour references convert to Ref<Target> inside the braces, so a mixed
// list can be compared with a search result.
template <class T>
std::vector<Ref<T>> Of(std::initializer_list<Ref<T>> items) {
  return std::vector<Ref<T>>(items);
}

TEST_F(ComponentSearchTest, CollectionsWalkEveryNodeInOrder) {
  // The order is depth first, with components in the order they were added: a, then b below it,
  // then c. The inactive b still contributes two entries.
  const auto below = FindComponentListInChildren<Target>(root);
  ASSERT_TRUE(below);
  EXPECT_EQ(*below, Of<Target>({aTarget1, aTarget2, bTarget, bArmour, cArmour}));
  const auto withSelf = FindComponentsInChildren<Target>(root->GameObject(), true);
  EXPECT_EQ(withSelf->front(), rootTarget);
  EXPECT_EQ(withSelf->size(), 6u);
  // The upward walk starts at the parent, so b's own two components are absent and the nearest
  // ancestor comes first.
  EXPECT_EQ(*FindComponentListInParent<Target>(b), Of<Target>({aTarget1, aTarget2, rootTarget}));
  EXPECT_EQ(FindComponentsInParent<Target>(b, true)->front(), bTarget);
  // An empty outcome is a result that tests false, not an empty list. The root has no parent, and
  // a's own Counter does not count as being below a.
  EXPECT_FALSE(FindComponentListInParent<Target>(root));
  EXPECT_FALSE(FindComponentListInChildren<Counter>(a));
  // Starting from c still gives all six Targets, because the search first climbs to the top of the
  // tree.
  EXPECT_EQ(FindAllComponentList<Target>(c)->size(), 6u);
  EXPECT_EQ(FindAllComponents<Armour>(b->GameObject())->size(), 2u);

  // The InOrder variants take the first match on each node: aTarget2 and bArmour drop out because
  // aTarget1 and bTarget precede them.
  EXPECT_EQ(*FindAllComponentsInChildrenInOrder<Target>(root), Of<Target>({aTarget1, bTarget, cArmour}));
  EXPECT_EQ(*FindAllComponentsInOrder<Target>(b), Of<Target>({rootTarget, aTarget1, bTarget, cArmour}));
  EXPECT_FALSE(FindAllComponentsInChildrenInOrder<Armour>(c->GameObject()));
  EXPECT_THROW(FindComponentListInChildren<Target>(Ref<Transform>()), NullError);
}

TEST_F(ComponentSearchTest, FiltersDecideMembershipWhileActionsSeeEveryComponent) {
  int acted = 0;
  // The filter rejects everything, yet the action still runs for the five Targets below the root:
  // two on a, two on b and one on c.
  const auto none = FindComponentListInChildren<Target>(
      root, false, [](Ref<Target>) { return false; }, [&](Ref<Target>) { ++acted; });
  EXPECT_FALSE(none);
  EXPECT_EQ(acted, 5);
  // The starting node's own component bypasses the filter: rootTarget is returned although the
  // predicate refuses every candidate.
  const auto self = FindComponentListInChildren<Target>(root, true, [](Ref<Target>) { return false; });
  ASSERT_TRUE(self);
  EXPECT_EQ(*self, Of<Target>({rootTarget}));

  acted = 0;
  // Interface searches differ from component searches here: the action runs after the filter and
  // sees accepted items only, so the count stays at zero.
  EXPECT_FALSE(FindInterfaceListInChildren<IHittable>(
      root, false, [](Ref<IHittable>) { return false; }, [&](Ref<IHittable>) { ++acted; }));
  EXPECT_EQ(acted, 0);
  // Five components below the root are hittable and the filter refuses bTarget, which leaves four.
  // The hit counters confirm that the refused one was never acted on.
  const auto hittable = FindInterfacesInChildren<IHittable>(
      root, false, [&](Ref<IHittable> h) { return h != std::static_pointer_cast<IHittable>(bTarget); },
      [&](Ref<IHittable> h) { h->Hit(); });
  EXPECT_EQ(hittable->size(), 4u);
  EXPECT_EQ(aTarget1->hits, 1);
  EXPECT_EQ(bTarget->hits, 0);
}

TEST_F(ComponentSearchTest, SingleLookupsSeeActiveObjectsOnly) {
  // In depth-first order b's Armour would come before c's, but b is inactive, so the lookup passes
  // on to cArmour.
  EXPECT_EQ(FindComponent<Armour>(root), cArmour);
  EXPECT_EQ(FindComponent<Target>(a->GameObject()), aTarget1);
  // The node's own component is found even on an inactive object; its inactive subtree is not.
  EXPECT_EQ(FindComponent<Armour>(b), bArmour);
  EXPECT_EQ(FindComponent<Counter>(c), nullptr);
  // Looking upward from c reaches the root and not its sibling a, where the tree's Counter sits.
  EXPECT_EQ(FindComponentIncParent<Counter>(c), nullptr);
  EXPECT_EQ(FindComponentIncludeParentAndChild<Target>(c->GameObject()), cArmour);
  auto leaf = Node("leaf", c);
  EXPECT_EQ(FindComponentIncParent<Plain>(leaf), c->GameObject()->GetComponent<Plain>());
  // An Armour on the parent satisfies the request, so nothing is created on the leaf.
  EXPECT_EQ(FindOrCreateComponentIncParent<Armour>(leaf), cArmour);
  auto made = FindOrCreateComponent<Counter>(leaf->GameObject());
  EXPECT_EQ(made->GameObject(), leaf->GameObject());
  // The second call must return the component made by the first; otherwise repeated calls would
  // pile up Counters.
  EXPECT_EQ(FindOrCreateComponent<Counter>(leaf), made);
}

TEST_F(ComponentSearchTest, NamedLookupsAddToTheNamedNode) {
  b->GameObject()->SetActive(true);
  // A second node named b, later in the walk, carries the Counter that the first lacks. It shows
  // that a name lookup settles on the first matching node and does not try the next one.
  auto other = Node("b", c);
  other->GameObject()->AddComponent<Counter>();
  EXPECT_EQ(GetComponentInChildren<Target>(rootTarget, "b"), bTarget);
  EXPECT_EQ(GetComponentInChildren<Counter>(rootTarget, "b"), nullptr) << "the first node named b has none";
  EXPECT_EQ(GetComponentInChildren<Target>(rootTarget, "nowhere"), nullptr);
  EXPECT_EQ(GetComponentInParent<Target>(bArmour, "a"), aTarget1);
  EXPECT_EQ(GetComponentInPeer<Armour>(aTarget1, "c"), cArmour);
  // The root has no parent and therefore no peers to look through, which raises an error instead
  // of giving null.
  EXPECT_THROW(GetComponentInPeer<Armour>(rootTarget, "c"), InvalidOperationError);

  auto addedBelow = GetOrAddComponentInChildren<Plain>(rootTarget, "b");
  EXPECT_EQ(addedBelow->GameObject(), b->GameObject());
  EXPECT_EQ(GetOrAddComponentInChildren<Plain>(rootTarget, "b"), addedBelow);
  auto addedAbove = GetOrAddComponentInParent<Counter>(bTarget, "root");
  EXPECT_EQ(addedAbove->GameObject(), root->GameObject());
  EXPECT_EQ(GetOrAddComponentInParent<Counter>(bTarget, "root"), addedAbove);
  auto addedPeer = GetOrAddComponentInPeer<Counter>(aTarget1, "c");
  EXPECT_EQ(addedPeer->GameObject(), c->GameObject());
  EXPECT_EQ(GetOrAddComponentInPeer<Counter>(aTarget1, "c"), addedPeer);
  // Adding needs an existing node: an unknown name gives null and no object is created for it.
  EXPECT_EQ(GetOrAddComponentInPeer<Counter>(aTarget1, "nowhere"), nullptr);
  EXPECT_EQ(c->GameObject()->GetComponents<Counter>().size(), 1u);
}

TEST_F(ComponentSearchTest, PeerComponents) {
  // Peers give one component per node, so including a adds aTarget1 but not aTarget2.
  EXPECT_EQ(PeerComponets<Target>(a), Of<Target>({cArmour}));
  EXPECT_EQ(PeerComponets<Target>(a, true), Of<Target>({aTarget1, cArmour}));
  EXPECT_TRUE(PeerComponets<Plain>(c).empty());
}

TEST_F(ComponentSearchTest, InterfaceSearches) {
  EXPECT_EQ(GetInterface<IHittable>(a), std::static_pointer_cast<IHittable>(aTarget1));
  EXPECT_EQ(GetInterface<IHittable>(Ref<GameObject>()), nullptr);
  EXPECT_EQ(GetInterface<Target>(a), nullptr) << "a class is not an interface";
  EXPECT_FALSE(GetInterfacesList<Target>(a));
  EXPECT_EQ(GetInterfaces<IHittable>(a->GameObject())->size(), 2u);
  EXPECT_FALSE(GetInterfacesList<IHealable>(a));

  EXPECT_EQ(GetInterfaceInChlidren<IHealable>(root), std::static_pointer_cast<IHealable>(cArmour));
  EXPECT_EQ(GetInterfaceInParent<IHittable>(c->GameObject()), std::static_pointer_cast<IHittable>(cArmour));
  // For the Get functions the flag admits inactive objects: without it c's Armour is the single
  // match, with it b's is counted too. In the Find functions below, the flag includes the starting
  // node instead.
  EXPECT_EQ(GetInterfaceListInChildren<IHealable>(root->GameObject())->size(), 1u);
  EXPECT_EQ(GetInterfaceListInChlidren<IHealable>(root, true)->size(), 2u);
  EXPECT_EQ(GetInterfacesInChildren<IHealable>(root->GameObject(), true)->size(), 2u);
  EXPECT_FALSE(GetInterfacesInChlidren<IHealable>(a));
  // The upward Get search begins at the node itself, so c's Armour and the root's Target make two.
  EXPECT_EQ(GetInterfaceListInParent<IHittable>(c)->size(), 2u);
  EXPECT_FALSE(GetInterfacesInParent<IHealable>(a));

  // With the node itself included, every one of its components is examined, not only the first.
  EXPECT_EQ(FindInterfaceInChildren<IHittable>(a, true), std::static_pointer_cast<IHittable>(aTarget1));
  EXPECT_EQ(FindInterfaceInChildren<IHittable>(a), std::static_pointer_cast<IHittable>(bTarget));
  EXPECT_EQ(FindInterfaceInParent<IHealable>(c, true), std::static_pointer_cast<IHealable>(cArmour));
  EXPECT_EQ(FindInterfaceInParent<IHealable>(c->GameObject()), nullptr);
  EXPECT_EQ(FindInterfaceInParent<IHittable>(b), std::static_pointer_cast<IHittable>(aTarget1));
  // Two on b, two on a and one on the root make five; leaving b out gives the three expected next.
  EXPECT_EQ(FindInterfaceListInParent<IHittable>(b, true)->size(), 5u);
  EXPECT_EQ(FindInterfacesInParent<IHittable>(b->GameObject())->size(), 3u);
  EXPECT_EQ(FindAllInterfaceList<IHealable>(a)->size(), 2u);
  EXPECT_EQ(FindAllInterfaces<IHittable>(c->GameObject())->size(), 6u);
  EXPECT_FALSE(FindAllInterfaces<Target>(c));
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
