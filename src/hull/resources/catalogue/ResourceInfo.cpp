/*
 * Gives asset records their own storage for names and carries it through copy, move and
 * destruction. Constructors and copies build the package name in the record's union member, then
 * TakeOwnCopy packs the asset name and the dependencies into one heap block. A record owns that
 * block exactly when resourceName_ points at its own member, so that pointer decides what a move
 * hands over and what is released.
 */
#include "hull/resources/catalogue/ResourceInfo.h"

#include <climits>
#include <cstdint>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

HULL_REGISTER_ENUM(LoadType, LoadFromFile, LoadFromMemory, LoadFromMemoryAndQuickDecrypt, LoadFromMemoryAndDecrypt);
HULL_REGISTER_ENUM(ResourceState, NotInLocal, InReadOnly, InReadWrite);

namespace {
// The record keeps its sizes in 32 bits, so a larger one is refused before the narrowing casts
// could cut it.
std::uint32_t Counted(std::size_t count) {
  if (count > UINT32_MAX) throw ArgumentError("An asset record holds at most 4 GiB of names.");
  return static_cast<std::uint32_t>(count);
}
}  // namespace

AssetInfo::AssetInfo(std::string assetName, hull::ResourceName resourceName,
                     std::vector<std::string> dependencyAssetNames)
    : resourceName_(&ownResourceName_) {
  ::new (&ownResourceName_) hull::ResourceName(std::move(resourceName));
  TakeOwnCopy(assetName, dependencyAssetNames);
}

AssetInfo::AssetInfo(std::string assetName, Ref<const hull::ResourceName> resourceName,
                     std::vector<std::string> dependencyAssetNames)
    : resourceName_(&ownResourceName_) {
  // Thrown before the package name is built in the union, so there is nothing to drop.
  if (!resourceName) throw NullError("Resource name is invalid.");
  ::new (&ownResourceName_) hull::ResourceName(*resourceName);
  TakeOwnCopy(assetName, dependencyAssetNames);
}

AssetInfo::AssetInfo(const AssetInfo& other) : resourceName_(&ownResourceName_) {
  ::new (&ownResourceName_) hull::ResourceName(other.ResourceName());
  TakeOwnCopy(other.AssetName(), other.GetDependencyAssetNames());
}

// Runs with the package name in place; a failure to copy the names drops it again.
template <class Names>
void AssetInfo::TakeOwnCopy(std::string_view assetName, const Names& dependencyAssetNames) {
  try {
    std::size_t textSize = assetName.size();
    for (std::string_view dependency : dependencyAssetNames) textSize += dependency.size();
    // Bounding the sum of all texts bounds the asset name's size too.
    Counted(textSize);
    Counted(dependencyAssetNames.size());
    // Two dependencies with 16-byte views and 20 bytes of text in all take 2 * 16 + 20 = 52 bytes.
    auto names = std::make_unique<std::byte[]>(NamesSize(dependencyAssetNames.size(), textSize));
    const auto [name, dependencies] = LayOutNames(names.get(), assetName, dependencyAssetNames);
    name_ = name.data();
    nameSize_ = static_cast<std::uint32_t>(name.size());
    dependencies_ = dependencies.data();
    dependencyCount_ = static_cast<std::uint32_t>(dependencies.size());
    names.release();  // OwnNames() from now on
  } catch (...) {
    // The constructor has not finished, so the destructor will not run, and a union member is not
    // destroyed by itself.
    ownResourceName_.~ResourceName();
    throw;
  }
}

// A record moved from keeps its package name, and no names.
AssetInfo::AssetInfo(AssetInfo&& other) noexcept
    : dependencies_(other.dependencies_),
      name_(other.name_),
      nameSize_(other.nameSize_),
      dependencyCount_(other.dependencyCount_),
      resourceName_(other.resourceName_) {
  if (other.KeepsOwnNames()) {
    // The copied pointer leads into the other record, so it is turned to this record's own member.
    resourceName_ = &ownResourceName_;
    ::new (&ownResourceName_) hull::ResourceName(other.ownResourceName_);
    // The block now belongs to this record; the nulls and zero counts keep the other's destructor
    // from freeing it again.
    other.dependencies_ = nullptr;
    other.name_ = nullptr;
    other.nameSize_ = 0;
    other.dependencyCount_ = 0;
  }
}

void AssetInfo::ReleaseOwnNames() noexcept {
  // After a move this is null, which delete[] accepts.
  delete[] OwnNames();
  ownResourceName_.~ResourceName();
}

AssetInfo& AssetInfo::operator=(const AssetInfo& other) {
  if (this != &other) {
    // The copy is made before anything of this record goes, so a failure leaves it as it was.
    AssetInfo copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AssetInfo& AssetInfo::operator=(AssetInfo&& other) noexcept {
  // Moving a record onto itself would otherwise release the names it is about to read.
  if (this != &other) {
    if (KeepsOwnNames()) ReleaseOwnNames();
    ::new (this) AssetInfo(std::move(other));
  }
  return *this;
}

}  // namespace hull
