/*
 * Runs a VersionListProcessor against a test server and a temporary folder, to pin down when a
 * local version list counts as current and how a new one is downloaded, verified, inflated and
 * stored. The fixture builds one list of resource version 9, serves it compressed, and has the
 * processor's two events append their text to a shared vector. An update starts a download and
 * then runs frames until that vector is no longer empty, so a test judges a run by the recorded
 * text and by the files left on disk. The file system fault test swaps the current file system and
 * then makes a new download service and processor, in that order, for every run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/update/VersionListProcessor.h"
#include "resources/download/DownloadFixture.h"
#include "resources/lists/ListBuilder.h"
#include "support/ExpectError.h"
#include "support/FailingFileSystem.h"

namespace hull::test {
namespace {

std::string Text(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Gives the processor its paths and prefix from plain fields that a test can change at any moment,
// such as clearing the read-write path. The two list calls are stubs, since the tests call the
// processor directly.
struct Manager final : IVersionListProcessorManager {
  std::string readOnly, readWrite, prefix;
  std::string ReadOnlyPath() const override { return readOnly; }
  void SetReadOnlyPath(std::string value) override { readOnly = std::move(value); }
  std::string ReadWritePath() const override { return readWrite; }
  void SetReadWritePath(std::string value) override { readWrite = std::move(value); }
  std::string UpdatePrefixUri() const override { return prefix; }
  void SetUpdatePrefixUri(std::string value) override { prefix = std::move(value); }
  CheckVersionListResult CheckVersionList(std::int32_t) override { return CheckVersionListResult::Updated; }
  void UpdateVersionList(std::int32_t, std::int32_t, const std::string&, std::int32_t, std::int32_t,
                         const UpdateVersionListCallbacks&) override {}
};

/// The version list of resource version 9, served compressed under /v9 with its MD5 in the name.
struct ServedList {
  std::string inflated;
  // What the server sends. Changing it without touching the inflated text makes a file that
  // doesn't match the promised length, which the fault cases build on.
  std::string compressed;
  // Only a label here, not computed from the bytes. It picks the served address and the partial
  // file's name, so variants with different labels can be served side by side.
  std::string md5 = "5f1e";
  std::int32_t Length() const { return static_cast<std::int32_t>(inflated.size()); }
  std::int32_t ZipLength() const { return static_cast<std::int32_t>(compressed.size()); }
  // Covers the compressed bytes, so it can be checked before anything is inflated.
  std::int32_t ZipHashCode() const { return VerifierHelper::GetCrc32(AsBytes(compressed)); }
};

// The version changes only the internal resource version in the list; the 200 resource names stay
// the same. Version 8 serves as the outdated list beside the default 9.
ServedList MakeList(std::int32_t version = 9) {
  ListSpec spec;
  spec.internalResourceVersion = version;
  // Names and codes that do not compress away, so that the list is some kilobytes served too.
  const std::string digits = RandomContent(200 * 16, 11);
  for (int i = 0; i < 200; ++i) {
    std::string md5;
    // Sixteen bytes give 32 hex digits. The cast matters where char is signed: a byte 0xF0 must be
    // formatted as 240, not as a negative number.
    for (int j = 0; j < 16; ++j) md5 += Format("{0:x2}", static_cast<std::uint8_t>(digits[i * 16 + j]));
    spec.resources.push_back({.name = "ui/panel" + std::to_string(i), .md5 = md5});
  }
  ServedList list;
  list.inflated = Text(BuildCatalogueList(spec, Constant::VersionListHeader, true));
  list.compressed = Text(*ZipHelper::Compress(AsBytes(list.inflated)));
  return list;
}

class VersionListProcessorTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    manager.readWrite = folder / "AB";
    manager.prefix = server.Url("/v9");
    Serve(list);
    processor = NewProcessor();
  }

  // Every processor made here records into the same vector, because the handlers capture the
  // fixture. A test that replaces its processor can therefore keep reading the outcomes in one
  // place.
  Ref<VersionListProcessor> NewProcessor() {
    auto made = MakeRef<VersionListProcessor>(&manager);
    made->VersionListUpdateSuccess +=
        [this](const std::string& path, const std::string& uri) { outcomes.push_back("success " + path + " " + uri); };
    made->VersionListUpdateFailure += [this](const std::string& uri, const std::string& message) {
      outcomes.push_back("failure " + uri + " " + message);
    };
    // Required before any update: without a download manager the processor refuses to start one.
    made->SetDownloadManager(service);
    return made;
  }
  void Serve(const ServedList& served) { server.AddFile(RemotePath(served), served.compressed); }
  std::string RemotePath(const ServedList& served) const { return "/v9/version_" + served.md5 + ".vessa3d"; }
  std::string LocalList() const { return folder / "AB/version.vessa3d"; }
  // The label is part of the name, so a partial file is tied to one list. For the label 5f1e it is
  // AB/version_5f1e.vessa3d.download.
  std::string PartialFile(const ServedList& served) const {
    return folder / ("AB/version_" + served.md5 + ".vessa3d.download");
  }

  /// Updates with the list's true values unless changed, and waits for the outcome.
  bool Update(const ServedList& served, double frameSeconds = 1.0 / 60) {
    // Must come before the start: an outcome left from an earlier update would end the wait below
    // at once.
    outcomes.clear();
    ExpectLog(engine::LogSeverity::Error, manager.prefix);
    // The compressed length and hash code are taken from the list passed in, not from what the
    // server holds. A test makes the two disagree by passing a list other than the one served at
    // that address.
    processor->UpdateVersionList(served.Length(), 12345, served.md5, served.ZipLength(), served.ZipHashCode());
    return RunUntil([&] { return !outcomes.empty(); }, frameSeconds);
  }
  // Exactly one outcome is wanted, so a success reported twice, or one that follows a failure,
  // does not count.
  bool Succeeded() const { return outcomes.size() == 1 && outcomes[0].rfind("success ", 0) == 0; }

  // Declared before the processor, which keeps its address: members are destroyed in reverse
  // order, so the fixture lets go of the processor first.
  Manager manager;
  ServedList list = MakeList();
  Ref<VersionListProcessor> processor;
  std::vector<std::string> outcomes;
};

TEST_F(VersionListProcessorTest, ChecksOnlyTheHeadOfTheLocalList) {
  // Counts the log lines that hold the text, so a test can tell a message logged once from one
  // repeated by later checks.
  auto count = [this](const std::string& text) {
    int n = 0;
    for (const auto& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  };
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate) << "no list";
  WriteTestFile(LocalList(), list.compressed);
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate) << "still compressed";
  WriteTestFile(LocalList(), "QZ");
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate) << "shorter than a header";
  EXPECT_TRUE(LogLines().empty()) << "these answer silently";

  std::string other = list.inflated;
  // The file is still taken for a version list, but its version byte is now refused. Unlike the
  // cases above, this one leaves a message in the log.
  other[3] = '\1';
  WriteTestFile(LocalList(), other);
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate);
  EXPECT_EQ(count("Version list version is invalid."), 1);
  WriteTestFile(LocalList(), list.inflated.substr(0, 10));
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate) << "cut in its head";

  // Thirty true bytes followed by junk still answer Updated, which proves that this form of the
  // check stops reading once it has the internal resource version. It says nothing about the rest
  // of the file.
  WriteTestFile(LocalList(), list.inflated.substr(0, 30) + "the rest is not read");
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::Updated);
  EXPECT_EQ(count("CheckVersionList internalResourceVersion:9 latestInternalResourceVersion:9"), 1);
  // The local 9 is higher than the requested 8, yet an update is needed: the versions are compared
  // for equality, not for being recent enough.
  EXPECT_EQ(processor->CheckVersionList(8), CheckVersionListResult::NeedUpdate) << "a rollback differs too";

  // An empty path is a caller's error and raises one; it is not answered with NeedUpdate as a
  // missing list is.
  manager.readWrite.clear();
  ExpectError([&] { processor->CheckVersionList(9); }, "Read-write path is invalid.");
}

// Given the version file's length and hash code, a list of the right internal resource version is
// current only when it is that list: another build published under the same version is not.
TEST_F(VersionListProcessorTest, AListOfTheSameVersionIsCurrentOnlyWhenItIsTheDescribedOne) {
  // Taken over the inflated bytes, because the local file is stored inflated. The hash code passed
  // to an update covers the compressed ones instead.
  const std::int32_t hashCode = VerifierHelper::GetCrc32(AsBytes(list.inflated));
  EXPECT_EQ(processor->CheckVersionList(9, list.Length(), hashCode), CheckVersionListResult::NeedUpdate) << "no list";
  WriteTestFile(LocalList(), list.inflated);
  EXPECT_EQ(processor->CheckVersionList(9, list.Length(), hashCode), CheckVersionListResult::Updated);
  EXPECT_EQ(processor->CheckVersionList(8, list.Length(), hashCode), CheckVersionListResult::NeedUpdate);

  std::string sameVersion = list.inflated;
  // Flipping the lowest bit of the last byte keeps the length and the head as they were, so only
  // the hash code can tell the two lists apart.
  sameVersion.back() = static_cast<char>(sameVersion.back() ^ 1);
  WriteTestFile(LocalList(), sameVersion);
  ASSERT_EQ(processor->CheckVersionList(9), CheckVersionListResult::Updated) << "the version alone can't tell";
  EXPECT_EQ(processor->CheckVersionList(9, list.Length(), hashCode), CheckVersionListResult::NeedUpdate);
  WriteTestFile(LocalList(), list.inflated + "x");
  EXPECT_EQ(processor->CheckVersionList(9, list.Length(), hashCode), CheckVersionListResult::NeedUpdate);
  for (const auto& line : LogLines()) {
    if (line.find("CheckVersionList internalResourceVersion:9 latestInternalResourceVersion:9") != std::string::npos)
      return;
  }
  // Reached only when no line matched, since the loop returns at the first one that does.
  ADD_FAILURE() << "the version line is still logged";
}

TEST_F(VersionListProcessorTest, DownloadsVerifiesAndStoresTheListInflated) {
  // Starts from an older list, so the update has to replace an existing file and not merely create
  // one.
  WriteTestFile(LocalList(), MakeList(8).inflated);
  ASSERT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate);
  int others = 0;
  // Counts only successes that carry no user data. The final count of 1 shows that the processor's
  // own download does carry some, though both run on the same service.
  service->AddDownloadSuccess([&](Object&, const DownloadSuccessEventArgs& e) { others += !e.UserData(); });
  server.AddFile("/v9/other.bin", "not a version list");
  const std::int32_t other = service->AddDownload(folder / "AB/other.bin", server.Url("/v9/other.bin"));

  ASSERT_TRUE(Update(list));
  ASSERT_TRUE(RunToEnd(other));
  EXPECT_EQ(others, 1);
  ASSERT_EQ(outcomes, std::vector<std::string>{"success " + LocalList() + " " + server.Url(RemotePath(list))});
  EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated);
  // A helper answer for a file that does not exist: neither the temporary file nor the partial
  // download may outlive a good update.
  EXPECT_EQ(ReadTestFile(LocalList() + ".tmp"), "<missing>");
  EXPECT_EQ(ReadTestFile(PartialFile(list)), "<missing>");
  EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::Updated);
  Settle();
  EXPECT_EQ(outcomes.size(), 1u) << "the other download is not the processor's";
}

// Each fault ends in a failure whose message says why, with no local list left (so the next check
// answers NeedUpdate), and a retry against the sound server ends with the right list.
TEST_F(VersionListProcessorTest, ServerFaultsAndBadFilesEndInAFailureAndARetryEndsRight) {
  ServedList bomb = list;  // inflates to 64 MiB, the version file promising the list's length
  bomb.md5 = "b0b";
  // The promised compressed length and hash code are computed from these same bytes, so the
  // download passes both checks and the failure has to come from inflating.
  bomb.compressed = GzipOfZeros(std::int64_t{64} << 20);
  ServedList longer = list;
  longer.md5 = "long";
  longer.compressed += "x";
  ServedList notGzip = list;
  notGzip.md5 = "raw";
  // Serves the list uncompressed with a matching length and hash code, so the download is accepted
  // and the decompressor is the first to object.
  notGzip.compressed = list.inflated;
  for (const auto* served : {&bomb, &longer, &notGzip}) Serve(*served);

  ServedList longerPromise = list;  // the version file promises the list; a byte more is served
  // Borrowing the other label sends the request to the file with the extra byte, while the
  // promised length and hash code stay those of the true list.
  longerPromise.md5 = longer.md5;
  ServedList oneByteLess = list;  // the version file promises one byte less than is served
  // Never served itself. Its label is still that of the true list, so the server sends one byte
  // more than this copy promises.
  oneByteLess.compressed.pop_back();

  struct Case {
    const char* name;
    std::function<void()> fault;
    // Held by reference, so the lists named in the cases must outlive the loop that runs them.
    const ServedList& promised;  // what the version file says
    std::string message;
  };
  const std::vector<Case> cases = {
      {"flipped byte", [&] { server.FlipByte(100); }, list, "Latest version list zip hash code error"},
      {"error page", [&] { server.ErrorPage(500); }, list, "500"},
      {"cut connection", [&] { server.CutAfter(200); }, list, ""},
      {"endless body", [&] { server.EndlessBody(); }, list, "downloaded length is larger than zip length"},
      {"gzip bomb answer", [&] { server.GzipBomb(1 << 20); }, list, "zip length"},
      {"a byte more", [] {}, longerPromise, "larger than zip length"},
      {"one byte less expected", [] {}, oneByteLess, "larger than zip length"},
      {"not gzip", [] {}, notGzip, "Unable to decompress latest version list"},
      {"inflates too far", [] {}, bomb, "Latest version list length error, need"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case set before this case adds its own fault; several cases add
    // none and rely on the served files alone.
    server.ClearFaults();
    c.fault();
    const ServedList& expected = c.promised;
    ASSERT_TRUE(Update(expected));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].rfind("failure " + server.Url(RemotePath(expected)), 0), 0u) << outcomes[0];
    EXPECT_NE(outcomes[0].find(c.message), std::string::npos) << outcomes[0];
    EXPECT_EQ(ReadTestFile(LocalList()), "<missing>");
    EXPECT_EQ(processor->CheckVersionList(9), CheckVersionListResult::NeedUpdate);

    server.ClearFaults();
    // Asks for the sound list whatever the case promised, which shows that nothing left by the
    // failure spoils the next update.
    ASSERT_TRUE(Update(list));
    EXPECT_TRUE(Succeeded()) << outcomes[0];
    EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated);
    // The next case expects no local list after its failure, so the one stored by this retry has
    // to go first.
    std::filesystem::remove(LocalList());
  }
}

TEST_F(VersionListProcessorTest, InflationStopsSoonAfterTheExpectedLength) {
  ServedList bomb = list;
  bomb.md5 = "b0b";
  bomb.compressed = GzipOfZeros(std::int64_t{64} << 20);
  Serve(bomb);
  bomb.inflated = list.inflated;
  ASSERT_TRUE(Update(bomb));
  ASSERT_EQ(outcomes.size(), 1u);
  // The text stops right before the number of bytes reached, so the digits can be parsed from
  // there; parsing ends at the closing quote.
  const std::string need = Format("need '{0}', downloaded '", list.Length());
  const auto at = outcomes[0].find(need);
  ASSERT_NE(at, std::string::npos) << outcomes[0];
  const std::int64_t reached = std::stoll(outcomes[0].substr(at + need.size()));
  EXPECT_GT(reached, list.Length());
  // Inflating may overshoot by what it had already produced when it noticed. The margin of 70000
  // allows for that and is still far below the 67108864 bytes of the whole content.
  EXPECT_LT(reached, list.Length() + 70000) << "not the 64 MiB it would inflate to";
}

TEST_F(VersionListProcessorTest, SilenceEndsInTimeout) {
  server.Silence();
  // Frames of a whole second in place of a sixtieth bring the timeout about after far fewer
  // frames.
  ASSERT_TRUE(Update(list, 1.0));
  EXPECT_EQ(outcomes, std::vector<std::string>{"failure " + server.Url(RemotePath(list)) + " Timeout"});
  server.Stop();
}

TEST_F(VersionListProcessorTest, ResumesAPartialDownloadAndRestartsWhenRangesAreIgnored) {
  WriteTestFile(PartialFile(list), list.compressed.substr(0, 300));
  // The server now answers with the whole file although a part was asked for. Appending that to
  // the 300 bytes on disk would make the download too long, so success shows it began again from
  // the start.
  server.IgnoreRanges();
  ASSERT_TRUE(Update(list));
  EXPECT_TRUE(Succeeded());
  EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated);

  server.ClearFaults();
  std::filesystem::remove(LocalList());
  WriteTestFile(PartialFile(list), list.compressed.substr(0, 300));
  ASSERT_TRUE(Update(list));
  EXPECT_TRUE(Succeeded());
  // The 300 bytes on disk are offsets 0 to 299, so a request from 299 fetches the last of them
  // once more and then the rest.
  EXPECT_EQ(server.LastRequest(RemotePath(list))->Header("Range"), "bytes=299-");
  // Makes sure that 300 bytes are really only a part of the list.
  EXPECT_GT(list.ZipLength(), 3000);
  EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated);
}

// A full disk or a stop at each file operation of an update in turn: the list never checks as
// current unless it is exactly the new list, and a fresh start ends with it.
TEST_F(VersionListProcessorTest, AFullDiskOrAStopAtAnyFileOperationIsFollowedByACleanUpdate) {
  // Kept both to do the real work under the failing file system and to be put back after every
  // run.
  const Ref<engine::IFileSystem> disk = engine::FileSystem::CurrentRef();
  const ServedList old = MakeList(8);
  for (const bool stop : {false, true}) {
    // No upper limit is needed: each pass faults one operation later, until an update finishes
    // before reaching the chosen one. If an update took 12 operations, pass 13 would run without a
    // fault and end the loop.
    for (int operation = 1;; ++operation) {
      SCOPED_TRACE((stop ? "stop at " : "fail at ") + std::to_string(operation));
      // Done while the real file system is current, so preparing the folder neither fails nor
      // counts as an operation.
      std::filesystem::remove_all(folder / "AB");
      WriteTestFile(LocalList(), old.inflated);
      auto failing = MakeRef<FailingFileSystem>(disk);
      failing->FaultAt(operation, stop);
      engine::FileSystem::SetCurrent(failing);
      // Both are made after the switch, and nothing from the previous pass is carried over.
      service = NewService();
      processor = NewProcessor();
      try {
        ASSERT_TRUE(Update(list));
        // A fault need not make the update fail, but a reported success must mean that the stored
        // list is complete.
        if (Succeeded()) {
          EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated);
        }
      } catch (const ProcessStopped&) {
        // Only a pass that simulates a stop may end this way; a mere disk failure has to be
        // reported through an outcome.
        EXPECT_TRUE(stop);
      }
      const bool reached = failing->Operations() >= operation;

      engine::FileSystem::SetCurrent(disk);
      // Plays the restart of the program: new objects on the real file system, with only the files
      // on disk to go by.
      service = NewService();
      processor = NewProcessor();
      // The fault may have come after the new list was in place. If so it must be whole; if not, a
      // further update has to succeed.
      if (processor->CheckVersionList(9) == CheckVersionListResult::Updated) {
        EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated) << "a list that checks as current is whole";
      } else {
        ASSERT_TRUE(Update(list));
        EXPECT_TRUE(Succeeded()) << outcomes[0];
      }
      EXPECT_TRUE(ReadTestFile(LocalList()) == list.inflated);
      if (!reached) break;
    }
  }
}

TEST_F(VersionListProcessorTest, MayBeDroppedInsideItsCallbackAndHearsNothingAfterShutdown) {
  // Drops the fixture's reference while the processor is still raising this event, so the
  // processor must survive until its own call returns.
  processor->VersionListUpdateSuccess += [this](const std::string&, const std::string&) { processor.reset(); };
  ASSERT_TRUE(Update(list));
  EXPECT_FALSE(processor);

  processor = NewProcessor();
  ExpectLog(engine::LogSeverity::Error, manager.prefix);
  std::filesystem::remove(LocalList());
  processor->UpdateVersionList(list.Length(), 0, list.md5, list.ZipLength(), list.ZipHashCode());
  processor->Shutdown();
  // Cleared after the shutdown, so anything recorded from here on would be an event that arrived
  // too late.
  outcomes.clear();
  Settle(30);
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(VersionListProcessorTest, RefusesMisuse) {
  // Never given a download manager, and refusing a null one leaves it without.
  auto lonely = MakeRef<VersionListProcessor>(&manager);
  ExpectError([&] { lonely->UpdateVersionList(1, 2, "md5", 3, 4); }, "You must set download manager first.");
  ExpectError([&] { lonely->SetDownloadManager(nullptr); }, "Download manager is invalid.");
  ExpectError([] { UpdateVersionListCallbacks callbacks(nullptr); },
              "Update version list success callback is invalid.");
  // The success callback is mandatory, while the failure callback may be left out and then tests
  // as false.
  UpdateVersionListCallbacks callbacks([](const std::string&, const std::string&) {});
  EXPECT_TRUE(callbacks.UpdateVersionListSuccessCallback());
  EXPECT_FALSE(callbacks.UpdateVersionListFailureCallback());
  EXPECT_EQ(VersionListProcessor::RemoteVersionListUri("http://cdn/v9", "ab"), "http://cdn/v9/version_ab.vessa3d");
  // The trailing slash of the folder is not doubled, and the address above gets its slash although
  // the prefix has none.
  EXPECT_EQ(VersionListProcessor::LocalVersionListPath("/data/AB/"), "/data/AB/version.vessa3d");
}

}  // namespace
}  // namespace hull::test
