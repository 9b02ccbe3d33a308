#pragma once

#include <string>

#include "hull/core/strings/StringHelper.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull {

/// Writes the read-write resource list and brings back a backup that an unfinished write of an
/// older version left. Uses the current file system. Main thread; not re-entrant.
class DownloadHelper {
 public:
  DownloadHelper() = delete;

  /// Replaces the list at `readWriteListFileName` with `readWriteResourceInfos`, in the map's order,
  /// under a fresh random mask (docs/formats/resource-lists.md). The file is written atomically: a
  /// reader finds the old list or the new one, never a mix. After the write a backup at
  /// `readWriteListBackupFileName` (when given) is stale and is deleted.
  ///
  /// Any failure throws IoError "Pack save exception '{0}'." with the cause nested; the previous
  /// list is then left as it was, and when there is none a backup is moved back in its place. A
  /// name of more than 255 bytes fails before any file is touched.
  static void GenerateReadWriteList(const ReadWriteResourceInfoMap& readWriteResourceInfos,
                                    const std::string& readWriteListFileName, NullableText readWriteListBackupFileName);

  /// When `readWriteListBackupFileName` exists, moves it over the list in one step and answers true.
  /// No backup, or any failure, answers false (the failure is swallowed).
  static bool TryRecoverReadWriteList(const std::string& readWriteListFileName,
                                      const std::string& readWriteListBackupFileName);
};

}  // namespace hull
