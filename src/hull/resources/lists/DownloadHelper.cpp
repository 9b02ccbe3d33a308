/*
 * Encodes the read-write resource list in memory, then replaces the list on disk, with an optional
 * backup file as the fallback. Saving and recovery share only the file names and the current file
 * system. A finished save removes the backup, so a later recovery finds nothing older to move over
 * the new list.
 */
#include "hull/resources/lists/DownloadHelper.h"

#include <exception>
#include <limits>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/ResourceListCodec.h"
#include "hull/resources/lists/VersionListWriter.h"

namespace hull {

namespace {

std::vector<std::byte> EncodeReadWriteList(const ReadWriteResourceInfoMap& infos) {
  // GenerateReadWriteList calls this inside its try, so its callers see this error nested in an
  // IoError.
  if (infos.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw ArgumentError("The read-write list has too many entries.");
  }
  std::array<std::uint8_t, 4> random{};
  RandomHelper::GetRandomBytes(random);
  ListMask mask;
  // The loop runs to the mask's size, so `random` must hold at least that many bytes.
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::byte>(random[i]);

  return VersionListWriter::WriteResourceList(Constant::ReadWriteListHeader, infos, mask);
}

}  // namespace

void DownloadHelper::GenerateReadWriteList(const ReadWriteResourceInfoMap& readWriteResourceInfos,
                                           const std::string& readWriteListFileName,
                                           NullableText readWriteListBackupFileName) {
  const bool withBackup = !readWriteListBackupFileName.IsMissingOrEmpty();
  const std::string backup(readWriteListBackupFileName.View());
  engine::IFileSystem& files = engine::FileSystem::Current();
  try {
    // Encoding comes first, so a failure in it leaves the disk untouched.
    const std::vector<std::byte> bytes = EncodeReadWriteList(readWriteResourceInfos);
    engine::WriteFileAtomically(files, readWriteListFileName, bytes);
    if (withBackup) files.DeleteFile(backup);
  } catch (const std::exception& e) {
    if (withBackup) {
      try {
        // The backup only fills a gap: a list that still exists is kept.
        if (!files.FileExists(readWriteListFileName) && files.FileExists(backup)) {
          files.Move(backup, readWriteListFileName);
        }
      } catch (const std::exception&) {
        // The backup stays where it is; the next check brings it back.
      }
    }
    std::throw_with_nested(IoError(Format("Pack save exception '{0}'.", e.what())));
  }
}

bool DownloadHelper::TryRecoverReadWriteList(const std::string& readWriteListFileName,
                                             const std::string& readWriteListBackupFileName) {
  try {
    engine::IFileSystem& files = engine::FileSystem::Current();
    // Unlike the fallback above, an existing list does not stop the move.
    if (!files.FileExists(readWriteListBackupFileName)) return false;
    files.Move(readWriteListBackupFileName, readWriteListFileName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace hull
