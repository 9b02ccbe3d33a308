/*
 * Builds one shell command for the packer, runs it through popen and turns a non-zero status into
 * an exception carrying what the tool printed.
 */
#include "PackTool.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace hull::test {
namespace {
// Single quotes keep the shell from reading anything inside them. A quote in the text closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}
}  // namespace

std::string PackToolPath() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv("HULL_PACK"); path && *path) return path;
  // A test at /b/tests/run gives /b/bin/hull-pack.
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "bin" / "hull-pack").string();
}

void RunPackTool(const std::string& content, const std::string& manifest, const std::string& out,
                 const std::string& app, const std::string& ship) {
  const std::string tool = PackToolPath();
  if (!std::filesystem::exists(tool)) throw std::runtime_error("hull-pack not found at " + tool);
  std::string command = Quote(tool) + " --content " + Quote(content) + " --manifest " + Quote(manifest) + " --out " +
                        Quote(out) + " --ship " + Quote(ship);
  if (!app.empty()) command += " --app " + Quote(app);
  // Joins error output to the pipe, so the exception shows it too.
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("can't run " + tool);
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), got);
  const int status = pclose(pipe);
  if (status != 0) throw std::runtime_error("hull-pack failed: " + output);
}

}  // namespace hull::test
