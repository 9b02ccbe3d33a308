#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/ByteArena.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/resources/catalogue/ResourceGroup.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull {

/// The catalogue of one resource mode: the asset table, the resource table and the groups, with
/// the versions of the lists they were read from and the variant in use. A resource controller
/// owns one; the list readers fill it. Main thread.
///
/// Pointers returned by the lookups stay valid until the entry is removed or InitBaseInfo or
/// Clear replaces the tables.
class ResourceCatalogue {
 public:
  ResourceCatalogue() = default;
  ~ResourceCatalogue();
  ResourceCatalogue(const ResourceCatalogue&) = delete;
  ResourceCatalogue& operator=(const ResourceCatalogue&) = delete;

  /// The variant whose packages the readers take (besides those without a variant); absent takes
  /// only packages without one.
  const std::optional<std::string>& CurrentVariant() const { return currentVariant_; }
  void SetCurrentVariant(NullableText currentVariant);
  /// Whether a package of this name belongs to the catalogue: no variant, or the current one.
  bool IsUsable(const ResourceName& resourceName) const;

  /// The game version the lists were made for; absent until InitBaseInfo.
  const std::optional<std::string>& ApplicableGameVersion() const { return applicableGameVersion_; }
  std::int32_t InternalResourceVersion() const { return internalResourceVersion_; }

  /// Starts a new catalogue: stores the versions and replaces both tables with empty ones. The
  /// counts are hints for the tables' sizes. Groups made before keep counting the old table.
  void InitBaseInfo(NullableText applicableGameVersion, std::int32_t internalResourceVersion, std::int32_t assetCount,
                    std::int32_t resourceCount);
  /// Adds a package. A name already held throws DuplicateKeyError "Resource info '{0}' is already
  /// exist." with its full name; before InitBaseInfo, InvalidOperationError.
  void ProcessResourceInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                           std::int32_t hashCode, std::string md5Code, ResourceState resourceState);
  /// Removes a package, so that a controller can enter it again changed; false when absent.
  bool RemoveResourceInfo(const ResourceName& resourceName);
  /// Adds an asset. A name already held throws DuplicateKeyError "Asset info '{0}' is already
  /// exist."; before InitBaseInfo, InvalidOperationError.
  void ProcessAssetInfo(std::string assetName, const ResourceName& resourceName,
                        std::vector<std::string> dependencyAssetNames);
  /// ProcessAssetInfo for the list readers: the names are copied into the catalogue's own text,
  /// where they stay until the tables are replaced, so that an asset costs no allocation.
  void AddAssetInfo(std::string_view assetName, const ResourceName& resourceName,
                    std::span<const std::string_view> dependencyAssetNames);
  /// AddAssetInfo with what PrepareAssetInfo gave for the same name.
  void AddAssetInfo(std::string_view assetName, const ResourceName& resourceName,
                    std::span<const std::string_view> dependencyAssetNames, std::size_t prepared);
  /// Starts fetching the asset table's memory for `assetName` and gives what AddAssetInfo takes
  /// for it, so that a reader can go on reading the asset's other fields meanwhile.
  std::size_t PrepareAssetInfo(std::string_view assetName) const;

  /// The group of that name (missing means ""), made over the current resource table when new.
  /// Before InitBaseInfo there is no table and a new group throws NullError.
  ResourceGroup& GetOrAddResourceGroup(NullableText resourceGroupName);
  bool HasResourceGroup(NullableText resourceGroupName) const;
  /// The group of that name (missing means ""), or null.
  ResourceGroup* GetResourceGroup(NullableText resourceGroupName) const;
  /// The group of all packages, "", or null before it is made.
  ResourceGroup* GetResourceGroup() const { return GetResourceGroup(""); }

  /// A missing or empty name throws ArgumentError "Asset name is invalid."; null when absent.
  const AssetInfo* GetAssetInfo(NullableText assetName) const;
  const ResourceInfo* GetResourceInfo(const ResourceName& resourceName) const;
  /// Every asset whose package name (the variant not compared) is exactly `resourceName`, in
  /// table order. Before InitBaseInfo, InvalidOperationError.
  std::vector<const AssetInfo*> FindAssetInfosFromResource(std::string_view resourceName) const;

  /// Null until InitBaseInfo.
  const AssetInfoTable* AssetInfos() const { return assetInfos_.get(); }
  const Ref<ResourceInfoTable>& ResourceInfos() const { return resourceInfos_; }
  const OrderedMap<std::string, Ref<ResourceGroup>>& ResourceGroups() const { return m_ResourceGroups; }

  /// 0 while the table is absent.
  std::int32_t AssetCount() const;
  std::int32_t ResourceCount() const;
  std::int32_t ResourceGroupCount() const { return static_cast<std::int32_t>(m_ResourceGroups.size()); }

  /// Drops both tables and empties the groups; the versions and the variant stay.
  void Clear();

 private:
  OrderedMap<std::string, Ref<ResourceGroup>> m_ResourceGroups;
  // The names of the asset table's records; replaced with the table, and outlives it.
  ByteArena assetNames_;
  std::unique_ptr<AssetInfoTable> assetInfos_;
  Ref<ResourceInfoTable> resourceInfos_;
  std::optional<std::string> currentVariant_;
  std::optional<std::string> applicableGameVersion_;
  std::int32_t internalResourceVersion_ = 0;
  // The dependencies of the asset added last, in assetNames_; last, so that the members before
  // keep their places for code built against them.
  std::span<const std::string_view> lastDependencies_;
  // A run of assets of one package added in a row, which follow one another in the table's order:
  // the package name they point at, the first of them and how many.
  struct PackageRun {
    ResourceName package;
    AssetInfoTable::const_iterator first;
    std::size_t count = 0;
  };
  // The asset table's runs in order; replaced with the table, and outlives it.
  std::deque<PackageRun> packageRuns_;
};

}  // namespace hull
