#pragma once

#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"

namespace hull {

class DateTime;
class Decimal;
struct Color;
struct Color32;
struct Rect;

/// A box that holds one value of a known type, so that values of any type can sit side by side in
/// one map and be read back typed. `Variable<>` is the untyped base; `Variable<T>` holds a T.
/// Values that may be absent (texts, arrays, objects) are held as `std::optional` or `Ref`, and
/// the untyped value of an absent one is an empty `std::any`. Main thread only.
template <class T = void>
class Variable;

template <>
class Variable<void> : public Object {
 public:
  ~Variable() override = default;

  /// The type of the value held (not the variable's own class).
  virtual const hull::Type& Type() const = 0;
  /// The value as an untyped object; empty when the value is absent.
  virtual std::any GetValue() const = 0;
  /// Replaces the value. Throws CastError, leaving the value as it was, when `value` does not hold
  /// the variable's type, or is empty and the type can't be absent.
  virtual void SetValue(const std::any& value) = 0;
  /// Back to the type's default: zero, false, absent.
  virtual void Reset() = 0;
  /// "<Null>" for an absent value, else the value's text.
  virtual std::string ToString() const = 0;

 protected:
  Variable() = default;
  Variable(const Variable&) = default;
  Variable& operator=(const Variable&) = default;
};

namespace detail {
[[noreturn]] void ThrowVariableCast(const Type& expected, const std::any& actual);

/// How a held T is boxed, unboxed and printed.
template <class T>
struct VariableTraits {
  using Held = T;
  static std::any Box(const T& value) { return std::any(value); }
  // Kept out of line: inlined next to a known box, GCC 12 warns about the branch it can't take.
  [[gnu::noinline]] static T Unbox(const std::any& value) {
    if (const T* exact = std::any_cast<T>(&value)) return *exact;
    ThrowVariableCast(Type::Of<T>(), value);
  }
  static bool IsAbsent(const T&) { return false; }
};

template <class X>
struct VariableTraits<std::optional<X>> {
  using Held = X;
  static std::any Box(const std::optional<X>& value) { return value ? std::any(*value) : std::any(); }
  [[gnu::noinline]] static std::optional<X> Unbox(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    if (const X* exact = std::any_cast<X>(&value)) return *exact;
    ThrowVariableCast(Type::Of<X>(), value);
  }
  static bool IsAbsent(const std::optional<X>& value) { return !value; }
};

/// An object reference: unboxes from a Ref to X or from a Ref to Object that points to an X.
template <class X>
struct VariableTraits<Ref<X>> {
  using Held = X;
  static std::any Box(const Ref<X>& value) { return value ? std::any(value) : std::any(); }
  [[gnu::noinline]] static Ref<X> Unbox(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (const Ref<X>* exact = std::any_cast<Ref<X>>(&value)) return *exact;
    if constexpr (std::is_base_of_v<Object, X> && !std::is_same_v<X, Object>) {
      if (const Ref<Object>* object = std::any_cast<Ref<Object>>(&value)) {
        if (!*object) return nullptr;
        if (auto typed = std::dynamic_pointer_cast<X>(*object)) return typed;
      }
    }
    ThrowVariableCast(Type::Of<X>(), value);
  }
  static bool IsAbsent(const Ref<X>& value) { return !value; }
};

/// Any value at all.
template <>
struct VariableTraits<std::any> {
  using Held = std::any;
  static std::any Box(const std::any& value) { return value; }
  static std::any Unbox(const std::any& value) { return value; }
  static bool IsAbsent(const std::any& value) { return !value.has_value(); }
};

/// The text of a present value; overloads beside each held type (VariableText.cpp).
std::string VariableText(bool value);
std::string VariableText(std::int8_t value);
std::string VariableText(std::uint8_t value);
std::string VariableText(std::int16_t value);
std::string VariableText(std::uint16_t value);
std::string VariableText(std::int32_t value);
std::string VariableText(std::uint32_t value);
std::string VariableText(std::int64_t value);
std::string VariableText(std::uint64_t value);
std::string VariableText(float value);
std::string VariableText(double value);
std::string VariableText(char16_t value);
std::string VariableText(const std::string& value);
std::string VariableText(const std::any& value);
std::string VariableText(const Object& value);
std::string VariableText(const std::vector<std::uint8_t>& value);
std::string VariableText(const std::vector<char16_t>& value);
std::string VariableText(const DateTime& value);
std::string VariableText(const Decimal& value);
std::string VariableText(const glm::vec2& value);
std::string VariableText(const glm::vec3& value);
std::string VariableText(const glm::vec4& value);
std::string VariableText(const glm::quat& value);
std::string VariableText(const Color& value);
std::string VariableText(const Color32& value);
std::string VariableText(const Rect& value);
template <class X>
std::string VariableText(const std::optional<X>& value) {
  return VariableText(*value);
}
template <class X>
std::string VariableText(const Ref<X>& value) {
  if constexpr (std::is_base_of_v<Object, X>) {
    return VariableText(static_cast<const Object&>(*value));
  } else {
    return VariableText(*value);
  }
}
}  // namespace detail

template <class T>
class Variable : public Variable<void> {
 public:
  using ValueType = T;

  const hull::Type& Type() const override { return hull::Type::Of<typename detail::VariableTraits<T>::Held>(); }
  const T& Value() const { return m_Value; }
  /// Replaces the value with a T or anything a T is made from.
  template <class U>
  requires(!std::is_same_v<std::remove_cvref_t<U>, std::any> &&
           std::is_constructible_v<T, U&&>) void SetValue(U&& value) {
    m_Value = T(std::forward<U>(value));
  }
  std::any GetValue() const override { return detail::VariableTraits<T>::Box(m_Value); }
  void SetValue(const std::any& value) override { m_Value = detail::VariableTraits<T>::Unbox(value); }
  void Reset() override { m_Value = T(); }
  std::string ToString() const override {
    if (detail::VariableTraits<T>::IsAbsent(m_Value)) return "<Null>";
    using detail::VariableText;
    return VariableText(m_Value);
  }

 protected:
  Variable() : m_Value() {}
  explicit Variable(T value) : m_Value(std::move(value)) {}

 private:
  T m_Value;
};

}  // namespace hull
