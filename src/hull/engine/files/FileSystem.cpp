/*
 * Holds the process's current file system in a global-store record that starts with an
 * OsFileSystem.
 */
#include "hull/engine/files/FileSystem.h"

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/files/OsFileSystem.h"

namespace hull::engine {
namespace {
struct CurrentFileSystem {
  Ref<IFileSystem> files = MakeRef<OsFileSystem>();
};
}  // namespace

const Ref<IFileSystem>& FileSystem::CurrentRef() {
  return Globals::Get<CurrentFileSystem>().files;
}

// A null is refused before the store is touched, so the old system stays and Current can always
// dereference.
void FileSystem::SetCurrent(Ref<IFileSystem> files) {
  if (!files) throw NullError("File system is null.");
  Globals::Get<CurrentFileSystem>().files = std::move(files);
}

}  // namespace hull::engine
