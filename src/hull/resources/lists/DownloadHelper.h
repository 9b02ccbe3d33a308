#pragma once

#include <string>

#include "hull/base/io/MemoryStream.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull {

class DownloadFailureEventArgs;
class DownloadSuccessEventArgs;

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

  /// Verifies the file a download left at the event's path against a list's values (defined in
  /// resources/update/DownloadFileCheck.cpp). A plain download (length and hash equal to the zip
  /// ones) must have the zip length and, read through its mask for load types 2 and 3, the hash
  /// code; it stays as it is, synced with its folder. A compressed one must have the zip length and zip hash code and
  /// inflate to exactly `Length` bytes (inflating stops once past it); the file is then replaced
  /// by the inflated bytes atomically and synced. The inflation streams from the file to a
  /// temporary one beside it, so no package is ever whole in memory. Any file error is a failed
  /// check. Answers null when the file is good, else a failure record from the reference pool with
  /// the event's serial id, path, address and user data, which the caller releases. Runs the check
  /// on the calling thread; main thread. The updaters run the same check on worker threads.
  static Ref<DownloadFailureEventArgs> CheckDownloadFile(const DownloadSuccessEventArgs& e, std::int32_t Length,
                                                         std::int32_t HashCode, std::int32_t ZipLength,
                                                         std::int32_t ZipHashCode, hull::LoadType LoadType);
  /// A stream kept for callers that inflate downloads themselves; empty between checks, keeping
  /// its capacity. The checks above don't use it: they inflate into a file.
  static MemoryStream& DecompressCachedStream();
};

}  // namespace hull
