#include "hull/helpers/reflection/ReflectionExtensions.h"

namespace hull::Helper::ExtensionMethods {

bool IsAssignableTo(const Type& self, const Type& type) {
  return self.IsAssignableTo(type);
}

bool Is(const Type& self, const Type& type) {
  return self.IsAssignableTo(type);
}

std::string GetShortAssemblyName(const Type& self) {
  const std::string_view space = self.Namespace();
  if (space.empty()) return "hull";
  return std::string(space.substr(0, space.find('.')));
}

std::vector<const Type*> GetConcreteSubtypes(const Type& self, const std::vector<const Type*>* types) {
  const std::vector<const Type*> all = types ? *types : Type::All();
  std::vector<const Type*> out;
  for (const Type* type : all) {
    if (type != nullptr && type != &self && type->IsClass() && !type->IsAbstract() && type->IsSubclassOf(self)) {
      out.push_back(type);
    }
  }
  return out;
}

std::any InvokeMethod(Object& self, std::string_view methodName, const std::vector<std::any>& args) {
  const Type& type = Type::Of(self);
  const MethodInfo* method = type.FindMethod(methodName);
  if (method == nullptr || method->Arity != static_cast<int>(args.size())) {
    throw KeyNotFoundError("'" + type.FullName() + "' has no method '" + std::string(methodName) + "' taking " +
                           std::to_string(args.size()) + " arguments.");
  }
  void* target = method->DeclaringType->Adjust(self);
  if (target == nullptr) throw CastError("The object is not a '" + method->DeclaringType->FullName() + "'.");
  return method->Invoke(target, args);
}

std::vector<const FieldInfo*> GetFields(const Object& self) {
  const Type& type = Type::Of(self);
  std::vector<const FieldInfo*> out;
  for (const FieldInfo* field : type.Fields()) {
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
  const void* target = field->DeclaringType->Adjust(self);
  if (target == nullptr) throw CastError("The object is not a '" + field->DeclaringType->FullName() + "'.");
  return field->Get(target);
}

}  // namespace hull::Helper::ExtensionMethods
