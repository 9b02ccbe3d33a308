#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/core/collections/GameAction.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/resources/catalogue/ResourceCatalogue.h"

namespace hull {

/// A resource list could not be read. What went wrong inside a reader is attached as the nested
/// exception (std::rethrow_if_nested).
HULL_DECLARE_ERROR(ResourceListError, Error)

/// One resource record as a reader hands it on.
struct ParsedResourceInfo {
  /// Absent from the resource-list reader and for packages without a variant.
  std::optional<std::string> Variant;
  hull::ResourceName ResourceName;
  hull::LoadType LoadType;
  /// Bytes, as loaded.
  std::int32_t Length;
  std::int32_t HashCode;
  /// Absent from the resource-list reader.
  std::optional<std::string> Md5Code;
  /// Bytes and CRC-32 as downloaded; 0 where the list has none.
  std::int32_t ZipLength;
  std::int32_t ZipHashCode;
  hull::ResourceState ResourceState;
};

/// One asset record as a reader hands it on.
struct ParsedAssetInfo {
  std::optional<std::string> Variant;
  std::string AssetName;
  hull::ResourceName ResourceName;
  std::vector<std::string> DependencyAssetNames;
};

/// Reads the package list, the version list (as served and as stored) and the read-only and
/// read-write resource lists (docs/formats/resource-lists.md) into a catalogue or into a caller's
/// delegate. Main thread; the calls are not re-entrant.
///
/// Every record is checked before it is used: a package whose full name is absolute, holds a ".."
/// segment ("\" counts as "/"), a NUL or "://", or is "list" or "version"; an MD5 text with "/",
/// "\" or NUL; a negative count or length, a count the bytes left can't hold, and a load type
/// above 3 are refused. Anything that goes wrong while reading (those, a list cut short, a bad
/// header, a duplicate the catalogue refuses, a delegate that throws) is raised again as the
/// reader's ResourceListError; the catalogue keeps what was added before.
///
/// Packages whose variant is neither absent nor the catalogue's current variant are left out of
/// the catalogue and its groups. The completion runs after a successful read, outside the wrapping.
class VersionListParseHelper {
 public:
  VersionListParseHelper() = delete;

  using OnParseResourceDele = Delegate<void(const ParsedResourceInfo& parsedResourceInfo)>;
  using OnParseAssetDele = Delegate<void(const ParsedAssetInfo& parsedAssetInfo)>;

  /// The most bytes a served version list may inflate to.
  static constexpr std::int64_t MaxVersionListLength = std::int64_t{256} << 20;

  /// Reads a package list into `resourceManager`: its versions, assets, packages (state InReadOnly)
  /// and groups. Empty bytes throw ResourceListError naming `fileUri` and `errorMessage` ("<Empty>"
  /// when missing or empty) before anything is read.
  static void ParsePackageVersionFile(ResourceCatalogue& resourceManager, std::string_view listHeader,
                                      NullableText fileUri, std::span<const std::byte> bytes, NullableText errorMessage,
                                      const GameAction<>& completeAct);
  /// Inflates a gzip-compressed version list (at most MaxVersionListLength bytes) and reads it into
  /// `resourceManager` with packages in state NotInLocal. Empty bytes throw ResourceListError
  /// "ResourceWebIniter ParsePackageList Error With No Data".
  static void ParseWebVersionList(ResourceCatalogue& resourceManager, std::string_view listHeader,
                                  NullableText versionFileUrl, std::span<const std::byte> bytes,
                                  const GameAction<>& completeAct);
  /// Reads a stored version list: versions, assets and groups go into `resourceManager`, each
  /// package record to `onParseResourceDele` instead. Empty bytes throw as ParseWebVersionList.
  static void ParseUpdateableVersionList(ResourceCatalogue& resourceManager, std::string_view listHeader,
                                         std::span<const std::byte> bytes, const GameAction<>& completeAct,
                                         const OnParseResourceDele& onParseResourceDele);
  /// Reads a read-only or read-write resource list, every record to `onParseResourceDele` (with only
  /// the name, load type, length and hash code). Empty bytes are an empty list: the completion
  /// runs and nothing else. `resourceManager` is not used and may be null.
  static void ParseResourceList(ResourceCatalogue* resourceManager, std::string_view listHeader,
                                std::span<const std::byte> bytes, const GameAction<>& completeAct,
                                const OnParseResourceDele& onParseResourceDele);
};

}  // namespace hull
