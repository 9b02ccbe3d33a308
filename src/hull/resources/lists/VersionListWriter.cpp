/*
 * Turns list contents into bytes by appending each field to a ResourceListWriter in a fixed order,
 * with counts written ahead of the records they count. Package and version lists share one routine
 * and differ in the header and in two zip fields per package, while resource lists are flat
 * entries without assets or groups. No state survives a call, and the order and width of the
 * writes are the format itself, so a change here needs the same change in the reader.
 */
#include "hull/resources/lists/VersionListWriter.h"

#include <limits>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/resources/lists/Constant.h"

namespace hull {

namespace {

// Narrows a container size to the int32 the format stores. The comparison is made in size_t,
// before the cast, so 2147483647 passes and 2147483648 throws instead of turning negative; `what`
// is the noun put into the message.
std::int32_t CountOf(std::size_t size, std::string_view what) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw ArgumentError(Format("The list has too many {0}.", what));
  }
  return static_cast<std::int32_t>(size);
}

std::vector<std::byte> WriteCatalogueList(const CatalogueListContent& content, const ListMask& mask,
                                          std::string_view header, bool withZip) {
  ResourceListWriter out;
  out.WriteHead(header, mask);
  out.WriteOptionalMaskedString(content.ApplicableGameVersion, mask);
  out.WriteInt32(content.InternalResourceVersion);
  // The total over all packages stands before the first record, so it takes a pass of its own;
  // with packages of 2, 0 and 3 assets it is 5. Each package still writes its own count further
  // down.
  std::size_t assetCount = 0;
  for (const auto& resource : content.Resources) assetCount += resource.Assets.size();
  out.WriteInt32(CountOf(assetCount, "assets"));
  const std::int32_t resourceCount = CountOf(content.Resources.size(), "packages");
  out.WriteInt32(resourceCount);
  for (const auto& resource : content.Resources) {
    out.WriteMaskedString(resource.ResourceName.Name(), mask);
    out.WriteOptionalMaskedString(resource.ResourceName.Variant(), mask);
    out.WriteByte(static_cast<std::uint8_t>(resource.LoadType));
    out.WriteInt32(resource.Length);
    out.WriteInt32(resource.HashCode);
    out.WriteLengthPrefixedString(resource.Md5Code);
    // Nothing in the record marks whether these two fields are present; a reader has to know it
    // from the list's header.
    if (withZip) {
      out.WriteInt32(resource.ZipLength);
      out.WriteInt32(resource.ZipHashCode);
    }
    // Asset and dependency names are keyed by the package's own hash code, not the file mask.
    const ListMask key = HashCodeMask(resource.HashCode);
    out.WriteInt32(CountOf(resource.Assets.size(), "assets"));
    for (const auto& asset : resource.Assets) {
      out.WriteMaskedString(asset.AssetName, key);
      out.WriteInt32(CountOf(asset.DependencyAssetNames.size(), "dependencies"));
      for (const auto& dependency : asset.DependencyAssetNames) out.WriteMaskedString(dependency, key);
    }
  }
  out.WriteInt32(CountOf(content.Groups.size(), "groups"));
  for (const auto& group : content.Groups) {
    out.WriteMaskedString(group.Name, mask);
    out.WriteInt32(CountOf(group.Indices.size(), "indices"));
    for (const std::uint16_t index : group.Indices) {
      // Indices are zero-based positions in content.Resources: of 3 packages, 2 is the last valid
      // index and 3 throws. Being uint16, an index cannot name a package beyond position 65535.
      if (index >= resourceCount) {
        throw ArgumentError(Format("Group '{0}' names package {1} of {2}.", group.Name, index, resourceCount));
      }
      out.WriteUInt16(index);
    }
  }
  return std::move(out.Bytes());
}

}  // namespace

std::vector<std::byte> VersionListWriter::WritePackageList(const CatalogueListContent& content, const ListMask& mask) {
  return WriteCatalogueList(content, mask, Constant::PackageListHeader, false);
}

std::vector<std::byte> VersionListWriter::WriteVersionList(const CatalogueListContent& content, const ListMask& mask) {
  return WriteCatalogueList(content, mask, Constant::VersionListHeader, true);
}

// The header is written as given and is all that tells the read-only list from the read-write one
// here. An empty map gives a head and a count of 0.
std::vector<std::byte> VersionListWriter::WriteResourceList(std::string_view header,
                                                            const ReadWriteResourceInfoMap& entries,
                                                            const ListMask& mask) {
  ResourceListWriter out;
  out.WriteHead(header, mask);
  out.WriteInt32(CountOf(entries.size(), "entries"));
  for (const auto& [name, info] : entries) {
    out.WriteMaskedString(name.Name(), mask);
    out.WriteOptionalMaskedString(name.Variant(), mask);
    out.WriteByte(static_cast<std::uint8_t>(info.LoadType()));
    out.WriteInt32(info.Length());
    out.WriteInt32(info.HashCode());
  }
  return std::move(out.Bytes());
}

}  // namespace hull
