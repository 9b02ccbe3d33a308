/*
 * Moves registered fields between objects and JSON, and holds small text helpers for the codecs
 * and enumeration names. Each value goes through its field's ReadJson or WriteJson to the codec of
 * the member's type, and the codec for nested classes comes back here for the next level. Read
 * errors travel outward the same way, gaining a key at each level.
 */
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {
namespace detail {

std::string JsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    default:
      return "another value";
  }
}

void ThrowJsonExpected(std::string_view expected, const Json& actual) {
  throw FormatError("expected " + std::string(expected) + ", found " + JsonKind(actual) + ".");
}

// Blanks are dropped wherever they stand. An empty name between two commas is kept, so that later
// names still line up with their values in RegisterEnum; a trailing comma adds none.
std::vector<std::string> SplitEnumNames(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == ',') {
      out.push_back(current);
      current.clear();
    } else if (c != ' ' && c != '\t' && c != '\n') {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

}  // namespace detail

namespace {
// Fields are set as their keys come, so a failure leaves the earlier ones already changed. Of two
// fields with one name the first in the list wins, which is the derived class's own.
void ReadFieldsOf(const std::vector<const FieldInfo*>& fields, const std::function<void*(const FieldInfo&)>& self,
                  const Type& type, const Json& json, JsonBindContext& context) {
  if (!json.is_object()) detail::ThrowJsonExpected("an object of " + type.FullName(), json);
  for (const auto& [key, value] : json.items()) {
    const FieldInfo* match = nullptr;
    for (const FieldInfo* field : fields) {
      if (field->Name == key) {
        match = field;
        break;
      }
    }
    if (!match) throw FormatError("Key '" + key + "': '" + type.FullName() + "' has no such field.");
    try {
      match->ReadJson(self(*match), value, context);
    } catch (const FormatError& error) {
      // Joins nested keys into one path: "Key 'Speed': ..." from inside Mover loses its first 5
      // characters and becomes "Key 'Mover.Speed': ...". A list's "[2]: ..." doesn't match and is
      // wrapped whole below.
      std::string message = error.what();
      if (message.rfind("Key '", 0) == 0) {
        throw FormatError("Key '" + key + "." + message.substr(5));
      }
      throw FormatError("Key '" + key + "': " + message);
    }
  }
}
}  // namespace

void ReadJsonFields(const Type& type, void* self, const Json& json, JsonBindContext& context) {
  ReadFieldsOf(
      type.Fields(), [self](const FieldInfo&) { return self; }, type, json, context);
}

void ReadJsonFields(Object& object, const Json& json, JsonBindContext& context) {
  const Type& type = Type::Of(object);
  // Each accessor expects its own declaring class, so the object's address is adjusted field by
  // field.
  ReadFieldsOf(
      type.Fields(), [&object](const FieldInfo& field) { return field.DeclaringType->Adjust(object); }, type, json,
      context);
}

void WriteJsonFields(const Object& object, Json& json) {
  json = Json::object();
  for (const FieldInfo* field : Type::Of(object).Fields()) {
    if (field->WriteJson) field->WriteJson(field->DeclaringType->Adjust(object), json[field->Name]);
  }
}

}  // namespace hull
