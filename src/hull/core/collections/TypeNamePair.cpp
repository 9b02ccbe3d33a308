/*
 * Builds, hashes and prints a key of a type and a name, refusing a null type on construction.
 */
#include "hull/core/collections/TypeNamePair.h"

namespace hull {

TypeNamePair::TypeNamePair(const hull::Type* type, std::string name) : type_(type), name_(std::move(name)) {
  if (!type) throw NullError("Type is invalid.");
}

std::int32_t TypeNamePair::GetHashCode() const {
  std::size_t typeHash = type_ ? std::hash<std::type_index>()(type_->Index()) : 0;
  std::size_t hash = typeHash ^ std::hash<std::string>()(name_);
  // Folds the upper 32 bits into the lower ones, so the narrowing does not simply discard them.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

std::string TypeNamePair::ToString() const {
  if (!type_) throw InvalidOperationError("Type is invalid.");
  if (name_.empty()) return type_->FullName();
  return type_->FullName() + "." + name_;
}

}  // namespace hull
