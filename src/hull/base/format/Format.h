#pragma once

// The run-time formatter: composite texts such as "{0}", "{1,-5:F2}" and "{{", with invariant number
// formats whatever the process locale.
//
// A type takes part in three ways, tried in this order:
//  - a free function found by argument-dependent lookup, beside the type:
//        void FormatValue(std::string& out, const T& value, std::string_view spec);
//    which appends the text of `value`; `spec` is what follows ':' in the item (empty when none);
//  - the built-in forms: integers, float, double, bool, char, enumerations, texts, nullptr, pointers
//    and Ref (their target's text, empty for null);
//  - a `ToString()` member whose result converts to std::string_view or std::string.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "hull/base/reflect/Type.h"

namespace hull {

namespace detail {

/// One argument of a composite format, erased to a pointer and the function that appends it.
struct FormatArg {
  const void* value;
  void (*append)(std::string& out, const void* value, std::string_view spec);
};

/// Appends `format` with its items replaced. Throws FormatError for a malformed format text or a
/// specifier a value can't take; `out` may then hold part of the result.
void FormatComposite(std::string& out, std::string_view format, std::span<const FormatArg> args);

void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view spec);
void AppendUnsigned(std::string& out, std::uint64_t value, int bytes, std::string_view spec);
void AppendFloat(std::string& out, float value, std::string_view spec);
void AppendDouble(std::string& out, double value, std::string_view spec);
void AppendBool(std::string& out, bool value);
void AppendCodePoint(std::string& out, char32_t value);
void AppendEnum(std::string& out, const Type& type, std::int64_t value, std::uint64_t raw, bool isSigned, int bytes,
                std::string_view spec);
void AppendAddress(std::string& out, const void* pointer);
void AppendTypeName(std::string& out, const Type& type);

// Blocks ordinary lookup, so that only argument-dependent lookup finds a user's FormatValue.
void FormatValue() = delete;

template <class T>
concept HasFormatValue = requires(std::string& out, const T& value, std::string_view spec) {
  FormatValue(out, value, spec);
};

template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string_view>;
};

template <class T>
constexpr bool kIsSmartPointer = false;
template <class T>
constexpr bool kIsSmartPointer<std::shared_ptr<T>> = true;
template <class T, class D>
constexpr bool kIsSmartPointer<std::unique_ptr<T, D>> = true;

template <class T>
constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T>
concept Formattable = HasFormatValue<T> || HasToString<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
    std::is_convertible_v<const T&, std::string_view> || std::is_null_pointer_v<T> || std::is_pointer_v<T> ||
    kIsSmartPointer<T>;

template <class T>
void AppendValue(std::string& out, const T& value, std::string_view spec);

template <class P>
void AppendPointee(std::string& out, const P* pointer, std::string_view spec) {
  if (pointer == nullptr) return;
  if constexpr (std::is_void_v<P>) {
    AppendAddress(out, pointer);
  } else if constexpr (Formattable<P> && !std::is_pointer_v<P>) {
    AppendValue(out, *pointer, spec);
  } else if constexpr (std::is_polymorphic_v<P>) {
    // An object without a text of its own shows its dynamic type, as the type registry names it.
    if constexpr (std::is_base_of_v<Object, P>) {
      AppendTypeName(out, Type::Of(static_cast<const Object&>(*pointer)));
    } else {
      AppendTypeName(out, Type::Of<P>());
    }
  } else {
    AppendTypeName(out, Type::Of<P>());
  }
}

template <class T>
void AppendValue(std::string& out, const T& value, std::string_view spec) {
  if constexpr (HasFormatValue<T>) {
    FormatValue(out, value, spec);
  } else if constexpr (std::is_same_v<T, bool>) {
    AppendBool(out, value);
  } else if constexpr (std::is_same_v<T, char>) {
    out.push_back(value);
  } else if constexpr (kIsCharacter<T>) {
    AppendCodePoint(out, static_cast<char32_t>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    AppendSigned(out, static_cast<std::int64_t>(value), static_cast<int>(sizeof(T)), spec);
  } else if constexpr (std::is_integral_v<T>) {
    AppendUnsigned(out, static_cast<std::uint64_t>(value), static_cast<int>(sizeof(T)), spec);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, value, spec);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendDouble(out, static_cast<double>(value), spec);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    auto raw = static_cast<U>(value);
    AppendEnum(out, Type::Of<T>(), static_cast<std::int64_t>(raw), static_cast<std::uint64_t>(raw), std::is_signed_v<U>,
               static_cast<int>(sizeof(U)), spec);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (value != nullptr) out.append(value);
  } else if constexpr (std::is_null_pointer_v<T>) {
    // Null prints empty.
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out.append(std::string_view(value));
  } else if constexpr (std::is_pointer_v<T>) {
    AppendPointee(out, static_cast<const std::remove_pointer_t<T>*>(value), spec);
  } else if constexpr (kIsSmartPointer<T>) {
    AppendPointee(out, static_cast<const typename T::element_type*>(value.get()), spec);
  } else if constexpr (HasToString<T>) {
    out.append(std::string_view(value.ToString()));
  } else {
    static_assert(Formattable<T>, "the type has no text: give it a ToString() member or a FormatValue function");
  }
}

template <class T>
void AppendErased(std::string& out, const void* value, std::string_view spec) {
  AppendValue(out, *static_cast<const T*>(value), spec);
}

template <class T>
FormatArg MakeArg(const T& value) {
  if constexpr (std::is_array_v<T>) {
    static_assert(kIsCharacter<std::remove_cv_t<std::remove_extent_t<T>>>, "only arrays of characters are texts");
    using Text = const std::remove_cv_t<std::remove_extent_t<T>>*;
    return {reinterpret_cast<const void*>(value), [](std::string& out, const void* p, std::string_view) {
              if constexpr (std::is_same_v<Text, const char*>) {
                out.append(static_cast<const char*>(p));
              } else {
                for (Text c = static_cast<Text>(p); *c; ++c) AppendCodePoint(out, static_cast<char32_t>(*c));
              }
            }};
  } else {
    return {static_cast<const void*>(&value), &AppendErased<T>};
  }
}

}  // namespace detail

/// Appends `format` with each item "{index[,alignment][:spec]}" replaced by the text of that argument,
/// to the end of `out`; "{{" and "}}" stand for single braces. A positive alignment pads on the left,
/// a negative one on the right, counted in UTF-16 units. Reusing one `out` avoids allocation.
/// Throws FormatError for a malformed text, an index past the arguments or a spec a value refuses.
template <class... Args>
void FormatTo(std::string& out, std::string_view format, const Args&... args) {
  const std::array<detail::FormatArg, sizeof...(Args)> list{detail::MakeArg(args)...};
  detail::FormatComposite(out, format, list);
}

/// `format` with its items replaced; see FormatTo.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::string out;
  FormatTo(out, format, args...);
  return out;
}

/// The text "{0}" gives for `value`.
template <class T>
std::string ToString(const T& value) {
  std::string out;
  const detail::FormatArg arg = detail::MakeArg(value);
  arg.append(out, arg.value, {});
  return out;
}

/// The text "{0:spec}" gives for `value`. Throws FormatError for a spec the value refuses.
template <class T>
std::string ToString(const T& value, std::string_view spec) {
  std::string out;
  const detail::FormatArg arg = detail::MakeArg(value);
  arg.append(out, arg.value, spec);
  return out;
}

}  // namespace hull
