/*
 * Gives tests a folder of their own and whole-file reads and writes, so that a test can compare
 * file content as strings.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "hull/base/io/FileStream.h"

namespace hull::test {

TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "hull-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("Could not create a temporary folder.");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteTestFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FileStream out(path, FileMode::Create, FileAccess::Write);
  out.Write(AsBytes(content));
  out.Close();
}

std::string ReadTestFile(const std::string& path) {
  std::error_code error;
  // A folder at `path` reads as "<missing>" too.
  if (!std::filesystem::is_regular_file(path, error)) return "<missing>";
  FileStream in(path, FileMode::Open, FileAccess::Read);
  auto bytes = in.ReadToEnd();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace hull::test
