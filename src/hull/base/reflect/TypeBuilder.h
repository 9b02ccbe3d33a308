#pragma once

// Registration of what must be found by name: factories, fields, methods and enumeration names.
// Include this only in source files: it brings in the JSON library.

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"

namespace hull {

/// Reads and writes a value of T as JSON. Specialise it for a value type with its own form.
/// Read throws FormatError with a message that says what was expected.
template <class T, class Enable = void>
struct JsonCodec;

namespace detail {
[[noreturn]] void ThrowJsonExpected(std::string_view expected, const Json& actual);
std::string JsonKind(const Json& value);
template <class T>
constexpr bool kIsVector = false;
template <class T, class A>
constexpr bool kIsVector<std::vector<T, A>> = true;
template <class T>
constexpr bool kIsOptional = false;
template <class T>
constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
constexpr bool kIsRef = false;
template <class T>
constexpr bool kIsRef<std::shared_ptr<T>> = true;
template <class T>
constexpr bool kIsWeak = false;
template <class T>
constexpr bool kIsWeak<std::weak_ptr<T>> = true;

// A handle whose target can be seen as an Object: what a copy of a tree remaps.
template <class T>
struct ObjectHandle {
  static constexpr bool kIs = false;
};
template <class T>
requires std::is_polymorphic_v<T>
struct ObjectHandle<std::shared_ptr<T>> {
  static constexpr bool kIs = true;
  static std::shared_ptr<Object> Get(const std::shared_ptr<T>& handle) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return handle;
    } else {
      return std::dynamic_pointer_cast<Object>(handle);
    }
  }
  static void Set(std::shared_ptr<T>& handle, const std::shared_ptr<Object>& object) {
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (object && !typed) throw CastError("The object is not a '" + Type::Of<T>().FullName() + "'.");
    handle = std::move(typed);
  }
};
template <class T>
requires std::is_polymorphic_v<T>
struct ObjectHandle<std::weak_ptr<T>> {
  static constexpr bool kIs = true;
  static std::shared_ptr<Object> Get(const std::weak_ptr<T>& handle) {
    return ObjectHandle<std::shared_ptr<T>>::Get(handle.lock());
  }
  static void Set(std::weak_ptr<T>& handle, const std::shared_ptr<Object>& object) {
    std::shared_ptr<T> strong;
    ObjectHandle<std::shared_ptr<T>>::Set(strong, object);
    handle = strong;
  }
};
template <class T>
constexpr bool kIsHandleList = false;
template <class T, class A>
constexpr bool kIsHandleList<std::vector<T, A>> = ObjectHandle<T>::kIs;
}  // namespace detail

template <>
struct JsonCodec<bool> {
  static void Read(const Json& json, bool& value, JsonBindContext&) {
    if (!json.is_boolean()) detail::ThrowJsonExpected("true or false", json);
    value = json.get<bool>();
  }
  static void Write(const bool& value, Json& json) { json = value; }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& json, T& value, JsonBindContext&) {
    if (json.is_number_unsigned()) {
      auto raw = json.get<std::uint64_t>();
      if (raw > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        detail::ThrowJsonExpected("a smaller integer", json);
      value = static_cast<T>(raw);
    } else if (json.is_number_integer()) {
      auto raw = json.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (raw < 0) detail::ThrowJsonExpected("a non-negative integer", json);
        if (static_cast<std::uint64_t>(raw) > std::numeric_limits<T>::max())
          detail::ThrowJsonExpected("a smaller integer", json);
      } else {
        if (raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max())
          detail::ThrowJsonExpected("a smaller integer", json);
      }
      value = static_cast<T>(raw);
    } else {
      detail::ThrowJsonExpected("an integer", json);
    }
  }
  static void Write(const T& value, Json& json) { json = value; }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& json, T& value, JsonBindContext&) {
    if (!json.is_number()) detail::ThrowJsonExpected("a number", json);
    value = static_cast<T>(json.get<double>());
  }
  static void Write(const T& value, Json& json) {
    if (std::isfinite(value)) {
      json = value;
    } else {
      json = nullptr;
    }
  }
};

template <>
struct JsonCodec<std::string> {
  static void Read(const Json& json, std::string& value, JsonBindContext&) {
    if (json.is_null()) {
      value.clear();
      return;
    }
    if (!json.is_string()) detail::ThrowJsonExpected("a text", json);
    value = json.get<std::string>();
  }
  static void Write(const std::string& value, Json& json) { json = value; }
};

/// An enumeration is its number or the name of one of its registered values.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& json, T& value, JsonBindContext&) {
    using U = std::underlying_type_t<T>;
    if (json.is_number_integer()) {
      value = static_cast<T>(json.get<std::int64_t>());
    } else if (json.is_string()) {
      auto parsed = Type::Of<T>().ParseEnum(json.get<std::string>());
      if (!parsed) detail::ThrowJsonExpected("a value of " + Type::Of<T>().FullName(), json);
      value = static_cast<T>(static_cast<U>(*parsed));
    } else {
      detail::ThrowJsonExpected("a number or a name of " + Type::Of<T>().FullName(), json);
    }
  }
  static void Write(const T& value, Json& json) {
    auto name = Type::Of<T>().EnumName(static_cast<std::int64_t>(value));
    if (name) {
      json = std::string(*name);
    } else {
      json = static_cast<std::int64_t>(value);
    }
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<detail::kIsVector<T>>> {
  using Item = typename T::value_type;
  static void Read(const Json& json, T& value, JsonBindContext& context) {
    if (json.is_null()) {
      value.clear();
      return;
    }
    if (!json.is_array()) detail::ThrowJsonExpected("a list", json);
    T out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      Item item{};
      try {
        JsonCodec<Item>::Read(json[i], item, context);
      } catch (const FormatError& error) {
        throw FormatError("[" + std::to_string(i) + "]: " + error.what());
      }
      out.push_back(std::move(item));
    }
    value = std::move(out);
  }
  static void Write(const T& value, Json& json) {
    json = Json::array();
    for (const auto& item : value) {
      Json element;
      JsonCodec<Item>::Write(item, element);
      json.push_back(std::move(element));
    }
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<detail::kIsOptional<T>>> {
  using Item = typename T::value_type;
  static void Read(const Json& json, T& value, JsonBindContext& context) {
    if (json.is_null()) {
      value.reset();
      return;
    }
    Item item{};
    JsonCodec<Item>::Read(json, item, context);
    value = std::move(item);
  }
  static void Write(const T& value, Json& json) {
    if (value) {
      JsonCodec<Item>::Write(*value, json);
    } else {
      json = nullptr;
    }
  }
};

/// A reference to another object: resolved by the bind context (an asset path, an inner object).
template <class T>
struct JsonCodec<T, std::enable_if_t<detail::kIsRef<T> || detail::kIsWeak<T>>> {
  using Target = typename T::element_type;
  static void Read(const Json& json, T& value, JsonBindContext& context) {
    if (json.is_null()) {
      value = {};
      return;
    }
    auto object = context.ResolveReference(json, Type::Of<Target>());
    auto typed = std::dynamic_pointer_cast<Target>(object);
    if (object && !typed) throw FormatError("The reference is not a '" + Type::Of<Target>().FullName() + "'.");
    value = typed;
  }
  static void Write(const T&, Json& json) { json = nullptr; }
};

/// Reads the registered fields of `type` from the JSON object `json` into `self`, which points to an
/// object of exactly that type. An absent key keeps its value; an unknown key is an error.
void ReadJsonFields(const Type& type, void* self, const Json& json, JsonBindContext& context);
/// The same for an Object, whose fields may be declared by several of its classes.
void ReadJsonFields(Object& object, const Json& json, JsonBindContext& context);
void WriteJsonFields(const Object& object, Json& json);

/// Any other class is read through its registered fields.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_class_v<T> && !detail::kIsVector<T> && !detail::kIsOptional<T> &&
                                     !detail::kIsRef<T> && !detail::kIsWeak<T> && !std::is_same_v<T, std::string>>> {
  static void Read(const Json& json, T& value, JsonBindContext& context) {
    if constexpr (std::is_base_of_v<Object, T>) {
      ReadJsonFields(static_cast<Object&>(value), json, context);
    } else {
      ReadJsonFields(Type::Of<T>(), &value, json, context);
    }
  }
  static void Write(const T& value, Json& json) {
    if constexpr (std::is_base_of_v<Object, T>) {
      WriteJsonFields(static_cast<const Object&>(value), json);
    } else {
      json = Json::object();
      for (const FieldInfo* field : Type::Of<T>().Fields()) {
        if (field->WriteJson) field->WriteJson(&value, json[field->Name]);
      }
    }
  }
};

namespace detail {
template <class T>
struct MemberTraits;
template <class C, class M>
struct MemberTraits<M C::*> {
  using Class = C;
  using Member = M;
};
template <class T>
std::any Box(T&& value) {
  return std::any(std::forward<T>(value));
}
template <class T>
T Unbox(const std::any& value) {
  using Plain = std::remove_cvref_t<T>;
  if (const Plain* exact = std::any_cast<Plain>(&value)) return *exact;
  if constexpr (std::is_arithmetic_v<Plain> || std::is_enum_v<Plain>) {
    if (auto* v = std::any_cast<int>(&value)) return static_cast<Plain>(*v);
    if (auto* v = std::any_cast<std::int64_t>(&value)) return static_cast<Plain>(*v);
    if (auto* v = std::any_cast<float>(&value)) return static_cast<Plain>(*v);
    if (auto* v = std::any_cast<double>(&value)) return static_cast<Plain>(*v);
  }
  if constexpr (std::is_same_v<Plain, std::string>) {
    if (auto* v = std::any_cast<const char*>(&value)) return std::string(*v);
  }
  throw CastError("The argument is not a '" + Type::Of<Plain>().FullName() + "'.");
}
}  // namespace detail

/// Registers what must be known of T by name. Use it beside T's definition, in a source file:
///
///     HULL_REGISTER_TYPE(Mover) { type.Base<Component>().Field("Speed", &Mover::Speed); }
template <class T>
class TypeBuilder {
 public:
  TypeBuilder() : type_(Type::Describe<T>()) {}

  /// Declares a base, so that its fields and methods are found through T.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const Type& base = Type::Of<B>();
    for (const Type* known : type_.bases_) {
      if (known == &base) return *this;
    }
    type_.bases_.push_back(&base);
    return *this;
  }

  template <class M, class C>
  requires std::is_same_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
    for (const auto& field : type_.fields_) {
      if (field.Name == name) {
        last_ = LastMember::Known;  // registered before, with its attributes
        return *this;
      }
    }
    FieldInfo field;
    field.Name = std::move(name);
    field.DeclaringType = &type_;
    field.ValueType = &Type::Of<M>();
    field.Get = [member](const void* self) { return std::any(static_cast<const T*>(self)->*member); };
    field.Set = [member](void* self, const std::any& value) {
      static_cast<T*>(self)->*member = detail::Unbox<M>(value);
    };
    field.ReadJson = [member](void* self, const Json& json, JsonBindContext& context) {
      JsonCodec<M>::Read(json, static_cast<T*>(self)->*member, context);
    };
    field.WriteJson = [member](const void* self, Json& json) {
      JsonCodec<M>::Write(static_cast<const T*>(self)->*member, json);
    };
    if constexpr (detail::ObjectHandle<M>::kIs) {
      using Handle = detail::ObjectHandle<M>;
      field.GetReferences = [member](const void* self) {
        return std::vector<std::shared_ptr<Object>>{Handle::Get(static_cast<const T*>(self)->*member)};
      };
      field.SetReferences = [member](void* self, const std::vector<std::shared_ptr<Object>>& references) {
        if (references.size() != 1) throw ArgumentError("Wrong number of references.");
        Handle::Set(static_cast<T*>(self)->*member, references[0]);
      };
    } else if constexpr (detail::kIsHandleList<M>) {
      using Handle = detail::ObjectHandle<typename M::value_type>;
      field.GetReferences = [member](const void* self) {
        std::vector<std::shared_ptr<Object>> out;
        for (const auto& item : static_cast<const T*>(self)->*member) out.push_back(Handle::Get(item));
        return out;
      };
      field.SetReferences = [member](void* self, const std::vector<std::shared_ptr<Object>>& references) {
        M& list = static_cast<T*>(self)->*member;
        if (references.size() != list.size()) throw ArgumentError("Wrong number of references.");
        for (size_t i = 0; i < list.size(); ++i) Handle::Set(list[i], references[i]);
      };
    }
    type_.fields_.push_back(std::move(field));
    last_ = LastMember::Field;
    return *this;
  }

  /// Lets the field `name`, registered before, show the references held deeper inside its value
  /// (a list of records, for one) to copies of object trees: `get(const T&)` lists them in order,
  /// null where there is none, and `set(T&, list)` puts back one replacement for each.
  template <class G, class S>
  TypeBuilder& References(const std::string& name, G get, S set) {
    for (auto& field : type_.fields_) {
      if (field.Name != name) continue;
      field.GetReferences = [get](const void* self) { return get(*static_cast<const T*>(self)); };
      field.SetReferences = [set](void* self, const std::vector<std::shared_ptr<Object>>& references) {
        set(*static_cast<T*>(self), references);
      };
      return *this;
    }
    throw ArgumentError("No field '" + name + "' to give references to.");
  }

  /// Registers a member function, so that it can be called by name with boxed arguments.
  template <class R, class C, class... A>
  requires std::is_same_v<C, T> TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
    return AddMethod<R, A...>(std::move(name), [method](T& self, auto&&... args) -> R {
      return (self.*method)(std::forward<decltype(args)>(args)...);
    });
  }
  template <class R, class C, class... A>
  requires std::is_same_v<C, T> TypeBuilder& Method(std::string name, R (C::*method)(A...) const) {
    return AddMethod<R, A...>(std::move(name), [method](T& self, auto&&... args) -> R {
      return (self.*method)(std::forward<decltype(args)>(args)...);
    });
  }

  /// Attaches an attribute object to the field or method registered just before; a field that was
  /// registered already (a repeated registration) keeps the attributes it has. Throws
  /// InvalidOperationError when no member came before, NullError for a null attribute.
  TypeBuilder& Attribute(std::shared_ptr<const Object> attribute) {
    if (!attribute) throw NullError("The attribute is missing.");
    if (last_ == LastMember::Field) {
      type_.fields_.back().Attributes.push_back(std::move(attribute));
    } else if (last_ == LastMember::Method) {
      type_.methods_.back().Attributes.push_back(std::move(attribute));
    } else if (last_ == LastMember::None) {
      throw InvalidOperationError("An attribute follows the field or method it describes.");
    }
    return *this;
  }

  /// Names the values of an enumeration, for texts, settings and formatting.
  TypeBuilder& Values(const std::vector<std::pair<T, std::string>>& values) requires std::is_enum_v<T> {
    type_.enumValues_.clear();
    for (const auto& [value, name] : values) type_.enumValues_.push_back({static_cast<std::int64_t>(value), name});
    return *this;
  }

  const Type& Get() const { return type_; }

 private:
  template <class R, class... A, class F>
  TypeBuilder& AddMethod(std::string name, F call) {
    MethodInfo info;
    info.Name = std::move(name);
    info.DeclaringType = &type_;
    info.Arity = sizeof...(A);
    info.Invoke = [call](void* self, std::span<const std::any> args) -> std::any {
      if (args.size() != sizeof...(A)) throw ArgumentError("Wrong number of arguments.");
      return InvokeWith<R, A...>(call, *static_cast<T*>(self), args, std::index_sequence_for<A...>{});
    };
    type_.methods_.push_back(std::move(info));
    last_ = LastMember::Method;
    return *this;
  }
  template <class R, class... A, class F, size_t... I>
  static std::any InvokeWith(F& call, T& self, std::span<const std::any> args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      call(self, detail::Unbox<A>(args[I])...);
      return {};
    } else {
      return std::any(call(self, detail::Unbox<A>(args[I])...));
    }
  }

  enum class LastMember { None, Field, Method, Known };
  Type& type_;
  LastMember last_ = LastMember::None;
};

namespace detail {
/// Splits "A, B, C" into names, for HULL_REGISTER_ENUM.
std::vector<std::string> SplitEnumNames(std::string_view text);
template <class E>
bool RegisterEnum(std::string_view names, const std::vector<E>& values) {
  auto split = SplitEnumNames(names);
  std::vector<std::pair<E, std::string>> pairs;
  for (size_t i = 0; i < values.size() && i < split.size(); ++i) pairs.emplace_back(values[i], split[i]);
  TypeBuilder<E>().Values(pairs);
  return true;
}
}  // namespace detail

#define HULL_CONCAT_INNER(a, b) a##b
#define HULL_CONCAT(a, b) HULL_CONCAT_INNER(a, b)

/// Registers T at load time; the braces that follow receive `type`, a TypeBuilder<T>&.
#define HULL_REGISTER_TYPE(T)                                                      \
  static void HULL_CONCAT(HullRegister_, __LINE__)(::hull::TypeBuilder<T> & type); \
  [[maybe_unused]] static const bool HULL_CONCAT(hullRegistered_, __LINE__) = [] { \
    ::hull::TypeBuilder<T> builder;                                                \
    HULL_CONCAT(HullRegister_, __LINE__)(builder);                                 \
    return true;                                                                   \
  }();                                                                             \
  static void HULL_CONCAT(HullRegister_, __LINE__)([[maybe_unused]] ::hull::TypeBuilder<T> & type)

/// Names the values of an enumeration at load time: HULL_REGISTER_ENUM(LoadType, LoadFromFile, LoadFromMemory).
#define HULL_REGISTER_ENUM(E, ...)                                      \
  [[maybe_unused]] static const bool HULL_CONCAT(hullEnum_, __LINE__) = \
      ::hull::detail::RegisterEnum<E>(#__VA_ARGS__, [] {                \
        using enum E;                                                   \
        return std::vector<E>{__VA_ARGS__};                             \
      }())

}  // namespace hull

// The JSON forms of the math types belong with the codecs above.
#include "hull/base/math/MathJson.h"
