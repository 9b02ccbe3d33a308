#pragma once

#include <cstdint>
#include <string_view>

namespace hull {

/// Which save document: the system's own, the current player's, or the editor's. The names of the
/// values are also the folder names of the system and editor files.
enum class LocalDataType : std::int32_t { System = 0, Player = 1, Editor = 2 };

/// "System", "Player" or "Editor"; the number as text for any other value.
std::string_view ToString(LocalDataType type);

}  // namespace hull
