#pragma once

#include <cstdint>
#include <string_view>

namespace hull {

/// The fixed names and headers of the resource lists (docs/formats/resource-lists.md).
struct Constant {
  Constant() = delete;

  static constexpr std::int32_t DefaultPriority = 0;
  /// The package list and the version list, before the package file suffix.
  static constexpr std::string_view VersionListFileName = "version";
  /// The read-only and the read-write resource lists, before the package file suffix.
  static constexpr std::string_view ResourceListFileName = "list";
  /// Appended to the read-write list's full path for its backup.
  static constexpr std::string_view BackupFileSuffixName = ".bak";
  /// The only list format version.
  static constexpr std::uint8_t ReadWriteListVersionHeader = 0;
  static constexpr std::string_view PackageListHeader = "QZP";
  static constexpr std::string_view VersionListHeader = "QZV";
  static constexpr std::string_view ReadOnlyListHeader = "QZR";
  static constexpr std::string_view ReadWriteListHeader = "QZW";
};

}  // namespace hull
