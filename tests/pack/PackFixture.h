/*
 * Builds a content folder and a manifest in a temporary folder, and packs them on request into a
 * server folder and an application folder. The constructor writes the sources, so a test can add
 * content or replace the manifest before it calls Pack; the result is then read back through Read,
 * Snapshot or Output. The base class is a parameter so that the same content can serve plain tests
 * and tests with a running engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Packer.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/engine/files/FileSystem.h"
#include "support/TempDir.h"

namespace hull::test {

/// A content folder with packages of every kind, references across packages, a package ring, two
/// variants and every load type; packed into a content root and an application folder.
template <class Base = ::testing::Test>
class PackFixtureOf : public Base {
 public:
  PackFixtureOf() {
    // Game.asset lies in config and its icon in ui, while the panel in ui refers back to
    // Game.asset; this closes the ring.
    Content("Assets/Config/Game.asset", R"({"Lives": 3, "Icon": {"asset": "Assets/UI/Icon.png"}})");
    Content("Assets/UI/Panel.prefab",
            R"({"name": "Panel", "components": [{"type": "test.PackedView", "fields": {)"
            R"("Config": {"asset": "Assets/Config/Game.asset"}, "Icon": {"asset": "Assets/UI/Icon.png"},)"
            R"("Logo": {"asset": "Assets/Tex/Logo.txt"}}}]})");
    Content(
        "Assets/UI/Hint.prefab",
        R"({"name": "Hint", "components": [{"type": "test.PackedView", "fields": {"Next": {"asset": "Assets/UI/Panel.prefab"}}}]})");
    Content("Assets/UI/Icon.png", Png(4, 2));
    Content("Assets/UI/readme.txt", "hello");
    Content(
        "Assets/Scene/Battle.vessa",
        R"([{"name": "Root", "components": [{"type": "test.PackedView", "fields": {"Panel": {"asset": "Assets/UI/Panel.prefab"}}}]}])");
    // The variant's folder is left out of the asset's name: both files pack as
    // Assets/Tex/Logo.txt, which is the name the panel refers to.
    Content("variants/hd/Assets/Tex/Logo.txt", "sharp logo");
    Content("variants/sd/Assets/Tex/Logo.txt", "soft logo");
    // Only battle has no InApp, so tests that open it from the application folder pack with
    // ShipMode::All. Load types appear as a name, as a number and not at all, and Files as text,
    // as a list and as objects.
    manifest = R"({
      "AppVersion": "1.2.0", "InternalResourceVersion": 7, "UpdatePrefixUri": "res",
      "Packages": [
        {"Name": "config", "LoadType": "LoadFromMemory", "Compress": true, "InApp": true, "Groups": ["base"],
         "Files": [{"Files": "Assets/Config/*.asset", "Kind": "Settings", "Class": "test.PackedConfig"}]},
        {"Name": "ui", "LoadType": "LoadFromMemoryAndQuickDecrypt", "Compress": true, "InApp": true,
         "Groups": ["base", "ui"], "Files": ["Assets/UI/**"]},
        {"Name": "battle", "LoadType": 3, "Files": "Assets/Scene/*.vessa"},
        {"Name": "tex", "Variant": "hd", "Folder": "variants/hd", "InApp": true, "Files": ["Assets/Tex/*"]},
        {"Name": "tex", "Variant": "sd", "Folder": "variants/sd", "InApp": true, "Files": ["Assets/Tex/*"]}
      ]})";
  }

  /// A PNG signature and header chunk of that size; not a picture that decodes.
  static std::string Png(int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zeros. 0x0d is the chunk's 13 bytes: two
    // sizes of 4 and the 5 bytes at the end.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int value : {width, height}) {
      // Highest byte first: 300 becomes 00 00 01 2C.
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
  }

  void Content(const std::string& name, const std::string& text) { WriteTestFile(dir / ("content/" + name), text); }

  pack::PackOptions Options(pack::ShipMode ship = pack::ShipMode::Manifest) const {
    return {dir / "content", dir / "cdn", dir / "app", ship};
  }

  // Reads the manifest at the time of the call, and plans and writes with the same options.
  pack::PackPlan Pack(pack::ShipMode ship = pack::ShipMode::Manifest) {
    auto plan = pack::PlanPack(pack::ReadManifest(manifest), Options(ship));
    pack::WritePack(plan, Options(ship));
    return plan;
  }

  /// Every file below `folder`, by its path below it.
  static std::map<std::string, std::vector<std::byte>> Snapshot(const std::string& folder) {
    auto& files = engine::FileSystem::Current();
    std::map<std::string, std::vector<std::byte>> tree;
    if (!files.DirectoryExists(folder)) return tree;
    // Drops the folder and the separator after it, so the folder must be given without a trailing
    // slash.
    for (const auto& path : files.ListFiles(folder, true))
      tree[path.substr(folder.size() + 1)] = files.ReadAllBytes(path);
    return tree;
  }

  /// The output folders' files and the MD5 of each.
  std::map<std::string, std::string> Output() const {
    std::map<std::string, std::string> tree;
    for (const auto& [path, bytes] : Snapshot(dir.Path())) {
      // Leaves out content/, which holds the sources.
      if (path.starts_with("cdn/") || path.starts_with("app/")) tree[path] = VerifierHelper::ComputeHash(bytes);
    }
    return tree;
  }

  std::vector<std::byte> Read(const std::string& path) const {
    return engine::FileSystem::Current().ReadAllBytes(dir / path);
  }

  TempDir dir;
  std::string manifest;
  // Follows the manifest's AppVersion; a test that changes that version can't use this path.
  const std::string server = "cdn/Android/1.2.0/";
};

using PackFixture = PackFixtureOf<>;

}  // namespace hull::test
