/*
 * Turns each kind of held value into text for Variable::ToString, which picks the overload by the
 * held type and handles absent values itself before calling. Numbers go to the shared ToString,
 * structured values are laid out by Format, and arrays, objects and untyped values are described
 * rather than printed in full. The error raised when unboxing fails is built here too.
 */
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "hull/base/format/Format.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/time/DateTime.h"
#include "hull/core/variables/Decimal.h"
#include "hull/core/variables/Variable.h"

namespace hull::detail {

// Never returns, which is why the Unbox functions can end with this call and no return statement.
void ThrowVariableCast(const Type& expected, const std::any& actual) {
  // An empty any has no held type to name, so the message says "nothing" instead.
  std::string held = actual.has_value() ? TypeFullName(actual.type()) : "nothing";
  throw CastError("The value is not a '" + expected.FullName() + "': it holds " + held + ".");
}

std::string VariableText(bool value) {
  return hull::ToString(value);
}
std::string VariableText(std::int8_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::uint8_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::int16_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::uint16_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::int32_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::uint32_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::int64_t value) {
  return hull::ToString(value);
}
std::string VariableText(std::uint64_t value) {
  return hull::ToString(value);
}
std::string VariableText(float value) {
  return hull::ToString(value);
}
std::string VariableText(double value) {
  return hull::ToString(value);
}
std::string VariableText(char16_t value) {
  return hull::ToString(value);
}
std::string VariableText(const std::string& value) {
  return value;
}
// Gives the name of the held type, not the value: an any with an int inside prints that type's
// name. Because std::any converts implicitly, a copyable class without its own overload can end up
// here instead of failing to compile.
std::string VariableText(const std::any& value) {
  return TypeFullName(value.type());
}
// References to Object-derived classes arrive here through the Ref template, so they print a type
// name and not their contents.
std::string VariableText(const Object& value) {
  return Type::Of(value).FullName();
}
// Only the length is shown: three bytes give "Byte[3]".
std::string VariableText(const std::vector<std::uint8_t>& value) {
  return hull::Format("Byte[{0}]", value.size());
}
std::string VariableText(const std::vector<char16_t>& value) {
  return hull::Format("Char[{0}]", value.size());
}
std::string VariableText(const DateTime& value) {
  return value.ToString();
}
std::string VariableText(const Decimal& value) {
  return value.ToString();
}
std::string VariableText(const glm::vec2& value) {
  return hull::Format("({0}, {1})", value.x, value.y);
}
std::string VariableText(const glm::vec3& value) {
  return hull::Format("({0}, {1}, {2})", value.x, value.y, value.z);
}
std::string VariableText(const glm::vec4& value) {
  return hull::Format("({0}, {1}, {2}, {3})", value.x, value.y, value.z, value.w);
}
// Prints w last, although glm's quaternion constructor takes it first.
std::string VariableText(const glm::quat& value) {
  return hull::Format("({0}, {1}, {2}, {3})", value.x, value.y, value.z, value.w);
}

std::string VariableText(const Color& value) {
  return hull::Format("RGBA({0}, {1}, {2}, {3})", value.r, value.g, value.b, value.a);
}
std::string VariableText(const Color32& value) {
  return hull::Format("RGBA({0}, {1}, {2}, {3})", value.r, value.g, value.b, value.a);
}
std::string VariableText(const Rect& value) {
  return hull::Format("(x:{0}, y:{1}, width:{2}, height:{3})", value.x, value.y, value.width, value.height);
}

}  // namespace hull::detail
