#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "resources/controller/UpdateFixture.h"
#include "resources/download/DownloadFixture.h"
#include "support/FailingFileSystem.h"

namespace hull::test {
namespace {

class UpdateInterruptionTest : public UpdateFixture {
 protected:
  std::vector<PackedPackageSpec> Packages() const {
    return {
        {.name = "base", .loadType = 1, .compress = true, .inApp = true, .files = {{"a.txt", "base"}}},
        {.name = "ui", .loadType = 2, .compress = true, .files = {{"panel.txt", RandomContent(3000, 3)}}},
        {.name = "big", .loadType = 3, .files = {{"blob.txt", RandomContent(20000, 5)}}},
    };
  }

  /// Runs one start with the file system wrapped; a stop ends the "process" where it happened.
  void RunWrapped(const Ref<FailingFileSystem>& files) {
    const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
    engine::FileSystem::SetCurrent(files);
    try {
      RunUpdatableStart();
    } catch (const ProcessStopped&) {
    }
    engine::FileSystem::SetCurrent(real);
    Restart();
  }
};

// A stop or a full disk at every file operation of an update in turn, from a first update and
// from a partial one, is followed by a clean start that ends with the right files.
TEST_F(UpdateInterruptionTest, AStopOrAFullDiskAtEachFileOperationIsFollowedByAStartThatEndsRight) {
  AllowLog(engine::LogSeverity::Warning);
  AllowLog(engine::LogSeverity::Error);
  const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first update" : "partial update");
    std::filesystem::remove_all(dir / "cdn");
    std::filesystem::remove_all(ReadWriteFolder());
    Pack(1, Packages());
    if (round == 1) {
      RunUpdatableStart();
      Restart();
      auto changed = Packages();
      changed[1].files["panel.txt"] = "changed";
      Pack(2, changed);
    }
    const std::string before = ReadWriteFolder() + "-before";
    std::filesystem::remove_all(before);
    if (std::filesystem::exists(ReadWriteFolder()))
      std::filesystem::copy(ReadWriteFolder(), before, std::filesystem::copy_options::recursive);

    auto counting = MakeRef<FailingFileSystem>(real);
    RunWrapped(counting);
    const int total = counting->Operations();
    ASSERT_GT(total, 10);
    RecordProperty(round == 0 ? "first" : "partial", total);
    for (const bool stop : {true, false}) {
      for (int operation = 1; operation <= total; ++operation) {
        SCOPED_TRACE((stop ? "stop at " : "full disk at ") + std::to_string(operation));
        std::filesystem::remove_all(ReadWriteFolder());
        if (std::filesystem::exists(before))
          std::filesystem::copy(before, ReadWriteFolder(), std::filesystem::copy_options::recursive);
        auto failing = MakeRef<FailingFileSystem>(real);
        failing->FaultAt(operation, stop);
        RunWrapped(failing);
        ExpectSoundStart({"big", "ui"});
        if (HasFatalFailure()) return;
      }
    }
  }
}

// The check of a package runs on a worker: a stop there (the process killed while a check runs)
// or a full disk while it inflates, at the temporary file's first write, its sync and its rename, is followed by a
// start that ends right; the full disk is the package's failure, with the disk's message, and its retry ends the update
// well.
TEST_F(UpdateInterruptionTest, AStopOrAFullDiskDuringACheckOnAWorkerIsFollowedByAStartThatEndsRight) {
  AllowLog(engine::LogSeverity::Warning);
  AllowLog(engine::LogSeverity::Error);
  auto packages = Packages();
  // Large enough to be inflated in several writes.
  packages[1].files["panel.txt"] = RandomContent(700000, 9);
  Pack(1, packages);
  const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
  auto counting = MakeRef<FailingFileSystem>(real);
  RunWrapped(counting);
  const std::string temporary = ReadWriteFolder() + "/ui.vessa3d.tmp";
  // The first write comes a block into the inflation, with more of the package still to inflate.
  const std::vector<std::string> lines = {"Write " + temporary, "Sync " + temporary,
                                          "Move " + temporary + " " + ReadWriteFolder() + "/ui.vessa3d"};
  const std::vector<std::string> trace = counting->Trace();
  for (const auto& line : lines) ASSERT_NE(std::find(trace.begin(), trace.end(), line), trace.end()) << line;
  for (const bool stop : {true, false}) {
    for (const auto& line : lines) {
      SCOPED_TRACE((stop ? "stop at " : "full disk at ") + line);
      std::filesystem::remove_all(ReadWriteFolder());
      auto failing = MakeRef<FailingFileSystem>(real);
      failing->FaultAtLine(line, stop);
      engine::FileSystem::SetCurrent(failing);
      StartOutcome outcome;
      try {
        outcome = RunUpdatableStart();
      } catch (const ProcessStopped&) {
        EXPECT_TRUE(stop);
      }
      engine::FileSystem::SetCurrent(real);
      EXPECT_NE(failing->FaultThread(), std::thread::id()) << "the fault happened";
      EXPECT_NE(failing->FaultThread(), std::this_thread::get_id()) << "on a worker";
      if (!stop) {
        EXPECT_TRUE(outcome.result);
        ASSERT_EQ(outcome.failures.size(), 1u);
        EXPECT_NE(outcome.failures[0].find("ui: Unable to decompress resource"), std::string::npos)
            << outcome.failures[0];
        EXPECT_NE(outcome.failures[0].find("Injected failure"), std::string::npos);
      }
      Restart();
      ExpectSoundStart({"big", "ui"});
      if (HasFatalFailure()) return;
    }
  }
}

// A write of the read-write list that fails does not stop the update; the entries are written
// when the group ends, so the next start downloads nothing.
TEST_F(UpdateInterruptionTest, AFailedWriteOfTheReadWriteListIsLoggedAndWrittenLater) {
  Pack(1, Packages());
  const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
  auto counting = MakeRef<FailingFileSystem>(real);
  RunWrapped(counting);
  int firstWrite = 0;
  for (std::size_t i = 0; i < counting->Trace().size() && !firstWrite; ++i) {
    if (counting->Trace()[i].find("list.vessa3d.tmp") != std::string::npos) firstWrite = static_cast<int>(i) + 1;
  }
  ASSERT_GT(firstWrite, 0);
  std::filesystem::remove_all(ReadWriteFolder());

  auto failing = MakeRef<FailingFileSystem>(real);
  failing->FailAt(firstWrite);
  ExpectLog(engine::LogSeverity::Error, "Writing the read-write list failed; it is written again later");
  engine::FileSystem::SetCurrent(failing);
  const StartOutcome outcome = RunUpdatableStart();
  engine::FileSystem::SetCurrent(real);
  EXPECT_TRUE(outcome.Finished());
  EXPECT_TRUE(outcome.result);
  Restart();
  EXPECT_EQ(RunUpdatableStart().updateCount, 0);
}

}  // namespace
}  // namespace hull::test
