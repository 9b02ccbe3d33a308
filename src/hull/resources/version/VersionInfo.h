#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hull {

/// The resource part of the version file: which resource set is current and how to fetch and
/// check its version list. Field names are the JSON keys.
struct SourceVersionData {
  SourceVersionData() = default;

  /// Compared with the local version list's version.
  std::int32_t InternalResourceVersion = 0;
  /// The update folder, relative to the versioned content folder.
  std::string UpdatePrefixUri;
  /// Bytes of the decompressed version list.
  std::int32_t VersionListLength = 0;
  /// Hash code of the decompressed version list; carried, never checked.
  std::int32_t VersionListHashCode = 0;
  /// MD5 text that names the remote version list file.
  std::string VersionListMd5Code;
  /// Bytes of the compressed version list as served.
  std::int32_t VersionListCompressedLength = 0;
  /// CRC-32 of the compressed version list as served.
  std::int32_t VersionListCompressedHashCode = 0;
};

/// The version file on the content server. Field names are the JSON keys.
struct VersionInfo {
  VersionInfo() = default;

  /// When true the updatable-mode launcher stops after receiving the file.
  bool ForceUpdateGame = false;
  /// For the game code; the shell does not read it.
  std::string GameVersion;
  /// For the game code; the shell does not read it.
  std::int32_t InternalGameVersion = 0;
  /// Accounts that are sent the test version file instead.
  std::vector<std::string> TestAccountList;
  hull::SourceVersionData SourceVersionData;
};

/// Reads a version file from its UTF-8 text. A leading byte-order mark and keys the records do not
/// know are ignored; an absent key keeps its default. Text that is not a JSON object holding a
/// "SourceVersionData" object, or a value of the wrong kind, throws FormatError: such an answer
/// (an error or sign-in page served with a success status, say) is not a version file.
VersionInfo ReadVersionInfo(std::string_view text);

/// The version file's text for `info`: a JSON object of every field, in declaration order, indented
/// by two spaces and ending with a line break. The same record gives the same text.
std::string WriteVersionInfo(const VersionInfo& info);

}  // namespace hull
