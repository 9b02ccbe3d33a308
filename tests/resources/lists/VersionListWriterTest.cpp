/*
 * Checks VersionListWriter against the test builder: the same content and mask must give identical
 * bytes in the package, version and resource list layouts. Spec describes the content for the
 * builder, and Content converts it to the writer's input, so both sides start from the same
 * values. The version list is also parsed, to show that a reader finds the written records,
 * dependencies and group. A second test covers input that the writer must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListWriter.h"
#include "resources/lists/ListBuilder.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

// The same content as a writer's input and as the test builder's.
ListSpec Spec() {
  ListSpec spec;
  // The values run in the order load type, length, hash code, MD5 text, zip length and zip hash
  // code. In "ui" the two lengths and the two hash codes differ, so a writer that swapped them
  // would be caught.
  spec.resources = {
      {"ui", std::nullopt, 2, 1234, -2, "0a1b", 600, 99, {{"a/x", {"b"}}, {"a/y", {}}}},
      {"tex", "hd", 0, 10, 258, "ffee", 10, 258, {{"b", {}}}},
  };
  // Indices out of ascending order, so a writer that sorted them would give different bytes.
  spec.groups = {{"g", {1, 0}}};
  return spec;
}

CatalogueListContent Content(const ListSpec& spec) {
  CatalogueListContent content{spec.gameVersion, spec.internalResourceVersion, {}, {}};
  for (const auto& r : spec.resources) {
    // A missing variant becomes a null text, not an empty one. Both branches name NullableText
    // because the conditional needs a common type.
    ListResourceRecord record{ResourceName(r.name, r.variant ? NullableText(*r.variant) : NullableText(nullptr)),
                              static_cast<LoadType>(r.loadType),
                              r.length,
                              r.hashCode,
                              r.md5,
                              r.zipLength,
                              r.zipHashCode,
                              {}};
    for (const auto& a : r.assets) record.Assets.push_back({a.name, a.dependencies});
    content.Resources.push_back(std::move(record));
  }
  // Every group in the spec must have a name here, as the optional is read without a check.
  for (const auto& g : spec.groups) content.Groups.push_back({*g.name, g.indices});
  return content;
}

TEST(VersionListWriterTest, WritesTheLayoutsTheReadersRead) {
  const ListSpec spec = Spec();
  const auto content = Content(spec);
  // Both sides get spec.mask; with different masks, the heads and the masked names could not
  // match.
  EXPECT_EQ(VersionListWriter::WritePackageList(content, spec.mask),
            BuildCatalogueList(spec, Constant::PackageListHeader, false));
  const auto versionList = VersionListWriter::WriteVersionList(content, spec.mask);
  EXPECT_EQ(versionList, BuildCatalogueList(spec, Constant::VersionListHeader, true));

  ResourceCatalogue catalogue;
  catalogue.SetCurrentVariant("hd");
  Collected collected;
  VersionListParseHelper::ParseUpdateableVersionList(catalogue, Constant::VersionListHeader, versionList, {},
                                                     collected.Delegate());
  ASSERT_EQ(collected.records.size(), 2u);
  // Records arrive in list order, so index 1 is the second resource, its variant joined on with a
  // dot.
  EXPECT_EQ(collected.records[1].ResourceName.FullName(), "tex.hd");
  EXPECT_EQ(collected.records[0].ZipLength, 600);
  const auto dependencies = catalogue.GetAssetInfo("a/x")->GetDependencyAssetNames();
  EXPECT_EQ(std::vector<std::string>(dependencies.begin(), dependencies.end()), std::vector<std::string>{"b"});
  EXPECT_EQ(catalogue.GetResourceGroup("g")->TotalCount(), 2);

  // These entries repeat the load types, lengths and hash codes of Spec by hand, so a change there
  // must be made here too.
  ReadWriteResourceInfoMap entries;
  entries.emplace(ResourceName("ui", nullptr),
                  ReadWriteResourceInfo(LoadType::LoadFromMemoryAndQuickDecrypt, 1234, -2));
  entries.emplace(ResourceName("tex", "hd"), ReadWriteResourceInfo(LoadType::LoadFromFile, 10, 258));
  ListSpec ordered = spec;  // the map's order: "tex" before "ui"
  // The builder writes resources in vector order, while the map hands them over sorted by name.
  std::swap(ordered.resources[0], ordered.resources[1]);
  EXPECT_EQ(VersionListWriter::WriteResourceList(Constant::ReadOnlyListHeader, entries, spec.mask),
            BuildResourceList(ordered, Constant::ReadOnlyListHeader));
}

TEST(VersionListWriterTest, RefusesWhatTheFieldsCantHold) {
  ListSpec spec = Spec();
  auto content = Content(spec);
  // 256 characters, one more than the length byte of a name can count.
  content.Resources[0].Assets[0].DependencyAssetNames.push_back(std::string(256, 'd'));
  EXPECT_THROW(VersionListWriter::WriteVersionList(content, spec.mask), ArgumentError);

  // Built afresh to drop the overlong dependency, which could otherwise be the cause of the next
  // refusal.
  content = Content(spec);
  // Two packages have indices 0 and 1, so 2 is the first one out of range. The message gives the
  // index and then the package count.
  content.Groups[0].Indices.push_back(2);
  ExpectError<ArgumentError>([&] { VersionListWriter::WritePackageList(content, spec.mask); },
                             "Group 'g' names package 2 of 2.");
}

}  // namespace
}  // namespace hull::test
