/*
 * Checks how a game object finds components on itself and along its hierarchy, how it calls their
 * methods by name, and which tags and layers it accepts. Two small behaviours serve as targets:
 * Health implements an interface and registers two methods, and Shield derives from it and adds
 * nothing, which shows what a subclass inherits in lookups and messages. Lookups that find nothing
 * return null, while bad arguments throw.
 */
#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {

// Has no tie to Component, so a lookup by this interface has to cross from the component to its
// other base.
struct IDamageable {
  virtual ~IDamageable() = default;
  virtual void Hit(int amount) = 0;
};

// The interface is the second base, so its pointer may differ from the component's own. `heard`
// keeps the calls in order, with the argument, for the message tests.
class Health : public engine::Behaviour, public IDamageable {
 public:
  int points = 10;
  std::vector<std::string> heard;
  void Hit(int amount) override { points -= amount; }
  void Heal() { heard.push_back("heal"); }
  void Damage(int amount) { heard.push_back("damage " + std::to_string(amount)); }
};

class Shield final : public Health {};

// These names are what SendMessage looks for. Hit is left out and can be called through C++ alone.
HULL_REGISTER_TYPE(Health) {
  type.Base<engine::Behaviour>().Method("Heal", &Health::Heal).Method("Damage", &Health::Damage);
}
HULL_REGISTER_TYPE(Shield) {
  type.Base<Health>();
}

namespace {

using engine::GameObject;
using engine::SendMessageOptions;

class LookupTest : public EngineFixture {};

TEST_F(LookupTest, FindsComponentsByClassBaseInterfaceAndType) {
  auto object = GameObject::Create("A");
  // Added before the plain Health on purpose: a lookup by base class returns the first match in
  // this order.
  auto shield = object->AddComponent<Shield>();
  auto health = object->AddComponent<Health>();
  EXPECT_EQ(object->GetComponent<Health>(), shield) << "a subclass counts, in component order";
  // The cast gives the address of the interface part, so that two pointers of the same type are
  // compared.
  EXPECT_EQ(object->GetComponent<IDamageable>().get(), static_cast<IDamageable*>(shield.get()));
  EXPECT_EQ(object->GetComponents<Health>().size(), 2u);
  EXPECT_EQ(object->GetComponents<engine::Component>().size(), 3u) << "the transform too";
  EXPECT_EQ(object->GetComponent(Type::Of<IDamageable>()), shield);
  // A name matches the exact type: the Shield comes first and is a Health too, yet it is passed
  // over. The next line shows that the namespace may be left out.
  EXPECT_EQ(object->GetComponent("test.Health"), health);
  EXPECT_EQ(object->GetComponent("Shield"), shield);
  EXPECT_EQ(object->GetComponent<engine::Transform>(), object->Transform());
  Ref<Shield> found;
  EXPECT_TRUE(health->TryGetComponent(found));
  EXPECT_EQ(found, shield);
  EXPECT_EQ(GameObject::Create()->GetComponent<Health>(), nullptr);

  EXPECT_EQ(object->AddComponent(Type::Of<Health>())->GetType(), Type::Of<Health>());
  // An object already has its transform, and an interface can't be created, so both are refused.
  EXPECT_THROW(object->AddComponent(Type::Of<engine::Transform>()), ArgumentError);
  EXPECT_THROW(object->AddComponent(Type::Of<IDamageable>()), ArgumentError);
}

TEST_F(LookupTest, SearchesChildrenAndParentsSkippingInactiveOnesUnlessAsked) {
  auto top = GameObject::Create("Top");
  auto middle = GameObject::Create("Middle");
  auto bottom = GameObject::Create("Bottom");
  // Makes the chain Top, Middle, Bottom, with a Health at both ends and none on Middle.
  middle->Transform()->SetParent(top->Transform());
  bottom->Transform()->SetParent(middle->Transform());
  auto low = bottom->AddComponent<Health>();
  auto high = top->AddComponent<Health>();
  EXPECT_EQ(top->GetComponentInChildren<Health>(), high) << "itself first";
  EXPECT_EQ(middle->GetComponentInChildren<Health>(), low);
  EXPECT_EQ(middle->GetComponentInParent<Health>(), high);
  EXPECT_EQ(top->GetComponentsInChildren<IDamageable>().size(), 2u);
  EXPECT_EQ(bottom->GetComponentsInParent<Health>().size(), 2u);

  middle->SetActive(false);
  // Switching Middle off makes Bottom inactive in the hierarchy as well, though Bottom's own flag
  // is still on.
  EXPECT_EQ(middle->GetComponentInChildren<Health>(), nullptr);
  EXPECT_EQ(middle->GetComponentInChildren<Health>(true), low);
  // Top's own Health is left; the one on Bottom is skipped.
  EXPECT_EQ(top->GetComponentsInChildren<Health>().size(), 1u);
  EXPECT_EQ(bottom->GetComponentInParent<Health>(), high) << "the inactive ones below are passed over";
  // With inactive objects allowed, the search stops at Bottom itself.
  EXPECT_EQ(bottom->GetComponentInParent<Health>(true), low);
}

TEST_F(LookupTest, MessagesCallRegisteredMethodsOnEveryComponent) {
  auto top = GameObject::Create("Top");
  auto child = GameObject::Create("Child");
  child->Transform()->SetParent(top->Transform());
  auto first = top->AddComponent<Health>();
  auto second = top->AddComponent<Shield>();
  auto below = child->AddComponent<Health>();

  // The std::any has to hold the parameter's type, here an int.
  top->SendMessage("Damage", std::any(3));
  top->SendMessage("Heal", std::any(1));  // a method without parameter is called without it
  EXPECT_EQ(first->heard, (std::vector<std::string>{"damage 3", "heal"}));
  // Shield registered no methods of its own and answers through those of Health. SendMessage stays
  // on the object, so the child hears nothing.
  EXPECT_EQ(second->heard, first->heard);
  EXPECT_TRUE(below->heard.empty());

  top->BroadcastMessage("Heal");
  // A broadcast goes down to the children as well.
  EXPECT_EQ(below->heard, (std::vector<std::string>{"heal"}));
  child->SetActive(false);
  top->BroadcastMessage("Heal");
  EXPECT_EQ(below->heard.size(), 1u) << "inactive objects get nothing";

  ExpectLog(engine::LogSeverity::Error, "Message 'Nothing' has no receiver on 'Top'.");
  top->SendMessage("Nothing");
  // With this option a message that nobody takes is not an error.
  top->SendMessage("Nothing", SendMessageOptions::DontRequireReceiver);
  // The std::any holds a string where Damage takes an int. The mismatch is thrown to the sender,
  // unlike a missing receiver, which is logged.
  EXPECT_THROW(top->SendMessage("Damage", std::any(std::string("x"))), CastError);
}

TEST_F(LookupTest, TagsAndLayersAreChecked) {
  auto object = GameObject::Create("A");
  object->SetTag("Player");
  EXPECT_TRUE(object->CompareTag("Player"));
  EXPECT_EQ(GameObject::FindWithTag("Player"), object);
  // A tag must be known before it can be set; after Tags::Add the same call succeeds.
  EXPECT_THROW(object->SetTag("Nope"), ArgumentError);
  engine::Tags::Add("Nope");
  object->SetTag("Nope");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Nope").size(), 1u);

  EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);
  // A missing name gives -1, which SetLayer refuses below, so an unchecked lookup can't set a
  // wrong layer unnoticed.
  EXPECT_EQ(engine::Layers::NameToLayer("Missing"), -1);
  // 31 is the highest layer. The two refused values lie just outside the range and leave the layer
  // as it was.
  object->SetLayer(31);
  EXPECT_THROW(object->SetLayer(-1), ArgumentError);
  EXPECT_THROW(object->SetLayer(32), ArgumentError);
  EXPECT_EQ(object->Layer(), 31);
}

}  // namespace
}  // namespace hull::test
