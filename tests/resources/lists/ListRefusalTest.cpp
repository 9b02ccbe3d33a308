/*
 * Builds lists in memory, damages one thing at a time and checks how four list readers respond.
 * Each test gets its bytes from ListFor or from the hand-written VersionList and ResourceList,
 * then passes them to Read, which turns success into "" and a ResourceListError into its message
 * chain. The hand-written lists exist for counts and lengths that contradict the bytes after them.
 * Tests that damage a list mostly read the undamaged one first, so that a refusal can be put down
 * to the change.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hull/data/codec/ZipHelper.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "resources/lists/ListBuilder.h"

namespace hull::test {
namespace {

enum class Reader { Package, Web, Updatable, List };

const char* ReaderName(Reader reader) {
  switch (reader) {
    case Reader::Package:
      return "package";
    case Reader::Web:
      return "web";
    case Reader::Updatable:
      return "updatable";
    case Reader::List:
      return "list";
  }
  // Reached only for a value outside the enum, since each enumerator returns above.
  return "";
}

// The list of `spec` in the form `reader` reads.
std::vector<std::byte> ListFor(Reader reader, const ListSpec& spec) {
  // Web and Updatable share the same catalogue list; the web form is that list compressed. The
  // package form has its own header and passes false for the last flag.
  switch (reader) {
    case Reader::Package:
      return BuildCatalogueList(spec, Constant::PackageListHeader, false);
    case Reader::Web:
      return *ZipHelper::Compress(BuildCatalogueList(spec, Constant::VersionListHeader, true));
    case Reader::Updatable:
      return BuildCatalogueList(spec, Constant::VersionListHeader, true);
    case Reader::List:
      return BuildResourceList(spec, Constant::ReadWriteListHeader);
  }
  return {};
}

// Reads `bytes`; "" on success, else the message chain of the reader's error. Any other exception
// escapes and fails the test.
std::string Read(Reader reader, std::span<const std::byte> bytes) {
  // A fresh catalogue and collector for each call, so nothing read from one list can affect the
  // next.
  ResourceCatalogue catalogue;
  catalogue.SetCurrentVariant("hd");
  Collected collected;
  try {
    switch (reader) {
      case Reader::Package:
        VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "f", bytes, nullptr,
                                                        nullptr);
        break;
      case Reader::Web:
        // The "u" comes back at the end of the decompression error, where
        // CutListsAlwaysFailCleanly looks for it.
        VersionListParseHelper::ParseWebVersionList(catalogue, Constant::VersionListHeader, "u", bytes, nullptr);
        break;
      case Reader::Updatable:
        VersionListParseHelper::ParseUpdateableVersionList(catalogue, Constant::VersionListHeader, bytes, nullptr,
                                                           collected.Delegate());
        break;
      case Reader::List:
        // This reader takes no catalogue; its entries go to the collector alone.
        VersionListParseHelper::ParseResourceList(nullptr, Constant::ReadWriteListHeader, bytes, nullptr,
                                                  collected.Delegate());
        break;
    }
  } catch (const ResourceListError& e) {
    // The whole chain is returned, not just the outer message, so a test can match the inner cause
    // as well as the text wrapped round it.
    return MessageChain(e);
  }
  return "";
}

constexpr Reader kReaders[] = {Reader::Package, Reader::Web, Reader::Updatable, Reader::List};

TEST(ListRefusalTest, UnsafeNamesAndMd5TextsAreRefusedByEveryReader) {
  struct Case {
    std::string name;
    std::optional<std::string> variant;
    std::string md5;
    const char* refusal;  // null: accepted
  };
  // The explicit length of 3 keeps the text after the NUL; built from the bare literal, the string
  // would end at "x".
  const std::string nul("x\0y", 3);
  // Names are judged joined with their variant: "a" with variant "/../b" is refused as "a./../b",
  // while "list" is refused alone but accepted with variant "hd". Two dots count only as a whole
  // path segment, so "a/../b" fails and "a..b" passes. A colon is refused in the first segment, as
  // in "a:/b", but "..a/b./.../c:/d" passes. A NUL appears in the message as the four characters
  // \x00.
  const std::vector<Case> cases{
      {"/abs", {}, "m", "Resource name '/abs' is invalid."},
      {"\\abs", {}, "m", "Resource name '\\abs' is invalid."},
      {"C:/x", {}, "m", "Resource name 'C:/x' is invalid."},
      {"a/../b", {}, "m", "Resource name 'a/../b' is invalid."},
      {"..\\b", {}, "m", "Resource name '..\\b' is invalid."},
      {"a\\..", {}, "m", "Resource name 'a\\..' is invalid."},
      {"..", {}, "m", "Resource name '..' is invalid."},
      {"http://h/x", {}, "m", "Resource name 'http://h/x' is invalid."},
      {"list", {}, "m", "Resource name 'list' is invalid."},
      {"version", {}, "m", "Resource name 'version' is invalid."},
      {"a", "/../b", "m", "Resource name 'a./../b' is invalid."},
      {nul, {}, "m", "Resource name 'x\\x00y' is invalid."},
      {"ui", nul, "m", "Resource name 'ui.x\\x00y' is invalid."},
      {"a/b/..", {}, "m", "Resource name 'a/b/..' is invalid."},
      {"a:/b", {}, "m", "Resource name 'a:/b' is invalid."},
      {"ab://", {}, "m", "Resource name 'ab://' is invalid."},
      {"a..b", {}, "m", nullptr},
      {"..a/b./.../c:/d", {}, "m", nullptr},
      {"...", {}, "m", nullptr},
      {"list", "hd", "m", nullptr},
      {"ui/main", "hd", "", nullptr},
      {"ui", {}, "ab/cd", "MD5 code 'ab/cd' of resource 'ui' is invalid."},
      {"ui", {}, "ab\\cd", "MD5 code 'ab\\cd' of resource 'ui' is invalid."},
      {"ui", {}, std::string("ab\0cd", 5), "MD5 code 'ab\\x00cd' of resource 'ui' is invalid."},
  };
  for (Reader reader : kReaders) {
    for (const Case& c : cases) {
      // Names are tested with an MD5 text of "m" or "", so a longer text marks a row that tests
      // the MD5 itself. A new name row must keep its text that short or the resource list reader
      // will skip it.
      const bool md5Case = c.md5.size() > 1;
      if (reader == Reader::List && md5Case) continue;  // resource lists carry no MD5 text
      ListSpec spec;
      spec.resources = {ResourceSpec{.name = c.name, .variant = c.variant, .md5 = c.md5}};
      const std::string error = Read(reader, ListFor(reader, spec));
      SCOPED_TRACE(std::string(ReaderName(reader)) + " " + c.name);
      // A search, not a comparison, because each reader puts its own wording around the shared
      // cause. An accepted row must give exactly "".
      if (c.refusal) {
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      } else {
        EXPECT_EQ(error, "");
      }
    }
  }
}

// A version list of one package "a" with one asset and one dependency and one group with one
// index, each count or field replaceable.
struct Fields {
  // Written in the list's head and separate from assetCount, which belongs to the package.
  std::int32_t headAssetCount = 1;
  std::int32_t resourceCount = 1;
  // The highest load type the readers accept; the tests below show 4 refused.
  std::uint8_t loadType = 3;
  std::int32_t length = 10;
  // Raw bytes including the length prefix, here length 1 and then "m", so a case can forge the
  // prefix itself.
  std::vector<std::byte> md5{std::byte{1}, std::byte{'m'}};
  std::int32_t zipLength = 10;
  std::int32_t assetCount = 1;
  std::int32_t dependencyCount = 1;
  std::int32_t groupCount = 1;
  std::int32_t indexCount = 1;
};

// Writes the fields in the order the reader takes them. Nothing checks a count against what
// follows: one package, asset, dependency, group and index are written whatever the counts say.
std::vector<std::byte> VersionList(const Fields& f) {
  const ListMask mask{std::byte{9}, std::byte{8}, std::byte{7}, std::byte{6}};
  // Asset and dependency names are masked with a key made from the package's hash code, not with
  // the list's mask. The -1 here must match the hash code written below, or the names would not
  // unmask to "A" and "D".
  const ListMask key = HashCodeMask(-1);
  ResourceListWriter out;
  out.WriteHead(Constant::VersionListHeader, mask);
  out.WriteMaskedString("1.0", mask);
  out.WriteInt32(1);
  out.WriteInt32(f.headAssetCount);
  out.WriteInt32(f.resourceCount);
  out.WriteMaskedString("a", mask);
  // A zero length stands for no variant.
  out.WriteByte(0);
  out.WriteByte(f.loadType);
  out.WriteInt32(f.length);
  out.WriteInt32(-1);
  out.WriteBytes(f.md5);
  out.WriteInt32(f.zipLength);
  out.WriteInt32(5);
  out.WriteInt32(f.assetCount);
  out.WriteMaskedString("A", key);
  out.WriteInt32(f.dependencyCount);
  out.WriteMaskedString("D", key);
  out.WriteInt32(f.groupCount);
  out.WriteMaskedString("g", mask);
  out.WriteInt32(f.indexCount);
  // The group's one index, 0, is the position of package "a". These two bytes are the last of the
  // list.
  out.WriteUInt16(0);
  return std::move(out.Bytes());
}

// The resource list counterpart of VersionList: one entry named "a" with no variant, whatever
// count says.
std::vector<std::byte> ResourceList(std::int32_t count, std::uint8_t loadType, std::int32_t length) {
  const ListMask mask{std::byte{1}, std::byte{1}, std::byte{1}, std::byte{1}};
  ResourceListWriter out;
  out.WriteHead(Constant::ReadWriteListHeader, mask);
  out.WriteInt32(count);
  out.WriteMaskedString("a", mask);
  out.WriteByte(0);
  out.WriteByte(loadType);
  out.WriteInt32(length);
  out.WriteInt32(0);
  return std::move(out.Bytes());
}

TEST(ListRefusalTest, ImpossibleCountsAndLengthsFailBeforeSizingAnything) {
  using B = std::byte;
  struct Case {
    std::function<void(Fields&)> change;
    std::string cause;
  };
  // Positive counts are refused at the count itself when the remaining bytes cannot hold them. An
  // index count of 2 needs 4 bytes, but only 2 follow it. Without that check, a count such as
  // 2147483647 could size a container before the reader ran out of input.
  const std::vector<Case> cases{
      {[](Fields& f) { f.headAssetCount = -1; }, "Asset count is invalid: -1."},
      {[](Fields& f) { f.resourceCount = -1; }, "Resource count is invalid: -1."},
      {[](Fields& f) { f.resourceCount = 0x7FFFFFFF; }, "Resource count is invalid: 2147483647."},
      {[](Fields& f) { f.resourceCount = 3; }, "Resource count is invalid: 3."},
      {[](Fields& f) { f.loadType = 4; }, "Load type of resource 'a' is invalid: 4."},
      {[](Fields& f) { f.length = -1; }, "Length of resource 'a' is invalid: -1."},
      {[](Fields& f) { f.zipLength = -5; }, "Zip length of resource 'a' is invalid: -5."},
      {[](Fields& f) { f.assetCount = -1; }, "Asset count of resource 'a' is invalid: -1."},
      {[](Fields& f) { f.assetCount = 1 << 30; }, "Asset count of resource 'a' is invalid: 1073741824."},
      {[](Fields& f) { f.dependencyCount = -1; }, "Dependency count of resource 'a' is invalid: -1."},
      {[](Fields& f) { f.dependencyCount = 0x7FFFFFFF; }, "Dependency count of resource 'a' is invalid: 2147483647."},
      {[](Fields& f) { f.groupCount = 0x40000000; }, "Group count is invalid: 1073741824."},
      {[](Fields& f) { f.indexCount = -2; }, "Index count of group 'g' is invalid: -2."},
      {[](Fields& f) { f.indexCount = 2; }, "Index count of group 'g' is invalid: 2."},
      {[](Fields& f) {
         // The length prefix carries seven bits per byte, lowest first, with the top bit meaning
         // more follow. Four 0xFF bytes give 28 one bits and 0x0F adds four more, making
         // 4294967295. The next case continues past a fifth byte, so it has no value to report.
         f.md5 = {B{0xFF}, B{0xFF}, B{0xFF}, B{0xFF}, B{0x0F}};
       },
       "Text length is invalid: 4294967295."},
      {[](Fields& f) { f.md5 = {B{0x80}, B{0x80}, B{0x80}, B{0x80}, B{0x80}, B{0x01}}; }, "Text length is invalid."},
      {[](Fields& f) {
         // 127 is the largest length one prefix byte can hold, and just 33 bytes of the list come
         // after it.
         f.md5 = {B{0x7F}, B{'m'}};
       },
       "Text length is invalid: 127."},
  };
  // The unchanged list must read without error, or every refusal below might come from some other
  // field.
  EXPECT_EQ(Read(Reader::Updatable, VersionList({})), "");
  for (const Case& c : cases) {
    Fields fields;
    c.change(fields);
    // Compared in full: the outer message quotes the cause, and the chain then repeats it after
    // the arrow.
    EXPECT_EQ(Read(Reader::Updatable, VersionList(fields)),
              "Parse version list exception '" + c.cause + "'. <- " + c.cause);
  }

  // Load type 3 and length 0 are both accepted, which fixes the limits that the cases of 4 and -1
  // step over.
  EXPECT_EQ(Read(Reader::List, ResourceList(1, 3, 0)), "");
  for (const auto& [bytes, cause] : std::vector<std::pair<std::vector<std::byte>, std::string>>{
           {ResourceList(-1, 0, 0), "Resource count is invalid: -1."},
           {ResourceList(2, 0, 0), "Resource count is invalid: 2."},
           {ResourceList(1, 4, 0), "Load type of resource 'a' is invalid: 4."},
           {ResourceList(1, 0, -1), "Length of resource 'a' is invalid: -1."},
       }) {
    EXPECT_EQ(Read(Reader::List, bytes), "Parse resource list exception '" + cause + "'. <- " + cause);
  }
}

// A valid list with much variety for the cut and mutation tests: names of several bytes per
// character, two different variants, a negative hash code, an asset without dependencies and a
// group without a name. Group indices are positions in resources, so they must stay below 3.
ListSpec RichSpec() {
  ListSpec spec;
  spec.resources = {
      ResourceSpec{.name = "ui/main", .loadType = 2, .assets = {{"Assets/UI/Main.prefab", {"Assets/UI/Atlas.png"}}}},
      ResourceSpec{.name = "ui/atlas", .variant = "hd", .hashCode = -99, .assets = {{"Assets/UI/Atlas.png", {}}}},
      ResourceSpec{.name = "中文", .variant = "sd", .loadType = 0, .assets = {{"Assets/中文.txt", {"a", "b"}}}},
  };
  spec.groups = {GroupSpec{"ui", {0, 1}}, GroupSpec{{}, {2}}};
  return spec;
}

TEST(ListRefusalTest, CutListsAlwaysFailCleanly) {
  for (Reader reader : kReaders) {
    const ListSpec spec = RichSpec();
    // For the web form the cuts go into the inflated list, which is then compressed again.
    const auto whole =
        reader == Reader::Web ? BuildCatalogueList(spec, Constant::VersionListHeader, true) : ListFor(reader, spec);
    // The uncut list has to read, or the failures below would prove nothing about cutting.
    ASSERT_EQ(Read(reader, reader == Reader::Web ? *ZipHelper::Compress(whole) : whole), "") << ReaderName(reader);
    // Runs from one byte to one short of the whole, so even a missing last byte must be noticed.
    for (std::size_t size = 1; size < whole.size(); ++size) {
      std::vector<std::byte> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      // Compressing the cut list again lets decompression succeed, so the failure has to come from
      // the list parser.
      const std::string error = Read(reader, reader == Reader::Web ? *ZipHelper::Compress(cut) : cut);
      EXPECT_NE(error, "") << ReaderName(reader) << " accepted a list cut to " << size << " bytes";
    }
  }
  // Cuts of the compressed bytes themselves.
  const auto compressed = ListFor(Reader::Web, RichSpec());
  for (std::size_t size = 1; size < compressed.size(); ++size) {
    const std::string error = Read(Reader::Web, std::span(compressed).first(size));
    // Here decompression itself must fail. The text has to match exactly, including its two spaces
    // before the "u".
    EXPECT_NE(error.find("Unable to decompress VersionAsset  u"), std::string::npos) << size;
  }
}

TEST(ListRefusalTest, MutatedListsReadOrFailCleanly) {
  // Every byte flipped in turn, and every byte set to 0xFF: the reader either reads the list or
  // raises its own error; nothing else escapes and nothing reads out of bounds.
  for (Reader reader : {Reader::Package, Reader::Updatable, Reader::List}) {
    // The web form is left out; once inflated, it has the layout of the updatable one.
    const auto whole = ListFor(reader, RichSpec());
    for (std::size_t at = 0; at < whole.size(); ++at) {
      for (std::byte change : {std::byte{0x01}, std::byte{0x80}, std::byte{0xFF}}) {
        auto mutated = whole;
        // XOR changes the byte whatever it held: 0x01 flips the lowest bit, 0x80 the highest, and
        // 0xFF inverts all eight, turning 0x03 into 0xFC.
        mutated[at] ^= change;
        // The result is dropped because some changes, such as one in a hash code, can leave a
        // readable list. The test fails if another kind of exception escapes Read.
        Read(reader, mutated);
      }
    }
  }
}

}  // namespace
}  // namespace hull::test
