#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hull/resources/catalogue/ResourceInfo.h"
#include "hull/resources/lists/ResourceListCodec.h"

namespace hull {

/// One asset of a package record: its full name and the assets of other packages it needs.
struct ListAssetRecord {
  std::string AssetName;
  std::vector<std::string> DependencyAssetNames;
};

/// One package record of a package or version list.
struct ListResourceRecord {
  hull::ResourceName ResourceName;
  hull::LoadType LoadType = hull::LoadType::LoadFromFile;
  /// Bytes and CRC-32 of the package as it lies locally, its mask undone.
  std::int32_t Length = 0;
  std::int32_t HashCode = 0;
  std::string Md5Code;
  /// Bytes and CRC-32 as served; version lists only.
  std::int32_t ZipLength = 0;
  std::int32_t ZipHashCode = 0;
  std::vector<ListAssetRecord> Assets;
};

/// A named group: positions among the package records.
struct ListGroupRecord {
  std::string Name;
  std::vector<std::uint16_t> Indices;
};

/// What a package list or a version list holds, in record order.
struct CatalogueListContent {
  std::optional<std::string> ApplicableGameVersion;
  std::int32_t InternalResourceVersion = 0;
  std::vector<ListResourceRecord> Resources;
  std::vector<ListGroupRecord> Groups;
};

/// Writes the package list, the version list and the two resource lists in the layouts that
/// VersionListParseHelper reads (docs/formats/resource-lists.md), under the mask the caller
/// chooses. Pure: the same content and mask give the same bytes.
///
/// A text of more than 255 bytes throws ArgumentError "Text '{0}' is longer than 255 bytes."; more
/// records than an int32 counts, or a group index not below the package count, throws
/// ArgumentError. Nothing is returned then.
class VersionListWriter {
 public:
  VersionListWriter() = delete;

  /// "QZP": records without zip fields.
  static std::vector<std::byte> WritePackageList(const CatalogueListContent& content, const ListMask& mask);
  /// "QZV", uncompressed: records with zip fields.
  static std::vector<std::byte> WriteVersionList(const CatalogueListContent& content, const ListMask& mask);
  /// A read-only ("QZR") or read-write ("QZW") resource list of `entries`, in the map's order.
  static std::vector<std::byte> WriteResourceList(std::string_view header, const ReadWriteResourceInfoMap& entries,
                                                  const ListMask& mask);
};

}  // namespace hull
