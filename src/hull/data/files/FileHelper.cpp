/*
 * Works on folders and file names through the current file system: checks, lists, empties and
 * copies folders, and sorts paths by the number in their names. No state is kept here; the file
 * system is looked up again by each operation that needs it. Resolved and Links go to
 * std::filesystem directly, because they have to see links as links. Names are split at "/" alone,
 * and the recursive walks end because links to folders are absent from the listings they follow.
 */
#include "hull/data/files/FileHelper.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "hull/base/error/Error.h"
#include "hull/base/text/Text.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"

namespace hull {
namespace {
engine::IFileSystem& Files() {
  return engine::FileSystem::Current();
}

std::string LastPart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `*` matches any run, `?` one byte of the name.
bool Matches(std::string_view name, std::string_view pattern) {
  // A greedy match with one point of return. `star` is the last "*" seen and `resume` the place in
  // the name where its run currently ends; on a mismatch the run grows by one byte and matching
  // restarts behind the star. With "*b" on "abcb", the "b" at 1 uses up the pattern too early, so
  // the run grows until the last "b" ends both.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The absolute path with links, "." and ".." resolved and no trailing slash.
std::string Resolved(const std::string& path) {
  std::error_code error;
  // The weak form accepts a path whose tail does not exist yet, as a copy target often doesn't:
  // the existing part is resolved, the rest only normalised.
  auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  if (error) throw IoError("Could not resolve '" + path + "': " + error.message() + ".");
  std::string text = resolved.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The links in `dir` that the file system's listings leave out: those to folders, and broken ones.
std::vector<std::string> Links(const std::string& dir) {
  // Gathered in full before returning, so a caller may delete the links without disturbing a
  // directory walk in progress.
  std::vector<std::string> links;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_symlink(ignored) && !it->is_regular_file(ignored))
      links.push_back(dir + "/" + it->path().filename().string());
  }
  return links;
}

void Copy(const std::string& srcDir, const std::string& tgtDir) {
  const std::string source = Resolved(srcDir);
  const std::string target = Resolved(tgtDir);
  const std::string sourceKey = text::ToLowerAscii(source);
  const std::string targetKey = text::ToLowerAscii(target);
  // The added "/" makes this a test of whole folder names: "/a/b" covers "/a/b/c" but not "/a/bc".
  // The root already ends in "/", and "//" would match nothing.
  if (targetKey == sourceKey || text::StartsWith(targetKey, sourceKey == "/" ? "/" : sourceKey + "/")) {
    throw ArgumentError("父目录不能拷贝到子目录！");
  }
  auto& files = Files();
  // Comes after the check above, so a forbidden target throws even when the source is missing.
  if (!files.DirectoryExists(srcDir)) return;
  if (!files.DirectoryExists(tgtDir)) files.CreateDirectories(tgtDir);
  for (const auto& file : files.ListFiles(srcDir, false)) files.CopyFile(file, tgtDir + "/" + LastPart(file), true);
  // Links to folders are not listed, so a link can't lead the copy round in a circle.
  for (const auto& folder : files.ListDirectories(srcDir, false)) Copy(folder, tgtDir + "/" + LastPart(folder));
}
}  // namespace

void FileHelper::CheckPath(const std::string& path, bool isCreat) {
  auto& files = Files();
  if (files.DirectoryExists(path)) return;
  if (isCreat) {
    files.CreateDirectories(path);
  } else {
    // Control returns to the caller after the log line, so a caller that needs the folder must
    // test for it again, as the recursive GetAllFiles does.
    engine::Log::Error("Do not have Path " + path + "!!");
  }
}

void FileHelper::CheckFilePath(const std::string& filePath, bool isCreat) {
  const std::string folder = engine::ParentPath(filePath);
  // A bare file name has no folder part; "." then stands for the working folder.
  CheckPath(folder.empty() ? "." : folder, isCreat);
}

bool FileHelper::CheckFile(const std::string& path) {
  return Files().FileExists(path);
}

bool FileHelper::IsDirectoryEmpty(const std::string& dir) {
  auto& files = Files();
  // A folder that holds nothing but a broken link would look empty from the two listings alone.
  return files.ListDirectories(dir, false).empty() && files.ListFiles(dir, false).empty() && Links(dir).empty();
}

void FileHelper::GetAllFiles(std::vector<std::string>& files, const std::string& dir, const Predicate& predicate) {
  CheckPath(dir, false);
  auto& system = Files();
  if (!system.DirectoryExists(dir)) return;
  for (const auto& file : system.ListFiles(dir, false)) {
    if (!predicate || predicate(file)) files.push_back(file);
  }
  for (const auto& folder : system.ListDirectories(dir, false)) GetAllFiles(files, folder, predicate);
}

std::vector<std::string> FileHelper::GetAllFiles(const std::string& dir, const Predicate& predicate) {
  std::vector<std::string> files;
  GetAllFiles(files, dir, predicate);
  return files;
}

std::vector<FileInfo> FileHelper::GetAllFiles(const std::string& dir, const std::string& searchPattern) {
  CheckPath(dir, false);
  auto& system = Files();
  std::vector<FileInfo> result;
  for (const auto& path : system.ListFiles(dir, true)) {
    FileInfo info;
    info.Name = LastPart(path);
    // Tested before the length is asked for, so rejected files cost no further file system call.
    if (!Matches(info.Name, searchPattern)) continue;
    info.FullName = path;
    // For "d/sub/a.txt" that is 11 - 5 - 1 = 5 characters, "d/sub".
    info.DirectoryName = path.substr(0, path.size() - info.Name.size() - 1);
    info.Length = system.FileLength(path);
    result.push_back(std::move(info));
  }
  return result;
}

void FileHelper::CleanDirectory(const std::string& dir) {
  CheckPath(dir, true);
  auto& files = Files();
  for (const auto& folder : files.ListDirectories(dir, false)) files.DeleteDirectory(folder);
  for (const auto& file : files.ListFiles(dir, false)) files.DeleteFile(file);
  for (const auto& link : Links(dir)) files.DeleteFile(link);  // removes the link itself
}

void FileHelper::CopyDirectory(const std::string& srcDir, const std::string& tgtDir) {
  Copy(srcDir, tgtDir);
}

std::string FileHelper::GetFileNameByPath(const std::string& path, bool withEnd) {
  const std::string name = LastPart(path);
  if (withEnd) return name;
  // Cuts at the first dot, not the last: "a/b.tar.gz" gives "b", and ".config" gives an empty
  // name.
  const auto dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::int32_t FileHelper::ExtractNumber(const std::string& fileName) {
  const auto start = fileName.find_first_of("0123456789");
  if (start == std::string::npos) return INT32_MIN;
  std::int64_t value = 0;
  for (std::size_t i = start; i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9'; ++i) {
    value = value * 10 + (fileName[i] - '0');
    // Checked after each digit, so the int64 stays below about ten times the int32 maximum and
    // can't overflow itself. A minus sign before the digits is not read: "lv-12_3" gives 12.
    if (value > INT32_MAX) throw OverflowError("The number in '" + fileName + "' is too large for an int32.");
  }
  return static_cast<std::int32_t>(value);
}

void FileHelper::SortFiles(std::vector<std::string>& files) {
  // The keys come first, so that a name that can't be read leaves the list untouched.
  std::vector<std::int32_t> keys;
  keys.reserve(files.size());
  for (const auto& file : files) keys.push_back(ExtractNumber(LastPart(file)));
  std::vector<std::size_t> order(files.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts positions rather than paths, so the keys stay aligned with their files. Stable: equal
  // numbers keep their incoming order. Keys {10, 2, 10} give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(files.size());
  for (std::size_t index : order) sorted.push_back(std::move(files[index]));
  files = std::move(sorted);
}

}  // namespace hull
