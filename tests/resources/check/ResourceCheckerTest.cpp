/*
 * Runs ResourceChecker against a version list, a read-only list and a read-write list written to a
 * temporary folder, and asserts what it decides, deletes and announces. A test first writes its
 * lists and package copies, then calls Check(), which steps the engine until a completion or a
 * failure event arrives. The handlers attached in SetUp record those events in the fixture. The
 * tests compare the records with the checker's infos, the controller's resource infos and the
 * files left on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/resources/check/ResourceChecker.h"
#include "hull/resources/controller/DefaultResourceHelper.h"
#include "hull/resources/controller/ResourceControllerBase.h"
#include "hull/resources/lists/Constant.h"
#include "resources/lists/ListBuilder.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

// Serves as both constructor arguments of the checker, so the paths and the read-write infos that
// the checker works with are plain public members, which a test can change before a check and
// inspect after it.
class CheckedController final : public ResourceControllerBase, public IResourceCheckerManager {
 public:
  std::string readOnly, readWrite;
  ReadWriteResourceInfoMap infos;
  std::string ReadOnlyPath() const override { return readOnly; }
  void SetReadOnlyPath(std::string value) override { readOnly = std::move(value); }
  std::string ReadWritePath() const override { return readWrite; }
  void SetReadWritePath(std::string value) override { readWrite = std::move(value); }
  std::string UpdatePrefixUri() const override { return {}; }
  void SetUpdatePrefixUri(std::string) override {}
  ReadWriteResourceInfoMap& ReadWriteResourceInfos() override { return infos; }
  void SetReadWriteResourceInfos(ReadWriteResourceInfoMap value) override { infos = std::move(value); }
  std::string GetResourcePath(const ResourceInfo&) override { return readWrite; }
};

using Status = ResourceChecker::CheckInfo::CheckStatus;

class ResourceCheckerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    controller = MakeRef<CheckedController>();
    controller->readOnly = dir / "ro";
    controller->readWrite = dir / "rw";
    controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
    // The checker gets raw pointers here. The fixture's own Ref keeps the controller alive, and
    // because that member is declared before the checker, it is released after it.
    checker = MakeRef<ResourceChecker>(controller.get(), controller.get());
    // Keeps the full names in the order of the events, since the order is itself asserted. A
    // variant is part of the name, as in "tex.hd".
    checker->ResourceNeedUpdate +=
        [this](const ResourceName& name, LoadType, std::int32_t, std::int32_t, const std::string&, std::int32_t,
               std::int32_t) { announced.push_back(name.FullName()); };
    checker->ResourceCheckComplete +=
        [this](std::int32_t removed, std::int32_t count, std::int64_t total, std::int64_t zipTotal) {
          summary = {removed, count, total, zipTotal};
          // Counted rather than flagged, so that a second completion in the same step would show
          // up as 2.
          ++completions;
        };
    checker->ResourceCheckFailure +=
        [this](const std::string&, const std::string& message) { failures.push_back(message); };
  }

  // Passes the size explicitly, so zero bytes inside a list don't cut the string short.
  static std::string Text(const std::vector<std::byte>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void WriteVersionList(const std::vector<ResourceSpec>& resources) {
    ListSpec spec;
    spec.resources = resources;
    WriteTestFile(dir / "rw/version.vessa3d", Text(BuildCatalogueList(spec, Constant::VersionListHeader, true)));
  }
  // The header must fit the path: ReadOnlyListHeader for ro/list.vessa3d, ReadWriteListHeader for
  // rw/list.vessa3d.
  void WriteResourceList(const std::string& path, std::string_view header, const std::vector<ResourceSpec>& resources) {
    ListSpec spec;
    spec.resources = resources;
    WriteTestFile(path, Text(BuildResourceList(spec, header)));
  }
  /// A read-write copy of the listed length.
  void WriteCopy(const std::string& fullName, std::int32_t length) {
    // The content is only filler. A copy is accepted on its listed hash and its length on disk, so
    // no real package bytes are needed.
    WriteTestFile(dir / ("rw/" + fullName + ".vessa3d"), std::string(static_cast<std::size_t>(length), 'x'));
  }
  bool Exists(const std::string& fullName) {
    return engine::FileSystem::Current().FileExists(dir / ("rw/" + fullName + ".vessa3d"));
  }
  // Returns without an assertion when the ten seconds run out, so a test must check completions,
  // the summary or the failures itself. The counters are not reset: a second call in one test
  // would start a check but return without stepping a frame.
  void Check(NullableText variant = NullableText()) {
    checker->CheckResources(variant);
    // The lists are read through web requests of their file addresses, which finish on their own time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (completions == 0 && failures.empty() && std::chrono::steady_clock::now() < deadline) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A name the checker has no info for also gives Unknown, so the two cases look the same to a
  // test.
  Status StatusOf(const std::string& fullName) const {
    for (const auto& info : checker->CheckInfos()) {
      if (info.ResourceName().FullName() == fullName) return info.Status;
    }
    return Status::Unknown;
  }
  // An empty result means the controller has no entry for the name, which keeps that case apart
  // from every real state.
  std::optional<ResourceState> StateOf(const ResourceName& name) const {
    const ResourceInfo* info = controller->GetResourceInfo(name);
    return info ? std::optional(info->ResourceState()) : std::nullopt;
  }

  // Starts at -1 so that an expected summary of all zeros can only match if the completion event
  // really arrived.
  struct Summary {
    std::int32_t removed = -1, count = -1;
    std::int64_t total = -1, zipTotal = -1;
    bool operator==(const Summary&) const = default;
  };

  TempDir dir;
  Ref<CheckedController> controller;
  Ref<ResourceChecker> checker;
  std::vector<std::string> announced;
  std::vector<std::string> failures;
  Summary summary;
  int completions = 0;
};

// One check over every case of the three lists: where each package is loaded from, what is
// deleted, what is announced for download and in which order.
TEST_F(ResourceCheckerTest, DecidesEveryPackageAndDeletesUnwantedCopies) {
  // Listed identically in all three lists: the shipped copy wins, and the read-write one becomes
  // redundant and is deleted.
  const ResourceSpec current{.name = "ro", .length = 10, .hashCode = 1, .zipLength = 8};
  WriteVersionList({
      current,
      {.name = "stale", .length = 20, .hashCode = 2, .zipLength = 15},
      {.name = "tex", .variant = "hd", .length = 30, .hashCode = 3},
      {.name = "rw", .length = 40, .hashCode = 4},
      {.name = "rwmissing", .length = 50, .hashCode = 5, .zipLength = 40},
      {.name = "rwshort", .length = 60, .hashCode = 6, .zipLength = 50},
      {.name = "new", .length = 70, .hashCode = 7, .zipLength = 65},
  });
  // Here tex.hd has hash 99 where the version list has 3, so the shipped copy doesn't match while
  // the read-write one does. The check runs with no variant, which makes the package Unavailable
  // either way.
  WriteResourceList(dir / "ro/list.vessa3d", Constant::ReadOnlyListHeader,
                    {current, {.name = "tex", .variant = "hd", .length = 30, .hashCode = 99}});
  // Against the version list, "stale" differs by hash (1234, not 2) and "gone" isn't named at all.
  // The entries "rwmissing" and "rwshort" do match it, so only the files on disk can give them
  // away.
  WriteResourceList(dir / "rw/list.vessa3d", Constant::ReadWriteListHeader,
                    {current,
                     {.name = "stale", .length = 20, .hashCode = 1234},
                     {.name = "tex", .variant = "hd", .length = 30, .hashCode = 3},
                     {.name = "gone", .length = 5},
                     {.name = "rw", .length = 40, .hashCode = 4},
                     {.name = "rwmissing", .length = 50, .hashCode = 5},
                     {.name = "rwshort", .length = 60, .hashCode = 6}});
  // There is no copy of "rwmissing", and "rwshort" gets 59 bytes where its entry says 60.
  for (const auto& [name, length] : std::vector<std::pair<std::string, int>>{
           {"ro", 10}, {"stale", 20}, {"tex.hd", 30}, {"gone", 5}, {"rw", 40}, {"rwshort", 59}}) {
    WriteCopy(name, length);
  }

  Check();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(StatusOf("ro"), Status::StorageInReadOnly);
  EXPECT_EQ(StatusOf("stale"), Status::NeedUpdate);
  EXPECT_EQ(StatusOf("tex.hd"), Status::Unavailable);
  EXPECT_EQ(StatusOf("gone"), Status::Disuse);
  EXPECT_EQ(StatusOf("rw"), Status::StorageInReadWrite);
  EXPECT_EQ(StatusOf("rwmissing"), Status::NeedUpdate) << "a listed copy whose file is gone";
  EXPECT_EQ(StatusOf("rwshort"), Status::NeedUpdate) << "a listed copy of the wrong length";
  EXPECT_EQ(announced, (std::vector<std::string>{"stale", "rwmissing", "rwshort", "new"})) << "version list order";
  // Seven read-write entries less the two kept give 5 removed, so "rwmissing" counts although it
  // had no file to delete. The totals are 200 and 170 over the four announced packages.
  EXPECT_EQ(summary, (Summary{5, 4, 20 + 50 + 60 + 70, 15 + 40 + 50 + 65}));

  EXPECT_FALSE(Exists("ro"));
  EXPECT_FALSE(Exists("stale"));
  EXPECT_FALSE(Exists("gone"));
  EXPECT_FALSE(Exists("rwshort"));
  EXPECT_TRUE(Exists("tex.hd")) << "another variant's matching copy is kept";
  EXPECT_TRUE(Exists("rw"));
  std::vector<std::string> kept;
  for (const auto& [name, info] : controller->infos) kept.push_back(name.FullName());
  EXPECT_EQ(kept, (std::vector<std::string>{"rw", "tex.hd"}));

  EXPECT_EQ(StateOf(ResourceName("ro", {})), ResourceState::InReadOnly);
  EXPECT_EQ(StateOf(ResourceName("rw", {})), ResourceState::InReadWrite);
  EXPECT_EQ(StateOf(ResourceName("new", {})), std::nullopt) << "entered once downloaded";
}

// No read-write list exists here, as on a first start, and its absence doesn't stop the check from
// completing.
TEST_F(ResourceCheckerTest, AFirstCheckWithEverythingShippedNeedsNothing) {
  const std::vector<ResourceSpec> resources = {{.name = "a", .hashCode = 1}, {.name = "b", .hashCode = 2}};
  WriteVersionList(resources);
  WriteResourceList(dir / "ro/list.vessa3d", Constant::ReadOnlyListHeader, resources);
  Check();
  EXPECT_EQ(summary, (Summary{0, 0, 0, 0}));
  EXPECT_EQ(StateOf(ResourceName("b", {})), ResourceState::InReadOnly);
}

// The list in place is unreadable, so StorageInReadWrite can only come from the backup's entry.
// The backup must be gone afterwards.
TEST_F(ResourceCheckerTest, ALeftOverBackupReplacesTheListBeforeItIsRead) {
  const ResourceSpec package{.name = "a", .length = 10, .hashCode = 1};
  WriteVersionList({package});
  WriteTestFile(dir / "rw/list.vessa3d", "a cut list");
  WriteResourceList(dir / "rw/list.vessa3d.bak", Constant::ReadWriteListHeader, {package});
  WriteCopy("a", 10);
  Check();
  EXPECT_EQ(StatusOf("a"), Status::StorageInReadWrite);
  EXPECT_EQ(ReadTestFile(dir / "rw/list.vessa3d.bak"), "<missing>");
}

TEST_F(ResourceCheckerTest, BadLocalListsCountAsEmptyAndAreLogged) {
  const ResourceSpec package{.name = "a", .length = 10, .hashCode = 1};
  WriteVersionList({package});
  WriteTestFile(dir / "ro/list.vessa3d", "QZR garbage");
  // A list that names a package twice is as bad as a cut one.
  WriteResourceList(dir / "rw/list.vessa3d", Constant::ReadWriteListHeader, {package, package});
  // The copy has the right length, so NeedUpdate follows from the rejected list alone.
  WriteCopy("a", 10);
  ExpectLog(engine::LogSeverity::Error, "ro/list.vessa3d' is unreadable and counts as empty");
  ExpectLog(engine::LogSeverity::Error, "rw/list.vessa3d' is unreadable and counts as empty");
  Check();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(StatusOf("a"), Status::NeedUpdate);
  EXPECT_TRUE(controller->infos.empty());
  EXPECT_EQ(summary.removed, 0) << "the copy is not listed, so it is overwritten by the download";
}

TEST_F(ResourceCheckerTest, ABadVersionListIsDeletedAndReportedWithNoSummary) {
  // The length is given because the text holds a zero byte: without it the string would end after
  // "QZV", at 3 characters instead of 8.
  WriteTestFile(dir / "rw/version.vessa3d", std::string("QZV\0 cut", 8));
  ExpectLog(engine::LogSeverity::Error, "is unreadable and is deleted");
  Check();
  EXPECT_EQ(completions, 0);
  // The failure event is also what ends the loop in Check(), as no completion follows it.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(ReadTestFile(dir / "rw/version.vessa3d"), "<missing>");
  EXPECT_EQ(controller->AssetCount(), 0) << "nothing of it stays in the catalogue";
}

// With no local lists, all 1000 packages need a download. The sums, 3,000,000,000 and
// 2,500,000,000, both exceed the 32-bit signed maximum of 2,147,483,647.
TEST_F(ResourceCheckerTest, TotalsAreSixtyFourBit) {
  std::vector<ResourceSpec> resources;
  for (int i = 0; i < 1000; ++i) {
    resources.push_back({.name = "p" + std::to_string(i), .length = 3000000, .zipLength = 2500000});
  }
  WriteVersionList(resources);
  Check();
  EXPECT_EQ(summary, (Summary{0, 1000, std::int64_t{3000000} * 1000, std::int64_t{2500000} * 1000}));
}

TEST_F(ResourceCheckerTest, RefusesToStartWithoutPaths) {
  controller->readWrite.clear();
  // Calls the checker directly, because the refusal is an exception thrown by the call and not an
  // event to wait for.
  EXPECT_THROW(checker->CheckResources(NullableText()), ArgumentError);
}

}  // namespace
}  // namespace hull::test
