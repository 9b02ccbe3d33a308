#pragma once

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hull/core/strings/StringHelper.h"

namespace hull {

/// The identity of one resource package: a name, never empty, and an optional variant. An absent
/// variant differs from an empty one. Immutable; copied by value. Main thread.
class ResourceName {
 public:
  /// A missing or empty `name` throws ArgumentError "Resource name is invalid."; a missing
  /// `variant` means the package has none.
  ResourceName(NullableText name, NullableText variant);

  ResourceName(const ResourceName& other) noexcept : parts_(other.parts_) { Hold(parts_); }
  ResourceName& operator=(const ResourceName& other) noexcept {
    Hold(other.parts_);  // first, for a name assigned to itself
    Drop(parts_);
    parts_ = other.parts_;
    return *this;
  }
  ~ResourceName() { Drop(parts_); }

  const std::string& Name() const { return parts_->name; }
  const std::optional<std::string>& Variant() const {
    return parts_->varied ? static_cast<const VariedParts&>(*parts_).variant : kNoVariant;
  }
  /// True whenever a variant is present, the empty one included.
  bool IsVariant() const { return parts_->varied; }
  /// Name alone without a variant, else "Name.Variant".
  const std::string& FullName() const {
    return parts_->varied ? static_cast<const VariedParts&>(*parts_).fullName : parts_->name;
  }
  const std::string& ToString() const { return FullName(); }

  /// Consistent with Equals: the hash of Name, XORed with the hash of Variant when there is one.
  std::int32_t GetHashCode() const { return parts_->hash; }

  /// Ordinal equality of Name and of Variant; two absent variants are equal, absent and empty not.
  bool Equals(const ResourceName& other) const;
  /// False for anything that does not hold a ResourceName.
  bool Equals(const std::any& other) const;
  friend bool operator==(const ResourceName& a, const ResourceName& b) { return a.Equals(b); }
  friend bool operator!=(const ResourceName& a, const ResourceName& b) { return !a.Equals(b); }

  /// Name first, then Variant, each in the system's text order (CompareResourceText); an absent
  /// variant comes before any present one. Zero exactly when Equals.
  std::int32_t CompareTo(const ResourceName& other) const;
  /// 1 for an empty `other`; ArgumentError "Type of value is invalid." when it holds no
  /// ResourceName.
  std::int32_t CompareTo(const std::any& other) const;

 private:
  // Shared by every copy: a name is copied into many tables, and a copy then costs no allocation.
  // Copies leave their source as it was (there is no moving), so no name is ever empty.
  // Most packages have no variant, and their names then take only these parts. The parts count
  // their holders themselves, so that a name is one pointer: the catalogue holds several copies
  // of every package's name, and one in each asset record it doesn't share.
  struct Parts {
    std::string name;
    std::int32_t hash = 0;
    bool varied = false;
    // Counted as shared ownership is, so that copies may go on any thread.
    mutable std::atomic<std::uint32_t> holders{1};
  };
  struct VariedParts : Parts {
    std::optional<std::string> variant;
    // "Name.Variant".
    std::string fullName;
  };
  static void Hold(const Parts* parts) noexcept { parts->holders.fetch_add(1, std::memory_order_relaxed); }
  static void Drop(const Parts* parts) noexcept {
    if (parts->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(parts);
  }
  static void Free(const Parts* parts) noexcept;

  static const std::optional<std::string> kNoVariant;
  const Parts* parts_;
};

/// The text order of resource names: letters compare without regard to case first, so "ab" comes
/// before "B"; texts equal but for case put the lower-case letter first at the first difference.
/// Zero only for identical texts, so it is a total order consistent with ordinal equality.
std::int32_t CompareResourceText(std::string_view a, std::string_view b);

/// The order, equality and hash of ResourceName that the catalogue's tables and the read-write
/// list use; each forwards to ResourceName. As a function object it is the "less" of the order.
class ResourceNameComparer {
 public:
  ResourceNameComparer() = default;

  std::int32_t Compare(const ResourceName& x, const ResourceName& y) const { return x.CompareTo(y); }
  bool Equals(const ResourceName& x, const ResourceName& y) const { return x.Equals(y); }
  std::int32_t GetHashCode(const ResourceName& obj) const { return obj.GetHashCode(); }

  bool operator()(const ResourceName& x, const ResourceName& y) const { return x.CompareTo(y) < 0; }
};

}  // namespace hull

template <>
struct std::hash<hull::ResourceName> {
  std::size_t operator()(const hull::ResourceName& name) const noexcept {
    return static_cast<std::uint32_t>(name.GetHashCode());
  }
};
