#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/Type.h"

namespace hull {

/// A (type, name) key, under which state machines and object pools are registered. Names compare
/// exactly (case matters).
class TypeNamePair {
 public:
  /// A pair without a type: it compares, but ToString raises.
  TypeNamePair() = default;
  /// Throws NullError "Type is invalid." for a null type.
  explicit TypeNamePair(const hull::Type* type) : TypeNamePair(type, std::string()) {}
  TypeNamePair(const hull::Type* type, std::string name);
  /// A null name is the empty name.
  TypeNamePair(const hull::Type* type, const char* name) : TypeNamePair(type, std::string(name ? name : "")) {}

  const hull::Type* Type() const { return type_; }
  const std::string& Name() const { return name_; }

  bool Equals(const TypeNamePair& other) const { return type_ == other.type_ && name_ == other.name_; }
  /// False unless `other` holds a TypeNamePair equal to this one.
  bool Equals(const std::any& other) const {
    const auto* pair = std::any_cast<TypeNamePair>(&other);
    return pair && Equals(*pair);
  }
  friend bool operator==(const TypeNamePair& a, const TypeNamePair& b) { return a.Equals(b); }

  /// The type's hash combined with the name's by exclusive or.
  std::int32_t GetHashCode() const;
  /// The type's full name, followed by a full stop and the name when there is one. Throws
  /// InvalidOperationError "Type is invalid." for a pair without a type.
  std::string ToString() const;

 private:
  const hull::Type* type_ = nullptr;
  std::string name_;
};

}  // namespace hull

template <>
struct std::hash<hull::TypeNamePair> {
  std::size_t operator()(const hull::TypeNamePair& pair) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(pair.GetHashCode()));
  }
};
