#pragma once

// Extension operations over the type registry: type tests, concrete subtypes, calling a registered
// method by name and reading registered fields by name. The registry knows what classes register
// (HULL_REGISTER_TYPE); what is not registered is not found here.

#include <any>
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
