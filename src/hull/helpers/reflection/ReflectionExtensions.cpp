/*
 * Looks up descriptors in the type registry, uses them to call methods and read fields on live
 * objects, and reads texts from built-in resources. InvokeMethod and GetMemberValue take the same
 * path: run-time type, descriptor by name, object address adjusted to the declaring class, then
 * the descriptor's untyped call. The description getters share one attribute scan, and the
 * manifest reader passes its bytes through Decode, which gives UTF-8. No state is kept here
 * between calls.
 */
#include "hull/helpers/reflection/ReflectionExtensions.h"

#include <nlohmann/json.hpp>

#include "hull/base/text/Text.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/assets/Resources.h"

namespace hull::Helper::ExtensionMethods {

bool IsAssignableTo(const Type& self, const Type& type) {
  return self.IsAssignableTo(type);
}

bool Is(const Type& self, const Type& type) {
  return self.IsAssignableTo(type);
}

// Without a dot, find gives npos and substr keeps the whole namespace: "game.ui" gives "game",
// "engine" stays "engine".
std::string GetShortAssemblyName(const Type& self) {
  const std::string_view space = self.Namespace();
  if (space.empty()) return "hull";
  return std::string(space.substr(0, space.find('.')));
}

std::vector<const Type*> GetConcreteSubtypes(const Type& self, const std::vector<const Type*>* types) {
  const std::vector<const Type*> all = types ? *types : Type::All();
  std::vector<const Type*> out;
  for (const Type* type : all) {
    // Null entries in a caller's list are skipped before they are dereferenced. Duplicates are
    // kept, since nothing here compares the results with each other.
    if (type != nullptr && type != &self && type->IsClass() && !type->IsAbstract() && type->IsSubclassOf(self)) {
      out.push_back(type);
    }
  }
  return out;
}

std::any InvokeMethod(Object& self, std::string_view methodName, const std::vector<std::any>& args) {
  const Type& type = Type::Of(self);
  const MethodInfo* method = type.FindMethod(methodName);
  // The lookup goes by name alone and the count is compared afterwards, so a wrong number of
  // arguments gives the same error as an unknown name.
  if (method == nullptr || method->Arity != static_cast<int>(args.size())) {
    throw KeyNotFoundError("'" + type.FullName() + "' has no method '" + std::string(methodName) + "' taking " +
                           std::to_string(args.size()) + " arguments.");
  }
  // Invoke takes a void pointer, so the compiler can't convert to a base class. The address must
  // already be that of the declaring class's part of the object, which may differ from the
  // object's own address under multiple inheritance.
  void* target = method->DeclaringType->Adjust(self);
  if (target == nullptr) throw CastError("The object is not a '" + method->DeclaringType->FullName() + "'.");
  return method->Invoke(target, args);
}

std::vector<const FieldInfo*> GetFields(const Object& self) {
  const Type& type = Type::Of(self);
  std::vector<const FieldInfo*> out;
  for (const FieldInfo* field : type.Fields()) {
    // Types are compared by address, which relies on a single Type object for each class.
    if (field->DeclaringType == &type) out.push_back(field);
  }
  return out;
}

std::vector<const FieldInfo*> GetProperties(const Object&) {
  return {};
}

std::any GetMemberValue(const Object& self, std::string_view name) {
  const Type& type = Type::Of(self);
  const FieldInfo* field = type.FindField(name);
  if (field == nullptr) throw KeyNotFoundError("'" + type.FullName() + "' has no member '" + std::string(name) + "'.");
  // The same address adjustment as in InvokeMethod, because Get also receives an untyped pointer.
  const void* target = field->DeclaringType->Adjust(self);
  if (target == nullptr) throw CastError("The object is not a '" + field->DeclaringType->FullName() + "'.");
  return field->Get(target);
}

}  // namespace hull::Helper::ExtensionMethods

namespace hull::Helper::ExtensionMethods {
namespace {

// The first description wins even if its text is empty; other attributes and null entries fail the
// cast and are passed over.
std::string DescriptionOf(const std::vector<std::shared_ptr<const Object>>& attributes) {
  for (const auto& attribute : attributes) {
    if (auto description = std::dynamic_pointer_cast<const DescriptionAttribute>(attribute)) {
      return description->Description;
    }
  }
  return "";
}

std::string Decode(const std::vector<std::byte>& bytes, std::string_view charset) {
  const std::string name = text::ToLowerAscii(charset);
  std::string out;
  if (name == "utf-8" || name == "utf8") {
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text::RepairUtf8(out);
  }
  if (name == "us-ascii" || name == "ascii") {
    // Bytes of 128 and above have no ASCII meaning, so each becomes one '?' and the length is
    // kept.
    for (const std::byte b : bytes) out.push_back(static_cast<unsigned char>(b) < 128 ? static_cast<char>(b) : '?');
    return out;
  }
  if (name == "iso-8859-1" || name == "latin1") {
    // A Latin-1 byte equals its code point. The step through unsigned char keeps high bytes from
    // turning negative: 0xE9 becomes U+00E9, written as the two bytes C3 A9.
    for (const std::byte b : bytes) text::AppendUtf8(out, static_cast<char32_t>(static_cast<unsigned char>(b)));
    return out;
  }
  if (name == "utf-16" || name == "utf-16le" || name == "unicode" || name == "utf-16be") {
    const bool big = name == "utf-16be";
    std::u16string units;
    // Testing i + 1 drops an odd last byte and also copes with empty input: 5 bytes give two units
    // and the fifth is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto a = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
      const auto b = static_cast<char16_t>(static_cast<unsigned char>(bytes[i + 1]));
      // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
      units.push_back(big ? static_cast<char16_t>(a << 8 | b) : static_cast<char16_t>(b << 8 | a));
    }
    return text::Utf16ToUtf8(units);
  }
  throw ArgumentError("The text encoding '" + std::string(charset) + "' is not supported.");
}

}  // namespace

std::string GetDescription(const FieldInfo* self, const std::vector<std::any>*) {
  if (self == nullptr) throw NullError("this");
  return DescriptionOf(self->Attributes);
}

std::string GetDescription(const MethodInfo* self, const std::vector<std::any>*) {
  if (self == nullptr) throw NullError("this");
  return DescriptionOf(self->Attributes);
}

std::optional<std::string> GetStringRes(const Type&, std::string_view resName, std::string_view resourceHolder) {
  const auto table = engine::Resources::Load<engine::TextAsset>(resourceHolder);
  if (!table) throw KeyNotFoundError("There is no string table '" + std::string(resourceHolder) + "'.");
  // With exceptions switched off, malformed JSON gives a discarded value, which is not an object
  // and so ends in the FormatError below. The table is parsed again on each call.
  const Json json = Json::parse(table->Text(), nullptr, false);
  if (!json.is_object()) throw FormatError("The string table '" + std::string(resourceHolder) + "' is not an object.");
  const auto found = json.find(std::string(resName));
  if (found == json.end()) return std::nullopt;
  if (!found->is_string()) {
    throw FormatError("The string '" + std::string(resName) + "' of '" + std::string(resourceHolder) +
                      "' is not a text.");
  }
  return found->get<std::string>();
}

// Only the slashes in resName are replaced. A type without a namespace adds no leading dot, so the
// resource name is then resName alone.
std::string GetManifestString(const Type& self, std::string_view charset, std::string_view resName) {
  std::string name(self.Namespace());
  if (!name.empty()) name += '.';
  for (const char c : resName) name.push_back(c == '/' ? '.' : c);
  Decode({}, charset);  // refuse an unknown encoding even when the resource is missing
  const auto resource = engine::Resources::Load<engine::TextAsset>(name);
  if (!resource) return "";
  return Decode(resource->Bytes(), charset);
}

}  // namespace hull::Helper::ExtensionMethods
