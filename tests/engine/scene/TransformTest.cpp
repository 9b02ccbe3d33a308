/*
 * Checks the arithmetic and the tree rules of transforms: world and local values, reparenting,
 * sibling order, lookup by path and aiming. Tests build small trees with Make and compare vectors
 * through ExpectNear, because rotations leave rounding errors. Forward is +z and up is +y, so a
 * turn of 90 degrees about y takes forward to +x. No test steps a frame: changes must be visible
 * right after the call.
 */
#include "hull/engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Probe.h"
#include "hull/base/error/Error.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::GameObject;
using engine::Transform;

class TransformTest : public EngineFixture {};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The child keeps its local values under the parent instead of its world place. Without a parent
// it stays a root.
Ref<Transform> Make(const char* name, const Ref<Transform>& parent = nullptr) {
  auto transform = GameObject::Create(name)->Transform();
  if (parent) transform->SetParent(parent, false);
  return transform;
}

TEST_F(TransformTest, WorldValuesComposeParentAndLocalOnes) {
  auto parent = Make("P");
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  parent->SetLocalScale({2, 2, 2});
  auto child = Make("C", parent);
  child->SetLocalPosition({0, 0, 1});

  // The local point is scaled, turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
  // then (12, 0, 0).
  ExpectNear(child->Position(), {12, 0, 0});  // forward of a parent turned right is +x, scaled by 2
  ExpectNear(child->Forward(), {1, 0, 0});
  ExpectNear(child->LossyScale(), {2, 2, 2});
  ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});

  child->SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0). The turn about y leaves it alone and the scale
  // of 2 halves it.
  ExpectNear(child->LocalPosition(), {0, 2, 0});

  ExpectNear(parent->EulerAngles(), {0, 90, 0});
  child->SetLocalEulerAngles({0, 0, 30});
  ExpectNear(child->EulerAngles(), {0, 90, 30});  // the parent's turn, then the child's own
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalOne) {
  auto parent = Make("P");
  parent->SetPosition({5, 0, 0});
  auto a = Make("A");
  a->SetPosition({1, 1, 1});
  a->SetParent(parent);
  ExpectNear(a->Position(), {1, 1, 1});
  // By default the world place stays, so the local one becomes 1 - 5 = -4 in x.
  ExpectNear(a->LocalPosition(), {-4, 1, 1});

  auto b = Make("B");
  b->SetPosition({1, 1, 1});
  b->SetParent(parent, false);
  // With false the local (1, 1, 1) stays and the parent's 5 is added in x.
  ExpectNear(b->Position(), {6, 1, 1});

  b->SetParent(nullptr);
  // Leaving the parent keeps the world place again; the object becomes a root in the active scene.
  ExpectNear(b->Position(), {6, 1, 1});
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(b->GameObject()->Scene(), engine::SceneManager::ActiveScene());
}

TEST_F(TransformTest, AParentInsideTheObjectsOwnTreeIsRefused) {
  auto a = Make("A");
  auto b = Make("B", a);
  auto c = Make("C", b);
  // The object itself and a deeper descendant are both refused, as either would close a loop that
  // a walk up to the root could not leave.
  EXPECT_THROW(a->SetParent(a), ArgumentError);
  EXPECT_THROW(a->SetParent(c), ArgumentError);
  // A refused call leaves the tree as it was.
  EXPECT_EQ(c->Parent(), b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(c->IsChildOf(a));
  EXPECT_EQ(c->Root(), a);
}

TEST_F(TransformTest, ChildrenKeepASiblingOrderAndAreFoundByPath) {
  auto root = Make("Root");
  auto a = Make("A", root);
  auto b = Make("B", root);
  auto c = Make("C", root);
  Make("Deep", b);
  // The order goes from A, B, C to C, A, B.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(a->SiblingIndex(), 1);
  // Indices outside the range are clamped: -5 gives B, C, A, and 99 below gives B, A, C.
  b->SetSiblingIndex(-5);
  EXPECT_EQ(b->SiblingIndex(), 0);
  c->SetSiblingIndex(99);
  EXPECT_EQ(c->SiblingIndex(), 2);
  EXPECT_EQ(root->ChildCount(), 3);
  // Reading is stricter than moving: an index past the end throws.
  EXPECT_THROW(root->GetChild(3), IndexError);

  // The path starts below the transform it is called on, so "Root" is not part of it. An empty
  // path gives the transform itself.
  EXPECT_EQ(root->Find("B/Deep")->GameObject()->Name(), "Deep");
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->Find("B/Nothing"), nullptr);
  // A path with a slash starts at a root object, while a bare name, as in "Deep" below, matches at
  // any depth.
  EXPECT_EQ(GameObject::Find("Root/B/Deep")->Name(), "Deep");
  EXPECT_EQ(GameObject::Find("/B/Deep"), nullptr) << "B is not a root";
  EXPECT_EQ(GameObject::Find("Deep")->Name(), "Deep");
  // Deep's own flag stays on; its parent alone hides it.
  b->GameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("Deep"), nullptr) << "only active objects are found";
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  auto eye = Make("Eye");
  eye->SetPosition({1, 0, 0});
  // The argument is a point, not a direction: from (1, 0, 0) to (1, 0, 5) is straight along +z.
  eye->LookAt(glm::vec3(1, 0, 5));
  ExpectNear(eye->Forward(), {0, 0, 1});
  eye->LookAt(glm::vec3(-3, 0, 0));
  ExpectNear(eye->Forward(), {-1, 0, 0});
  ExpectNear(eye->Up(), {0, 1, 0});
  eye->LookAt(glm::vec3(1, 9, 0));  // straight up: parallel to the up direction
  // With forward parallel to up the roll is not determined, so Up is not checked here.
  ExpectNear(eye->Forward(), {0, 1, 0});
}

}  // namespace
}  // namespace hull::test
