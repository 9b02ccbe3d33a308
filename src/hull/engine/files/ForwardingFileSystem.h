#pragma once

#include "hull/engine/files/IFileSystem.h"

namespace hull::engine {

/// Passes every call to another file system, so that a wrapper (a fault double, say) overrides
/// only what it changes. Streams are the inner system's; a wrapper that changes them overrides
/// Open and wraps the result in a ForwardingByteStream. Holds the inner system strongly.
class ForwardingFileSystem : public IFileSystem {
 public:
  explicit ForwardingFileSystem(Ref<IFileSystem> inner);

  bool FileExists(const std::string& path) override { return inner_->FileExists(path); }
  bool DirectoryExists(const std::string& path) override { return inner_->DirectoryExists(path); }
  void CreateDirectories(const std::string& path) override { inner_->CreateDirectories(path); }
  void DeleteFile(const std::string& path) override { inner_->DeleteFile(path); }
  void DeleteDirectory(const std::string& path) override { inner_->DeleteDirectory(path); }
  bool DeleteEmptyDirectory(const std::string& path) override { return inner_->DeleteEmptyDirectory(path); }
  bool IsLink(const std::string& path) override { return inner_->IsLink(path); }
  void Move(const std::string& from, const std::string& to) override { inner_->Move(from, to); }
  Ref<ByteStream> Open(const std::string& path, FileMode mode, FileAccess access) override {
    return inner_->Open(path, mode, access);
  }
  std::int64_t FileLength(const std::string& path) override { return inner_->FileLength(path); }
  std::vector<std::string> ListFiles(const std::string& directory, bool recursive) override {
    return inner_->ListFiles(directory, recursive);
  }
  std::vector<std::string> ListDirectories(const std::string& directory, bool recursive) override {
    return inner_->ListDirectories(directory, recursive);
  }
  void SyncDirectory(const std::string& path) override { inner_->SyncDirectory(path); }
  std::string PersistentDataPath() override { return inner_->PersistentDataPath(); }
  void SetPersistentDataPath(const std::string& path) override { inner_->SetPersistentDataPath(path); }
  std::string AppPath() override { return inner_->AppPath(); }
  void SetAppPath(const std::string& path) override { inner_->SetAppPath(path); }

  const Ref<IFileSystem>& Inner() const { return inner_; }

 private:
  Ref<IFileSystem> inner_;
};

}  // namespace hull::engine
