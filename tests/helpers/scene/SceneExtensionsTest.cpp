/*
 * Checks the helpers that switch, find, add, remove, place and copy scene objects and components.
 * Most helpers accept a game object or any component on it, so many calls are repeated in both
 * forms. Counter records its enable and disable callbacks, which shows whether a helper really
 * changed a state. Null references are passed throughout, because some helpers ignore them, some
 * return a fixed value and a few throw.
 */
#include "hull/helpers/scene/SceneExtensions.h"

#include <gtest/gtest.h>

#include "helpers/scene/TestComponents.h"
#include "support/EngineFixture.h"

namespace hull::Helper::ExtensionMethods {
namespace {

using engine::GameObject;
using helpertest::Counter;
using helpertest::Plain;
using helpertest::Target;

class SceneExtensionsTest : public test::EngineFixture {};

TEST_F(SceneExtensionsTest, FlagsAsNumbers) {
  EXPECT_FALSE(NumberToBool(0));
  EXPECT_TRUE(NumberToBool(1));
  // The expectation must be registered before the call that logs. Any number except 0 and 1 is
  // reported and read as false.
  ExpectLog(engine::LogSeverity::Error, "输入的值不为0或1，其值为：2");
  EXPECT_FALSE(NumberToBool(2));
  EXPECT_EQ(BoolToNumber(true), 1);
  // The second argument reverses the result.
  EXPECT_EQ(BoolToNumber(true, true), 0);
  EXPECT_EQ(BoolToNumber(false, true), 1);
  bool flag = false;
  FlipBool(flag);
  EXPECT_TRUE(flag);
}

TEST_F(SceneExtensionsTest, ActivityWritesOnlyChanges) {
  auto object = GameObject::Create("o");
  auto counter = object->AddComponent<Counter>();
  EXPECT_EQ(counter->enables, 1);
  // The object is active already, so no callback may run.
  SetActive(object, 1);
  EXPECT_EQ(counter->enables, 1);
  EXPECT_EQ(counter->disables, 0);
  ExpectLog(engine::LogSeverity::Error, "其值为：2");
  // 2 is logged and treated as 0, so the object that holds the component is switched off.
  SetActive(counter, 2);
  EXPECT_EQ(GetActive(object), 0);
  EXPECT_EQ(counter->disables, 1);

  // An inactive object is only switched on, which leaves the disable count at 1. An active one, as
  // in the next call, goes off and on again and raises both counts.
  ReActiveGameObject(object);
  EXPECT_EQ(counter->enables, 2);
  EXPECT_EQ(counter->disables, 1);
  ReActiveGameObject(counter);
  EXPECT_EQ(counter->enables, 3);
  EXPECT_EQ(counter->disables, 2);

  auto child = GameObject::Create("child");
  child->Transform()->SetParent(object->Transform());
  object->SetActive(false);
  // The child keeps its own flag while the inactive parent makes it inactive in the hierarchy.
  EXPECT_EQ(GetActive(child), 1);
  EXPECT_EQ(GetActiveInHierarchy(child), 0);

  Ref<GameObject> none;
  SetActive(none, 1);
  ReActiveGameObject(none);
  EXPECT_EQ(GetActive(none), 0);
  EXPECT_EQ(GetActiveInHierarchy(Ref<engine::Component>()), 0);
  engine::DestroyImmediate(child);
  // A reference to a destroyed object can still be passed and reads as inactive.
  EXPECT_EQ(GetActive(child), 0);
}

TEST_F(SceneExtensionsTest, EnablesComponentsByName) {
  auto object = GameObject::Create("o");
  auto counter = object->AddComponent<Counter>();
  SetComponentEnable(object, "Counter", 0);
  EXPECT_FALSE(counter->Enabled());
  // Unlike in SetActive, 2 enables here. The component is found by its short name or by its name
  // with the namespace.
  SetComponentEnable(counter, "helpertest.Counter", 2);
  EXPECT_TRUE(counter->Enabled());
  // A component that cannot be disabled and an unknown name are both ignored.
  SetComponentEnable(object, "Transform", 0);
  SetComponentEnable(object, "Nothing", 0);
  EXPECT_THROW(SetComponentEnable(Ref<GameObject>(), "Counter", 1), NullError);
}

TEST_F(SceneExtensionsTest, GetsAddsAndRemovesComponents) {
  auto object = GameObject::Create("o");
  auto plain = object->AddComponent<Plain>();
  auto target = GetOrAddComponent<Target>(object);
  // A component of the type already exists, so the same one is returned instead of a second being
  // added.
  EXPECT_EQ(GetOrAddComponent<Target>(plain), target);
  EXPECT_EQ(GetOrAddComponent(plain, Type::Of<Target>()), target);
  auto counter = GetOrAddComponent(object, &Type::Of<Counter>());
  ASSERT_TRUE(counter);
  // The four are the Transform, Plain, Target and Counter.
  EXPECT_EQ(object->Components().size(), 4u);
  EXPECT_EQ(GetOrAddComponent(object, nullptr), nullptr);
  EXPECT_EQ(GetOrAddComponent<Target>(Ref<GameObject>()), nullptr);
  // A null component throws, while a null game object one line earlier gives null.
  EXPECT_THROW(GetOrAddComponent<Target>(Ref<engine::Component>()), NullError);

  object->AddComponent<Target>();
  // Only one of the two Target components is removed. The call returns the component it was given,
  // so calls can be chained.
  EXPECT_EQ(TryRemoveComponent<Target>(plain), plain);
  EXPECT_EQ(TryRemoveComponent(plain, "Counter"), plain);
  // Removal takes effect when the frame advances, so the counts are read after the step.
  Step();
  EXPECT_EQ(object->GetComponents<Target>().size(), 1u);
  EXPECT_FALSE(object->GetComponent<Counter>());

  object->AddComponent<Target>();
  // The type argument plays no part in the form that names a type.
  TryRemoveComponents<Counter>(plain, Type::Of<Target>());
  TryRemoveComponent(plain, Type::Of<Plain>());
  Step();
  EXPECT_TRUE(object->GetComponents<Target>().empty());
  EXPECT_FALSE(engine::IsAlive(plain));

  auto a = object->AddComponent<Counter>();
  object->AddComponent<Counter>();
  TryRemoveComponents<Counter>(a);
  DestroyComponent(Ref<engine::Component>());
  Step();
  EXPECT_TRUE(object->GetComponents<Counter>().empty());
}

TEST_F(SceneExtensionsTest, DistancesAndFacing) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  b->Transform()->SetPosition(Vector3(3, 4, 0));
  EXPECT_FLOAT_EQ(Distance(a, 3, 4, 0), 5);
  EXPECT_FLOAT_EQ(Distance(a->Transform(), Vector3(0, 0, 2)), 2);
  // Null gives 9999 as a distance and, further down, 99999 as a squared distance, so a missing
  // target looks far away.
  EXPECT_EQ(Distance(Ref<GameObject>(), 0, 0, 0), 9999);
  EXPECT_EQ(Distance(Ref<engine::Component>(), Vector3(1, 1, 1)), 9999);
  EXPECT_FLOAT_EQ(GetSqrMagnitude(a, b), 25);
  EXPECT_FLOAT_EQ(GetSqrMagnitude(a->Transform(), b->Transform()), 25);
  EXPECT_FLOAT_EQ(GetSqrMagnitude(a, b->Transform()), 25);
  EXPECT_FLOAT_EQ(GetSqrMagnitude(a->Transform(), b), 25);
  EXPECT_EQ(GetSqrMagnitude(a, Ref<GameObject>()), 99999);
  EXPECT_EQ(GetSqrMagnitude(Ref<engine::Component>(), b), 99999);

  EXPECT_TRUE(CheckTargetIsFront(a->Transform(), [&] {
    auto ahead = GameObject::Create("ahead");
    ahead->Transform()->SetPosition(Vector3(0, 0, 5));
    return ahead->Transform();
  }()));
  // The target lies at (3, 4, 0), at a right angle to the forward direction (0, 0, 1). The product
  // is 0, which does not count as in front, and neither does a target at the same position.
  EXPECT_FALSE(CheckTargetIsFront(a->Transform(), b->Transform()));
  auto twin = GameObject::Create("twin");
  EXPECT_FALSE(CheckTargetIsFront(a->Transform(), twin->Transform()));

  LookAt(a, b);
  // The direction (3, 4, 0) has length 5, so its x part is 3 / 5 = 0.6.
  EXPECT_NEAR(a->Transform()->Forward().x, 0.6f, 1e-5f);
  EXPECT_TRUE(CheckTargetIsFront(a->Transform(), b->Transform()));
  LookAt(a, 0, 0, -1);
  EXPECT_NEAR(a->Transform()->Forward().z, -1, 1e-5f);
  // Null on either side is ignored; these calls pass as long as nothing is thrown.
  LookAt(a, Ref<GameObject>());
  LookAt(Ref<GameObject>(), 1, 2, 3);
}

TEST_F(SceneExtensionsTest, SiblingOrderAndCopies) {
  auto parent = GameObject::Create("parent");
  auto first = GameObject::Create("first");
  auto second = GameObject::Create("second");
  first->Transform()->SetParent(parent->Transform());
  second->Transform()->SetParent(parent->Transform());
  SetAsFirstSibling(second);
  EXPECT_EQ(parent->Transform()->GetChild(0), second->Transform());
  SetAsLastSibling(second);
  EXPECT_EQ(parent->Transform()->GetChild(1), second->Transform());
  SetSiblingIndex(second, 0);
  EXPECT_EQ(parent->Transform()->GetChild(0), second->Transform());
  SetAsFirstSibling(Ref<GameObject>());

  auto source = GameObject::Create("source");
  source->Transform()->SetPosition(Vector3(1, 2, 3));
  parent->Transform()->SetPosition(Vector3(10, 0, 0));
  auto under = InstantiateSelf(source, parent);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->Transform()->Parent(), parent->Transform());
  // The copy keeps the source's local values, so below a parent at x = 10 its world position
  // becomes (11, 2, 3).
  EXPECT_EQ(under->Transform()->LocalPosition(), Vector3(1, 2, 3));
  auto underComponent = InstantiateSelf(source->Transform(), parent->Transform());
  EXPECT_EQ(underComponent->Transform()->Position(), Vector3(11, 2, 3));
  // A null parent puts the copy at the root, whereas a null source gives null.
  auto atRoot = InstantiateSelf(source, Ref<GameObject>());
  EXPECT_EQ(atRoot->Transform()->Parent(), nullptr);
  EXPECT_EQ(atRoot->Transform()->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(InstantiateSelf(Ref<GameObject>(), parent), nullptr);
  EXPECT_EQ(InstantiateSelf(Ref<engine::Component>(), parent->Transform()), nullptr);
  EXPECT_EQ(InstantiateSelf(Ref<engine::Component>(), parent), nullptr);
  EXPECT_TRUE(InstantiateSelf(source, Ref<engine::Transform>()));
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
