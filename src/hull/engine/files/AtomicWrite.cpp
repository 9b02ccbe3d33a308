#include "hull/engine/files/AtomicWrite.h"

#include "hull/base/error/Error.h"
#include "hull/engine/files/FileSystem.h"

namespace hull::engine {

void WriteFileAtomically(IFileSystem& files, const std::string& path, std::span<const std::byte> bytes) {
  if (path.empty()) throw ArgumentError("Path is empty.");
  if (path.back() == '/') throw ArgumentError("Path names a folder: '" + path + "'.");
  const std::string folder = ParentPath(path);
  const std::string temporary = path + ".tmp";
  try {
    if (!folder.empty() && !files.DirectoryExists(folder)) files.CreateDirectories(folder);
    auto stream = files.Open(temporary, FileMode::Create, FileAccess::Write);
    stream->Write(bytes);
    stream->Sync();
    stream->Close();
    files.Move(temporary, path);
  } catch (...) {
    // The target is untouched; the half-written copy goes if it can. A stop of the process
    // (an exception of any kind) passes through unchanged.
    try {
      files.DeleteFile(temporary);
    } catch (...) {
    }
    throw;
  }
  // The new content is in place; this makes the rename itself survive a power cut.
  files.SyncDirectory(folder);
}

void WriteFileAtomically(const std::string& path, std::span<const std::byte> bytes) {
  WriteFileAtomically(FileSystem::Current(), path, bytes);
}

}  // namespace hull::engine
