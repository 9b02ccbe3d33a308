#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/resources/catalogue/ResourceInfo.h"
#include "hull/resources/loader/ResourceLoader.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"
#include "resources/lists/ListBuilder.h"
#include "support/EngineFixture.h"

namespace hull::test {

/// A settings asset of the test content; its notes live in the same package.
class LoaderSettings : public engine::ScriptableObject {
 public:
  std::int32_t Lives = 1;
  Ref<engine::TextAsset> Notes;
};
/// A component of the test content's template, referring to an asset of another package.
class LoaderHolder : public engine::Behaviour {
 public:
  Ref<LoaderSettings> Settings;
};

inline constexpr const char* kNotes = "Assets/Base/Notes.txt";
inline constexpr const char* kGame = "Assets/Base/Game.asset";
inline constexpr const char* kPanel = "Assets/UI/Panel.prefab";
inline constexpr const char* kBattle = "Assets/Scenes/Battle.unity";

/// The test content: three packages, "base" (Notes, Game needing Notes), "ui" (Panel needing Game,
/// which its template refers to) and "scenes" (Battle needing Notes), each of its own load type,
/// written as the packer would: masked for types 2 and 3, with their lists.
struct Content {
  struct Package {
    std::string name;
    std::optional<std::string> variant;
    LoadType loadType = LoadType::LoadFromMemory;
    std::vector<std::byte> plain;   // the package as opened
    std::vector<std::byte> stored;  // the file as it lies (masked for types 2 and 3)
    std::int32_t hashCode = 0;
    std::string md5;
    std::vector<AssetSpec> assets;
  };
  std::vector<Package> packages;

  static Content Make(LoadType base, LoadType ui, LoadType scenes);
  Package& Find(const std::string& name);
  /// The package list (package mode) or the uncompressed version list (web mode).
  std::vector<std::byte> List(bool versionList) const;
  /// Writes the package-mode folder: "name.vessa3d" for each package and "version.vessa3d".
  void WriteLocal(const std::string& folder) const;
};

/// A fresh engine and service world, a folder for content, and frame driving for a controller.
class ContentFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs frames, updating `controller` after each (through `update`, set by the test).
  void Frame(int frames = 1);
  /// Runs frames (sleeping a little between them, for real transfers) until `done` or `limit`.
  bool FrameUntil(const std::function<bool()>& done, int limit = 600);

  /// The spawn counts of every record in the loader's two pools, by name.
  std::map<std::string, std::int32_t> AssetHolds(const ResourceLoader& loader) const;
  std::map<std::string, std::int32_t> PackageHolds(const ResourceLoader& loader) const;
  /// The sum of every spawn count in both pools.
  std::int32_t TotalHolds(const ResourceLoader& loader) const;
  /// Releases whatever the pools can release, assets first.
  void ReleaseUnused(const ResourceLoader& loader) const;

  std::string folder;
  std::function<void(float)> update;
};

}  // namespace hull::test
