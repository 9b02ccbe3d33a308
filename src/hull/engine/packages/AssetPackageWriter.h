#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/packages/PackageFormat.h"

namespace hull::engine {

/// Where a sprite sits in its picture and how it is placed and stretched. Pixels, except the pivot,
/// which is a fraction of the rectangle (0.5, 0.5 being its centre).
struct SpriteInfo {
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  /// Left, bottom, right and top edges that do not stretch.
  Vector4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100;
};

/// Builds a package file (docs/formats/package.md) from named entries, in the order they are
/// added. Names are checked as they come: an empty name, one longer than 65,535 bytes or one
/// already added throws ArgumentError, and JSON entries that do not parse throw FormatError; the
/// writer is unchanged then.
class AssetPackageWriter {
 public:
  /// Throws ArgumentError for an empty or over-long name.
  explicit AssetPackageWriter(std::string packageName);

  const std::string& PackageName() const { return name_; }

  /// Another package that this one's assets refer to; a repeat is ignored, this package's own
  /// name throws ArgumentError.
  void AddDependency(std::string packageName);

  void AddText(std::string name, std::string_view text);
  void AddBytes(std::string name, std::span<const std::byte> bytes);
  /// A settings asset of `type` (a ScriptableObject class found by its full name when loaded).
  void AddSettings(std::string name, const Type& type, std::string_view json);
  void AddSettings(std::string name, std::string typeFullName, std::string_view json);
  void AddTemplate(std::string name, std::string_view json);
  void AddScene(std::string name, std::string_view json);
  /// The encoded image (PNG or JPEG) with its sprite metadata.
  void AddSprite(std::string name, std::span<const std::byte> image, const SpriteInfo& info);
  /// A shader's source, stored as it is.
  void AddShader(std::string name, std::string_view source);

  std::size_t AssetCount() const { return entries_.size(); }

  /// The whole file. Throws OverflowError when the index would pass 4 GiB.
  std::vector<std::byte> ToBytes() const;
  /// Writes the file atomically on the current file system. Throws IoError.
  void WriteTo(const std::string& path) const;

 private:
  struct Entry {
    std::string name;
    PackageAssetKind kind;
    std::string typeName;
    std::vector<std::byte> bytes;
  };
  void Add(std::string name, PackageAssetKind kind, std::string typeName, std::vector<std::byte> bytes);
  void CheckJson(std::string_view name, std::string_view json) const;

  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<Entry> entries_;
  std::unordered_set<std::string> names_;
};

}  // namespace hull::engine
