/*
 * Builds the convenience calls and two overridable defaults from the interface's other members, so
 * an implementation need only supply those.
 */
#include "hull/engine/files/IFileSystem.h"

#include "hull/base/error/Error.h"

namespace hull::engine {

bool IFileSystem::DeleteEmptyDirectory(const std::string& path) {
  if (!DirectoryExists(path) || IsLink(path)) return false;
  // Both listings are needed, since each reports only its own kind of entry.
  if (!ListFiles(path, false).empty() || !ListDirectories(path, false).empty()) return false;
  DeleteDirectory(path);
  return true;
}

bool IFileSystem::IsLink(const std::string&) {
  return false;
}

std::vector<std::byte> IFileSystem::ReadAllBytes(const std::string& path) {
  auto stream = OpenRead(path);
  auto bytes = stream->ReadToEnd();
  stream->Close();
  return bytes;
}

std::string IFileSystem::ReadAllText(const std::string& path) {
  auto bytes = ReadAllBytes(path);
  // The explicit length keeps NUL bytes in the text; nothing is decoded or converted.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void IFileSystem::WriteAllBytes(const std::string& path, std::span<const std::byte> bytes) {
  auto stream = Open(path, FileMode::Create, FileAccess::Write);
  stream->Write(bytes);
  stream->Close();
}

void IFileSystem::WriteAllText(const std::string& path, std::string_view text) {
  WriteAllBytes(path, AsBytes(text));
}

void IFileSystem::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  auto source = OpenRead(from);
  // The source is already open here, so a missing source leaves the target untouched. CreateNew is
  // what refuses an existing target.
  auto target = Open(to, overwrite ? FileMode::Create : FileMode::CreateNew, FileAccess::Write);
  source->CopyTo(*target);
  target->Close();
  source->Close();
}

// Works on the text alone: "/a/b.txt" gives "/a", "/b.txt" gives "/", and "/a/" gives "/a".
std::string ParentPath(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace hull::engine
