#pragma once

#include <span>
#include <string>

#include "hull/engine/files/IFileSystem.h"

namespace hull::engine {

/// Replaces `path` with `bytes`, or leaves it untouched: after a crash or a full disk a reader
/// finds the old content or the new, never a mix. Writes "<path>.tmp" beside it (creating the
/// folder when missing), syncs it, renames it over `path` and syncs the folder. Throws IoError;
/// on a failure before the rename the temporary file is removed when possible.
void WriteFileAtomically(IFileSystem& files, const std::string& path, std::span<const std::byte> bytes);

/// The same on the current file system.
void WriteFileAtomically(const std::string& path, std::span<const std::byte> bytes);

}  // namespace hull::engine
