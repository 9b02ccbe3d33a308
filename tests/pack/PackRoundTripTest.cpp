/*
 * Packs the fixture's content and reads the result back with the engine's and the resource code's
 * own parsers, so writer and reader are held to one format. The usual path is Version.txt, from
 * there the hash in the version list's file name, then the inflated list, its records, and at last
 * the package files they describe. Packages may be masked, compressed or both, so a served file is
 * inflated first and unmasked second. Other tests cover the app folder, the ship modes and which
 * files change between two versions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hull/core/paths/PathHelper.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/resources/catalogue/ResourceCatalogue.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/ResourceListCodec.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "hull/resources/version/VersionInfo.h"
#include "pack/PackFixture.h"

namespace hull::test {
namespace {

// Takes the length from the vector, so a zero byte in the data doesn't cut the text short.
std::string TextOf(const std::vector<std::byte>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Expects the list already inflated. One parse gives two results: the catalogue is filled, and the
// callback collects the records in the order the parser reports them.
std::vector<ParsedResourceInfo> ReadRecords(const std::vector<std::byte>& versionList, ResourceCatalogue& catalogue) {
  std::vector<ParsedResourceInfo> records;
  VersionListParseHelper::ParseUpdateableVersionList(catalogue, Constant::VersionListHeader, versionList, {},
                                                     [&](const ParsedResourceInfo& info) { records.push_back(info); });
  return records;
}

// Keeps the order of the records, so comparing the result also checks how the list is sorted.
std::vector<std::string> Names(const std::vector<ParsedResourceInfo>& records) {
  std::vector<std::string> names;
  for (const auto& record : records) names.push_back(record.ResourceName.FullName());
  return names;
}

// The package's bytes as loaded, from the bytes as they lie locally.
std::vector<std::byte> Unmasked(std::vector<std::byte> local, const ParsedResourceInfo& record) {
  // The key comes from the record's HashCode, which is the CRC of the unmasked bytes. XOR with the
  // same key undoes itself, so the call that masks also unmasks. Packages of other load types pass
  // through unchanged.
  const ListMask key = HashCodeMask(record.HashCode);
  if (record.LoadType == LoadType::LoadFromMemoryAndQuickDecrypt) EncryptionHelper::GetQuickSelfXorBytes(local, key);
  if (record.LoadType == LoadType::LoadFromMemoryAndDecrypt) EncryptionHelper::GetSelfXorBytes(local, key);
  return local;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PackRoundTripTest : public PackFixture {};

TEST_F(PackRoundTripTest, TheVersionFileDescribesTheServedVersionList) {
  Pack();
  const VersionInfo version = ReadVersionInfo(TextOf(Read(server + "Version.txt")));
  const auto& source = version.SourceVersionData;
  EXPECT_EQ(version.GameVersion, "1.2.0");
  EXPECT_EQ(source.InternalResourceVersion, 7);
  EXPECT_EQ(source.UpdatePrefixUri, "res/");

  // The file name holds the hash of the compressed bytes, so the next line checks the name against
  // what it leads to.
  const auto compressed = Read(server + "res/version_" + source.VersionListMd5Code + ".vessa3d");
  EXPECT_EQ(VerifierHelper::ComputeHash(compressed), source.VersionListMd5Code);
  EXPECT_EQ(static_cast<std::int32_t>(compressed.size()), source.VersionListCompressedLength);
  EXPECT_EQ(VerifierHelper::GetCrc32(compressed), source.VersionListCompressedHashCode);
  const auto inflated = ZipHelper::Decompress(compressed);
  // Must stop the test here, since the lines below dereference the result.
  ASSERT_TRUE(inflated);
  EXPECT_EQ(static_cast<std::int32_t>(inflated->size()), source.VersionListLength);
  EXPECT_EQ(VerifierHelper::GetCrc32(*inflated), source.VersionListHashCode);

  ResourceCatalogue catalogue;
  const auto records = ReadRecords(*inflated, catalogue);
  EXPECT_EQ(catalogue.ApplicableGameVersion(), "1.2.0");
  EXPECT_EQ(catalogue.InternalResourceVersion(), 7);
  // The order is by full name, and the two variants of 'tex' are separate records.
  EXPECT_EQ(Names(records), (std::vector<std::string>{"battle", "config", "tex.hd", "tex.sd", "ui"}));
}

TEST_F(PackRoundTripTest, EveryServedPackageMatchesItsRecord) {
  Pack();
  const auto source = ReadVersionInfo(TextOf(Read(server + "Version.txt"))).SourceVersionData;
  ResourceCatalogue catalogue;
  const auto records = ReadRecords(
      *ZipHelper::Decompress(Read(server + "res/version_" + source.VersionListMd5Code + ".vessa3d")), catalogue);
  for (const auto& record : records) {
    SCOPED_TRACE(record.ResourceName.FullName());
    const auto served = Read(
        server + "res/" + PathHelper::GetResourceNameWithMd5AndSuffix(record.ResourceName.FullName(), *record.Md5Code));
    EXPECT_EQ(VerifierHelper::ComputeHash(served), *record.Md5Code);
    EXPECT_EQ(static_cast<std::int32_t>(served.size()), record.ZipLength);
    // No flag is read for this: a package counts as uncompressed when the zip length and zip hash
    // merely repeat the plain ones.
    const bool plain = record.ZipLength == record.Length && record.ZipHashCode == record.HashCode;
    // Compressed exactly where the manifest asks; a plain masked file still reads as plain.
    const bool compress = record.ResourceName.Name() == "config" || record.ResourceName.Name() == "ui";
    EXPECT_EQ(plain, !compress);
    std::vector<std::byte> local = served;
    if (!plain) {
      // Checked for compressed files only. In a plain record ZipHashCode repeats HashCode, which
      // is the CRC of the unmasked bytes, so a plain but masked file as served would not match it.
      EXPECT_EQ(VerifierHelper::GetCrc32(served), record.ZipHashCode);
      local = *ZipHelper::Decompress(served);
    }
    // Length is that of the inflated file, still masked, while HashCode below belongs to the
    // unmasked bytes. Swapping the two steps would break the hash check.
    EXPECT_EQ(static_cast<std::int32_t>(local.size()), record.Length);
    const auto bytes = Unmasked(local, record);
    EXPECT_EQ(VerifierHelper::GetCrc32(bytes), record.HashCode);
    // Relies on the order of the enum, where the masked load types start at the quick one. It
    // works both ways: a masked package must differ from its unmasked bytes, and an unmasked one
    // must not.
    EXPECT_EQ(bytes != local, record.LoadType >= LoadType::LoadFromMemoryAndQuickDecrypt);
    const auto package = engine::AssetPackage::LoadFromMemory(bytes);
    EXPECT_EQ(package->Name(), record.ResourceName.FullName());
    package->Unload(true);
  }
}

TEST_F(PackRoundTripTest, ReferencesBecomeDependenciesAcrossPackagesOnly) {
  Pack();
  const auto source = ReadVersionInfo(TextOf(Read(server + "Version.txt"))).SourceVersionData;
  ResourceCatalogue catalogue;
  // Set before parsing, so that the catalogue settles on tex.hd. The name Assets/Tex/Logo.txt,
  // held by both variants, then leads to that package.
  catalogue.SetCurrentVariant("hd");
  VersionListParseHelper::ParseWebVersionList(catalogue, Constant::VersionListHeader, "v",
                                              Read(server + "res/version_" + source.VersionListMd5Code + ".vessa3d"),
                                              {});
  const auto dependencies = [&](const char* asset) {
    const AssetInfo* info = catalogue.GetAssetInfo(asset);
    // Turns an unknown asset into a visible value, so the comparison fails with a readable
    // difference instead of a null dereference.
    if (!info) return std::vector<std::string>{"<missing>"};
    const auto names = info->GetDependencyAssetNames();
    return std::vector<std::string>(names.begin(), names.end());
  };
  using Names = std::vector<std::string>;
  // The package ring config <-> ui is fine; the hint reaches other packages through the panel.
  EXPECT_EQ(dependencies("Assets/UI/Panel.prefab"), (Names{"Assets/Config/Game.asset", "Assets/Tex/Logo.txt"}));
  // Panel.prefab lies in the same package as the hint and so isn't listed; its two outside
  // references stand in its place. The walk ends at the package border: Icon.png, which Game.asset
  // refers to, doesn't appear.
  EXPECT_EQ(dependencies("Assets/UI/Hint.prefab"), (Names{"Assets/Config/Game.asset", "Assets/Tex/Logo.txt"}));
  EXPECT_EQ(dependencies("Assets/Config/Game.asset"), (Names{"Assets/UI/Icon.png"}));
  EXPECT_EQ(dependencies("Assets/Scene/Battle.vessa"), (Names{"Assets/UI/Panel.prefab"}));
  EXPECT_EQ(dependencies("Assets/UI/Icon.png"), Names{});
  EXPECT_EQ(catalogue.GetAssetInfo("Assets/Tex/Logo.txt")->ResourceName().FullName(), "tex.hd");

  ResourceGroup* base = catalogue.GetResourceGroup("base");
  ASSERT_NE(base, nullptr);
  auto names = base->GetResourceNames();
  // Sorted because the order of a group's names is not what is tested.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"config", "ui"}));
  EXPECT_EQ(catalogue.GetResourceGroup("ui")->GetResourceNames(), Names{"ui"});
  EXPECT_EQ(catalogue.GetResourceGroup()->TotalCount(), 4);  // every usable package: tex.sd is not
}

TEST_F(PackRoundTripTest, PackagesHoldTheContentUnderItsNames) {
  Pack();
  // The variant folder gives the asset its name without the folder.
  const auto sd = engine::AssetPackage::LoadFromMemory(Read("app/packages/tex.sd.vessa3d"));
  EXPECT_EQ(sd->GetAllAssetNames(), std::vector<std::string>{"Assets/Tex/Logo.txt"});
  EXPECT_EQ(sd->LoadAsset<engine::TextAsset>("Assets/Tex/Logo.txt")->Text(), "soft logo");
  sd->Unload(true);

  ResourceCatalogue catalogue;
  const auto source = ReadVersionInfo(TextOf(Read(server + "Version.txt"))).SourceVersionData;
  const auto records = ReadRecords(
      *ZipHelper::Decompress(Read(server + "res/version_" + source.VersionListMd5Code + ".vessa3d")), catalogue);
  const auto ui = *std::find_if(records.begin(), records.end(),
                                [](const ParsedResourceInfo& record) { return record.ResourceName.Name() == "ui"; });
  // The copy in the app folder is masked but not compressed, although the server's copy of 'ui' is
  // compressed, so there is nothing to inflate here.
  const auto package = engine::AssetPackage::LoadFromMemory(Unmasked(Read("app/packages/ui.vessa3d"), ui));
  EXPECT_EQ(package->GetAllAssetNames(), (std::vector<std::string>{"Assets/UI/Hint.prefab", "Assets/UI/Icon.png",
                                                                   "Assets/UI/Panel.prefab", "Assets/UI/readme.txt"}));
  // Both variants of 'tex' are named, since either can supply the logo that the panel refers to.
  EXPECT_EQ(package->Dependencies(), (std::vector<std::string>{"config", "tex.hd", "tex.sd"}));
  EXPECT_EQ(package->LoadAsset<engine::TextAsset>("Assets/UI/readme.txt")->Text(), "hello");
  package->Unload(true);
}

TEST_F(PackRoundTripTest, TheReadOnlyFolderHoldsWhatShipsAsTheListsSay) {
  Pack();
  std::vector<ParsedResourceInfo> readOnly;
  VersionListParseHelper::ParseResourceList(nullptr, Constant::ReadOnlyListHeader, Read("app/packages/list.vessa3d"),
                                            {}, [&](const ParsedResourceInfo& info) { readOnly.push_back(info); });
  // 'battle' is the one package left out in the default ship mode.
  EXPECT_EQ(Names(readOnly), (std::vector<std::string>{"config", "tex.hd", "tex.sd", "ui"}));
  for (const auto& record : readOnly) {
    SCOPED_TRACE(record.ResourceName.FullName());
    // Shipped files carry no hash in their name, unlike the served ones, and their size is Length
    // rather than ZipLength.
    const auto local = Read("app/packages/" + PathHelper::GetResourceNameWithSuffix(record.ResourceName.FullName()));
    EXPECT_EQ(static_cast<std::int32_t>(local.size()), record.Length);
    EXPECT_EQ(VerifierHelper::GetCrc32(Unmasked(local, record)), record.HashCode);
  }
  EXPECT_FALSE(engine::FileSystem::Current().FileExists(dir / "app/packages/battle.vessa3d"));

  // The shipped packages hold all they need, so the package mode gets its list.
  ResourceCatalogue catalogue;
  catalogue.SetCurrentVariant("sd");
  VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "p",
                                                  Read("app/packages/version.vessa3d"), nullptr, {});
  // Four packages ship, but with 'sd' as the current variant tex.hd doesn't count, which leaves
  // config, tex.sd and ui.
  EXPECT_EQ(catalogue.ResourceCount(), 3);
  EXPECT_EQ(catalogue.GetResourceInfo(ResourceName("tex", "sd"))->ResourceState(), ResourceState::InReadOnly);
  EXPECT_EQ(catalogue.GetAssetInfo("Assets/Scene/Battle.vessa"), nullptr);
  EXPECT_EQ(catalogue.GetResourceGroup("ui")->TotalCount(), 1);
}

// All three packs use the same InternalResourceVersion. What ships must therefore not alter what
// the server publishes, or the second or third pack would be refused as changed content.
TEST_F(PackRoundTripTest, WhatShipsFollowsTheShipMode) {
  // Everything ships: the package list covers every package.
  Pack(pack::ShipMode::All);
  ResourceCatalogue all;
  VersionListParseHelper::ParsePackageVersionFile(all, Constant::PackageListHeader, "p",
                                                  Read("app/packages/version.vessa3d"), nullptr, {});
  EXPECT_EQ(all.ResourceCount(), 3);  // without a current variant: battle, config, ui
  EXPECT_TRUE(engine::FileSystem::Current().FileExists(dir / "app/packages/battle.vessa3d"));

  // Nothing ships: empty lists, and the old packages are gone.
  Pack(pack::ShipMode::None);
  // Not const, because the lookup of list.vessa3d below uses the subscript operator.
  auto tree = Snapshot(dir / "app/packages");
  EXPECT_EQ(tree.size(), 2u);
  std::vector<ParsedResourceInfo> readOnly;
  VersionListParseHelper::ParseResourceList(nullptr, Constant::ReadOnlyListHeader, tree["list.vessa3d"], {},
                                            [&](const ParsedResourceInfo& info) { readOnly.push_back(info); });
  EXPECT_TRUE(readOnly.empty());

  // What ships needs a package that doesn't: no package list.
  const std::string shipped = R"("InApp": true, "Groups": ["base"])";
  manifest.replace(manifest.find(shipped), shipped.size(), R"("InApp": false, "Groups": ["base"])");
  const auto plan = Pack();
  EXPECT_FALSE(plan.WritesPackageList);
  EXPECT_FALSE(engine::FileSystem::Current().FileExists(dir / "app/packages/version.vessa3d"));
  EXPECT_TRUE(engine::FileSystem::Current().FileExists(dir / "app/packages/list.vessa3d"));
}

TEST_F(PackRoundTripTest, UnchangedContentKeepsItsBytesAndNames) {
  Pack();
  const auto first = Output();
  Pack();
  EXPECT_EQ(Output(), first);

  // A change to one package, published as the next version, renames only that package and the
  // version list, and rewrites the version file and the shipped package list, which carry the
  // version.
  Content("Assets/Scene/Battle.vessa", R"([{"name": "Other"}])");
  const auto at = manifest.find(R"("InternalResourceVersion": 7)");
  ASSERT_NE(at, std::string::npos);
  // 28 is the length of the text searched for above, and the new text is just as long.
  manifest.replace(at, 28, R"("InternalResourceVersion": 8)");
  Pack();
  const auto second = Output();
  std::vector<std::string> gone, added;
  for (const auto& [path, bytes] : first) {
    auto found = second.find(path);
    if (found == second.end()) {
      gone.push_back(path);
    } else if (found->second != bytes) {
      // A file that keeps its path but changes its bytes counts as added, so `added` holds both
      // new and rewritten files.
      added.push_back(path);
    }
  }
  for (const auto& [path, bytes] : second) {
    if (!first.contains(path)) added.push_back(path);
  }
  // Two paths go because battle and the version list have their hash in the name. The assertion
  // also protects the indexing below.
  ASSERT_EQ(gone.size(), 2u);
  EXPECT_TRUE(gone[0].starts_with(server + "res/battle_"));
  EXPECT_TRUE(gone[1].starts_with(server + "res/version_"));
  // The list was filled by two loops, so it is sorted before being checked by position. Capitals
  // sort before small letters, which puts Version.txt ahead of the files under res/.
  std::sort(added.begin(), added.end());
  // Two files rewritten in place and two under new names. More than four would mean that an
  // untouched package changed its bytes or its name.
  ASSERT_EQ(added.size(), 4u) << testing::PrintToString(added);
  EXPECT_EQ(added[0], "app/packages/version.vessa3d");
  EXPECT_EQ(added[1], server + "Version.txt");
  EXPECT_TRUE(added[2].starts_with(server + "res/battle_"));
  EXPECT_TRUE(added[3].starts_with(server + "res/version_"));
}

}  // namespace
}  // namespace hull::test
