#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"

namespace hull {

/// What a listing says of one file.
struct FileInfo {
  /// The path as the listing gives it: the folder searched, "/", the path below it.
  std::string FullName;
  /// The last part of the path.
  std::string Name;
  /// FullName without "/" and Name.
  std::string DirectoryName;
  /// In bytes.
  std::int64_t Length = 0;
};

/// File and folder conveniences over the current file system (engine::FileSystem). Failures of
/// the file system throw IoError; links to folders are never entered, and deleting removes a link,
/// never what it points to. Main thread.
class FileHelper {
 public:
  FileHelper() = delete;

  using Predicate = Delegate<bool(const std::string&)>;

  /// Makes sure the folder exists: with `isCreat` it is created with its parents; otherwise a
  /// missing folder only writes the error line "Do not have Path <path>!!" to the engine log.
  static void CheckPath(const std::string& path, bool isCreat);
  /// CheckPath on the folder part of `filePath`.
  static void CheckFilePath(const std::string& filePath, bool isCreat);
  static bool CheckFile(const std::string& path);
  /// True when `dir` holds neither folders nor files; a missing folder throws IoError.
  static bool IsDirectoryEmpty(const std::string& dir);

  /// Appends the files of `dir` that pass `predicate` (all of them for an empty predicate), then
  /// those of each sub-folder, depth first, in name order. A missing `dir` logs as CheckPath does
  /// and adds nothing.
  static void GetAllFiles(std::vector<std::string>& files, const std::string& dir, const Predicate& predicate);
  static std::vector<std::string> GetAllFiles(const std::string& dir, const Predicate& predicate);
  static std::vector<std::string> GetAllFiles(const std::string& dir, std::nullptr_t) {
    return GetAllFiles(dir, Predicate());
  }
  /// Every file under `dir` whose name matches the wildcard pattern (`*` any run of characters,
  /// `?` one character). A missing `dir` logs as CheckPath does, then throws IoError.
  static std::vector<FileInfo> GetAllFiles(const std::string& dir, const std::string& searchPattern);

  /// Empties `dir`, creating it when it is missing: its sub-folders go first, then its files.
  static void CleanDirectory(const std::string& dir);
  /// Copies the tree of `srcDir` into `tgtDir`, overwriting files of the same name; a missing
  /// source copies nothing. A target that is the source or lies inside it (compared as resolved
  /// paths, ignoring letter case) throws ArgumentError "父目录不能拷贝到子目录！" before anything is
  /// copied. A failure half way throws IoError and keeps what was copied.
  static void CopyDirectory(const std::string& srcDir, const std::string& tgtDir);

  /// The part after the last "/", whole (`withEnd`) or cut before its first ".".
  static std::string GetFileNameByPath(const std::string& path, bool withEnd);
  /// Sorts by the first run of digits in each file name (the part after the last "/"); a name
  /// without digits counts as the smallest int32 and comes first. A run too large for an int32
  /// throws OverflowError and leaves the list as it was.
  static void SortFiles(std::vector<std::string>& files);

 private:
  static std::int32_t ExtractNumber(const std::string& fileName);
};

}  // namespace hull
