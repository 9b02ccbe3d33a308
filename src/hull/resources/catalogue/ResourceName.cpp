/*
 * Builds, compares and frees the shared, immutable parts behind a package name. The constructor
 * works out the hash and full name once, so copies only count holders and lookups compare the
 * stored hash first. Equality is ordinal, while ordering ignores case until a tie has to be
 * broken; both agree on which names are the same, as the tables need.
 */
#include "hull/resources/catalogue/ResourceName.h"

#include <algorithm>
#include <memory>

#include "hull/base/error/Error.h"

namespace hull {

namespace {

// Folds the upper half of a 64-bit hash into the lower, so that all its bits count. The value
// follows the standard library's std::hash and suits lookups within one run, not storage.
std::int32_t HashText(std::string_view text) {
  const std::size_t hash = std::hash<std::string_view>{}(text);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Absent before present; then the text order.
std::int32_t CompareOptional(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  return CompareResourceText(*a, *b);
}

}  // namespace

std::int32_t CompareResourceText(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII whatever the sign of char.
    const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
    const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Reached only when the texts differ at most in case, so at a difference one letter is
  // lower-case: "aB" against "Ab" gives -1.
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] >= 'a' && a[i] <= 'z' ? -1 : 1;
  }
  return 0;
}

const std::optional<std::string> ResourceName::kNoVariant;

ResourceName::ResourceName(NullableText name, NullableText variant) {
  if (name.IsMissingOrEmpty()) throw ArgumentError("Resource name is invalid.");
  if (variant.IsMissing()) {
    auto parts = std::make_unique<Parts>();
    parts->name = std::string(name.View());
    parts->hash = HashText(parts->name);
    // The count starts at 1, which stands for this name; Drop undoes it.
    parts_ = parts.release();
    return;
  }
  auto parts = std::make_unique<VariedParts>();
  parts->name = std::string(name.View());
  parts->varied = true;
  parts->variant = std::string(variant.View());
  // A name equal to its variant hashes to 0, and swapping the two gives the same hash, so Equals
  // still compares the texts.
  parts->hash = HashText(parts->name) ^ HashText(*parts->variant);
  parts->fullName.reserve(parts->name.size() + 1 + parts->variant->size());
  parts->fullName.append(parts->name).append(1, '.').append(*parts->variant);
  parts_ = parts.release();
}

void ResourceName::Free(const Parts* parts) noexcept {
  // Parts has no virtual destructor, so the flag picks the type to delete; through the base, the
  // variant and full name would not be destroyed.
  if (parts->varied) {
    delete static_cast<const VariedParts*>(parts);
  } else {
    delete parts;
  }
}

bool ResourceName::Equals(const ResourceName& other) const {
  // Full names are not compared: "a.b" without a variant and "a" with variant "b" read alike but
  // differ.
  return parts_ == other.parts_ ||
         (parts_->hash == other.parts_->hash && parts_->name == other.parts_->name && Variant() == other.Variant());
}

bool ResourceName::Equals(const std::any& other) const {
  const auto* name = std::any_cast<ResourceName>(&other);
  return name && Equals(*name);
}

std::int32_t ResourceName::CompareTo(const ResourceName& other) const {
  if (parts_ == other.parts_) return 0;
  const std::int32_t byName = CompareResourceText(parts_->name, other.parts_->name);
  return byName != 0 ? byName : CompareOptional(Variant(), other.Variant());
}

std::int32_t ResourceName::CompareTo(const std::any& other) const {
  if (!other.has_value()) return 1;
  const auto* name = std::any_cast<ResourceName>(&other);
  if (!name) throw ArgumentError("Type of value is invalid.");
  return CompareTo(*name);
}

}  // namespace hull
