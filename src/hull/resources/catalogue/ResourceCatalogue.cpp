#include "hull/resources/catalogue/ResourceCatalogue.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "hull/base/error/Error.h"

namespace hull {

namespace {
std::optional<std::string> ToOptional(NullableText text) {
  if (text.IsMissing()) return std::nullopt;
  return std::string(text.View());
}
}  // namespace

ResourceCatalogue::~ResourceCatalogue() {
  // The records go before the package names they point at.
  assetInfos_.reset();
}

void ResourceCatalogue::SetCurrentVariant(NullableText currentVariant) {
  currentVariant_ = ToOptional(currentVariant);
}

bool ResourceCatalogue::IsUsable(const ResourceName& resourceName) const {
  return !resourceName.Variant() || resourceName.Variant() == currentVariant_;
}

void ResourceCatalogue::InitBaseInfo(NullableText applicableGameVersion, std::int32_t internalResourceVersion,
                                     std::int32_t assetCount, std::int32_t resourceCount) {
  // The counts come from a file: they size the tables only up to a bound, and the tables grow
  // beyond it as entries arrive.
  constexpr std::int32_t kMostReserved = 1 << 18;
  applicableGameVersion_ = ToOptional(applicableGameVersion);
  internalResourceVersion_ = internalResourceVersion;
  assetInfos_ = std::make_unique<AssetInfoTable>();
  // The names of most assets take 32 bytes or more.
  constexpr std::size_t kNameBytesPerAsset = 32;
  const auto assets = static_cast<std::size_t>(std::clamp(assetCount, 0, kMostReserved));
  assetNames_ = ByteArena();
  if (assets > 0) assetNames_.Reserve(assets * kNameBytesPerAsset);
  lastDependencies_ = {};
  packageRuns_.clear();
  assetInfos_->reserve(assets);
  resourceInfos_ = MakeRef<ResourceInfoTable>();
  resourceInfos_->reserve(static_cast<std::size_t>(std::clamp(resourceCount, 0, kMostReserved)));
}

void ResourceCatalogue::ProcessResourceInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                                            std::int32_t hashCode, std::string md5Code, ResourceState resourceState) {
  if (!resourceInfos_) throw InvalidOperationError("The resource table is not created yet.");
  // One lookup: the record is made only when the name is new.
  if (!resourceInfos_
           ->try_emplace(resourceName, resourceName, loadType, length, hashCode, std::move(md5Code), resourceState)
           .second) {
    throw DuplicateKeyError(StringHelper::FormatS("Resource info '{0}' is already exist.", resourceName.FullName()));
  }
}

bool ResourceCatalogue::RemoveResourceInfo(const ResourceName& resourceName) {
  return resourceInfos_ && resourceInfos_->erase(resourceName) > 0;
}

void ResourceCatalogue::ProcessAssetInfo(std::string assetName, const ResourceName& resourceName,
                                         std::vector<std::string> dependencyAssetNames) {
  std::vector<std::string_view> dependencies(dependencyAssetNames.begin(), dependencyAssetNames.end());
  AddAssetInfo(assetName, resourceName, dependencies);
}

std::size_t ResourceCatalogue::PrepareAssetInfo(std::string_view assetName) const {
  return assetInfos_ ? assetInfos_->HashFor(assetName) : 0;
}

void ResourceCatalogue::AddAssetInfo(std::string_view assetName, const ResourceName& resourceName,
                                     std::span<const std::string_view> dependencyAssetNames) {
  // The table's memory is fetched while the names are copied.
  AddAssetInfo(assetName, resourceName, dependencyAssetNames, PrepareAssetInfo(assetName));
}

void ResourceCatalogue::AddAssetInfo(std::string_view assetName, const ResourceName& resourceName,
                                     std::span<const std::string_view> dependencyAssetNames, std::size_t prepared) {
  if (!assetInfos_) throw InvalidOperationError("The asset table is not created yet.");
  std::size_t textSize = assetName.size();
  for (std::string_view dependency : dependencyAssetNames) textSize += dependency.size();
  if (textSize > UINT32_MAX || dependencyAssetNames.size() > UINT32_MAX) {
    throw ArgumentError(StringHelper::FormatS("The names of asset '{0}' are too long.", assetName));
  }
  // The assets of one package mostly need the same assets. A dependency named as the one in the
  // same place of the asset before takes that text, and a list the same as the one before is
  // that list, so that such names are stored once.
  const std::span<const std::string_view> previous = lastDependencies_;
  const auto shared = [&previous, &dependencyAssetNames](std::size_t at) {
    return at < previous.size() && previous[at] == dependencyAssetNames[at];
  };
  std::size_t newText = 0;
  bool sameList = previous.size() == dependencyAssetNames.size();
  for (std::size_t at = 0; at < dependencyAssetNames.size(); ++at) {
    if (!shared(at)) {
      sameList = false;
      newText += dependencyAssetNames[at].size();
    }
  }
  // The names go into the catalogue's text first; a duplicate leaves its copy unused there.
  std::span<const std::string_view> dependencies = previous;
  if (!sameList) {
    auto* views = reinterpret_cast<std::string_view*>(assetNames_.Allocate(
        dependencyAssetNames.size() * sizeof(std::string_view) + newText, alignof(std::string_view)));
    char* text = reinterpret_cast<char*>(views + dependencyAssetNames.size());
    for (std::size_t at = 0; at < dependencyAssetNames.size(); ++at) {
      if (shared(at)) {
        ::new (views + at) std::string_view(previous[at]);
      } else {
        const std::string_view dependency = dependencyAssetNames[at];
        std::copy(dependency.begin(), dependency.end(), text);
        ::new (views + at) std::string_view(text, dependency.size());
        text += dependency.size();
      }
    }
    dependencies = std::span<const std::string_view>(views, dependencyAssetNames.size());
  }
  char* name = reinterpret_cast<char*>(assetNames_.Allocate(assetName.size(), 1));
  std::copy(assetName.begin(), assetName.end(), name);
  lastDependencies_ = dependencies;
  // The assets of a package come in a row, and share the catalogue's copy of its name.
  if (packageRuns_.empty() || packageRuns_.back().package != resourceName)
    packageRuns_.push_back({resourceName, {}, 0});
  PackageRun& run = packageRuns_.back();
  const auto [at, added] = assetInfos_->insert(
      AssetInfo(AssetInfo::Viewed{}, std::string_view(name, assetName.size()), run.package, dependencies), prepared);
  if (!added) throw DuplicateKeyError(StringHelper::FormatS("Asset info '{0}' is already exist.", assetName));
  if (run.count++ == 0) run.first = at;
}

ResourceGroup& ResourceCatalogue::GetOrAddResourceGroup(NullableText resourceGroupName) {
  const std::string name(resourceGroupName.View());
  if (auto found = m_ResourceGroups.find(name); found != m_ResourceGroups.end()) return *found->second;
  auto group = MakeRef<ResourceGroup>(name, resourceInfos_);
  ResourceGroup& result = *group;
  m_ResourceGroups.try_emplace(name, std::move(group));
  return result;
}

bool ResourceCatalogue::HasResourceGroup(NullableText resourceGroupName) const {
  return m_ResourceGroups.contains(std::string(resourceGroupName.View()));
}

ResourceGroup* ResourceCatalogue::GetResourceGroup(NullableText resourceGroupName) const {
  auto found = m_ResourceGroups.find(std::string(resourceGroupName.View()));
  return found == m_ResourceGroups.end() ? nullptr : found->second.get();
}

const AssetInfo* ResourceCatalogue::GetAssetInfo(NullableText assetName) const {
  if (assetName.IsMissingOrEmpty()) throw ArgumentError("Asset name is invalid.");
  if (!assetInfos_) return nullptr;
  auto found = assetInfos_->find(assetName.View());
  return found == assetInfos_->end() ? nullptr : &*found;
}

const ResourceInfo* ResourceCatalogue::GetResourceInfo(const ResourceName& resourceName) const {
  if (!resourceInfos_) return nullptr;
  auto found = resourceInfos_->find(resourceName);
  return found == resourceInfos_->end() ? nullptr : &found->second;
}

std::vector<const AssetInfo*> ResourceCatalogue::FindAssetInfosFromResource(std::string_view resourceName) const {
  if (!assetInfos_) throw InvalidOperationError("The asset table is not created yet.");
  // By runs: a package's assets mostly come in one run, so that this looks at each package once
  // rather than at every asset.
  std::vector<const AssetInfo*> result;
  for (const PackageRun& run : packageRuns_) {
    if (run.package.Name() != resourceName) continue;
    auto at = run.first;
    for (std::size_t n = 0; n < run.count; ++n, ++at) result.push_back(&*at);
  }
  return result;
}

std::int32_t ResourceCatalogue::AssetCount() const {
  return assetInfos_ ? static_cast<std::int32_t>(assetInfos_->size()) : 0;
}

std::int32_t ResourceCatalogue::ResourceCount() const {
  return resourceInfos_ ? static_cast<std::int32_t>(resourceInfos_->size()) : 0;
}

void ResourceCatalogue::Clear() {
  assetInfos_.reset();
  assetNames_ = ByteArena();
  lastDependencies_ = {};
  packageRuns_.clear();
  resourceInfos_.reset();
  m_ResourceGroups.clear();
}

}  // namespace hull
