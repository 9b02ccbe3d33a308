#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hull/base/reflect/Object.h"

namespace hull {

class Type;
class JsonBindContext;

/// The project's JSON document: an object keeps the order of its keys.
using Json = nlohmann::ordered_json;

/// A reflected data member. Accessors take a pointer to an object of exactly the declaring type.
struct FieldInfo {
  std::string Name;
  const Type* DeclaringType = nullptr;
  const Type* ValueType = nullptr;
  std::function<std::any(const void* self)> Get;
  std::function<void(void* self, const std::any& value)> Set;
  /// Reads the member from JSON. Throws FormatError naming what is wrong.
  std::function<void(void* self, const Json& value, JsonBindContext& context)> ReadJson;
  std::function<void(const void* self, Json& out)> WriteJson;
  /// Set only for a field that refers to objects (a Ref or WeakRef to a polymorphic class, or a list
  /// of them): the objects it refers to, in order, null where it refers to none; and their
  /// replacement, one for each. Copying a tree of objects uses them to point the copy at the copies.
  /// SetReferences throws CastError for an object of the wrong type, ArgumentError for a wrong count.
  std::function<std::vector<std::shared_ptr<Object>>(const void* self)> GetReferences;
  std::function<void(void* self, const std::vector<std::shared_ptr<Object>>& references)>
      SetReferences;  /// Objects describing the member (a description text, for instance), in the order registered.
  std::vector<std::shared_ptr<const Object>> Attributes;
};

/// A reflected member function, called with boxed arguments.
struct MethodInfo {
  std::string Name;
  const Type* DeclaringType = nullptr;
  int Arity = 0;
  std::function<std::any(void* self, std::span<const std::any> args)>
      Invoke;  /// Objects describing the method, in the order registered.
  std::vector<std::shared_ptr<const Object>> Attributes;
};

struct EnumValue {
  std::int64_t Value;
  std::string Name;
};

/// A run-time type descriptor. There is one per C++ type; compare them by address.
///
/// `Type::Of<T>()` works for every type without registration and knows its full name and its
/// bases (through the compiler's own conversion rules). A class registers, beside its definition,
/// only what must be found by name: its factory, fields, methods or enumeration names.
class Type {
 public:
  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;

  template <class T>
  static const Type& Of();
  /// The dynamic type of `object`.
  static const Type& Of(const Object& object);
  /// The type with this full name, or null. Sees types of code loaded later.
  static const Type* Find(std::string_view fullName);
  /// Every type known so far, in the order they became known.
  static std::vector<const Type*> All();

  /// Dotted full name without the project's own namespace: "engine.Transform", "Entity".
  const std::string& FullName() const { return fullName_; }
  /// The last segment of the full name.
  std::string_view Name() const;
  /// The full name without its last segment; empty for the global namespace.
  std::string_view Namespace() const;
  std::type_index Index() const { return index_; }

  /// True for classes and structs (not for scalars, enumerations or unions).
  bool IsClass() const { return isClass_; }
  bool IsAbstract() const { return isAbstract_; }
  bool IsEnum() const { return isEnum_; }
  bool IsPolymorphic() const { return isPolymorphic_; }

  /// True when this type strictly derives from, or implements, `base`.
  bool IsSubclassOf(const Type& base) const;
  /// True when a value of this type can be used as a `target`: the same type or a subclass.
  bool IsAssignableTo(const Type& target) const { return this == &target || IsSubclassOf(target); }
  /// True when `object` is a `this`.
  bool IsInstance(const Object& object) const;

  /// True when a parameterless factory is known.
  bool CanCreate() const { return static_cast<bool>(factory_); }
  /// A new object made by the parameterless factory. Throws InvalidOperationError when there is none.
  std::shared_ptr<Object> CreateInstance() const;
  /// `object` as a pointer to this exact type (for field accessors), or null.
  void* Adjust(Object& object) const;
  const void* Adjust(const Object& object) const;

  /// Bases declared at registration, nearest first.
  std::span<const Type* const> DeclaredBases() const { return bases_; }
  /// Fields of this type and then of its declared bases.
  std::vector<const FieldInfo*> Fields() const;
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  std::span<const EnumValue> EnumValues() const { return enumValues_; }
  /// The name of an enumerator, or nothing when the value has none.
  std::optional<std::string_view> EnumName(std::int64_t value) const;
  std::optional<std::int64_t> ParseEnum(std::string_view name) const;

  friend bool operator==(const Type& a, const Type& b) { return &a == &b; }

 private:
  template <class T>
  friend class TypeBuilder;
  friend struct TypeRegistry;
  Type(std::type_index index, std::string fullName);

  using Thrower = void (*)();
  using Catcher = bool (*)(Thrower);
  template <class T>
  static Type& Describe();
  static Type& Intern(const std::type_info& info, bool isClass = false);

  std::type_index index_;
  std::string fullName_;
  bool isClass_ = false;
  bool isAbstract_ = false;
  bool isEnum_ = false;
  bool isPolymorphic_ = false;
  Thrower thrower_ = nullptr;  // throws a null T*: lets any two types be related without registration
  Catcher catcher_ = nullptr;  // runs a thrower and reports whether a T* catches it
  void* (*adjust_)(Object*) = nullptr;
  std::function<std::shared_ptr<Object>()> factory_;
  std::vector<const Type*> bases_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<EnumValue> enumValues_;
};

/// Resolves what a bound JSON document refers to outside itself (other assets, inner objects).
class JsonBindContext {
 public:
  virtual ~JsonBindContext() = default;
  /// The object `reference` names, checked against `expected`; null for a JSON null.
  /// Throws FormatError when it can't be found or is of another type.
  virtual std::shared_ptr<Object> ResolveReference(const Json& reference, const Type& expected);
};

template <class T>
const Type& Type::Of() {
  static const Type& type = Describe<std::remove_cv_t<T>>();
  return type;
}

template <class T>
Type& Type::Describe() {
  Type& type = Intern(typeid(T));
  if (type.thrower_ == nullptr) {
    type.isClass_ = std::is_class_v<T>;
    type.isAbstract_ = std::is_abstract_v<T>;
    type.isEnum_ = std::is_enum_v<T>;
    type.isPolymorphic_ = std::is_polymorphic_v<T>;
    if constexpr (!std::is_void_v<T> && !std::is_function_v<T>) {
      type.thrower_ = [] { throw static_cast<T*>(nullptr); };
      type.catcher_ = [](Thrower thrower) {
        try {
          thrower();
        } catch (T*) {
          return true;
        } catch (...) {
          return false;
        }
        return false;
      };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      type.adjust_ = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type.factory_ = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
      }
    }
  }
  return type;
}

/// The dotted full name of a C++ type, as `Type::FullName` gives it.
std::string TypeFullName(const std::type_info& info);

}  // namespace hull
