#pragma once

// The package file's fixed numbers, shared by the reader and the writer (docs/formats/package.md).

#include <array>
#include <cstddef>
#include <cstdint>

namespace hull::engine {

/// What an entry of a package holds; the number is stored in the index.
enum class PackageAssetKind : std::uint8_t {
  Text = 0,      ///< text or bytes, as they are
  Settings = 1,  ///< a settings asset's JSON; the entry names its class
  Template = 2,  ///< an object template's JSON
  Scene = 3,     ///< a scene's JSON
  Sprite = 4,    ///< sprite metadata, then the encoded image
  Shader = 5,    ///< a shader's source, which this engine does not compile
};

namespace package_format {
inline constexpr std::array<std::byte, 4> kMagic{std::byte{'H'}, std::byte{'P'}, std::byte{'A'}, std::byte{'K'}};
inline constexpr std::uint32_t kVersion = 1;
/// Magic, version and index length.
inline constexpr std::size_t kHeaderSize = 12;
/// The sprite metadata before the image: eleven 32-bit floats.
inline constexpr std::size_t kSpriteInfoSize = 44;
/// The longest name the index can hold, in bytes.
inline constexpr std::size_t kMaxName = 0xFFFF;
/// The smallest index entry: empty texts, kind, offset and length.
inline constexpr std::size_t kMinEntrySize = 2 + 1 + 2 + 8 + 8;
}  // namespace package_format

}  // namespace hull::engine
