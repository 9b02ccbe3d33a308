#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/packages/PackageFormat.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull::pack {

/// The manifest or the content can't be packed as asked. The message says what and where; nothing
/// has been written when it is thrown.
HULL_DECLARE_ERROR(PackError, Error)

/// Which content files go into a package and how they are stored (docs/pack.md).
struct FileRule {
  /// Patterns relative to the content folder: "*" and "?" within one path segment, "**" across
  /// any number of segments.
  std::vector<std::string> Patterns;
  /// Absent: decided by each file's extension.
  std::optional<engine::PackageAssetKind> Kind;
  /// The full registered class name of settings assets.
  std::string Class;
  /// Sprites: the rectangle in pixels (absent: the whole picture), the pivot as fractions, the
  /// border in pixels (left, bottom, right, top) and the pixels per unit.
  std::optional<Rect> SpriteRect;
  Vector2 Pivot{0.5f, 0.5f};
  Vector4 Border{0, 0, 0, 0};
  float PixelsPerUnit = 100;
};

struct PackageSpec {
  std::string Name;
  std::optional<std::string> Variant;
  /// The folder below the content folder that the patterns start from and the asset names are
  /// relative to; "" for the content folder itself. Variants of one package take theirs from
  /// folders of their own under the same asset names.
  std::string Folder;
  hull::LoadType LoadType = hull::LoadType::LoadFromFile;
  /// gzip the file as served; the client inflates it after download.
  bool Compress = false;
  /// Ships in the application's read-only folder.
  bool InApp = false;
  std::vector<std::string> Groups;
  std::vector<FileRule> Files;
};

struct Manifest {
  /// The content server's folder of the platform and of the application version.
  std::string Platform = "Android";
  /// Absent: the application folder's app.json "Version".
  std::optional<std::string> AppVersion;
  /// Absent: the application version.
  std::optional<std::string> ApplicableGameVersion;
  std::int32_t InternalResourceVersion = 0;
  /// The version file's fields for the game code; GameVersion absent means the application version.
  std::optional<std::string> GameVersion;
  std::int32_t InternalGameVersion = 0;
  bool ForceUpdateGame = false;
  std::vector<std::string> TestAccountList;
  /// The folder of the packages and of the compressed version list below the versioned folder;
  /// "" or a relative path ending with "/".
  std::string UpdatePrefixUri;
  std::vector<PackageSpec> Packages;
};

/// Reads a manifest from its JSON text. Unknown keys, values of the wrong kind, an unknown load
/// type or asset kind, and a settings rule without a class throw PackError naming the key.
Manifest ReadManifest(std::string_view json);

}  // namespace hull::pack
