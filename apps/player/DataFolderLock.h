#pragma once

#include <string>

namespace hull::player {

/// An exclusive hold on a data folder for as long as the object lives, so that two players never
/// share one: their saves, downloads and temporary files would overwrite each other. The lock
/// goes with the process, however it ends. It writes nothing into the folder.
class DataFolderLock {
 public:
  /// Takes the lock on the existing folder `path`; `Held()` tells whether it was free.
  explicit DataFolderLock(const std::string& path);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// False when another process holds the folder, or it could not be opened.
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace hull::player
