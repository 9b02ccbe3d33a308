/*
 * Drives the download service against a loopback server, with frames stepped by hand, through
 * resuming, server and disk faults, timeouts, removal, priorities and bad arguments. A download is
 * queued by Add, starts in a later frame, gathers its bytes in a partial file and is moved onto
 * its target at the end. The fixture records the events under the serial id, and tests wait on
 * those records, then compare files and requests. Partial files and faults are put in place before
 * the frames that start the download. Two plain tests cover the partial file's name and the speed
 * counter without a server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/resources/download/DownLoadAgentHelper.h"
#include "resources/download/DownloadFixture.h"
#include "support/ExpectError.h"
#include "support/FailingFileSystem.h"

namespace hull::test {
namespace {

class DownloadServiceTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    server.AddFile("/cdn/big_abc.bin", content);
    server.AddFile("/cdn/copy_abc.bin", content);
  }
  // Target and partial file differ in more than the ending: the partial file takes its name from
  // the remote file, big_abc.bin, and its folder from the target.
  std::string Target() const { return folder / "AB/big.bin"; }
  std::string Partial() const { return folder / "AB/big_abc.bin.download"; }
  std::int32_t Add() { return service->AddDownload(Target(), server.Url("/cdn/big_abc.bin")); }
  void WritePartial(const std::string& bytes) { WriteTestFile(Partial(), bytes); }
  // The marker for a missing request keeps a download that never reached the server from looking
  // like one that asked without a range.
  std::string RangeAsked() const {
    auto request = server.LastRequest("/cdn/big_abc.bin");
    return request ? request->Header("Range") : "<none>";
  }

  // Expected sizes and ranges below follow from these 300000 bytes. As a member it is ready before
  // SetUp hands it to the server.
  const std::string content = RandomContent(300000);
};

// The older copy shows that an existing target is replaced, and the second download that two run
// side by side without mixing their files or events.
TEST_F(DownloadServiceTest, DownloadsIntoThePartialFileAndMovesItOntoTheTarget) {
  WriteTestFile(Target(), "an older copy");
  const std::int32_t first = Add();
  const std::int32_t second = service->AddDownload(folder / "AB/copy.bin", server.Url("/cdn/copy_abc.bin"));
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(service->WaitingTaskCount(), 2) << "downloads start in a later frame";
  EXPECT_TRUE(records.empty());

  ASSERT_TRUE(RunUntil([&] { return records[first].Ended() && records[second].Ended(); }));
  const auto& events = records[first].events;
  EXPECT_EQ(events.front(), "start 0");
  EXPECT_EQ(events.back(), "success 300000");
  // The least a good download gives is a start, one update and a success; how many updates come
  // between depends on how the data arrives.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 2], "update 300000") << "updates count the bytes received so far";
  EXPECT_TRUE(ReadTestFile(Target()) == content);
  EXPECT_TRUE(ReadTestFile(folder / "AB/copy.bin") == content);
  EXPECT_EQ(ReadTestFile(Partial()), "<missing>");
  EXPECT_EQ(server.LastRequest("/cdn/big_abc.bin")->Header("Range"), "") << "no partial file, no range";

  Settle();
  // Both agents have gone back to the pool, and progress is zero of zero once no download is left.
  EXPECT_EQ(service->FreeAgentCount(), 5);
  EXPECT_EQ(service->GetDownloadProgress(), (std::pair<std::int64_t, std::int64_t>(0, 0)));
}

// The partial file has bytes 0 to 999 with a wrong one at 999. Resuming at 999 overwrites it, so
// comparing the whole target would show a resume that began at 1000.
TEST_F(DownloadServiceTest, ResumesAfterTheLastByteButOneOfThePartialFile) {
  WritePartial(content.substr(0, 999) + "?");  // the last byte written before a stop may be wrong
  const std::int32_t id = Add();
  ASSERT_TRUE(RunToEnd(id));
  EXPECT_EQ(records[id].events.front(), "start 999");
  EXPECT_EQ(Last(id), "success 300000");
  auto request = server.LastRequest("/cdn/big_abc.bin");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Header("Range"), "bytes=999-");
  EXPECT_TRUE(ReadTestFile(Target()) == content);
}

// No server sees this download, so the resume is checked by the start event: 5000 bytes on disk
// give 4999.
TEST_F(DownloadServiceTest, ResumesFromALocalFileAddressToo) {
  WriteTestFile(folder / "cdn/big_abc.bin", content);
  WritePartial(content.substr(0, 5000));
  const std::int32_t id = service->AddDownload(Target(), "file://" + (folder / "cdn/big_abc.bin"));
  ASSERT_TRUE(RunToEnd(id));
  EXPECT_EQ(records[id].events.front(), "start 4999");
  EXPECT_EQ(Last(id), "success 300000");
  EXPECT_TRUE(ReadTestFile(Target()) == content);
}

// Stepping back one byte keeps the range inside the file: 300000 bytes on disk ask from 299999,
// while asking from 300000 would lie past the end.
TEST_F(DownloadServiceTest, AWholePartialFileStillAsksForItsLastByte) {
  WritePartial(content);
  const std::int32_t id = Add();
  ASSERT_TRUE(RunToEnd(id));
  EXPECT_EQ(RangeAsked(), "bytes=299999-");
  EXPECT_TRUE(ReadTestFile(Target()) == content);
}

// Each server fault against a partial file of 1000 good bytes: the download ends with the right
// file or a failure, and a failure never leaves a target or a partial file that is wrong.
TEST_F(DownloadServiceTest, ServerFaultsEndInTheRightFileOrAFailure) {
  struct Case {
    const char* name;
    std::function<void(LoopbackServer&)> fault;
    bool succeeds;
    std::string message;  // a part of the failure message
    bool partialKept;     // the partial file still holds its good bytes
  };
  // In the row that succeeds, the last field is not looked at, because the loop goes on to the
  // next case before the partial file is read.
  const std::vector<Case> cases = {
      {"ranges ignored", [](LoopbackServer& s) { s.IgnoreRanges(); }, true, "", false},
      {"error page", [](LoopbackServer& s) { s.ErrorPage(503); }, false, "503", true},
      {"not found", [](LoopbackServer& s) { s.ErrorPage(404); }, false, "404", true},
      {"cut connection", [](LoopbackServer& s) { s.CutAfter(5000); }, false, "", true},
      {"part from elsewhere", [](LoopbackServer& s) { s.WrongRange(500); }, false, "from 500 instead of 999", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Records, faults, target and partial file are reset for each case, so that no case passes or
    // fails on what the one before left.
    records.clear();
    server.ClearFaults();
    std::filesystem::remove(Target());
    WritePartial(content.substr(0, 1000));
    c.fault(server);

    const std::int32_t id = Add();
    ASSERT_TRUE(RunToEnd(id));
    // Extra frames let a late event arrive, which WellFormed would then report as something after
    // the end.
    Settle(3);
    EXPECT_TRUE(records[id].WellFormed()) << ::testing::PrintToString(records[id].events);
    if (c.succeeds) {
      EXPECT_EQ(Last(id), "success 300000");
      EXPECT_TRUE(ReadTestFile(Target()) == content);
      continue;
    }
    EXPECT_EQ(Last(id).rfind("failure ", 0), 0u) << Last(id);
    EXPECT_NE(Last(id).find(c.message), std::string::npos) << Last(id);
    EXPECT_EQ(ReadTestFile(Target()), "<missing>");
    const std::string partial = ReadTestFile(Partial());
    if (c.partialKept) {
      ASSERT_NE(partial, "<missing>");
      // One byte less than the 1000 written is allowed, since a resume gives up the last byte; a
      // connection cut later may have added more.
      ASSERT_GE(partial.size(), 999u);
      // Comparing with a prefix of the same length accepts any amount of progress but no wrong
      // byte.
      EXPECT_TRUE(partial == content.substr(0, partial.size())) << "only good bytes are kept";
    } else {
      EXPECT_EQ(partial, "<missing>");
    }

    // Against a sound server the same download now ends right.
    server.ClearFaults();
    const std::int32_t again = Add();
    ASSERT_TRUE(RunToEnd(again));
    EXPECT_EQ(Last(again), "success 300000");
    EXPECT_TRUE(ReadTestFile(Target()) == content);
  }
}

// A full disk or a stop of the process at each file operation of a download in turn: a reported
// success always has the right file, and a fresh start against a sound server ends with it.
TEST_F(DownloadServiceTest, AFullDiskOrAStopAtAnyFileOperationIsFollowedByACleanDownload) {
  // Kept so that each round wraps the real file system and not the wrapper of the round before.
  const Ref<engine::IFileSystem> disk = engine::FileSystem::CurrentRef();
  for (const bool stop : {false, true}) {
    // Has no upper bound because the number of file operations is not known beforehand. If a
    // download makes 12, the round for 13 runs without a fault and is the last.
    for (int operation = 1;; ++operation) {
      SCOPED_TRACE((stop ? "stop at " : "fail at ") + std::to_string(operation));
      std::filesystem::remove_all(folder / "AB");
      records.clear();
      auto failing = MakeRef<FailingFileSystem>(disk);
      failing->FaultAt(operation, stop);
      // Installed before the service is made, so operations are counted from the service's
      // creation on.
      engine::FileSystem::SetCurrent(failing);
      service = NewService();
      const std::int32_t id = Add();
      try {
        ASSERT_TRUE(RunToEnd(id));
        // A failure is an accepted result of a fault; only a reported success binds the service to
        // the right content.
        if (Last(id).rfind("success", 0) == 0) {
          EXPECT_TRUE(ReadTestFile(Target()) == content);
        }
      } catch (const ProcessStopped&) {
        // A stop is thrown through the frame loop and may come only in the rounds that ask for it;
        // a full disk has to end as an event instead.
        EXPECT_TRUE(stop);
      }
      EXPECT_TRUE(records[id].WellFormed()) << ::testing::PrintToString(records[id].events);
      // False means the download ended before the chosen operation, so there is none left to
      // disturb and the loop ends after this round's clean download.
      const bool reached = failing->Operations() >= operation;

      // The next start, on a sound disk; the old service went with the old process.
      engine::FileSystem::SetCurrent(disk);
      service = NewService();
      const std::int32_t again = Add();
      ASSERT_TRUE(RunToEnd(again));
      EXPECT_EQ(Last(again), "success 300000");
      EXPECT_TRUE(ReadTestFile(Target()) == content);
      if (!reached) break;
    }
  }
}

// With 300005 bytes on disk the range starts at 300004, past the 300000 the server has. Were the
// partial file kept, each retry would ask for the same range and be refused again.
TEST_F(DownloadServiceTest, ARangeBeyondTheFileDeletesThePartialFileAndFails) {
  WritePartial(content + "12345");  // left by an older, longer version of the file
  const std::int32_t id = Add();
  ASSERT_TRUE(RunToEnd(id));
  EXPECT_NE(Last(id).find("refused the range"), std::string::npos) << Last(id);
  EXPECT_EQ(ReadTestFile(Partial()), "<missing>");
  const std::int32_t again = Add();
  ASSERT_TRUE(RunToEnd(again));
  EXPECT_TRUE(ReadTestFile(Target()) == content);
}

// Frames carry one second each whatever the real time, so the limit is reached quickly. After 1 +
// 28 frames the download still waits; ten paused frames change nothing, and two more bring the
// timeout.
TEST_F(DownloadServiceTest, SilenceFailsWithTimeoutAfterThirtySecondsOfFrames) {
  server.Silence();
  const std::int32_t id = Add();
  Frame(1);
  ASSERT_EQ(records[id].events, std::vector<std::string>{"start 0"});
  for (int i = 0; i < 28; ++i) Frame(1);
  EXPECT_FALSE(records[id].Ended());
  service->SetPaused(true);
  for (int i = 0; i < 10; ++i) Frame(1);
  EXPECT_FALSE(records[id].Ended()) << "paused frames do not count";
  service->SetPaused(false);
  Frame(1);
  Frame(1);
  EXPECT_EQ(Last(id), "failure Timeout");
  server.Stop();
}

TEST_F(DownloadServiceTest, AHandlerMayRemoveItsDownloadInsideStartOrUpdate) {
  // A body without end cannot complete first, so the second download can stop only by being
  // removed.
  server.EndlessBody("/cdn/endless.bin");
  // Captured by reference and filled in after the handlers are added; that is early enough, since
  // events come only in later frames.
  std::int32_t removeOnStart = 0, removeOnUpdate = 0;
  service->AddDownloadStart([&](Object&, const DownloadStartEventArgs& e) {
    if (e.SerialId() == removeOnStart) {
      EXPECT_TRUE(service->RemoveDownload(e.SerialId()));
    }
  });
  service->AddDownloadUpdate([&](Object&, const DownloadUpdateEventArgs& e) {
    if (e.SerialId() == removeOnUpdate) {
      EXPECT_TRUE(service->RemoveDownload(e.SerialId()));
    }
  });
  removeOnStart = Add();
  removeOnUpdate = service->AddDownload(folder / "AB/endless.bin", server.Url("/cdn/endless.bin"));
  // Two events, the start and the first update, mean that the removing handler has had its turn.
  ASSERT_TRUE(
      RunUntil([&] { return !records[removeOnUpdate].events.empty() && records[removeOnUpdate].events.size() > 1; }));
  Settle(30);
  // The start is on record although the download was removed in it, because the fixture's
  // recording handler was added first.
  EXPECT_EQ(records[removeOnStart].events, std::vector<std::string>{"start 0"});
  EXPECT_EQ(records[removeOnUpdate].events.size(), 2u) << "nothing follows a removal";
  EXPECT_EQ(server.RequestCount("/cdn/big_abc.bin"), 0) << "no request for a download removed at its start";
  EXPECT_EQ(service->FreeAgentCount(), 5);
  EXPECT_EQ(service->WaitingTaskCount(), 0);
  // An id that has already been removed is reported as unknown, not as removed once more.
  EXPECT_FALSE(service->RemoveDownload(removeOnStart));
}

// The throwing handler sits between the fixture's recorder and the counting one, so the count of 1
// shows that handlers after it still run. The agent becomes free again, and a further download
// works.
TEST_F(DownloadServiceTest, AThrowingHandlerIsLoggedAndCostsNothing) {
  ExpectLog(engine::LogSeverity::Error, "A DownloadSuccess handler failed: boom");
  service->AddDownloadSuccess([](Object&, const DownloadSuccessEventArgs&) { throw Error("boom"); });
  int later = 0;
  service->AddDownloadSuccess([&](Object&, const DownloadSuccessEventArgs&) { ++later; });
  const std::int32_t id = Add();
  ASSERT_TRUE(RunToEnd(id));
  EXPECT_EQ(later, 1);
  Settle();
  EXPECT_EQ(service->FreeAgentCount(), 5);
  const std::int32_t again = Add();
  ASSERT_TRUE(RunToEnd(again));
}

TEST_F(DownloadServiceTest, QueuesByPriorityAndRemovesWaitingAndRunningDownloads) {
  // Slowed down so that the running downloads are still going when they are counted and removed.
  server.Throttle(20000, "/cdn/big_abc.bin");
  std::vector<std::int32_t> ids;
  // Seven downloads meet five agents. The last one has priority 5 and the others 0, so numbers 6,
  // 0, 1, 2 and 3 start while 4 and 5 wait.
  for (int i = 0; i < 7; ++i)
    ids.push_back(service->AddDownload(folder / ("AB/" + std::to_string(i) + ".bin"), server.Url("/cdn/big_abc.bin"),
                                       i == 6 ? 5 : 0));
  Frame();
  EXPECT_EQ(service->WorkingAgentCount(), 5);
  EXPECT_EQ(service->WaitingTaskCount(), 2);
  EXPECT_FALSE(records[ids[6]].events.empty()) << "the higher priority starts first";
  EXPECT_TRUE(records[ids[5]].events.empty());
  const auto infos = service->GetAllDownloadInfos();
  ASSERT_EQ(infos.size(), 7u);
  // The waiting downloads are listed after the running ones, and number 5 is the last in the
  // queue.
  EXPECT_EQ(infos.back().Description(), folder / "AB/5.bin");
  EXPECT_EQ(infos.back().Status(), TaskStatus::Todo);

  // One waiting and one running download are removed. No frame runs in between, so number 4 does
  // not yet take the free agent and four are left working.
  EXPECT_TRUE(service->RemoveDownload(ids[5]));
  EXPECT_TRUE(service->RemoveDownload(ids[0]));
  EXPECT_EQ(service->WorkingAgentCount(), 4);
  service->RemoveAllDownloads();
  EXPECT_EQ(service->WorkingAgentCount() + service->WaitingTaskCount(), 0);
  Settle();
  // Removal is silent: neither a success nor a failure is sent for a removed download.
  for (auto& [id, record] : records) EXPECT_FALSE(record.Ended()) << id;
  EXPECT_EQ(ReadTestFile(folder / "AB/0.bin"), "<missing>");

  // Shutting down gives up the agents, and adding a download then throws. One new helper makes the
  // service usable again, and its ids go on above the earlier ones.
  service->ShutDown();
  EXPECT_EQ(service->TotalAgentCount(), 0);
  ExpectError([&] { Add(); }, "You must add download agent first.");
  service->AddDownloadAgentHelper(MakeRef<DownLoadAgentHelper>());
  EXPECT_GT(Add(), ids.back()) << "serial ids never start again";
}

TEST_F(DownloadServiceTest, RefusesBadArguments) {
  ExpectError([&] { service->AddDownload("", ""); }, "Download path is invalid.");
  ExpectError([&] { service->AddDownload(Target(), ""); }, "Download uri is invalid.");
  ExpectError([&] { service->AddDownloadAgentHelper(nullptr); }, "Download agent helper is invalid.");
  // The refused calls left nothing in the queue.
  EXPECT_EQ(service->WaitingTaskCount(), 0);
  ExpectError([&] { DownloadAgentHelperUpdateBytesEventArgs::Create({}, 0, 1); }, "Bytes is invalid.");
  const std::byte bytes[4] = {};
  // Four bytes allow offsets 0 to 3, so 4 and -1 are both refused.
  ExpectError([&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 4, 1); }, "Offset is invalid.");
  ExpectError([&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, -1, 1); }, "Offset is invalid.");
  // The offset is valid here, but 1 + 4 reaches past the four bytes.
  ExpectError([&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 1, 4); }, "Length is invalid.");
  ExpectError([&] { DownloadAgentHelperUpdateLengthEventArgs::Create(0); }, "Delta length is invalid.");
  ExpectError([&] { DownloadAgentHelperCompleteEventArgs::Create(-1); }, "Length is invalid.");

  EXPECT_EQ(DownloadGameService::Instance()->TotalAgentCount(), 5) << "the singleton makes its five agents";

  ExpectLog(engine::LogSeverity::Warning, "Download agent helper handler is invalid.");
  // A helper with nobody listening to it logs a warning and sends no request, which the server's
  // count confirms after some frames.
  DownLoadAgentHelper lonely;
  lonely.Download(server.Url("/cdn/big_abc.bin"), nullptr);
  Settle();
  EXPECT_EQ(server.RequestCount("/cdn/big_abc.bin"), 0);
}

// The result is the target's folder, the last part of the address and ".download". A target
// without a folder gives the bare name, and a last part of ".." merely becomes the start of a
// longer file name.
TEST(DownloadTaskTest, NamesThePartialFileAfterTheRemoteFile) {
  using Task = DownloadGameService::DownloadTask;
  EXPECT_EQ(Task::PartialFilePath("/data/AB/ui/main.vessa3d", "http://cdn/v1/ui/main_0af3.vessa3d"),
            "/data/AB/ui/main_0af3.vessa3d.download");
  EXPECT_EQ(Task::PartialFilePath("main.vessa3d", "http://cdn/x.bin"), "x.bin.download");
  EXPECT_EQ(Task::PartialFilePath("/data/a.bin", "http://cdn/.."), "/data/...download")
      << "a hostile address never leaves the folder";
}

TEST(DownloadCounterTest, AveragesTheLastTenSecondsOnceASecond) {
  // Recomputes the speed every second from records kept for ten.
  DownloadGameService::DownloadCounter counter(1, 10);
  // Time without records is not counted as covered: the 1000 bytes below are divided by 0.5
  // seconds, not by 1.5.
  counter.Update(1, 1);
  EXPECT_EQ(counter.CurrentSpeed(), 0);
  counter.RecordDownloadedLength(1000);
  counter.RecordDownloadedLength(0);
  counter.Update(0.5f, 0.5f);
  EXPECT_EQ(counter.CurrentSpeed(), 2000) << "1000 bytes over the half second covered";
  counter.RecordDownloadedLength(500);  // joins the record, which is younger than a second
  counter.Update(0.5f, 0.5f);
  EXPECT_EQ(counter.CurrentSpeed(), 1500) << "1500 bytes over the second covered";
  counter.Update(0.5f, 0.5f);
  EXPECT_EQ(counter.CurrentSpeed(), 1500) << "recomputed once a second only";
  counter.Update(0.5f, 0.5f);
  // Two seconds are covered by now, so 1500 bytes give 750.
  EXPECT_EQ(counter.CurrentSpeed(), 750);
  // Fifteen half seconds bring the covered time from 2 to 9.5. The last recomputation fell at 9,
  // which is why the divisor is 9.
  for (int i = 0; i < 15; ++i) counter.Update(0.5f, 0.5f);
  EXPECT_EQ(counter.CurrentSpeed(), 1500.0f / 9) << "the record is 9.5 seconds old";
  counter.Update(0.5f, 0.5f);
  EXPECT_EQ(counter.CurrentSpeed(), 0) << "records ten seconds old are dropped";

  ExpectError([] { DownloadGameService::DownloadCounter(0, 0); }, "Update interval is invalid.");
  ExpectError([&] { counter.SetRecordInterval(-1); }, "Record interval is invalid.");
}

}  // namespace
}  // namespace hull::test
