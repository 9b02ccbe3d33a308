/*
 * Checks the resource catalogue together with the names, records and groups it is built from. A
 * resource name, with or without a variant, is the key under which resource records are stored and
 * by which asset records point to their package. Groups hold a shared reference to the resource
 * table and work out their progress from it, so entries added later count at once. Asset records
 * view text that the catalogue owns, which is why several tests look at what survives a copy, a
 * move, a clear or a restart. A catalogue has to be given its base info before it accepts records
 * or groups. The last tests cover handing loaded assets back to an unloader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/engine/assets/Assets.h"
#include "hull/resources/catalogue/ResourceAssets.h"
#include "hull/resources/catalogue/ResourceCatalogue.h"

namespace hull::test {
namespace {

// Passes null and not an empty string, because an empty variant is still a variant and makes a
// different name.
ResourceName Plain(const char* name) {
  return ResourceName(name, nullptr);
}

TEST(ResourceNameTest, FullNameAndVariantForms) {
  struct Case {
    const char* variant;
    const char* fullName;
    bool isVariant;
  };
  // Null means no variant, while an empty string counts as one and leaves a trailing dot:
  // "ui/main" against "ui/main.".
  for (const Case& c : {Case{nullptr, "ui/main", false}, Case{"hd", "ui/main.hd", true}, Case{"", "ui/main.", true}}) {
    const ResourceName name("ui/main", c.variant);
    EXPECT_EQ(name.FullName(), c.fullName);
    EXPECT_EQ(name.ToString(), c.fullName);
    EXPECT_EQ(name.IsVariant(), c.isVariant);
    EXPECT_EQ(Format("{0}", name), c.fullName);
  }
  EXPECT_NE(ResourceName("ui/main", ""), Plain("ui/main"));
  EXPECT_NE(ResourceName("ui/main", "hd"), ResourceName("ui/main", "HD"));
  EXPECT_EQ(ResourceName("ui/main", "hd"), ResourceName(std::string("ui/main"), std::string("hd")));
  // Equal names have to hash alike, or a hashed container would miss an entry that it holds.
  EXPECT_EQ(ResourceName("a", "b").GetHashCode(), ResourceName("a", "b").GetHashCode());
}

TEST(ResourceNameTest, AMissingOrEmptyNameIsRefused) {
  for (NullableText bad : {NullableText(nullptr), NullableText("")}) {
    try {
      ResourceName name(bad, "hd");
      FAIL() << "accepted";
    } catch (const ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Resource name is invalid.");
    }
  }
}

TEST(ResourceNameTest, ObjectFormsOfEqualsAndCompareTo) {
  const ResourceName name("ui/main", "hd");
  EXPECT_TRUE(name.Equals(std::any(ResourceName("ui/main", "hd"))));
  // The text matches the full name exactly, yet another type is never equal. CompareTo is stricter
  // with the same kind of value and throws, while an empty value simply sorts first and gives 1.
  EXPECT_FALSE(name.Equals(std::any(std::string("ui/main.hd"))));
  EXPECT_FALSE(name.Equals(std::any()));
  EXPECT_EQ(name.CompareTo(std::any()), 1);
  EXPECT_EQ(name.CompareTo(std::any(ResourceName("ui/main", "hd"))), 0);
  try {
    name.CompareTo(std::any(std::string("ui/main")));
    FAIL() << "accepted a string";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Type of value is invalid.");
  }
}

TEST(ResourceNameTest, OrderIsNameThenVariantWithoutVariantFirst) {
  std::vector<ResourceName> names{ResourceName("b", "x"), Plain("B"),  ResourceName("a", "b"), Plain("b"),
                                  ResourceName("b", ""),  Plain("ab"), ResourceName("a", "A"), Plain("a")};
  std::sort(names.begin(), names.end(), ResourceNameComparer());
  std::vector<std::string> order;
  // The mark shows whether an entry really has a variant, which the full name alone can't tell: a
  // plain resource could itself be named "b.".
  for (const auto& n : names) order.push_back(n.FullName() + (n.IsVariant() ? "|v" : ""));
  // Names sort by letter first and put lower case before upper case, so "B" comes last. Comparing
  // bytes would put "B" (66) ahead of "a" (97). A longer name such as "ab" follows every variant
  // of "a", because the variant only decides between equal names.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "a.A|v", "a.b|v", "ab", "b", "b.|v", "b.x|v", "B"}));
  // Consistent with equality: zero only for equal names, and antisymmetric.
  for (const auto& x : names) {
    for (const auto& y : names) {
      EXPECT_EQ(x.CompareTo(y) == 0, x == y) << x.FullName() << " " << y.FullName();
      // Asks for the exact negated number, not just the opposite sign, so CompareTo has to return
      // values of matching size both ways.
      EXPECT_EQ(x.CompareTo(y), -y.CompareTo(x));
    }
  }
}

class ResourceGroupTest : public ::testing::Test {
 protected:
  // Each test gets a new table and hands it to its groups by reference. Enter then makes a
  // resource present after the group was built, and a second Enter for the same name would leave
  // the first record in place.
  Ref<ResourceInfoTable> table = MakeRef<ResourceInfoTable>();
  void Enter(const ResourceName& name, std::int32_t length) {
    table->try_emplace(name, ResourceInfo(name, LoadType::LoadFromFile, length, 1, "md5", ResourceState::InReadOnly));
  }
};

TEST_F(ResourceGroupTest, CountsWhatTheSharedTableHolds) {
  ResourceGroup group("g", table);
  group.AddResource(Plain("one"), 100, 50);
  group.AddResource(Plain("two"), 300, 150);
  Enter(Plain("two"), 300);
  EXPECT_EQ(group.TotalCount(), 2);
  // The group knows both resources, but only "two" is in the table, so one of two is ready.
  EXPECT_EQ(group.ReadyCount(), 1);
  EXPECT_FALSE(group.Ready());
  EXPECT_EQ(group.TotalLength(), 400);
  EXPECT_EQ(group.TotalZipLength(), 200);
  EXPECT_EQ(group.ReadyLength(), 300);
  // Progress goes by unzipped length and not by count: 300 of 400 is 0.75, where counting
  // resources would give 0.5.
  EXPECT_FLOAT_EQ(group.Progress(), 0.75f);
  Enter(Plain("one"), 100);
  EXPECT_TRUE(group.Ready());
  EXPECT_FLOAT_EQ(group.Progress(), 1.0f);
  EXPECT_TRUE(group.HasResource(Plain("one")));
  EXPECT_FALSE(group.HasResource(ResourceName("one", "hd")));
}

TEST_F(ResourceGroupTest, RepeatsGrowTheSumsButNotTheSet) {
  ResourceGroup group("", table);
  group.AddResource(Plain("p"), 10, 4);
  group.AddResource(Plain("p"), 10, 4);
  EXPECT_EQ(group.TotalCount(), 1);
  // The second add raises the length to 10 + 10 = 20 and the zipped length to 4 + 4 = 8 although
  // the set still holds one name. A caller that wants true totals must add each resource once.
  EXPECT_EQ(group.TotalLength(), 20);
  EXPECT_EQ(group.TotalZipLength(), 8);
  // Lengths widen to 64 bits.
  group.AddResource(Plain("q"), 2147483647, 2147483647);
  group.AddResource(Plain("r"), 2147483647, 0);
  // The sum is 4294967314, too large even for an unsigned 32-bit number, so a narrower total would
  // wrap.
  EXPECT_EQ(group.TotalLength(), 20 + 2 * std::int64_t{2147483647});
}

TEST_F(ResourceGroupTest, AnEmptyTotalIsComplete) {
  ResourceGroup group("g", table);
  // With a total of 0 there is nothing to divide by, and the answer is 1 by rule.
  EXPECT_FLOAT_EQ(group.Progress(), 1.0f);
  EXPECT_TRUE(group.Ready());
  group.AddResource(Plain("zero"), 0, 0);
  // The resource is missing from the table but adds no length, so progress stays at 1 while the
  // group is not ready. Code that needs the resources has to ask Ready, not compare the progress
  // with 1.
  EXPECT_FALSE(group.Ready());
  EXPECT_FLOAT_EQ(group.Progress(), 1.0f);
}

TEST_F(ResourceGroupTest, NamesReplaceWhatTheListHeld) {
  ResourceGroup group("g", table);
  group.AddResource(ResourceName("a", "hd"), 1, 1);
  group.AddResource(Plain("b"), 1, 1);
  // Starts with old entries to show that the list is cleared and not appended to.
  std::vector<std::string> results{"stale", "entries"};
  group.GetResourceNames(&results);
  EXPECT_EQ(results, (std::vector<std::string>{"a.hd", "b"}));
  EXPECT_EQ(group.GetResourceNames(), results);
  try {
    group.GetResourceNames(nullptr);
    FAIL();
  } catch (const NullError& e) {
    EXPECT_STREQ(e.what(), "Results is invalid.");
  }
}

TEST_F(ResourceGroupTest, ConstructionChecksNameBeforeTable) {
  struct Case {
    NullableText name;
    bool withTable;
    const char* message;
  };
  // The first case breaks both rules, and its message shows that the name is checked first. An
  // empty name is allowed here, unlike for a resource, because it stands for the default group.
  for (const Case& c : {Case{nullptr, false, "Name is invalid."}, Case{nullptr, true, "Name is invalid."},
                        Case{"g", false, "Resource infos is invalid."}}) {
    try {
      ResourceGroup group(c.name, c.withTable ? table : nullptr);
      FAIL() << c.message;
    } catch (const NullError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(ResourceGroup("", table).Name(), "");
}

TEST(ResourceCatalogueTest, TablesAppearWithTheBaseInfo) {
  ResourceCatalogue catalogue;
  // Before the base info is set, counts and lookups answer as for an empty catalogue, but adding a
  // record throws.
  EXPECT_EQ(catalogue.AssetCount(), 0);
  EXPECT_EQ(catalogue.ResourceCount(), 0);
  EXPECT_EQ(catalogue.GetResourceInfo(Plain("a")), nullptr);
  EXPECT_EQ(catalogue.GetAssetInfo("x"), nullptr);
  EXPECT_THROW(catalogue.ProcessResourceInfo(Plain("a"), LoadType::LoadFromFile, 1, 2, "m", ResourceState::NotInLocal),
               InvalidOperationError);
  // Making a group fails too, with the same error type the group's constructor raises when it gets
  // no table.
  EXPECT_THROW(catalogue.GetOrAddResourceGroup(""), NullError);

  catalogue.InitBaseInfo("1.0", 7, 1 << 30, -5);
  EXPECT_EQ(catalogue.ApplicableGameVersion(), "1.0");
  EXPECT_EQ(catalogue.InternalResourceVersion(), 7);
  catalogue.ProcessResourceInfo(Plain("a"), LoadType::LoadFromMemory, 10, -3, "m", ResourceState::InReadWrite);
  catalogue.ProcessResourceInfo(ResourceName("a", "hd"), LoadType::LoadFromFile, 11, 4, "n", ResourceState::InReadOnly);
  catalogue.ProcessAssetInfo("Assets/a.prefab", Plain("a"), {"Assets/dep.prefab"});
  catalogue.ProcessAssetInfo("Assets/b.prefab", ResourceName("a", "hd"), {});
  // No resource record exists for "ab", and the asset is accepted all the same. Assets and
  // resources are therefore counted apart, three against two.
  catalogue.ProcessAssetInfo("Assets/c.prefab", Plain("ab"), {});
  EXPECT_EQ(catalogue.ResourceCount(), 2);
  EXPECT_EQ(catalogue.AssetCount(), 3);

  const ResourceInfo* info = catalogue.GetResourceInfo(Plain("a"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->LoadType(), LoadType::LoadFromMemory);
  EXPECT_EQ(info->Length(), 10);
  // The hash code is signed and has to come back unchanged when negative.
  EXPECT_EQ(info->HashCode(), -3);
  EXPECT_EQ(info->Md5Code(), "m");
  EXPECT_EQ(info->ResourceState(), ResourceState::InReadWrite);
  const AssetInfo* asset = catalogue.GetAssetInfo("Assets/a.prefab");
  ASSERT_NE(asset, nullptr);
  const auto dependencies = asset->GetDependencyAssetNames();
  EXPECT_EQ(std::vector<std::string>(dependencies.begin(), dependencies.end()),
            std::vector<std::string>{"Assets/dep.prefab"});
  EXPECT_EQ(asset->ResourceName(), Plain("a"));

  std::vector<std::string> found;
  // The search goes by the name without its variant, so it finds the assets of both "a" and
  // "a.hd". It compares whole names, so "ab" is not a match.
  for (const AssetInfo* each : catalogue.FindAssetInfosFromResource("a")) found.emplace_back(each->AssetName());
  EXPECT_EQ(found, (std::vector<std::string>{"Assets/a.prefab", "Assets/b.prefab"}));
}

// A package's assets are found in the catalogue's order wherever they come, in runs of their own
// or between other packages' assets, a refused duplicate left out, variants included by name.
TEST(ResourceCatalogueTest, AssetsOfAPackageAreFoundInOrderAcrossItsRuns) {
  ResourceCatalogue catalogue;
  catalogue.InitBaseInfo("", 0, 0, 0);
  // Package "a" comes in four separate runs, one of them a variant, so a search that stopped at
  // the end of the first run would find just x1 and x2.
  const std::pair<const char*, ResourceName> added[] = {
      {"x1", Plain("a")}, {"x2", Plain("a")}, {"y1", Plain("b")},
      {"x3", Plain("a")}, {"z", Plain("ab")}, {"v1", ResourceName("a", "hd")},
      {"x4", Plain("a")}, {"y2", Plain("b")},
  };
  for (const auto& [asset, package] : added) {
    catalogue.AddAssetInfo(asset, package, {});
    if (std::string_view(asset) == "x3") {
      // The refused add falls in the middle of the sequence, to show that it leaves no second x1
      // behind and doesn't disturb the assets added after it.
      EXPECT_THROW(catalogue.AddAssetInfo("x1", Plain("a"), {}), DuplicateKeyError);
    }
  }
  const auto names = [&](std::string_view package) {
    std::vector<std::string> found;
    // Copies the names into strings, so the result stays valid after the catalogue is started
    // again below.
    for (const AssetInfo* each : catalogue.FindAssetInfosFromResource(package)) found.emplace_back(each->AssetName());
    return found;
  };
  EXPECT_EQ(names("a"), (std::vector<std::string>{"x1", "x2", "x3", "v1", "x4"}));
  EXPECT_EQ(names("b"), (std::vector<std::string>{"y1", "y2"}));
  EXPECT_EQ(names("ab"), std::vector<std::string>{"z"});
  EXPECT_TRUE(names("c").empty());
  catalogue.InitBaseInfo("", 0, 0, 0);
  // Setting the base info again drops the assets, and the search must not find the old runs.
  EXPECT_TRUE(names("a").empty());
}

TEST(ResourceCatalogueTest, DuplicatesAndBadNamesAreRefused) {
  ResourceCatalogue catalogue;
  catalogue.InitBaseInfo(nullptr, 0, 0, 0);
  // A null version stays missing and is not turned into an empty string.
  EXPECT_FALSE(catalogue.ApplicableGameVersion().has_value());
  catalogue.ProcessResourceInfo(ResourceName("ui", "hd"), LoadType::LoadFromFile, 1, 1, "", ResourceState::NotInLocal);
  try {
    catalogue.ProcessResourceInfo(ResourceName("ui", "hd"), LoadType::LoadFromFile, 2, 2, "",
                                  ResourceState::NotInLocal);
    FAIL();
  } catch (const DuplicateKeyError& e) {
    EXPECT_STREQ(e.what(), "Resource info 'ui.hd' is already exist.");
  }
  catalogue.ProcessAssetInfo("x", Plain("ui"), {});
  EXPECT_THROW(catalogue.ProcessAssetInfo("x", Plain("other"), {}), DuplicateKeyError);
  // The refused duplicate named another package, and the first record must keep its own.
  EXPECT_EQ(catalogue.GetAssetInfo("x")->ResourceName(), Plain("ui"));
  for (NullableText bad : {NullableText(nullptr), NullableText("")}) {
    // A null or empty name is a caller's mistake and throws, whereas a well-formed name that is
    // unknown gives null.
    EXPECT_THROW(catalogue.GetAssetInfo(bad), ArgumentError);
  }
  EXPECT_TRUE(catalogue.RemoveResourceInfo(ResourceName("ui", "hd")));
  EXPECT_FALSE(catalogue.RemoveResourceInfo(ResourceName("ui", "hd")));
}

// Turns the record's views into strings of their own, so they can be compared with plain lists and
// kept after the record has gone.
std::vector<std::string> Dependencies(const AssetInfo& info) {
  const auto names = info.GetDependencyAssetNames();
  return {names.begin(), names.end()};
}

// The catalogue's records view its own text; a copy keeps its names when the catalogue is gone,
// replaced or cleared, and many records of long names across several blocks all read back whole.
TEST(ResourceCatalogueTest, RecordsKeepTheirNamesAndCopiesOutliveTheCatalogue) {
  // Held by pointer so that the catalogue can be destroyed halfway through, while the copied
  // records are still in use.
  auto catalogue = std::make_unique<ResourceCatalogue>();
  catalogue->InitBaseInfo("", 0, 0, 0);
  const std::string folder = "Assets/BundleRes/" + std::string(200, 'f') + "/";
  // Each name has at least 218 characters, so the asset names alone come to over 4 million and
  // can't all fit in one small block.
  const int count = 20000;
  for (int i = 0; i < count; ++i) {
    const std::string name = folder + std::to_string(i);
    std::vector<std::string_view> dependencies;
    // The views in the list point at these two strings, which end with each turn of the loop. The
    // catalogue therefore has to copy the text before AddAssetInfo returns.
    const std::string before = folder + std::to_string(i - 1);
    const std::string after = folder + std::to_string(i + 1);
    if (i > 0) dependencies.push_back(before);
    if (i % 3 == 0) dependencies.push_back(after);
    catalogue->AddAssetInfo(name, Plain(i % 2 ? "odd" : "even"), dependencies);
  }
  ASSERT_EQ(catalogue->AssetCount(), count);
  const AssetInfo* middle = catalogue->GetAssetInfo(folder + "9999");
  ASSERT_NE(middle, nullptr);
  // Number 9999 is above 0 and divisible by 3, so it has both neighbours as dependencies. Being
  // odd, it belongs to package "odd".
  EXPECT_EQ(Dependencies(*middle), (std::vector<std::string>{folder + "9998", folder + "10000"}));
  EXPECT_EQ(middle->ResourceName(), Plain("odd"));
  int index = 0;
  for (const AssetInfo& info : *catalogue->AssetInfos()) {
    // Records come back in the order they were added. The assertion stops at the first mismatch,
    // so one slip doesn't report thousands of failures.
    ASSERT_EQ(info.AssetName(), folder + std::to_string(index)) << index;
    ++index;
  }
  EXPECT_THROW(catalogue->AddAssetInfo(folder + "5", Plain("odd"), {}), DuplicateKeyError);
  EXPECT_EQ(catalogue->AssetCount(), count);

  // The three ways to take a record out: copying it, assigning over a record that had its own
  // text, and moving. None of them may still refer to the catalogue's text afterwards.
  AssetInfo copy = *middle;
  AssetInfo assigned("other", Plain("x"), {"y"});
  assigned = *catalogue->GetAssetInfo(folder + "0");
  AssetInfo moved(std::move(assigned));
  // From here on the pointer to the middle record is invalid and is not used again; just the
  // copies are read.
  catalogue->Clear();
  catalogue.reset();
  EXPECT_EQ(copy.AssetName(), folder + "9999");
  EXPECT_EQ(Dependencies(copy), (std::vector<std::string>{folder + "9998", folder + "10000"}));
  EXPECT_EQ(copy.ResourceName(), Plain("odd"));
  EXPECT_EQ(moved.AssetName(), folder + "0");
  EXPECT_EQ(Dependencies(moved), std::vector<std::string>{folder + "1"});
  EXPECT_EQ(moved.ResourceName(), Plain("even"));
  // What is left of a moved record is empty but readable, and still names its package.
  EXPECT_EQ(assigned.AssetName(), "");
  EXPECT_TRUE(assigned.GetDependencyAssetNames().empty());
  EXPECT_EQ(assigned.ResourceName(), Plain("even"));
  // Reuses one record for a move and then a copy, so each assignment has to replace the name,
  // dependencies and package left by the one before.
  AssetInfo target("t", Plain("t"), {"u"});
  target = std::move(moved);
  EXPECT_EQ(target.AssetName(), folder + "0");
  EXPECT_EQ(target.ResourceName(), Plain("even"));
  target = copy;
  EXPECT_EQ(Dependencies(target), (std::vector<std::string>{folder + "9998", folder + "10000"}));
  EXPECT_EQ(target.ResourceName(), Plain("odd"));

  const AssetInfo own("Assets/own.prefab", Plain("p"), {"a", "", "b"});
  // An empty name in the middle is an entry of its own and must not be dropped or end the list
  // early.
  EXPECT_EQ(Dependencies(own), (std::vector<std::string>{"a", "", "b"}));
}

// Assets in a row that need the same assets store those names once; each keeps exactly its own list.
TEST(ResourceCatalogueTest, AssetsInARowShareTheDependencyNamesTheyHaveInCommon) {
  struct Case {
    const char* asset;
    std::vector<std::string> dependencies;
  };
  // The order matters, since sharing is between neighbours: each entry differs from the one before
  // in the way noted beside it.
  const std::vector<Case> cases{
      {"a0", {"shared/x", "shared/y"}},
      {"a1", {"shared/x", "shared/y"}},              // the same list
      {"a2", {"shared/x", "other/z"}},               // the first in common
      {"a3", {"shared/x"}},                          // shorter
      {"a4", {"shared/x", "shared/y", "shared/w"}},  // longer
      {"a5", {}},                                    // none
      {"a6", {}},                                    // none again
      {"a7", {"shared/y", "shared/x"}},              // the same names elsewhere
      {"a8", {"", "shared/x"}},                      // an empty name
      {"a9", {"", "shared/x"}},
  };
  ResourceCatalogue catalogue;
  catalogue.InitBaseInfo("", 0, 0, 0);
  for (const Case& each : cases) {
    const std::vector<std::string_view> views(each.dependencies.begin(), each.dependencies.end());
    catalogue.AddAssetInfo(each.asset, Plain("p"), views);
  }
  // A duplicate fails whatever it shares, and the next asset still gets its own list.
  const std::vector<std::string_view> again{"", "shared/x"};
  EXPECT_THROW(catalogue.AddAssetInfo("a9", Plain("p"), again), DuplicateKeyError);
  // The last list stored before this was {"", "shared/x"}, and a failed add came in between.
  // Taking over any part of either would give the wrong first name.
  catalogue.AddAssetInfo("b0", Plain("p"), std::vector<std::string_view>{"shared/x", "shared/y"});
  for (const Case& each : cases) {
    const AssetInfo* info = catalogue.GetAssetInfo(each.asset);
    ASSERT_NE(info, nullptr) << each.asset;
    EXPECT_EQ(Dependencies(*info), each.dependencies) << each.asset;
  }
  EXPECT_EQ(Dependencies(*catalogue.GetAssetInfo("b0")), (std::vector<std::string>{"shared/x", "shared/y"}));
  const auto first = catalogue.GetAssetInfo("a0")->GetDependencyAssetNames();
  // The same address proves that the two equal lists are one array, which comparing the texts
  // could not show. The next check goes down to the characters: a2 has a different list but still
  // shares the text of its first name. All three addresses have to be read before the catalogue is
  // restarted, which ends the views.
  EXPECT_EQ(catalogue.GetAssetInfo("a1")->GetDependencyAssetNames().data(), first.data());
  EXPECT_EQ(catalogue.GetAssetInfo("a2")->GetDependencyAssetNames()[0].data(), first[0].data());

  // A catalogue started again shares nothing with the one before.
  catalogue.InitBaseInfo("", 0, 0, 0);
  // The list equals the one a0 had, so a catalogue that still remembered the old list could hand
  // out views of text that is gone.
  catalogue.AddAssetInfo("c0", Plain("p"), std::vector<std::string_view>{"shared/x", "shared/y"});
  EXPECT_EQ(Dependencies(*catalogue.GetAssetInfo("c0")), (std::vector<std::string>{"shared/x", "shared/y"}));
}

TEST(ResourceNameTest, CopiesShareTheNameAndLeaveTheSourceWhole) {
  ResourceName source("ui/main", "hd");
  // Moving a resource name leaves the source as it was, unlike moving an asset record, whose name
  // and dependencies become empty.
  const ResourceName moved(std::move(source));
  EXPECT_EQ(source.FullName(), "ui/main.hd");
  EXPECT_EQ(moved, source);
  EXPECT_EQ(moved.CompareTo(source), 0);
  ResourceName other = Plain("b");
  other = moved;
  EXPECT_EQ(other.FullName(), "ui/main.hd");
  EXPECT_EQ(other.Variant(), "hd");
}

TEST(ResourceCatalogueTest, GroupsAreMadeOnceAndMissingMeansAll) {
  ResourceCatalogue catalogue;
  catalogue.InitBaseInfo("", 0, 0, 0);
  // Null and the empty string both mean the default group, and asking again returns the same
  // object.
  ResourceGroup& all = catalogue.GetOrAddResourceGroup(nullptr);
  EXPECT_EQ(&catalogue.GetOrAddResourceGroup(""), &all);
  EXPECT_EQ(catalogue.GetResourceGroup(), &all);
  EXPECT_EQ(catalogue.GetResourceGroup(nullptr), &all);
  // A plain lookup never creates a group, so "none" is still missing when it is asked for below.
  EXPECT_EQ(catalogue.GetResourceGroup("none"), nullptr);
  EXPECT_TRUE(catalogue.HasResourceGroup(nullptr));
  EXPECT_FALSE(catalogue.HasResourceGroup("none"));

  all.AddResource(Plain("p"), 5, 5);
  catalogue.ProcessResourceInfo(Plain("p"), LoadType::LoadFromFile, 5, 0, "", ResourceState::InReadOnly);
  EXPECT_TRUE(all.Ready());
  // A new catalogue's table is not the one the old group counts.
  catalogue.InitBaseInfo("", 1, 0, 0);
  // Restarting keeps the groups but gives the catalogue a new table. This group still counts in
  // the old one, where "p" is present, and so stays ready.
  EXPECT_TRUE(all.Ready());
  EXPECT_EQ(catalogue.ResourceGroupCount(), 1);
  // Clear removes the groups as well, so the reference taken above must not be used after this.
  catalogue.Clear();
  EXPECT_EQ(catalogue.ResourceGroupCount(), 0);
  EXPECT_EQ(catalogue.ResourceCount(), 0);
}

TEST(ResourceCatalogueTest, VariantUse) {
  ResourceCatalogue catalogue;
  // A name without a variant is usable whatever the current variant is. One with a variant needs
  // an exact match, so "hd" fails until it is chosen, and the empty variant fails even then.
  EXPECT_TRUE(catalogue.IsUsable(Plain("a")));
  EXPECT_FALSE(catalogue.IsUsable(ResourceName("a", "hd")));
  catalogue.SetCurrentVariant("hd");
  EXPECT_TRUE(catalogue.IsUsable(ResourceName("a", "hd")));
  EXPECT_FALSE(catalogue.IsUsable(ResourceName("a", "")));
  EXPECT_TRUE(catalogue.IsUsable(Plain("a")));
}

TEST(ResourceAssetsTest, UnloadingGivesEachAssetBackOnce) {
  std::vector<std::string> returned;
  ResourceAssets::SetAssetUnloader([&](const Ref<engine::EngineObject>& asset) { returned.push_back(asset->Name()); });
  ResourceAssets::AssetMap assets;
  for (const char* name : {"a", "b", "c"}) assets.try_emplace(name, MakeRef<engine::TextAsset>(name, ""));
  ResourceAssets record("pkg", std::move(assets));
  record.UnLoadAssets();
  // Each asset goes to the unloader once and the map is emptied, which is why the second call
  // below adds nothing to the list.
  EXPECT_EQ(returned, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(record.Assets.empty());
  record.UnLoadAssets();
  EXPECT_EQ(returned.size(), 3u);
  EXPECT_EQ(record.ResourceName, "pkg");
}

TEST(ResourceAssetsTest, WithoutAServiceNothingIsLost) {
  ResourceAssets empty("pkg", {});
  // With no assets there is nothing to hand back, so the call doesn't need an unloader.
  empty.UnLoadAssets();
  ResourceAssets::AssetMap assets;
  assets.try_emplace("a", MakeRef<engine::TextAsset>("a", ""));
  ResourceAssets record("pkg", std::move(assets));
  EXPECT_THROW(record.UnLoadAssets(), InvalidOperationError);
  // The error has to come before the asset leaves the map. The record then still holds it, and
  // unloading can be tried again.
  EXPECT_EQ(record.Assets.size(), 1u);
}

}  // namespace
}  // namespace hull::test
