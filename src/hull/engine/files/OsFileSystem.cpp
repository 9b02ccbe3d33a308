/*
 * Serves files and folders from the operating system through std::filesystem and a few POSIX
 * calls. The std::filesystem calls use the error_code forms, so that failures can be turned into
 * IoError with the path and reason by one helper. Both listings share a recursive walk that reads
 * and sorts one folder at a time. Calls that delete look at the path itself without following a
 * link, while the existence checks do follow it.
 */
#include "hull/engine/files/OsFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "hull/base/error/Error.h"

namespace hull::engine {
namespace fs = std::filesystem;
namespace {
// The action may carry a path of its own: Move passes one that makes the message "Could not move
// 'a' to 'b': ...".
[[noreturn]] void Fail(const std::string& action, const std::string& path, const std::error_code& error) {
  throw IoError("Could not " + action + " '" + path + "': " + error.message() + ".");
}

void CheckPath(const std::string& path) {
  if (path.empty()) throw ArgumentError("Path is empty.");
  // The POSIX calls take C strings, which end at the first NUL, so such a path would reach a
  // different file from the one named.
  if (path.find('\0') != std::string::npos) throw ArgumentError("Path contains a NUL character.");
}

// Sorted entries of one folder: files and folders apart. A link counts as what it points to,
// but a link to a folder is never entered.
void ReadFolder(const std::string& directory, std::vector<std::string>* files, std::vector<std::string>* folders) {
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    // A plain file at this path is no folder yet sets no error, so one is supplied to give the
    // message a reason.
    Fail("list", directory, error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
  }
  fs::directory_iterator it(directory, error);
  if (error) Fail("list", directory, error);
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) Fail("list", directory, error);
    const auto& entry = *it;
    // An entry whose kind cannot be read, perhaps because it has just vanished, is left out and
    // does not fail the whole listing.
    std::error_code ignored;
    bool link = entry.is_symlink(ignored);
    // The root is a special case so that its entries read "/etc" and not "//etc".
    std::string path = (directory == "/" ? "" : directory) + "/" + entry.path().filename().string();
    // This test follows links, so a link to a folder lands here and is dropped, while a link to a
    // file is listed as a file below. Sockets, pipes and broken links match neither branch.
    if (entry.is_directory(ignored)) {
      if (!link && folders) folders->push_back(path);
    } else if (entry.is_regular_file(ignored)) {
      if (files) files->push_back(path);
    }
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops and the error
  // is seen only here.
  if (error) Fail("list", directory, error);
  // The system returns entries in no set order. Sorting by bytes makes results repeatable, with
  // "B" before "a".
  if (files) std::sort(files->begin(), files->end());
  if (folders) std::sort(folders->begin(), folders->end());
}

// Appends a folder's own files before those of its sub-folders: with a/x.txt, a/c.txt and
// a/b/y.txt the result is a/c.txt, a/x.txt, a/b/y.txt. When folders are wanted, each one comes
// just before its own sub-folders.
void Walk(const std::string& directory, bool recursive, bool wantFiles, std::vector<std::string>& result) {
  std::vector<std::string> files, folders;
  ReadFolder(directory, wantFiles ? &files : nullptr, &folders);
  if (wantFiles) {
    result.insert(result.end(), files.begin(), files.end());
    if (!recursive) return;
    for (const auto& folder : folders) Walk(folder, true, true, result);
  } else {
    for (const auto& folder : folders) {
      result.push_back(folder);
      if (recursive) Walk(folder, true, false, result);
    }
  }
}

// The walk adds its own slash before each name, so "data//" becomes "data"; "/" alone is kept, as
// it would otherwise be empty.
std::string TrimSlash(const std::string& path) {
  std::string result = path;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}
}  // namespace

// An error, such as a parent folder that may not be searched, counts as "no" and is not thrown. A
// link to a file counts as a file.
bool OsFileSystem::FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

bool OsFileSystem::DirectoryExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

void OsFileSystem::CreateDirectories(const std::string& path) {
  CheckPath(path);
  std::error_code error;
  fs::create_directories(path, error);
  if (error) Fail("create folder", path, error);
  // Checks the outcome as well as the error, so that success always means a folder stands at the
  // path.
  if (!fs::is_directory(path, error)) Fail("create folder", path, std::make_error_code(std::errc::file_exists));
}

void OsFileSystem::DeleteFile(const std::string& path) {
  CheckPath(path);
  std::error_code error;
  // Looks at the link itself, so a broken link is still found and a link to a folder can be
  // removed as a file.
  auto status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found) return;
  // Needed because fs::remove would also delete an empty folder.
  if (status.type() == fs::file_type::directory)
    Fail("delete file", path, std::make_error_code(std::errc::is_a_directory));
  fs::remove(path, error);
  if (error) Fail("delete file", path, error);
}

void OsFileSystem::DeleteDirectory(const std::string& path) {
  CheckPath(path);
  std::error_code error;
  auto status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found) return;
  // A link to a folder is refused here too, as its own type is not directory.
  if (status.type() != fs::file_type::directory) {
    Fail("delete folder", path, std::make_error_code(std::errc::not_a_directory));
  }
  fs::remove_all(path, error);  // removes links themselves, never what they point to
  if (error) Fail("delete folder", path, error);
}

// Lets rmdir test for emptiness and delete in one step. It also counts entries that the listings
// leave out, such as links to folders, which the inherited default would not see.
bool OsFileSystem::DeleteEmptyDirectory(const std::string& path) {
  CheckPath(path);
  std::error_code error;
  if (fs::symlink_status(path, error).type() != fs::file_type::directory) return false;
  if (::rmdir(path.c_str()) == 0) return true;
  const int code = errno;
  // POSIX allows either of the first two codes for a folder that is not empty. The last two cover
  // a path that vanished or changed kind after the check above.
  if (code == ENOTEMPTY || code == EEXIST || code == ENOENT || code == ENOTDIR) return false;
  Fail("delete folder", path, std::error_code(code, std::generic_category()));
}

bool OsFileSystem::IsLink(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_symlink(fs::symlink_status(path, error));
}

void OsFileSystem::Move(const std::string& from, const std::string& to) {
  CheckPath(from);
  CheckPath(to);
  // rename replaces an existing file in one step, which WriteFileAtomically relies on. It cannot
  // cross file systems; that case fails, with no fallback to copying.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Fail("move '" + from + "' to", to, std::error_code(errno, std::generic_category()));
  }
}

Ref<ByteStream> OsFileSystem::Open(const std::string& path, FileMode mode, FileAccess access) {
  return MakeRef<FileStream>(path, mode, access);
}

std::int64_t OsFileSystem::FileLength(const std::string& path) {
  CheckPath(path);
  std::error_code error;
  auto size = fs::file_size(path, error);
  if (error) Fail("measure", path, error);
  return static_cast<std::int64_t>(size);
}

std::vector<std::string> OsFileSystem::ListFiles(const std::string& directory, bool recursive) {
  CheckPath(directory);
  std::vector<std::string> result;
  Walk(TrimSlash(directory), recursive, true, result);
  return result;
}

std::vector<std::string> OsFileSystem::ListDirectories(const std::string& directory, bool recursive) {
  CheckPath(directory);
  std::vector<std::string> result;
  Walk(TrimSlash(directory), recursive, false, result);
  return result;
}

void OsFileSystem::SyncDirectory(const std::string& path) {
  // ParentPath gives "" for a bare file name, which means the working folder.
  const std::string folder = path.empty() ? "." : path;
  int fd;
  // A signal can interrupt the call before it has done anything, so EINTR means try again and is
  // not a failure.
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail("open folder", folder, std::error_code(errno, std::generic_category()));
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  // Saved before close, which may overwrite errno. The descriptor is closed before any throw, so a
  // failed sync does not leak it.
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; their renames are as durable as they get.
  if (result != 0 && error != EINVAL) Fail("sync folder", folder, std::error_code(error, std::generic_category()));
}

// Empty text stands for "not set", so it is never returned as a path.
std::string OsFileSystem::PersistentDataPath() {
  if (persistentDataPath_.empty()) throw InvalidOperationError("The persistent data folder is not set.");
  return persistentDataPath_;
}

std::string OsFileSystem::AppPath() {
  if (appPath_.empty()) throw InvalidOperationError("The application folder is not set.");
  return appPath_;
}

}  // namespace hull::engine
