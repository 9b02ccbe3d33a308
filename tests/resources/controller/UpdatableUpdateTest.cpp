/*
 * Runs the updatable mode against a loopback server and compares the read-write folder, the loaded
 * texts and the reported events with what was packed. A test packs a version, and the controller
 * then brings its version list up to date, checks the resources and updates them, in that order,
 * since the check decides what the update has to fetch. Tests that need a single group, a count of
 * tries or a stop midway take these steps by hand instead of through RunUpdatableStart. Files on
 * disk carry over from one start to the next; Restart drops the controller and the services.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hull/engine/files/ForwardingFileSystem.h"
#include "hull/engine/workers/WorkerPool.h"
#include "resources/controller/UpdateFixture.h"
#include "resources/download/DownloadFixture.h"
#include "support/ExpectError.h"
#include "support/Gate.h"

namespace hull::test {
namespace {

/// Five packages of every load type, compressed and plain, one shipped in the app, one in a group.
std::vector<PackedPackageSpec> Packages(const std::string& uiText = "panel v1",
                                        const std::string& baseText = "base v1") {
  // Equal arguments must give equal content: tests pack again with one text changed and expect
  // that package alone to be fetched.
  return {
      {.name = "base", .loadType = 1, .compress = true, .inApp = true, .files = {{"a.txt", baseText}}},
      {.name = "ui",
       .loadType = 2,
       .compress = true,
       .files = {{"panel.txt", uiText}, {"pad.txt", RandomContent(3000, 3)}}},
      {.name = "big", .loadType = 3, .files = {{"blob.txt", RandomContent(200000, 5)}}},
      {.name = "plain", .loadType = 0, .files = {{"p.txt", "plain file"}}},
      {.name = "maps",
       .loadType = 0,
       .compress = true,
       .groups = {"maps"},
       .files = {{"m.txt", std::string(50000, 'm')}}},
  };
}

// Adds the lookup of a package's served file, which tests need to aim a fault at one package or to
// count its requests.
class UpdatableUpdateTest : public UpdateFixture {
 protected:
  // Gives the path as the server sees it, without the "cdn" folder that is its root. The served
  // name has a part after the underscore that tests can't know, so "ui" is found by the prefix
  // "ui_". The first match wins, which is why callers ask after a single Pack; without a match the
  // result is empty.
  std::string ServedPath(const std::string& package) const {
    for (const auto& entry : std::filesystem::directory_iterator(dir / "cdn/Android/1.0.0/res")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(package + "_", 0) == 0) return "/Android/1.0.0/res/" + name;
    }
    return {};
  }
};

// Five packs follow each other on the same disk, as versions 1, 2, 1, 3 and 4. Each step relies on
// the files the previous one left, so the order can't be changed.
TEST_F(UpdatableUpdateTest, FirstPartialAndRolledBackUpdatesEndWithTheServedFiles) {
  Pack(1, Packages());
  StartOutcome first = RunUpdatableStart();
  ASSERT_TRUE(first.Finished());
  EXPECT_TRUE(first.result);
  EXPECT_EQ(first.removedCount, 0);
  // Five packages less "base", which the app folder already holds, leaves four.
  EXPECT_EQ(first.updateCount, 4) << "all but the shipped package";
  EXPECT_EQ(first.successes.size(), 4u);
  EXPECT_EQ(updatable->Catalogue().GetResourceInfo(ResourceName("base", {}))->ResourceState(),
            ResourceState::InReadOnly);
  EXPECT_EQ(updatable->Catalogue().GetResourceInfo(ResourceName("ui", {}))->ResourceState(),
            ResourceState::InReadWrite);
  EXPECT_FALSE(updatable->Updater()) << "nothing left to download";
  // With the update complete, the controller refuses to go back to an earlier step; a new start
  // needs a Restart first.
  ExpectError<InvalidOperationError>([&] { updatable->UpdateResources([](IResourceGroup&, bool) {}); },
                                     "You can not use UpdateResources at this time.");
  ExpectError<InvalidOperationError>([&] { updatable->CheckVersionList(1); },
                                     "You can not use CheckVersionList at this time.");
  ExpectContentLoads(*updatable);
  ExpectReadWriteFiles({"big", "maps", "plain", "ui"});
  Restart();

  // Only the changed package is fetched.
  Pack(2, Packages("panel v2"));
  StartOutcome partial = RunUpdatableStart();
  ASSERT_TRUE(partial.Finished());
  EXPECT_EQ(partial.successes, std::vector<std::string>{"ui"});
  ExpectContentLoads(*updatable);
  Restart();

  // An older resource version differs too: the server rolls back and so does the client.
  Pack(1, Packages());
  StartOutcome rollback = RunUpdatableStart();
  ASSERT_TRUE(rollback.Finished());
  EXPECT_EQ(rollback.successes, std::vector<std::string>{"ui"});
  ExpectContentLoads(*updatable);
  Restart();

  // The shipped package changes (downloaded into the read-write folder), then goes back to the
  // shipped copy, which deletes the downloaded one.
  Pack(3, Packages("panel v1", "base v3"));
  // "ui" is at v1 again since the rollback, so "base" is the one difference. Pack writes the app
  // folder on the first pack only, so the shipped copy still has the old text.
  StartOutcome changedBase = RunUpdatableStart();
  EXPECT_EQ(changedBase.successes, std::vector<std::string>{"base"});
  ExpectReadWriteFiles({"base", "big", "maps", "plain", "ui"});
  Restart();
  Pack(4, Packages());
  StartOutcome back = RunUpdatableStart();
  // The one removal is the downloaded "base"; the shipped copy matches again and needs no
  // download.
  EXPECT_EQ(back.removedCount, 1);
  EXPECT_EQ(back.updateCount, 0);
  ExpectContentLoads(*updatable);
  ExpectReadWriteFiles({"big", "maps", "plain", "ui"});
  Restart();
  ExpectSoundStart({"big", "maps", "plain", "ui"});
}

// Takes the steps by hand, because RunUpdatableStart would update everything at once.
TEST_F(UpdatableUpdateTest, ANamedGroupUpdatesAloneAndTheUpdaterStaysForTheRest) {
  Pack(1, Packages());
  auto service = ResourceService::Instance();
  service->InitUpdateableResources(UpdateFolderUri(), 2);
  updatable = service->GetResourceController<UpdateableResourceController>();
  ASSERT_GT(UpdateListAndCheck(), 0);
  // An unknown group is refused before anything starts, so the update of "maps" below is still
  // allowed.
  ExpectError<ArgumentError>([&] { updatable->UpdateResources("nope", [](IResourceGroup&, bool) {}); },
                             "Can not find resource group 'nope'.");
  std::string group;
  bool result = false;
  updatable->UpdateResources("maps", [&](IResourceGroup& g, bool r) {
    group = g.Name();
    result = r;
  });
  bool otherCalled = false;
  // The refused call must neither replace the running group's callback nor have its own called.
  ExpectError<InvalidOperationError>(
      [&] { updatable->UpdateResources([&](IResourceGroup&, bool) { otherCalled = true; }); },
      "There is already a resource group 'maps' being updated.");
  ASSERT_TRUE(FrameUntil([&] { return !group.empty(); }));
  EXPECT_EQ(group, "maps") << "the running group kept its callback";
  EXPECT_TRUE(result);
  EXPECT_FALSE(otherCalled);
  // Four packages needed an update and "maps" is done, which leaves "big", "plain" and "ui". The
  // updater lives on as long as such candidates remain.
  EXPECT_EQ(updatable->UpdateCandidateCount(), 3);
  ASSERT_TRUE(updatable->Updater());
  group.clear();
  updatable->UpdateResources([&](IResourceGroup& g, bool) { group = g.Name().empty() ? "<all>" : g.Name(); });
  ASSERT_TRUE(FrameUntil([&] { return !group.empty(); }));
  EXPECT_FALSE(updatable->Updater());
  ExpectContentLoads(*updatable);
}

// Each server fault ends either with the right files or with a reported failure; a failure is
// never recorded, and the next start against the sound server ends right.
TEST_F(UpdatableUpdateTest, ServerFaultsEndRightOrFailAndTheNextStartEndsRight) {
  Pack(1, Packages());
  AllowLog(engine::LogSeverity::Warning);
  const std::string ui = ServedPath("ui");
  const std::string big = ServedPath("big");
  struct Case {
    const char* name;
    std::function<void()> fault;
    bool fails = true;  // else the retries resume it to the end
  };
  // The faults are closures run later, one per round, and not while the table is built. In the
  // first, "big" holds 200000 bytes of content: tries that each add 60000 reach 60000, 120000 and
  // 180000, and the fourth brings the rest.
  const std::vector<Case> cases = {
      {"cut connections, resumed", [&] { server.CutAfter(60000, big); }, false},
      {"ignored ranges and cuts",
       [&] {
         // Without ranges a try can't continue from the bytes already held, and 70000 is short of
         // the whole package, so repeating doesn't help.
         server.CutAfter(70000, big);
         server.IgnoreRanges(big);
       }},
      {"error page", [&] { server.ErrorPage(404, ui); }},
      {"flipped byte in a plain package", [&] { server.FlipByte(1000, big); }},
      {"flipped byte in a compressed one", [&] { server.FlipByte(100, ui); }},
      {"endless body", [&] { server.EndlessBody(big); }},
      {"gzip bomb", [&] { server.GzipBomb(std::int64_t{64} << 20, ui); }},
      {"silence",
       [&] {
         // A silent server ends a try through the timeout alone. It is set short so that all tries
         // fit into the 60000 ms that RunUpdatableStart allows an update.
         server.Silence(ui);
         DownloadGameService::Instance()->SetTimeout(0.5f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder makes every round download all four packages again; otherwise the faulted
    // one could already be there and the fault would not be met.
    std::filesystem::remove_all(ReadWriteFolder());
    server.ClearFaults();
    c.fault();
    StartOutcome faulty = RunUpdatableStart();
    // The faults are aimed at package files, so the version list and the check must still succeed.
    ASSERT_TRUE(faulty.checked);
    ASSERT_TRUE(faulty.updated) << "the update ends";
    EXPECT_EQ(faulty.result, !c.fails) << ::testing::PrintToString(faulty.failures);
    if (faulty.result) {
      ExpectContentLoads(*updatable);
    } else {
      EXPECT_FALSE(faulty.failures.empty());
      // The failed package has to stay a candidate, or a later update would pass it over.
      EXPECT_GE(updatable->UpdateCandidateCount(), 1);
    }
    Restart();
    server.ClearFaults();
    ExpectSoundStart({"big", "maps", "plain", "ui"});
  }
}

TEST_F(UpdatableUpdateTest, ABadLocalVersionListIsReportedAndFetchedAgain) {
  Pack(1, Packages());
  ASSERT_TRUE(RunUpdatableStart().Finished());
  Restart();
  // Its head still names the current version, so only the check can tell.
  const std::string list = ReadWriteFolder() + "/version.vessa3d";
  // The cut is made after Restart, so the next start reads it from disk.
  WriteTestFile(list, ReadTestFile(list).substr(0, 40));
  ExpectLog(engine::LogSeverity::Error, "is unreadable and is deleted");

  StartOutcome outcome = RunUpdatableStart();
  EXPECT_TRUE(outcome.checkFailed);
  EXPECT_FALSE(outcome.checked);
  const SourceVersionData source = ServedVersion().SourceVersionData;
  // The same controller goes on without a restart. With the bad list deleted, the question that
  // was answered with "up to date" a moment ago now asks for a download.
  ASSERT_EQ(updatable->CheckVersionList(source.InternalResourceVersion), CheckVersionListResult::NeedUpdate);
  const std::int32_t count = UpdateListAndCheck();
  // UpdateListAndCheck gives -1 when a step did not end, so this tells a hang from a wrong count.
  ASSERT_GE(count, 0);
  EXPECT_EQ(count, 0) << "the downloaded packages are still recorded";
  ExpectContentLoads(*updatable);
}

TEST_F(UpdatableUpdateTest, APackageIsTriedFourTimesPerUpdateAndLeftAsACandidate) {
  Pack(1, Packages());
  const std::string ui = ServedPath("ui");
  // The fault stays until ClearFaults, so each try in the first two updates gets the damaged
  // bytes.
  server.FlipByte(10, ui);
  std::vector<std::string> attempts;
  auto service = ResourceService::Instance();
  service->InitUpdateableResources(UpdateFolderUri(), 2);
  updatable = service->GetResourceController<UpdateableResourceController>();
  updatable->AddResourceUpdateFailure(
      [&](UpdateableResourceController& sender, const ResourceUpdateFailureEventArgs& e) {
        EXPECT_EQ(&sender, updatable.get());
        // The retry count starts at 0 for the first try, so a total of 3 retries makes four
        // entries, "ui 0/3" to "ui 3/3".
        attempts.push_back(e.Name() + " " + std::to_string(e.RetryCount()) + "/" + std::to_string(e.TotalRetryCount()));
        EXPECT_NE(e.ErrorMessage().find("Resource zip hash code error"), std::string::npos) << e.ErrorMessage();
      });
  ASSERT_GE(UpdateListAndCheck(), 0);

  // Optional, so that "not ended yet" differs from "ended with false".
  std::optional<bool> result;
  auto update = [&] {
    result.reset();
    updatable->UpdateResources([&](IResourceGroup&, bool r) { result = r; });
    return FrameUntil([&] { return result.has_value(); });
  };
  ASSERT_TRUE(update());
  EXPECT_FALSE(*result);
  EXPECT_EQ(attempts, (std::vector<std::string>{"ui 0/3", "ui 1/3", "ui 2/3", "ui 3/3"}));
  EXPECT_EQ(updatable->UpdateCandidateCount(), 1);
  EXPECT_EQ(server.RequestCount(ui), 4);
  // Bytes that failed the hash must not appear under the package's final name.
  EXPECT_FALSE(engine::FileSystem::Current().FileExists(ReadWriteFolder() + "/ui.vessa3d"));
  ASSERT_TRUE(update());
  EXPECT_FALSE(*result);
  // Four more requests: a new update starts its retries from zero instead of giving up at once.
  EXPECT_EQ(server.RequestCount(ui), 8);

  server.ClearFaults();
  // The third update succeeds on the same controller, so two failed ones leave it usable.
  ASSERT_TRUE(update());
  EXPECT_TRUE(*result);
  EXPECT_FALSE(updatable->Updater());
  ExpectContentLoads(*updatable);
  Restart();
  EXPECT_EQ(RunUpdatableStart().updateCount, 0);
}

TEST_F(UpdatableUpdateTest, APartialFileLongerThanThePackageIsDroppedAndTheDownloadStartsAgain) {
  Pack(1, Packages());
  const std::string ui = ServedPath("ui");
  // The partial file carries the served file's name, not the package's: whatever follows the last
  // slash, plus ".download".
  const std::string partial = ReadWriteFolder() + "/" + ui.substr(ui.rfind('/') + 1) + ".download";
  // "ui" holds about 3000 bytes of content, so 100000 is well past its packed length.
  WriteTestFile(partial, RandomContent(100000, 9));
  StartOutcome outcome = RunUpdatableStart();
  ASSERT_TRUE(outcome.Finished());
  EXPECT_TRUE(outcome.result);
  // One failure and then success: the first try drops the overlong file, and the retry downloads
  // from the start.
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_NE(outcome.failures[0].find("When download start, downloaded length is larger than zip length"),
            std::string::npos)
      << outcome.failures[0];
  ExpectContentLoads(*updatable);
  // The whole folder is listed, so this also proves that the partial file is gone.
  ExpectReadWriteFiles({"big", "maps", "plain", "ui"});
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

/// Holds the first opening of one file (on whichever thread it happens) until released.
class GatedFileSystem final : public engine::ForwardingFileSystem {
 public:
  GatedFileSystem(Ref<engine::IFileSystem> inner, std::string gate)
      : ForwardingFileSystem(std::move(inner)), path_(std::move(gate)) {}
  Ref<ByteStream> Open(const std::string& path, FileMode mode, FileAccess access) override {
    // Just the first opening is held. Later openings of the same path, such as those of the next
    // start, pass straight through.
    if (path == path_ && !gate_.Entered()) gate_.Enter();
    return ForwardingFileSystem::Open(path, mode, access);
  }
  bool Reached() { return gate_.Entered(); }
  std::thread::id Thread() { return gate_.Thread(); }
  // Has to be called while a thread is held, or that thread never gets on.
  void Release() { gate_.Open(); }

 private:
  std::string path_;
  Gate gate_;
};

// Frames go on while a package is checked on a worker; shutting the controller down then waits
// for the check, which leaves the package whole and no temporary file, and no event of the
// update comes after it.
TEST_F(UpdatableUpdateTest, AShutdownWhileACheckRunsOnAWorkerWaitsForItAndReportsNothingAfter) {
  Pack(1, Packages("panel v1 " + RandomContent(400000, 4)));
  // Kept so that the real file system can be put back before the closing starts.
  const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
  const std::string package = ReadWriteFolder() + "/ui.vessa3d";
  auto gated = MakeRef<GatedFileSystem>(real, package + ".tmp");
  engine::FileSystem::SetCurrent(gated);
  auto service = ResourceService::Instance();
  service->InitUpdateableResources(UpdateFolderUri(), 2);
  updatable = service->GetResourceController<UpdateableResourceController>();
  std::vector<std::string> events;
  bool shutDown = false;
  updatable->AddResourceUpdateSuccess([&](UpdateableResourceController&, const ResourceUpdateSuccessEventArgs& e) {
    EXPECT_FALSE(shutDown) << e.Name();
    events.push_back(e.Name());
  });
  updatable->AddResourceUpdateFailure([&](UpdateableResourceController&, const ResourceUpdateFailureEventArgs& e) {
    ADD_FAILURE() << e.Name() << ": " << e.ErrorMessage();
  });
  ASSERT_GT(UpdateListAndCheck(), 0);
  bool ended = false;
  updatable->UpdateResources([&](IResourceGroup&, bool) { ended = true; });
  ASSERT_TRUE(FrameUntil([&] { return gated->Reached(); }));
  // Had the file been opened on this thread, the frames themselves would have stopped at the gate.
  EXPECT_NE(gated->Thread(), std::this_thread::get_id());
  Step(5);  // frames go on while the check waits
  EXPECT_FALSE(ended);
  // The release needs a second thread: Shutdown blocks this one until the check ends, and the
  // check is waiting at the gate. The pause lets Shutdown begin its wait first.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gated->Release();
  });
  updatable->Shutdown();
  // Set once Shutdown has returned, so a success raised within it passes the handler's check; the
  // search for "ui" in `events` covers that case.
  shutDown = true;
  release.join();
  EXPECT_EQ(engine::WorkerPool::Shared().Pending(), 0) << "the shutdown waited for the check";
  // Frames, a pause and frames again give a completion still under way the chance to arrive and be
  // caught.
  Step(5);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Step(5);
  EXPECT_FALSE(ended);
  // Other packages may have finished before the gate was reached, so only "ui" is required to be
  // absent.
  EXPECT_TRUE(std::find(events.begin(), events.end(), "ui") == events.end());
  engine::FileSystem::SetCurrent(real);
  EXPECT_FALSE(std::filesystem::exists(package + ".tmp"));
  Restart();
  // Whatever the check left is whole: the next start ends right.
  ExpectSoundStart({"big", "maps", "plain", "ui"});
}

}  // namespace
}  // namespace hull::test
