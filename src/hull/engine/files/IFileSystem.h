#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hull/base/io/FileStream.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// The seam to files and folders. Paths are UTF-8 and used as given (relative ones against the
/// working folder). Every failure throws IoError with the path and the reason, except where a
/// member says otherwise. An implementation serves several threads at once: the checks of
/// downloaded packages use the current one on worker threads while frames use it on the main
/// thread, so whatever it keeps between calls takes a lock (the real one, OsFileSystem, keeps
/// nothing; a forwarding wrapper keeps nothing of its own). Two exceptions: the roots are set and
/// read on the main thread only, and a stream it opened is used by one thread at a time.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  virtual bool FileExists(const std::string& path) = 0;
  virtual bool DirectoryExists(const std::string& path) = 0;
  /// Creates the folder and every missing parent; an existing folder is fine.
  virtual void CreateDirectories(const std::string& path) = 0;
  /// Deletes a file; a missing one is not an error.
  virtual void DeleteFile(const std::string& path) = 0;
  /// Deletes a folder with everything below it; links inside are removed, never followed.
  /// A missing folder is not an error.
  virtual void DeleteDirectory(const std::string& path) = 0;
  /// Deletes `path` when it is a folder (not a link to one) that holds nothing at all, and returns
  /// true; returns false, changing nothing, when it holds anything, is missing or is no such folder.
  /// Other failures (access denied) throw IoError. The default works through the members above.
  virtual bool DeleteEmptyDirectory(const std::string& path);
  /// True when `path` is a symbolic link, whatever it points to. The default knows no links.
  virtual bool IsLink(const std::string& path);
  /// Renames a file or folder, replacing an existing file at `to` in one step.
  virtual void Move(const std::string& from, const std::string& to) = 0;
  /// Opens a file stream; the stream belongs to the caller, who closes it.
  virtual Ref<ByteStream> Open(const std::string& path, FileMode mode, FileAccess access) = 0;
  virtual std::int64_t FileLength(const std::string& path) = 0;
  /// The files of `directory` (as `directory` + "/" + name, by name), then with `recursive` those of
  /// each sub-folder in name order, depth first. Links to folders are not entered.
  virtual std::vector<std::string> ListFiles(const std::string& directory, bool recursive) = 0;
  /// The sub-folders of `directory`, in the same order and form as ListFiles.
  virtual std::vector<std::string> ListDirectories(const std::string& directory, bool recursive) = 0;
  /// Waits until the folder's entries (a rename into it, say) are on the device.
  virtual void SyncDirectory(const std::string& path) = 0;

  /// The persistent data folder (writable, kept across runs) and the application's read-only
  /// folder. Reading one that was never set throws InvalidOperationError.
  virtual std::string PersistentDataPath() = 0;
  virtual void SetPersistentDataPath(const std::string& path) = 0;
  virtual std::string AppPath() = 0;
  virtual void SetAppPath(const std::string& path) = 0;

  // Conveniences built on the members above.
  bool Exists(const std::string& path) { return FileExists(path) || DirectoryExists(path); }
  Ref<ByteStream> OpenRead(const std::string& path) { return Open(path, FileMode::Open, FileAccess::Read); }
  std::vector<std::byte> ReadAllBytes(const std::string& path);
  std::string ReadAllText(const std::string& path);
  /// Creates or replaces the file with a checked write; not atomic (see WriteFileAtomically).
  void WriteAllBytes(const std::string& path, std::span<const std::byte> bytes);
  void WriteAllText(const std::string& path, std::string_view text);
  /// Copies a file's bytes; with `overwrite` false an existing target throws IoError.
  void CopyFile(const std::string& from, const std::string& to, bool overwrite = true);
};

/// The folder part of `path` ("" when it has no slash; "/" for a file at the root).
std::string ParentPath(const std::string& path);

}  // namespace hull::engine
