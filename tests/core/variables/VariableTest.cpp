/*
 * Checks the typed variables: their defaults, their texts, and how they take values directly or
 * wrapped in std::any. Strings, byte arrays and objects can be null, which is distinct from empty,
 * while numbers fall back to zero. All kinds share an untyped base, through which they can be
 * stored together, reset and printed. Decimal is tested here too, since its text depends on the
 * scale as well as the value.
 */
#include <gtest/gtest.h>

#include <map>

#include "hull/core/variables/Variables.h"

namespace hull::test {

struct Thing : engine::EngineObject {};
struct OtherThing : engine::EngineObject {};

TEST(VariableTest, DefaultsAndTexts) {
  EXPECT_EQ(VarInt().Value(), 0);
  EXPECT_EQ(VarInt().ToString(), "0");
  // A default string is null and prints as "<Null>", while one built from "" holds a value and
  // prints as nothing.
  EXPECT_FALSE(VarString().Value().has_value());
  EXPECT_EQ(VarString().ToString(), "<Null>");
  EXPECT_EQ(VarString("").ToString(), "");
  EXPECT_EQ(VarString(nullptr).ToString(), "<Null>");
  EXPECT_EQ(VarBool(true).ToString(), "True");
  EXPECT_EQ(VarFloat(0.1f).ToString(), "0.1");
  EXPECT_EQ(VarChar(u'é').ToString(), "é");
  EXPECT_EQ(VarLong(-5).ToString(), "-5");
  // The second argument counts decimal places: -1250 with 3 places is -1.250, and the last zero is
  // kept.
  EXPECT_EQ(VarDecimal(Decimal(-1250, 3)).ToString(), "-1.250");
  EXPECT_EQ(VarVector3(glm::vec3(1, 2.5f, -3)).ToString(), "(1, 2.5, -3)");
  EXPECT_EQ(VarBytes(std::vector<std::uint8_t>{1, 2, 3}).ToString(), "Byte[3]");
  EXPECT_EQ(VarColor(Color(1, 0.5f, 0, 1)).ToString(), "RGBA(1, 0.5, 0, 1)");
  EXPECT_EQ(VarColor32(Color32(255, 0, 7, 9)).ToString(), "RGBA(255, 0, 7, 9)");
  EXPECT_EQ(VarRect(Rect(1, 2, 3, 4)).ToString(), "(x:1, y:2, width:3, height:4)");
  EXPECT_EQ(VarDateTime(DateTime(2024, 5, 6)).ToString(), DateTime(2024, 5, 6).ToString());
  EXPECT_EQ(VarVessaObject().ToString(), "<Null>");
  EXPECT_EQ(VarVessaObject(MakeRef<Thing>()).ToString(), "test.Thing");
  EXPECT_EQ(VarObject().ToString(), "<Null>");
}

TEST(VariableTest, ConvertsBothWaysAndReportsTheHeldType) {
  VarInt a = 5;
  VarInt b = 5;
  std::int32_t back = a;
  EXPECT_EQ(back, 5);
  // Equal values still live in separate variables; the conversion from 5 makes a new one each
  // time.
  EXPECT_NE(&a, &b);
  EXPECT_EQ(&a.Type(), &Type::Of<std::int32_t>());
  EXPECT_EQ(&VarString().Type(), &Type::Of<std::string>());
  EXPECT_EQ(&VarBytes().Type(), &Type::Of<std::vector<std::uint8_t>>());
  VarString text = std::string("hash");
  EXPECT_EQ(std::optional<std::string>(text), "hash");
  a.SetValue(7);
  EXPECT_EQ(a.Value(), 7);
  text.SetValue("other");
  EXPECT_EQ(text.Value(), "other");
}

TEST(VariableTest, SetValueTakesOnlyTheHeldType) {
  VarLong number(3);
  // The 4 would fit into 64 bits, but the std::any must hold exactly the variable's type. A
  // refused value leaves the old 3 in place.
  EXPECT_THROW(number.SetValue(std::any(std::int32_t(4))), CastError);
  EXPECT_THROW(number.SetValue(std::any()), CastError);
  EXPECT_EQ(number.Value(), 3);
  number.SetValue(std::any(std::int64_t(9)));
  EXPECT_EQ(std::any_cast<std::int64_t>(number.GetValue()), 9);

  VarString text("x");
  // For a string an empty std::any means null, whereas the number above rejects it.
  text.SetValue(std::any());
  EXPECT_FALSE(text.Value().has_value());
  EXPECT_FALSE(text.GetValue().has_value());
  EXPECT_THROW(text.SetValue(std::any(5)), CastError);
  text.SetValue(std::any(std::string("y")));
  EXPECT_EQ(std::any_cast<std::string>(text.GetValue()), "y");

  VarVessaObject object;
  auto thing = MakeRef<Thing>();
  // Converted to a reference to the base before wrapping, because std::any remembers the exact
  // type it was given and would not match a Ref<Thing>.
  object.SetValue(std::any(Ref<engine::EngineObject>(thing)));
  EXPECT_EQ(object.Value(), thing);

  VarObject anything;
  anything.SetValue(std::any(2.5));
  EXPECT_EQ(std::any_cast<double>(anything.GetValue()), 2.5);
}

TEST(VariableTest, ResetReturnsToTheDefault) {
  VarFloat number(2.5f);
  number.Reset();
  EXPECT_EQ(number.Value(), 0.0f);
  VarBytes bytes(std::vector<std::uint8_t>{1});
  bytes.Reset();
  EXPECT_FALSE(bytes.Value().has_value());

  // Variables of any type live side by side behind the untyped base.
  std::map<std::string, Ref<Variable<>>> data;
  data["count"] = MakeRef<VarInt>(3);
  data["name"] = MakeRef<VarString>("x");
  for (auto& [name, variable] : data) variable->Reset();
  EXPECT_EQ(data["count"]->ToString(), "0");
  EXPECT_EQ(data["name"]->ToString(), "<Null>");
}

TEST(DecimalTest, KeepsItsScaleAndComparesByValue) {
  EXPECT_EQ(Decimal(150, 2).ToString(), "1.50");
  EXPECT_EQ(Decimal(5, 3).ToString(), "0.005");
  // The smallest 64-bit value has no positive counterpart, so its digits can't be had by simply
  // negating it.
  EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(0, 2).ToString(), "0.00");
  // 150 with 2 places and 15 with 1 place are both 1.5, so equality has to allow for the scales.
  EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
  EXPECT_EQ(Decimal(0, 3), Decimal(0));
  EXPECT_FALSE(Decimal(-1) == Decimal(1));
  EXPECT_THROW(Decimal(1, 29), ArgumentError);
}

}  // namespace hull::test
