/*
 * Checks the real file system on disk, then the replaceable current one seen through a
 * fault-injecting wrapper. The fixture gives each test an empty folder and a file system with no
 * roots set. Later tests wrap a file system in the double, which forwards calls, records them and
 * can fail one chosen operation. The last test drives one such pair from four threads and checks
 * the operation count exactly.
 */
#include "hull/engine/files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/engine/files/OsFileSystem.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

namespace hull::engine {
namespace {
using test::ReadTestFile;
using test::WriteTestFile;

// googletest builds a new fixture object for each test, so neither files nor roots carry over from
// one to the next.
class FileSystemTest : public testing::Test {
 protected:
  test::TempDir dir;
  OsFileSystem files;
};
}  // namespace

TEST_F(FileSystemTest, ListsOwnFilesFirstThenSubFoldersDepthFirstByName) {
  // The files are created out of order, so the sorted results can't come from creation order.
  for (const char* name : {"b.txt", "a.txt", "sub2/z.txt", "sub1/y.txt", "sub1/deep/x.txt"}) {
    WriteTestFile(dir / name, name);
  }
  std::filesystem::create_symlink(dir.Path(), dir / "loop");  // a link to a folder is not entered
  const std::string root = dir.Path();
  EXPECT_EQ(files.ListFiles(root, false), (std::vector<std::string>{root + "/a.txt", root + "/b.txt"}));
  // The trailing slash must not show up as a double slash in the results. In sub1, y.txt comes
  // before deep/x.txt because a folder's own files precede its sub-folders.
  EXPECT_EQ(files.ListFiles(root + "/", true),
            (std::vector<std::string>{root + "/a.txt", root + "/b.txt", root + "/sub1/y.txt", root + "/sub1/deep/x.txt",
                                      root + "/sub2/z.txt"}));
  EXPECT_EQ(files.ListDirectories(root, true),
            (std::vector<std::string>{root + "/sub1", root + "/sub1/deep", root + "/sub2"}));
  EXPECT_THROW(files.ListFiles(dir / "missing", true), IoError);
}

TEST_F(FileSystemTest, DeletesFoldersWithoutFollowingLinks) {
  test::TempDir outside;
  WriteTestFile(outside / "keep.txt", "keep");
  WriteTestFile(dir / "tree/inner/file.txt", "x");
  // The link points outside the tree: deleting the tree must remove the link itself and leave
  // keep.txt behind it.
  std::filesystem::create_directory_symlink(outside.Path(), dir / "tree/inner/link");

  files.DeleteDirectory(dir / "tree");
  EXPECT_FALSE(files.DirectoryExists(dir / "tree"));
  EXPECT_EQ(ReadTestFile(outside / "keep.txt"), "keep");
  files.DeleteDirectory(dir / "tree");  // already gone: nothing to do
  // Deleting something absent is no error, but a path of the wrong kind is, as the two throws
  // below show.
  files.DeleteFile(dir / "never.txt");
  WriteTestFile(dir / "file.txt", "x");
  EXPECT_THROW(files.DeleteDirectory(dir / "file.txt"), IoError);
  EXPECT_THROW(files.DeleteFile(dir.Path()), IoError);
}

TEST_F(FileSystemTest, MovesReplacingTheTargetAndCopiesOnRequest) {
  WriteTestFile(dir / "a.txt", "new");
  WriteTestFile(dir / "b.txt", "old");
  files.Move(dir / "a.txt", dir / "b.txt");
  EXPECT_FALSE(files.FileExists(dir / "a.txt"));
  EXPECT_EQ(files.ReadAllText(dir / "b.txt"), "new");
  EXPECT_EQ(files.FileLength(dir / "b.txt"), 3);

  files.CopyFile(dir / "b.txt", dir / "c.txt");
  // Passing false refuses an existing target instead of overwriting it.
  EXPECT_THROW(files.CopyFile(dir / "b.txt", dir / "c.txt", false), IoError);
  // Changing the copy must not alter b.txt, which shows that the two don't share content.
  files.WriteAllText(dir / "c.txt", "changed");
  EXPECT_EQ(ReadTestFile(dir / "b.txt"), "new");
  EXPECT_THROW(files.Move(dir / "missing", dir / "d.txt"), IoError);
  EXPECT_THROW(files.ReadAllBytes(dir / "missing"), IoError);
  EXPECT_THROW(files.FileLength(dir / "missing"), IoError);

  files.CreateDirectories(dir / "x/y/z");
  // Creating folders that already exist is allowed; only a file in the way, as with c.txt below,
  // is an error.
  files.CreateDirectories(dir / "x/y/z");
  EXPECT_TRUE(files.DirectoryExists(dir / "x/y/z"));
  EXPECT_THROW(files.CreateDirectories(dir / "c.txt"), IoError);
}

TEST_F(FileSystemTest, RootsMustBeSetBeforeUse) {
  EXPECT_THROW(files.PersistentDataPath(), InvalidOperationError);
  EXPECT_THROW(files.AppPath(), InvalidOperationError);
  files.SetPersistentDataPath(dir / "data");
  files.SetAppPath(dir / "app");
  EXPECT_EQ(files.PersistentDataPath(), dir / "data");
  EXPECT_EQ(files.AppPath(), dir / "app");
}

TEST_F(FileSystemTest, CurrentIsReplaceableAndForwardedCallsReachTheInnerSystem) {
  // The wrapper takes the current system as its inner one before it becomes current itself, so
  // calls pass through it to the former system.
  auto failing = MakeRef<test::FailingFileSystem>(FileSystem::CurrentRef());
  FileSystem::SetCurrent(failing);
  FileSystem::Current().SetPersistentDataPath(dir.Path());
  FileSystem::Current().WriteAllText(dir / "a.txt", "abc");
  EXPECT_EQ(FileSystem::Current().ReadAllText(dir / "a.txt"), "abc");
  EXPECT_EQ(failing->Inner()->PersistentDataPath(), dir.Path());
  // The slash operator binds tighter than plus, so each path is joined before its verb is put in
  // front. Reading the three bytes takes two Read operations, and setting the root path leaves no
  // entry.
  EXPECT_EQ(failing->Trace(),
            (std::vector<std::string>{"Open " + dir / "a.txt", "Write " + dir / "a.txt", "Close " + dir / "a.txt",
                                      "Open " + dir / "a.txt", "Read " + dir / "a.txt", "Read " + dir / "a.txt",
                                      "Close " + dir / "a.txt"}));
  EXPECT_THROW(FileSystem::SetCurrent(nullptr), NullError);
}

// Several threads share one file system, as checks on workers and frames do: the real one, a
// forwarding wrapper and the fault double each serve them at once, and the double counts every
// operation and places its one fault exactly once.
TEST(FileSystemThreadsTest, OneFileSystemServesSeveralThreadsAtOnce) {
  test::TempDir dir;
  auto failing = MakeRef<test::FailingFileSystem>(MakeRef<OsFileSystem>());
  // The fault is tied to one path, thread 2's file 7, so it lands in the same place however the
  // threads interleave.
  failing->FaultAtLine("Write " + dir / "f2-7.txt", false);
  constexpr int kThreads = 4;
  constexpr int kFiles = 25;
  // Each thread writes only its own element, so the two vectors need no lock.
  std::vector<int> faults(kThreads, 0);
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop changes it while threads run; the rest may be
    // captured by reference since the threads are joined before those locals go away.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kFiles; ++i) {
        const std::string path = dir / ("f" + std::to_string(t) + "-" + std::to_string(i) + ".txt");
        const std::string text = "thread " + std::to_string(t) + " file " + std::to_string(i);
        try {
          failing->WriteAllText(path, text);
        } catch (const IoError&) {
          ++faults[t];
          // The retry stands outside the try block, so a second fault would escape the thread and
          // end the process. It relies on the fault firing only once.
          failing->WriteAllText(path, text);
        }
        if (!failing->FileExists(path) || failing->ReadAllText(path) != text) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(faults, (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
  // Per file: open, write, close; exists; open, read, read, close. The faulted write
  // came after its open and was not closed by the caller: two more.
  EXPECT_EQ(failing->Operations(), kThreads * kFiles * 8 + 2);
  EXPECT_NE(failing->FaultThread(), std::this_thread::get_id());
}

}  // namespace hull::engine
