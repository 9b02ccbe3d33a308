#pragma once

#include <string>

namespace hull::test {

/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// object goes. Path() has no trailing slash.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  /// Path() + "/" + `relative`.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

/// Writes `content` to `path` (creating or replacing it), for setting up a test.
void WriteTestFile(const std::string& path, const std::string& content);
/// Writes `content` to `folder`/`path`, making folders as needed.
void WriteTestFile(const std::string& folder, const std::string& path, const std::string& content);
/// The content of `path`, or "<missing>" when there is no such file.
std::string ReadTestFile(const std::string& path);

}  // namespace hull::test
