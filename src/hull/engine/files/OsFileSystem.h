#pragma once

#include "hull/engine/files/IFileSystem.h"

namespace hull::engine {

/// Files and folders of the operating system.
class OsFileSystem : public IFileSystem {
 public:
  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  void CreateDirectories(const std::string& path) override;
  void DeleteFile(const std::string& path) override;
  void DeleteDirectory(const std::string& path) override;
  bool DeleteEmptyDirectory(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  void Move(const std::string& from, const std::string& to) override;
  Ref<ByteStream> Open(const std::string& path, FileMode mode, FileAccess access) override;
  std::int64_t FileLength(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& directory, bool recursive) override;
  std::vector<std::string> ListDirectories(const std::string& directory, bool recursive) override;
  void SyncDirectory(const std::string& path) override;

  std::string PersistentDataPath() override;
  void SetPersistentDataPath(const std::string& path) override { persistentDataPath_ = path; }
  std::string AppPath() override;
  void SetAppPath(const std::string& path) override { appPath_ = path; }

 private:
  std::string persistentDataPath_;
  std::string appPath_;
};

}  // namespace hull::engine
