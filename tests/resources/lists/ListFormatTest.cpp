/*
 * Checks the list readers from raw bytes to catalogue: what lands in the tables, what reaches the
 * delegate and the exact text of an error. Input is either written out byte by byte, which pins
 * the layout independently of the writer, or built from a spec with ListBuilder. It goes through
 * the readers of VersionListParseHelper, and the outcome is read back from a ResourceCatalogue or
 * a Collected. Several error tests go through ReadError, which turns a thrown exception into its
 * message chain and checks that the completion callback did not run.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/EncryptedStringHelper.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "resources/lists/ListBuilder.h"

namespace hull::test {
namespace {

// Takes ints because integer literals do not convert to std::byte on their own; the cast keeps the
// low eight bits, so 0xFF fits.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> bytes;
  for (int v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

// The null second argument means no variant, which is a different name from one with a variant
// such as "b.hd".
ResourceName Plain(const char* name) {
  return ResourceName(name, nullptr);
}

// Keeps the order in which the catalogue yields its assets, so a comparison checks the sequence as
// well as the content.
std::vector<std::string> AssetNames(const ResourceCatalogue& catalogue) {
  std::vector<std::string> names;
  for (const AssetInfo& info : *catalogue.AssetInfos()) names.emplace_back(info.AssetName());
  return names;
}

// A package list of one masked package, written out by hand from the format: mask 01 02 03 04,
// hash code -2 (asset key FE FF FF FF).
const std::vector<std::byte> kPackageList = Bytes({
    0x51, 0x5A, 0x50, 0x00, 0x01, 0x02, 0x03, 0x04,  // "QZP", version 0, mask
    0x03, 0x30, 0x2C, 0x33,                          // game version "1.0"
    0x07, 0x00, 0x00, 0x00,                          // internal resource version 7
    0x02, 0x00, 0x00, 0x00,                          // asset count 2
    0x01, 0x00, 0x00, 0x00,                          // resource count 1
    0x02, 0x74, 0x6B,                                // name "ui"
    0x00,                                            // no variant
    0x03,                                            // load type 3
    0xD2, 0x04, 0x00, 0x00,                          // length 1234
    0xFE, 0xFF, 0xFF, 0xFF,                          // hash code -2
    0x02, 0x61, 0x62,                                // MD5 text "ab"
    0x02, 0x00, 0x00, 0x00,                          // two assets
    0x03, 0x9F, 0xD0, 0x87,                          // "a/x"
    0x01, 0x00, 0x00, 0x00, 0x01, 0x9C,              // one dependency, "b"
    0x01, 0x9C,                                      // "b"
    0x00, 0x00, 0x00, 0x00,                          // no dependency
    0x01, 0x00, 0x00, 0x00,                          // one group
    0x01, 0x66,                                      // "g"
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00,              // one index: 0
});

// Ties the reader to the byte layout without help from the writer, so a mistake shared by writer
// and reader cannot hide here. The mask starts again at its first byte for every string: 74 6B
// under 01 02 gives "ui", and 9F D0 87 under FE FF FF gives "a/x".
TEST(PackageListTest, ReadsTheHandBuiltFixture) {
  ResourceCatalogue catalogue;
  int completions = 0;
  VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "file:///version.vessa3d",
                                                  kPackageList, nullptr, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(catalogue.ApplicableGameVersion(), "1.0");
  EXPECT_EQ(catalogue.InternalResourceVersion(), 7);
  ASSERT_EQ(catalogue.ResourceCount(), 1);
  // The lookup result is asserted non-null before use, because the checks after it dereference the
  // pointer.
  const ResourceInfo* ui = catalogue.GetResourceInfo(Plain("ui"));
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->LoadType(), LoadType::LoadFromMemoryAndDecrypt);
  // Integers are stored low byte first: D2 04 00 00 is 0x04D2, which is 1234.
  EXPECT_EQ(ui->Length(), 1234);
  EXPECT_EQ(ui->HashCode(), -2);
  EXPECT_EQ(ui->Md5Code(), "ab");
  EXPECT_EQ(ui->ResourceState(), ResourceState::InReadOnly);
  EXPECT_EQ(AssetNames(catalogue), (std::vector<std::string>{"a/x", "b"}));
  const auto dependencies = catalogue.GetAssetInfo("a/x")->GetDependencyAssetNames();
  EXPECT_EQ(std::vector<std::string>(dependencies.begin(), dependencies.end()), std::vector<std::string>{"b"});
  // The zero dependency count of "b" must yield an empty list and leave the reader at the group
  // count that follows.
  EXPECT_TRUE(catalogue.GetAssetInfo("b")->GetDependencyAssetNames().empty());
  // Without an argument the lookup returns the group that spans the accepted resources; the
  // fixture itself only lists "g".
  const ResourceGroup* all = catalogue.GetResourceGroup();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetResourceNames(), std::vector<std::string>{"ui"});
  EXPECT_EQ(all->TotalLength(), 1234);
  EXPECT_EQ(all->TotalZipLength(), 1234);  // a package list's zip length is its length
  ASSERT_NE(catalogue.GetResourceGroup("g"), nullptr);
  EXPECT_TRUE(catalogue.GetResourceGroup("g")->Ready());
}

TEST(PackageListTest, EncryptedStringsReadWithTheirKey) {
  // The game version field of the fixture, read alone; then a zero count reads nothing more.
  ResourceListReader reader(std::span<const std::byte>(kPackageList).subspan(8));
  // The reader above starts after 8 bytes: three header letters, the version byte and the four
  // mask bytes. The field 03 30 2C 33 is a count of 3, then 30^01, 2C^02 and 33^03, which give
  // "1.0".
  const ListMask mask{std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4}};
  EXPECT_EQ(EncryptedStringHelper::GetEncryptedString(reader, mask), "1.0");
  // A count of zero reads as no string at all. The 0x41 after it must stay unread, so the position
  // ends at 1.
  const auto zero = Bytes({0x00, 0x41});
  ResourceListReader empty(zero);
  EXPECT_EQ(EncryptedStringHelper::GetEncryptedString(empty, mask), std::nullopt);
  EXPECT_EQ(empty.Position(), 1u);
}

// Names of every length around the eight- and four-byte steps, under masks of four bytes and of
// others, with text outside ASCII kept and a bad sequence read as U+FFFD wherever it falls, all
// through the writer's form.
TEST(PackageListTest, MaskedStringsOfEveryShapeReadBack) {
  // Mask lengths of four, one and seven cover a mask that fits the word steps evenly and one that
  // drifts against them. The 00 byte in the first mask leaves its characters unchanged.
  const std::vector<std::vector<std::byte>> masks = {
      {std::byte{0x5A}, std::byte{0xA5}, std::byte{0x00}, std::byte{0xFF}},
      {std::byte{0x80}},
      {std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4}, std::byte{5}, std::byte{6}, std::byte{7}}};
  std::vector<std::string> texts;
  // Gives texts of 2 to 21 bytes. The closing "Z" differs from the filler, so a tail byte that is
  // lost, doubled or misplaced shows up.
  for (std::size_t length = 1; length <= 20; ++length) texts.push_back(std::string(length, 'a') + "Z");
  // The first three-byte character occupies bytes 7 to 9 and so straddles the first eight-byte
  // step; a decoder working on one word at a time must not split it.
  texts.push_back("Assets/\xE8\xB5\x84\xE6\xBA\x90/\xEC\x9E\x90\xEC\x82\xB0.prefab");
  // 255 is the largest length a single count byte can hold.
  texts.push_back(std::string(255, 'q'));
  for (const auto& mask : masks) {
    for (const std::string& text : texts) {
      std::vector<std::byte> bytes{static_cast<std::byte>(text.size())};
      for (std::size_t i = 0; i < text.size(); ++i) {
        // The mask index counts from the start of the text, not from the count byte in front of
        // it.
        bytes.push_back(static_cast<std::byte>(text[i]) ^ mask[i % mask.size()]);
      }
      ResourceListReader reader(bytes);
      EXPECT_EQ(reader.ReadMaskedString(mask), text) << text.size() << " bytes, mask of " << mask.size();
      // The reader must stop exactly at the end of the string, since the next field of a list
      // starts there.
      EXPECT_EQ(reader.Remaining(), 0u);
      // Stored bytes that lie in the very text they are unmasked into, at its start or after its
      // count byte, read as they were.
      for (std::size_t skip : {0, 1}) {
        // With skip 0 the copy starts at the first masked byte; with skip 1 it starts at the count
        // byte, so the masked text sits one byte in. In the second case the result is one byte
        // shorter than the buffer it replaces.
        std::string inPlace(reinterpret_cast<const char*>(bytes.data()) + 1 - skip, text.size() + skip);
        // Source and destination are the same memory. Clearing or reallocating the string before
        // its bytes are read would destroy the input.
        ResourceListReader::UnmaskInto(std::as_bytes(std::span(inPlace)).subspan(skip), mask, inPlace);
        EXPECT_EQ(inPlace, text) << text.size() << " bytes in place after " << skip << ", mask of " << mask.size();
      }
    }
    // A lone continuation byte and a cut-off sequence, at the end of a four-byte word, of an
    // eight-byte one, of a four-byte word after one, of a second eight-byte one and in a tail.
    for (const std::string& bad :
         {std::string("abc\x80"), std::string("abcdef\xE8\xB5"), std::string("abcdefghij\xE8\xB5"),
          std::string("abcdefghijklmno\x80"), std::string("abcdefghi\x80")}) {
      std::vector<std::byte> bytes{static_cast<std::byte>(bad.size())};
      for (std::size_t i = 0; i < bad.size(); ++i) {
        bytes.push_back(static_cast<std::byte>(bad[i]) ^ mask[i % mask.size()]);
      }
      ResourceListReader reader(bytes);
      // The mask itself is applied correctly here; it is the unmasked text that is not valid
      // UTF-8. The read must still succeed and return a string.
      const std::optional<std::string> read = reader.ReadMaskedString(mask);
      ASSERT_TRUE(read);
      // Asks for at least one replacement character and leaves open how many stand for a cut-off
      // sequence.
      EXPECT_NE(read->find("\xEF\xBF\xBD"), std::string::npos) << *read;
      // Every bad text begins with "abc", so this shows that valid characters ahead of the damage
      // survive.
      EXPECT_EQ(read->substr(0, 3), "abc");
    }
  }
}

// One plain package and two variants of "b", each with one asset. The lengths 10, 20 and 30 and
// zip lengths 5, 7 and 9 let a total reveal which packages were counted.
ListSpec VariantSpec() {
  ListSpec spec;
  spec.resources = {
      ResourceSpec{.name = "a", .length = 10, .zipLength = 5, .assets = {{"A/one", {"B/hd"}}}},
      ResourceSpec{.name = "b", .variant = "hd", .length = 20, .zipLength = 7, .assets = {{"B/hd", {}}}},
      ResourceSpec{.name = "b", .variant = "sd", .length = 30, .zipLength = 9, .assets = {{"B/sd", {}}}},
  };
  // Group "g" points at all three packages, including whichever variant is not current. The second
  // group lists "a" again, which affects the totals of the overall group.
  spec.groups = {GroupSpec{"g", {0, 1, 2}}, GroupSpec{"", {0}}};
  return spec;
}

TEST(VersionListTest, OtherVariantsStayOutButStillCount) {
  // Runs the same list through both readers of the version format: the web reader takes it
  // compressed and fills the resource table, the updatable one takes it raw and reports records to
  // a delegate.
  for (bool web : {false, true}) {
    SCOPED_TRACE(web ? "web" : "updatable");
    ResourceCatalogue catalogue;
    // Set before parsing, because the choice between "hd" and "sd" is made while the list is read.
    catalogue.SetCurrentVariant("hd");
    const auto list = BuildCatalogueList(VariantSpec(), Constant::VersionListHeader, true);
    Collected collected;
    if (web) {
      const auto compressed = ZipHelper::Compress(list);
      ASSERT_TRUE(compressed);
      VersionListParseHelper::ParseWebVersionList(catalogue, Constant::VersionListHeader, "http://cdn/v", *compressed,
                                                  nullptr);
      // "a" and "b.hd" enter the table; "b.sd" is parsed past but not stored.
      EXPECT_EQ(catalogue.ResourceCount(), 2);
      const ResourceInfo* hd = catalogue.GetResourceInfo(ResourceName("b", "hd"));
      ASSERT_NE(hd, nullptr);
      EXPECT_EQ(hd->ResourceState(), ResourceState::NotInLocal);
      EXPECT_EQ(catalogue.GetResourceInfo(ResourceName("b", "sd")), nullptr);
    } else {
      VersionListParseHelper::ParseUpdateableVersionList(catalogue, Constant::VersionListHeader, list, nullptr,
                                                         collected.Delegate());
      // Every record reaches the delegate, other variants too, and none enters the table.
      ASSERT_EQ(collected.records.size(), 3u);
      EXPECT_EQ(catalogue.ResourceCount(), 0);
      // Records arrive in list order, so index 2 is the "sd" package, the one that is not current.
      // Its fields must still be complete.
      const ParsedResourceInfo& sd = collected.records[2];
      EXPECT_EQ(sd.Variant, "sd");
      EXPECT_EQ(sd.ResourceName, ResourceName("b", "sd"));
      EXPECT_EQ(sd.LoadType, LoadType::LoadFromMemory);
      EXPECT_EQ(sd.Length, 30);
      EXPECT_EQ(sd.HashCode, 0x04030201);
      EXPECT_EQ(sd.Md5Code, "0123456789abcdef0123456789abcdef");
      EXPECT_EQ(sd.ZipLength, 9);
      EXPECT_EQ(sd.ZipHashCode, 77);
      EXPECT_EQ(sd.ResourceState, ResourceState::NotInLocal);
    }
    EXPECT_EQ(catalogue.ApplicableGameVersion(), "1.2.0");
    EXPECT_EQ(catalogue.InternalResourceVersion(), 9);
    // Holds on both paths: the updatable reader enters assets into the catalogue although its
    // resource table stays empty. "B/sd" is missing because its package belongs to the other
    // variant.
    EXPECT_EQ(AssetNames(catalogue), (std::vector<std::string>{"A/one", "B/hd"}));

    const ResourceGroup& all = *catalogue.GetResourceGroup();
    // A variant is joined to the name with a dot. The repeated entry for "a" adds to the totals
    // but does not appear twice among the names.
    EXPECT_EQ(all.GetResourceNames(), (std::vector<std::string>{"a", "b.hd"}));
    EXPECT_EQ(all.TotalLength(), 10 + 20 + 10);  // the list's own "" group adds "a" once more
    EXPECT_EQ(all.TotalZipLength(), 5 + 7 + 5);
    const ResourceGroup& g = *catalogue.GetResourceGroup("g");
    EXPECT_EQ(g.GetResourceNames(), (std::vector<std::string>{"a", "b.hd"}));
    // 10 for "a" plus 20 for "b.hd". Index 2 is valid but its package is skipped; counting it
    // would give 60.
    EXPECT_EQ(g.TotalLength(), 30);
  }
}

// With no current variant set, both "hd" and "sd" are passed over and "a" alone remains, in the
// resources, the assets and the group.
TEST(VersionListTest, WithoutACurrentVariantOnlyPlainPackagesCount) {
  ResourceCatalogue catalogue;
  // The built bytes are a temporary that is gone after this statement, while the catalogue is
  // examined afterwards. Whatever it keeps must therefore not point into the list.
  VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "f",
                                                  BuildCatalogueList(VariantSpec(), Constant::PackageListHeader, false),
                                                  nullptr, nullptr);
  EXPECT_EQ(catalogue.ResourceCount(), 1);
  EXPECT_EQ(AssetNames(catalogue), std::vector<std::string>{"A/one"});
  EXPECT_EQ(catalogue.GetResourceGroup("g")->GetResourceNames(), std::vector<std::string>{"a"});
}

TEST(VersionListTest, TheAllGroupExistsWithoutNamedGroups) {
  ListSpec spec;
  // Writes the game version as absent, which must read back as no value.
  spec.gameVersion.reset();
  spec.resources = {ResourceSpec{.name = "x"}};
  ResourceCatalogue catalogue;
  VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "f",
                                                  BuildCatalogueList(spec, Constant::PackageListHeader, false), nullptr,
                                                  nullptr);
  EXPECT_FALSE(catalogue.ApplicableGameVersion().has_value());
  // The list holds a group count of zero, so the one group present is the overall group that the
  // reader provides itself.
  EXPECT_EQ(catalogue.ResourceGroupCount(), 1);
  EXPECT_EQ(catalogue.GetResourceGroup()->GetResourceNames(), std::vector<std::string>{"x"});
}

// Shows that the key for asset names comes from the package's hash code, first by reading a
// correct list and then by reading one whose asset name is masked with the wrong key.
TEST(VersionListTest, AssetNamesAreKeyedByTheirPackagesHash) {
  ListSpec spec;
  spec.resources = {ResourceSpec{.name = "x", .hashCode = 0x11223344, .assets = {{"Assets/x.prefab", {}}}}};
  const std::string name = "Assets/x.prefab";
  const auto list = BuildCatalogueList(spec, Constant::VersionListHeader, true);
  // Shared by both parses because a delegate is passed to them; its records are not examined.
  Collected ignore;
  ResourceCatalogue right;
  VersionListParseHelper::ParseUpdateableVersionList(right, Constant::VersionListHeader, list, nullptr,
                                                     ignore.Delegate());
  EXPECT_EQ(AssetNames(right), std::vector<std::string>{name});

  // The same list with the asset name masked under the file mask instead: a wrong name, no error.
  auto wrongKey = list;
  const std::size_t at = wrongKey.size() - 4 - 4 - name.size();  // then its dependency and group counts
  const ListMask hashKey = HashCodeMask(0x11223344);
  // The stored byte is the name under the hash key. XOR with both keys removes that one and
  // applies the file mask. For the first byte, 44 and 5A combine to 1E, so the reader gets 41^1E =
  // 5F and sees "_" in place of "A".
  for (std::size_t i = 0; i < name.size(); ++i) wrongKey[at + i] ^= hashKey[i % 4] ^ spec.mask[i % 4];
  ResourceCatalogue garbled;
  VersionListParseHelper::ParseUpdateableVersionList(garbled, Constant::VersionListHeader, wrongKey, nullptr,
                                                     ignore.Delegate());
  // The count byte was left alone, so the layout still parses and one asset is found, under a
  // garbled name.
  ASSERT_EQ(garbled.AssetCount(), 1);
  EXPECT_NE(AssetNames(garbled)[0], name);
}

// A dependency whose stored bytes are those of the one in the same place of the asset before is
// that name only under the same mask: the next package's mask makes the same bytes another name.
TEST(PackageListTest, DependencyNamesReadRightWhereTheirStoredBytesRepeat) {
  const std::string a = "Assets/a.prefab";
  const std::string b = "Assets/b.prefab";
  std::string underOtherMask = a;  // stored as `a` is in the package before
  // Both packages' keys repeat one byte, 01 and 02, so XOR with 03 gives the name whose stored
  // form matches. For "A": 41^01 = 40 in the first package, and 42^02 = 40 in the second. Staying
  // below 80 keeps the text plain ASCII.
  for (char& c : underOtherMask) c = static_cast<char>(c ^ 0x01 ^ 0x02);
  ListSpec spec;
  // "x/2" repeats the bytes of "x/1"; "x/3" to "x/5" swap the order and change the count. "y/1"
  // then has the same stored bytes as "x/5" under a new key, and "y/2" the same name as "x/5" with
  // other bytes. Reusing an earlier name on equal bytes alone would fail at "y/1".
  spec.resources = {
      ResourceSpec{.name = "one",
                   .hashCode = 0x01010101,
                   .assets = {{"x/1", {a}}, {"x/2", {a}}, {"x/3", {b, a}}, {"x/4", {a, b}}, {"x/5", {a}}}},
      ResourceSpec{.name = "two", .hashCode = 0x02020202, .assets = {{"y/1", {underOtherMask}}, {"y/2", {a}}}},
  };
  ResourceCatalogue catalogue;
  VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "list",
                                                  BuildCatalogueList(spec, Constant::PackageListHeader, false), nullptr,
                                                  nullptr);
  const std::pair<const char*, std::vector<std::string>> expected[] = {
      {"x/1", {a}}, {"x/2", {a}}, {"x/3", {b, a}}, {"x/4", {a, b}}, {"x/5", {a}}, {"y/1", {underOtherMask}},
      {"y/2", {a}},
  };
  for (const auto& [asset, dependencies] : expected) {
    // Names the asset in a failure message, since the loop runs the same checks for each one.
    SCOPED_TRACE(asset);
    const AssetInfo* info = catalogue.GetAssetInfo(asset);
    ASSERT_NE(info, nullptr);
    const auto read = info->GetDependencyAssetNames();
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.end()), dependencies);
  }
}

// A resource list stores name, load type, length and hash code. The other fields of a record must
// keep their defaults even though the spec has values for them.
TEST(ResourceListTest, RecordsCarryOnlyTheirFourFields) {
  ListSpec spec;
  spec.resources = {ResourceSpec{.name = "a", .loadType = 2, .length = 5, .hashCode = -7},
                    ResourceSpec{.name = "b", .variant = "hd", .loadType = 0, .length = 6, .hashCode = 8}};
  // The read-only and read-write lists share one layout and differ here in the header, so both
  // must produce the same records.
  for (std::string_view header : {Constant::ReadOnlyListHeader, Constant::ReadWriteListHeader}) {
    Collected collected;
    int completions = 0;
    VersionListParseHelper::ParseResourceList(
        nullptr, header, BuildResourceList(spec, header), [&] { ++completions; }, collected.Delegate());
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(collected.records.size(), 2u);
    const ParsedResourceInfo& b = collected.records[1];
    EXPECT_EQ(b.ResourceName, ResourceName("b", "hd"));
    // The variant is part of ResourceName here; the separate Variant field, which version lists
    // fill, stays empty.
    EXPECT_FALSE(b.Variant.has_value());
    EXPECT_FALSE(b.Md5Code.has_value());
    EXPECT_EQ(b.LoadType, LoadType::LoadFromFile);
    EXPECT_EQ(b.Length, 6);
    EXPECT_EQ(b.HashCode, 8);
    // The spec's default zip length is 60, but BuildResourceList does not write it.
    EXPECT_EQ(b.ZipLength, 0);
    EXPECT_EQ(b.ResourceState, ResourceState::NotInLocal);
    // A negative hash code must come back with its sign.
    EXPECT_EQ(collected.records[0].HashCode, -7);
  }
}

TEST(ResourceListTest, ReadsTheDocumentedExample) {
  // Read in order: "QZW" and version 0, the mask 5A A5 0F F0, a count of 1, then the record. Its
  // name is one byte, 3B^5A = 61, which is "a"; 00 means no variant, 01 is the load type, 0A 00 00
  // 00 is length 10 and four FF bytes are hash code -1.
  const auto example = Bytes({0x51, 0x5A, 0x57, 0x00, 0x5A, 0xA5, 0x0F, 0xF0, 0x01, 0x00, 0x00, 0x00,
                              0x01, 0x3B, 0x00, 0x01, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
  Collected collected;
  VersionListParseHelper::ParseResourceList(nullptr, Constant::ReadWriteListHeader, example, nullptr,
                                            collected.Delegate());
  ASSERT_EQ(collected.records.size(), 1u);
  EXPECT_EQ(collected.records[0].ResourceName, Plain("a"));
  EXPECT_EQ(collected.records[0].LoadType, LoadType::LoadFromMemory);
  EXPECT_EQ(collected.records[0].Length, 10);
  EXPECT_EQ(collected.records[0].HashCode, -1);
}

// Unlike the package and version lists, an empty resource list is accepted: the completion
// callback runs once and no record is delivered.
TEST(ResourceListTest, NoBytesIsAnEmptyList) {
  Collected collected;
  int completions = 0;
  VersionListParseHelper::ParseResourceList(
      nullptr, Constant::ReadWriteListHeader, {}, [&] { ++completions; }, collected.Delegate());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(collected.records.empty());
}

// The expected text has no " <- " part, because a missing list is reported directly and not nested
// in a parse error.
TEST(ListErrorTest, MissingBytesAreRefusedUnwrapped) {
  ResourceCatalogue catalogue;
  Collected collected;
  // Holds the call rather than its result, so that each one runs inside the try block below.
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  const std::vector<Case> cases{
      {[&] {
         // The null error message is reported as '<Empty>'; the next case passes a text, which is
         // quoted as it stands.
         VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "file:///p", {},
                                                         nullptr, nullptr);
       },
       "Package list 'file:///p' has no data, error message '<Empty>'."},
      {[&] {
         VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "file:///p", {},
                                                         "not found", nullptr);
       },
       "Package list 'file:///p' has no data, error message 'not found'."},
      {[&] { VersionListParseHelper::ParseWebVersionList(catalogue, Constant::VersionListHeader, "u", {}, nullptr); },
       "ResourceWebIniter ParsePackageList Error With No Data"},
      {[&] {
         VersionListParseHelper::ParseUpdateableVersionList(catalogue, Constant::VersionListHeader, {}, nullptr,
                                                            collected.Delegate());
       },
       "ResourceWebIniter ParsePackageList Error With No Data"},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      // Reached when nothing was thrown. It records a failure and lets the loop go on to the
      // remaining cases.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const ResourceListError& e) {
      EXPECT_EQ(MessageChain(e), c.message);
    }
  }
  // All cases share this catalogue, so the final check covers every refused read at once.
  EXPECT_EQ(catalogue.ResourceCount(), 0);
}

// Reads `bytes` with the reader `kind` and returns the message chain of what it raised.
std::string ReadError(const std::string& kind, std::span<const std::byte> bytes, std::string_view header) {
  ResourceCatalogue catalogue;
  Collected collected;
  bool completed = false;
  // Records whether completion was signalled; a read that fails must not have reported success
  // first.
  const GameAction<> done = [&] { completed = true; };
  try {
    if (kind == "package") {
      VersionListParseHelper::ParsePackageVersionFile(catalogue, header, "f", bytes, nullptr, done);
    } else if (kind == "web") {
      VersionListParseHelper::ParseWebVersionList(catalogue, header, "http://cdn/version_x.vessa3d", bytes, done);
    } else if (kind == "updatable") {
      VersionListParseHelper::ParseUpdateableVersionList(catalogue, header, bytes, done, collected.Delegate());
    } else {
      VersionListParseHelper::ParseResourceList(nullptr, header, bytes, done, collected.Delegate());
    }
  } catch (const ResourceListError& e) {
    // EXPECT is needed here, as the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_FALSE(completed);
    return MessageChain(e);
  }
  // A read without error gives an empty text, which then fails the comparison with an expected
  // message.
  return "";
}

TEST(ListErrorTest, HeadersAndVersionsNameTheirReader) {
  ListSpec spec;
  spec.resources = {ResourceSpec{.name = "a"}};
  auto package = BuildCatalogueList(spec, Constant::PackageListHeader, false);
  auto version = BuildCatalogueList(spec, Constant::VersionListHeader, true);
  auto list = BuildResourceList(spec, Constant::ReadOnlyListHeader);
  auto badVersion = [](std::vector<std::byte> bytes) {
    // Index 3 is the version byte, right after the three header letters. The list is taken by
    // value, so the caller's copy keeps version 0.
    bytes[3] = std::byte{1};
    return bytes;
  };
  // The web reader expects compressed input, so its header and version cases must be compressed to
  // get past that step.
  auto gz = [](const std::vector<std::byte>& bytes) { return *ZipHelper::Compress(bytes); };
  struct Case {
    std::string kind;
    std::vector<std::byte> bytes;
    std::string_view header;
    std::string message;
  };
  // The reason appears twice in each text because the wrapper quotes it and the chain then adds
  // the nested exception. Quotes and full stops differ between readers, so the strings are
  // compared whole. The uncompressed "web" case fails before any header is looked at.
  const std::vector<Case> cases{
      {"package", version, Constant::PackageListHeader,
       "ParsePackageVersionFile exception 'Package list header is invalid.' <- Package list header is invalid."},
      {"package", badVersion(package), Constant::PackageListHeader,
       "ParsePackageVersionFile exception 'Package list version is invalid.' <- Package list version is invalid."},
      {"updatable", package, Constant::VersionListHeader,
       "Parse version list exception 'Version list header is invalid.'. <- Version list header is invalid."},
      {"updatable", badVersion(version), Constant::VersionListHeader,
       "Parse version list exception 'Version list version is invalid.'. <- Version list version is invalid."},
      {"web", gz(package), Constant::VersionListHeader,
       "ParseWebVersionList exception Version list header is invalid. <- Version list header is invalid."},
      {"web", gz(badVersion(version)), Constant::VersionListHeader,
       "ParseWebVersionList exception Version list version is invalid. <- Version list version is invalid."},
      {"web", version, Constant::VersionListHeader,
       "ParseWebVersionList exception Unable to decompress VersionAsset  http://cdn/version_x.vessa3d <- Unable to "
       "decompress VersionAsset  http://cdn/version_x.vessa3d"},
      {"list", list, Constant::ReadWriteListHeader,
       "Parse resource list exception 'ParseResourceList list header is invalid.'. <- ParseResourceList list header "
       "is invalid."},
      {"list", badVersion(list), Constant::ReadOnlyListHeader,
       "Parse resource list exception 'ParseResourceList list version is invalid.'. <- ParseResourceList list "
       "version is invalid."},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadError(c.kind, c.bytes, c.header), c.message) << c.kind;
}

TEST(ListErrorTest, GroupIndicesStayBelowTheResourceCount) {
  ListSpec spec;
  spec.resources = {ResourceSpec{.name = "a"}, ResourceSpec{.name = "b"}};
  // With two resources the valid indices are 0 and 1. Index 1 passes, and 2 is the first value
  // that must be refused.
  spec.groups = {GroupSpec{"g", {1, 2}}};
  EXPECT_EQ(
      ReadError("package", BuildCatalogueList(spec, Constant::PackageListHeader, false), Constant::PackageListHeader),
      "ParsePackageVersionFile exception 'Package index '2' is invalid, resource count is '2'.' <- Package "
      "index '2' is invalid, resource count is '2'.");
}

TEST(ListErrorTest, RefusalsOfTheCatalogueAndTheDelegateAreWrapped) {
  ListSpec spec;
  // Two plain packages with the same name: the second is refused by the catalogue, not by the
  // format checks.
  spec.resources = {ResourceSpec{.name = "a"}, ResourceSpec{.name = "a"}};
  EXPECT_EQ(
      ReadError("package", BuildCatalogueList(spec, Constant::PackageListHeader, false), Constant::PackageListHeader),
      "ParsePackageVersionFile exception 'Resource info 'a' is already exist.' <- Resource info 'a' is "
      "already exist.");

  spec.resources = {ResourceSpec{.name = "a"}};
  ResourceCatalogue catalogue;
  // Stands in for a caller whose delegate fails. The error is of another type, yet it must leave
  // the parser as a ResourceListError with the first one nested in it.
  const auto throwing = [](const ParsedResourceInfo&) { throw InvalidOperationError("refused"); };
  try {
    VersionListParseHelper::ParseUpdateableVersionList(catalogue, Constant::VersionListHeader,
                                                       BuildCatalogueList(spec, Constant::VersionListHeader, true),
                                                       nullptr, throwing);
    FAIL();
  } catch (const ResourceListError& e) {
    EXPECT_EQ(MessageChain(e), "Parse version list exception 'refused'. <- refused");
  }
}

}  // namespace
}  // namespace hull::test
