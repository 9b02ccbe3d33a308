#include "hull/resources/catalogue/ResourceInfo.h"

#include <climits>
#include <cstdint>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

HULL_REGISTER_ENUM(LoadType, LoadFromFile, LoadFromMemory, LoadFromMemoryAndQuickDecrypt, LoadFromMemoryAndDecrypt);
HULL_REGISTER_ENUM(ResourceState, NotInLocal, InReadOnly, InReadWrite);

namespace {
std::uint32_t Counted(std::size_t count) {
  if (count > UINT32_MAX) throw ArgumentError("An asset record holds at most 4 GiB of names.");
  return static_cast<std::uint32_t>(count);
}
}  // namespace

AssetInfo::AssetInfo(std::string assetName, hull::ResourceName resourceName,
                     std::vector<std::string> dependencyAssetNames)
    : resourceName_(std::move(resourceName)) {
  TakeOwnCopy(assetName, dependencyAssetNames);
}

AssetInfo::AssetInfo(std::string assetName, Ref<const hull::ResourceName> resourceName,
                     std::vector<std::string> dependencyAssetNames)
    : resourceName_(resourceName ? *resourceName : throw NullError("Resource name is invalid.")) {
  TakeOwnCopy(assetName, dependencyAssetNames);
}

template <class Names>
void AssetInfo::TakeOwnCopy(std::string_view assetName, const Names& dependencyAssetNames) {
  std::size_t textSize = assetName.size();
  for (std::string_view dependency : dependencyAssetNames) textSize += dependency.size();
  Counted(textSize);
  Counted(dependencyAssetNames.size());
  auto names = std::make_unique<std::byte[]>(NamesSize(dependencyAssetNames.size(), textSize));
  const auto [name, dependencies] = LayOutNames(names.get(), assetName, dependencyAssetNames);
  names_ = std::move(names);
  name_ = name.data();
  nameSize_ = static_cast<std::uint32_t>(name.size());
  dependencies_ = dependencies.data();
  dependencyCount_ = static_cast<std::uint32_t>(dependencies.size());
}

AssetInfo::AssetInfo(const AssetInfo& other) : resourceName_(other.resourceName_) {
  TakeOwnCopy(other.AssetName(), other.GetDependencyAssetNames());
}

AssetInfo::AssetInfo(AssetInfo&& other) noexcept
    : dependencies_(std::exchange(other.dependencies_, nullptr)),
      name_(std::exchange(other.name_, "")),
      nameSize_(std::exchange(other.nameSize_, 0)),
      dependencyCount_(std::exchange(other.dependencyCount_, 0)),
      resourceName_(other.resourceName_),
      names_(std::move(other.names_)) {}

AssetInfo& AssetInfo::operator=(const AssetInfo& other) {
  if (this != &other) {
    // The copy is made before anything of this record goes, so a failure leaves it as it was.
    AssetInfo copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AssetInfo& AssetInfo::operator=(AssetInfo&& other) noexcept {
  if (this != &other) {
    dependencies_ = std::exchange(other.dependencies_, nullptr);
    name_ = std::exchange(other.name_, "");
    nameSize_ = std::exchange(other.nameSize_, 0);
    dependencyCount_ = std::exchange(other.dependencyCount_, 0);
    resourceName_ = other.resourceName_;
    names_ = std::move(other.names_);
  }
  return *this;
}

}  // namespace hull
