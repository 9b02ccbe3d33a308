/*
 * Checks the reflection helpers on a small family of shapes: type tests, subtype search, access to
 * members by name, descriptions and text resources. The shapes are registered first, because
 * lookups by name and attribute depend on what the registration blocks declare. The resource test
 * writes its own files to a test folder and makes that folder the resource root before it reads
 * them back.
 */
#include "hull/helpers/reflection/ReflectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Resources.h"
#include "support/EngineFixture.h"
#include "support/ExpectError.h"

namespace hull::reflecttest {

struct IShape {
  virtual ~IShape() = default;
  virtual double Area() const = 0;
};

class Shape : public Object, public IShape {
 public:
  double Area() const override { return 0; }
  int sides = 0;
};

class Square : public Shape {
 public:
  double size = 2;
  double Area() const override { return size * size; }
  double Scaled(double factor) { return size * factor; }
  void Grow() { size += 1; }
};

// The pure virtual method keeps this type abstract, so a search for concrete subtypes has to leave
// it out.
class AbstractShape : public Shape {
 public:
  virtual void Draw() = 0;
};

HULL_REGISTER_TYPE(Shape) {
  type.Field("sides", &Shape::sides);
}
HULL_REGISTER_TYPE(Square) {
  // An attribute belongs to the member registered just before it, so the order of this chain
  // matters. Scaled gets two descriptions to show that lookups return the first.
  type.Base<Shape>()
      .Field("size", &Square::size)
      .Attribute(std::make_shared<Helper::ExtensionMethods::DescriptionAttribute>("edge length"))
      .Method("Scaled", &Square::Scaled)
      .Attribute(std::make_shared<Helper::ExtensionMethods::DescriptionAttribute>("size times a factor"))
      .Attribute(std::make_shared<Helper::ExtensionMethods::DescriptionAttribute>("second"))
      .Method("Grow", &Square::Grow);
}

}  // namespace hull::reflecttest

namespace hull::Helper::ExtensionMethods {
namespace {

using reflecttest::AbstractShape;
using reflecttest::IShape;
using reflecttest::Shape;
using reflecttest::Square;

TEST(ReflectionExtensionsTest, TypeTestsAndSubtypes) {
  EXPECT_TRUE(IsAssignableTo(Type::Of<Square>(), Type::Of<Shape>()));
  EXPECT_TRUE(Is(Type::Of<Square>(), Type::Of<Square>()));
  EXPECT_TRUE(Is<IShape>(Type::Of<Square>()));
  EXPECT_FALSE(Is<Square>(Type::Of<Shape>()));
  // The short name is the innermost namespace, without the leading hull.
  EXPECT_EQ(GetShortAssemblyName(Type::Of<Square>()), "reflecttest");

  const std::vector<const Type*> candidates{&Type::Of<Shape>(), &Type::Of<Square>(), &Type::Of<AbstractShape>(),
                                            &Type::Of<int>()};
  // The base type itself is not among its subtypes, the abstract type is dropped and int is
  // unrelated, which leaves Square. For the interface below, Shape counts as well.
  EXPECT_EQ(GetConcreteSubtypes(Type::Of<Shape>(), &candidates), (std::vector<const Type*>{&Type::Of<Square>()}));
  EXPECT_EQ(GetConcreteSubtypes(Type::Of<IShape>(), &candidates),
            (std::vector<const Type*>{&Type::Of<Shape>(), &Type::Of<Square>()}));
  // Without a candidate list the search covers types from elsewhere too, so the test looks for
  // single entries and does not compare the whole list.
  const auto everywhere = GetConcreteSubtypes(Type::Of<Shape>());
  EXPECT_NE(std::find(everywhere.begin(), everywhere.end(), &Type::Of<Square>()), everywhere.end());
  EXPECT_EQ(std::find(everywhere.begin(), everywhere.end(), &Type::Of<Shape>()), everywhere.end());
}

TEST(ReflectionExtensionsTest, MethodsAndFieldsByName) {
  Square square;
  InvokeMethod(square, "Grow");
  EXPECT_EQ(square.size, 3);
  EXPECT_EQ(InvokeMethod<double>(square, "Scaled", {std::any(2.0)}), 6);
  // A call with the wrong number of arguments is reported like an unknown method name.
  EXPECT_THROW(InvokeMethod(square, "Scaled"), KeyNotFoundError);
  EXPECT_THROW(InvokeMethod(square, "Missing"), KeyNotFoundError);
  // The returned double is not converted to int; the requested type has to match exactly.
  EXPECT_THROW(InvokeMethod<int>(square, "Scaled", {std::any(2.0)}), CastError);

  const auto fields = GetFields(square);
  // The list holds only fields that Square declares itself. GetField below still finds the
  // inherited sides.
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields.front()->Name, "size");
  EXPECT_TRUE(GetProperties(square).empty());
  square.sides = 4;
  // GetProperty also reads a plain field, although GetProperties lists none.
  EXPECT_EQ(GetProperty<double>(square, "size"), 3);
  EXPECT_EQ(GetField<int>(square, "sides"), 4);
  EXPECT_THROW(GetField<int>(square, "size"), CastError);
  EXPECT_THROW(GetField<int>(square, "colour"), KeyNotFoundError);
}

TEST(ReflectionExtensionsTest, DescriptionsAndAttributes) {
  const Type& square = Type::Of<Square>();
  EXPECT_EQ(GetDescription(square.FindField("size")), "edge length");
  EXPECT_EQ(GetDescription(square.FindMethod("Scaled")), "size times a factor");
  // A member without a description gives an empty text, while a null member throws.
  EXPECT_EQ(GetDescription(square.FindMethod("Grow")), "");
  EXPECT_EQ(GetDescription(Type::Of<Shape>().FindField("sides")), "");
  EXPECT_EQ(GetAttribute<DescriptionAttribute>(square.FindMethod("Scaled"))->Description, "size times a factor");
  EXPECT_EQ(GetAttribute<DescriptionAttribute>(square.FindMethod("Grow")), nullptr);
  test::ExpectError<NullError>([] { GetDescription(static_cast<const FieldInfo*>(nullptr)); }, "this");
}

class ResourceTextTest : public test::EngineFixture {};

TEST_F(ResourceTextTest, StringTablesAndEmbeddedTexts) {
  const std::string root = test::TestFolder();
  test::WriteTestFile(root, "Strings/Game.json", R"({"hello": "你好", "count": 3})");
  // The file name is the short assembly name followed by the requested path with its slash turned
  // into a dot.
  test::WriteTestFile(root, "reflecttest.Data.intro.txt", "caf\xc3\xa9");
  engine::Resources::SetRoot(root);
  const Type& type = Type::Of<Square>();
  EXPECT_EQ(GetStringRes(type, "hello", "Strings/Game"), "你好");
  // A missing key gives an empty result. A value that is not a string and a missing table are
  // errors of different types.
  EXPECT_FALSE(GetStringRes(type, "missing", "Strings/Game"));
  EXPECT_THROW(GetStringRes(type, "count", "Strings/Game"), FormatError);
  EXPECT_THROW(GetStringRes(type, "hello", "Strings/None"), KeyNotFoundError);

  EXPECT_EQ(GetManifestString(type, "UTF-8", "Data/intro.txt"), "caf\xc3\xa9");
  // The bytes C3 and A9 form one character in UTF-8. ISO 8859-1 turns each byte into a character
  // of its own, and ASCII replaces both with question marks.
  EXPECT_EQ(GetManifestString(type, "iso-8859-1", "Data/intro.txt"), "caf\u00c3\u00a9");
  EXPECT_EQ(GetManifestString(type, "us-ascii", "Data/intro.txt"), "caf??");
  // A missing file gives an empty text, but an unknown encoding name throws.
  EXPECT_EQ(GetManifestString(type, "utf-8", "Data/none.txt"), "");
  EXPECT_THROW(GetManifestString(type, "klingon", "Data/intro.txt"), ArgumentError);
}

}  // namespace
}  // namespace hull::Helper::ExtensionMethods
