#pragma once

// Extension operations over the type registry: type tests, concrete subtypes, calling a registered
// method by name and reading registered fields by name. The registry knows what classes register
// (HULL_REGISTER_TYPE); what is not registered is not found here.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/Object.h"
#include "hull/base/reflect/Type.h"

namespace hull::Helper::ExtensionMethods {

/// Whether a `self` can be used as a `type`: the same type, a subclass or an implementer.
bool IsAssignableTo(const Type& self, const Type& type);
bool Is(const Type& self, const Type& type);
template <class T>
bool Is(const Type& self) {
  return IsAssignableTo(self, Type::Of<T>());
}
/// The name of the module that defines the type, taken as its outermost namespace ("engine",
/// "ui"); "hull" for the project's global namespace.
std::string GetShortAssemblyName(const Type& self);
/// The classes among `types` (every known type when null), in order, that can be created
/// (not abstract) and derive from or implement `self`; never `self` itself.
std::vector<const Type*> GetConcreteSubtypes(const Type& self, const std::vector<const Type*>* types = nullptr);

/// Calls the method registered under `methodName` on the run-time type of `self` (or a declared
/// base) with as many arguments as `args` holds. Throws KeyNotFoundError when there is no such
/// method, CastError when an argument does not convert; what the method throws reaches the caller.
std::any InvokeMethod(Object& self, std::string_view methodName, const std::vector<std::any>& args = {});
/// The same, the result converted to T. Throws CastError when it is not a T.
template <class T>
T InvokeMethod(Object& self, std::string_view methodName, const std::vector<std::any>& args = {}) {
  std::any result = InvokeMethod(self, methodName, args);
  if (const T* value = std::any_cast<T>(&result)) return *value;
  throw CastError("The result of '" + std::string(methodName) + "' is not a '" + Type::Of<T>().FullName() + "'.");
}
/// The fields the run-time type of `self` declares itself (none inherited).
std::vector<const FieldInfo*> GetFields(const Object& self);
/// The registry keeps data as fields only, so a type declares no properties: always empty.
std::vector<const FieldInfo*> GetProperties(const Object& self);

/// The attribute that carries a member's description text (TypeBuilder::Attribute).
class DescriptionAttribute : public Object {
 public:
  explicit DescriptionAttribute(std::string description) : Description(std::move(description)) {}
  std::string Description;
};

/// The first attribute of type T on the member, or null. Throws NullError for a missing member.
template <class T>
std::shared_ptr<const T> GetAttribute(const FieldInfo* self) {
  if (self == nullptr) throw NullError("this");
  for (const auto& attribute : self->Attributes) {
    if (auto found = std::dynamic_pointer_cast<const T>(attribute)) return found;
  }
  return nullptr;
}
template <class T>
std::shared_ptr<const T> GetAttribute(const MethodInfo* self) {
  if (self == nullptr) throw NullError("this");
  for (const auto& attribute : self->Attributes) {
    if (auto found = std::dynamic_pointer_cast<const T>(attribute)) return found;
  }
  return nullptr;
}
/// The text of the member's first description attribute, or empty. `args` plays no part. Throws
/// NullError "this" for a missing member.
std::string GetDescription(const FieldInfo* self, const std::vector<std::any>* args = nullptr);
std::string GetDescription(const MethodInfo* self, const std::vector<std::any>* args = nullptr);

/// The string `resName` of the string table `resourceHolder`: a built-in JSON object of texts
/// (engine Resources, "Strings/Game" being Strings/Game.json). Absent for a name the table lacks;
/// throws KeyNotFoundError when there is no such table, FormatError when it is not an object of texts.
/// `self` plays no part beyond naming the caller's module.
std::optional<std::string> GetStringRes(const Type& self, std::string_view resName, std::string_view resourceHolder);
/// The text of the built-in file named after the type's namespace, ".", and `resName` with every
/// "/" turned into "." (for a type in "game.ui", "game.ui.Data.intro.txt"), decoded from `charset`
/// ("utf-8", "us-ascii", "utf-16" (little-endian), "utf-16be" or "iso-8859-1", any case). Empty
/// when there is no such file; throws ArgumentError for a charset not listed.
std::string GetManifestString(const Type& self, std::string_view charset, std::string_view resName);

/// The value of the registered field `name` of `self` (declared bases included). Throws
/// KeyNotFoundError for an unknown name and CastError when the value is not a T.
std::any GetMemberValue(const Object& self, std::string_view name);
template <class T>
T GetProperty(const Object& self, std::string_view name) {
  std::any value = GetMemberValue(self, name);
  if (const T* typed = std::any_cast<T>(&value)) return *typed;
  throw CastError("The member '" + std::string(name) + "' is not a '" + Type::Of<T>().FullName() + "'.");
}
template <class T>
T GetField(const Object& self, std::string_view name) {
  return GetProperty<T>(self, name);
}

}  // namespace hull::Helper::ExtensionMethods
