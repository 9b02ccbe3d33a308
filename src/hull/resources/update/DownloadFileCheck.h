#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hull/engine/files/IFileSystem.h"
#include "hull/engine/workers/WorkerGroup.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull {

/// What a downloaded package is checked against: the list's values for it.
struct PackageCheck {
  std::string path;
  std::int32_t length = 0;
  std::int32_t hashCode = 0;
  std::int32_t zipLength = 0;
  std::int32_t zipHashCode = 0;
  LoadType loadType = LoadType::LoadFromFile;
};

/// The check DownloadHelper::CheckDownloadFile describes, on `files`: "" for a good file, else the
/// failure message. A compressed package is inflated from the file into "<path>.tmp" as a stream,
/// in blocks, never whole in memory; the temporary file is synced, renamed over the download and
/// the folder synced. Any thread when the zip back end is the default one (see CheckRunsOnWorkers);
/// else main thread. Exceptions that are no
/// std::exception pass through.
std::string CheckDownloadedPackage(engine::IFileSystem& files, const PackageCheck& check);

/// True when checks may run on worker threads: the zip back end is the default one, which keeps no
/// state between calls. A game's own back end is only ever called on the main thread. Main thread.
bool CheckRunsOnWorkers();

/// Checks the package through `checks` (on the engine's worker pool) when CheckRunsOnWorkers, on
/// the current file system, and hands the message to `done` on the main thread in a later frame;
/// with a game's own zip back end the check runs now and `done` with it. `done` does not run once
/// `checks` has been abandoned: the check itself still ends, with the old file or the new one in
/// place. A stop that is no std::exception, thrown on the worker, is thrown again on the main
/// thread in `done`'s place. Main thread.
void CheckDownloadedPackageLater(engine::WorkerGroup& checks, PackageCheck check,
                                 std::function<void(std::string)> done);

}  // namespace hull
