#pragma once

#include <string>

namespace hull::player {

/// Checks the values of the built-in settings that the player and the launcher read, below
/// `appFolder`'s "builtin": the resource settings' counts, seconds and mode, the channel's CDNPath
/// and the start scene. An absent file or key keeps its default and passes. Throws FormatError with
/// one line naming the file, the key, the value and what is allowed; the scene loader and the
/// settings loader find what is left (a field of the wrong type, a component that does not exist).
void CheckBuiltinSettings(const std::string& appFolder);

/// The most load agents (parallel downloads and package loads) a setting may ask for.
inline constexpr int kMaxLoadAgentCount = 64;

}  // namespace hull::player
