/*
 * Checks runtime type descriptions using a small class family and an enum registered below.
 * Registration supplies the names of fields, methods and enum values, while relations between
 * types come from C++ itself. The tests then use these descriptions to look types up, create
 * objects, fill them from JSON and call a method by name.
 */
#include "hull/base/reflect/Type.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hull/base/reflect/TypeBuilder.h"

namespace hull::sample_types {
// Deliberately has no registration, so the tests can show that relations to it still work.
struct IWalks {
  virtual ~IWalks() = default;
};
class Animal : public Object {
 public:
  int Legs = 4;
};
class Dog : public Animal, public IWalks {
 public:
  std::string Name = "Rex";
  float Speed = 1.5f;
  std::vector<int> Tags;
  int Bark(int times) { return times * 2; }
};
// The gap between the values lets the tests tell a value from its position in the list.
enum class Mood { Calm = 0, Angry = 5 };
}  // namespace hull::sample_types

namespace hull {
using namespace sample_types;

HULL_REGISTER_TYPE(Animal) {
  type.Field("Legs", &Animal::Legs);
}
HULL_REGISTER_TYPE(Dog) {
  // Naming the base is what lets JSON for a Dog also set Legs, which is registered on Animal.
  type.Base<Animal>().Field("Name", &Dog::Name).Field("Speed", &Dog::Speed).Field("Tags", &Dog::Tags);
  type.Method("Bark", &Dog::Bark);
}
HULL_REGISTER_ENUM(Mood, Calm, Angry);

TEST(TypeTest, NamesAreDottedWithoutTheProjectNamespace) {
  // The outer hull namespace is dropped and the remaining parts are joined with dots.
  EXPECT_EQ(Type::Of<Dog>().FullName(), "sample_types.Dog");
  EXPECT_EQ(Type::Of<Dog>().Name(), "Dog");
  EXPECT_EQ(Type::Of<Dog>().Namespace(), "sample_types");
  // Comparing addresses shows that a type has a single description object, so pointers can be
  // compared.
  EXPECT_EQ(Type::Find("sample_types.Dog"), &Type::Of<Dog>());
  EXPECT_EQ(Type::Find("sample_types.Cat"), nullptr);
}

TEST(TypeTest, RelatesTypesWithoutRegistration) {
  EXPECT_TRUE(Type::Of<Dog>().IsSubclassOf(Type::Of<Animal>()));
  EXPECT_TRUE(Type::Of<Dog>().IsSubclassOf(Type::Of<IWalks>()));
  EXPECT_TRUE(Type::Of<Dog>().IsSubclassOf(Type::Of<Object>()));
  EXPECT_FALSE(Type::Of<Animal>().IsSubclassOf(Type::Of<Dog>()));
  // A type is not its own subclass, but it is assignable to itself.
  EXPECT_FALSE(Type::Of<Dog>().IsSubclassOf(Type::Of<Dog>()));
  EXPECT_TRUE(Type::Of<Dog>().IsAssignableTo(Type::Of<Dog>()));
}

TEST(TypeTest, CreatesAndDescribesByDynamicType) {
  auto made = Type::Of<Dog>().CreateInstance();
  Animal& animal = dynamic_cast<Animal&>(*made);
  // The reference is an Animal, yet the lookup must report the class of the object behind it.
  EXPECT_EQ(&Type::Of(animal), &Type::Of<Dog>());
  EXPECT_THROW(Type::Of<IWalks>().CreateInstance(), InvalidOperationError);
}

TEST(TypeTest, BindsFieldsFromJsonIncludingInheritedOnes) {
  Dog dog;
  JsonBindContext context;
  ReadJsonFields(dog, Json::parse(R"({"Legs": 3, "Name": "Ada", "Tags": [1, 2]})"), context);
  EXPECT_EQ(dog.Legs, 3);
  EXPECT_EQ(dog.Name, "Ada");
  EXPECT_EQ(dog.Speed, 1.5f);  // absent keeps its default
  EXPECT_EQ(dog.Tags, (std::vector<int>{1, 2}));
}

TEST(TypeTest, JsonErrorsNameTheKey) {
  Dog dog;
  JsonBindContext context;
  try {
    ReadJsonFields(dog, Json::parse(R"({"Tags": [1, "x"]})"), context);
    FAIL();
  } catch (const FormatError& error) {
    // The index in brackets counts from zero, so [1] is the second element.
    EXPECT_STREQ(error.what(), "Key 'Tags': [1]: expected an integer, found a text.");
  }
  // An unregistered key is an error, not something to skip.
  EXPECT_THROW(ReadJsonFields(dog, Json::parse(R"({"Wings": 2})"), context), FormatError);
  // 3000000000 is above the int maximum of 2147483647 and must not be cut down to fit.
  EXPECT_THROW(ReadJsonFields(dog, Json::parse(R"({"Legs": 3000000000})"), context), FormatError);
}

TEST(TypeTest, CallsMethodsAndEnumsByName) {
  Dog dog;
  const MethodInfo* bark = Type::Of<Dog>().FindMethod("Bark");
  ASSERT_NE(bark, nullptr);
  // The arguments travel in std::any, and so does the result, which any_cast returns only if int
  // is its exact type.
  std::any args[] = {std::any(21)};
  EXPECT_EQ(std::any_cast<int>(bark->Invoke(&dog, args)), 42);
  EXPECT_EQ(Type::Of<Mood>().ParseEnum("Angry"), 5);
  EXPECT_EQ(Type::Of<Mood>().EnumName(0), "Calm");
  // No enumerator has the value 3, so the result is empty rather than a made-up name.
  EXPECT_FALSE(Type::Of<Mood>().EnumName(3).has_value());
}

}  // namespace hull
