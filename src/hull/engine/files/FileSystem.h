#pragma once

#include "hull/engine/files/IFileSystem.h"

namespace hull::engine {

/// The process-wide file system, kept in the global store: the operating system's unless a test
/// or the player replaces it. Main thread only; code on other threads takes the Ref first.
class FileSystem {
 public:
  static IFileSystem& Current() { return *CurrentRef(); }
  static const Ref<IFileSystem>& CurrentRef();
  /// Replaces the current file system; null throws NullError.
  static void SetCurrent(Ref<IFileSystem> files);
};

}  // namespace hull::engine
