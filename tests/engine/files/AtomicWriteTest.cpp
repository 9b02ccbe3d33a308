/*
 * Checks that an atomic write leaves either the whole old file or the whole new one, wherever it
 * is interrupted. WriteWithFault breaks one numbered file operation, and the sweep moves that
 * number up until a write finishes untouched.
 */
#include "hull/engine/files/AtomicWrite.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/engine/files/OsFileSystem.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

namespace hull::engine {
namespace {
using test::ReadTestFile;
using test::WriteTestFile;

// 5000 letters, unlike any old content used here, so a partly written file matches neither
// accepted result.
std::string NewContent() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Runs one atomic write with a fault at `operation`; returns whether the fault was hit.
bool WriteWithFault(const std::string& path, int operation, bool stop) {
  // A new double for each write starts the operation count afresh, so `operation` numbers the
  // steps of this write alone.
  auto files = MakeRef<test::FailingFileSystem>(MakeRef<OsFileSystem>());
  files->FaultAt(operation, stop);
  try {
    WriteFileAtomically(*files, path, AsBytes(NewContent()));
    // Getting here means the write needed fewer operations than `operation`, which is what ends
    // the sweep.
    return false;
  } catch (const IoError&) {
    // An ordinary failure arrives as IoError and a simulated stop as ProcessStopped; the wrong
    // kind for `stop` fails the test.
    EXPECT_FALSE(stop);
    return true;
  } catch (const test::ProcessStopped&) {
    EXPECT_TRUE(stop);
    return true;
  }
}
}  // namespace

TEST(AtomicWriteTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  test::TempDir dir;
  WriteTestFile(dir / "save.json", "old");
  OsFileSystem files;
  WriteFileAtomically(files, dir / "save.json", AsBytes(NewContent()));
  WriteFileAtomically(files, dir / "new/folder/file.bin", AsBytes("x"));
  EXPECT_EQ(ReadTestFile(dir / "save.json"), NewContent());
  EXPECT_EQ(ReadTestFile(dir / "new/folder/file.bin"), "x");
  // The exact listing also proves that no temporary file is left in either folder.
  EXPECT_EQ(files.ListFiles(dir.Path(), true),
            (std::vector<std::string>{dir / "save.json", dir / "new/folder/file.bin"}));
  // A path that ends in a slash names no file to replace.
  EXPECT_THROW(WriteFileAtomically(files, dir / "folder/", AsBytes("x")), ArgumentError);
}

TEST(AtomicWriteTest, AFaultAtAnyOperationLeavesTheOldContentOrTheNew) {
  for (bool existed : {true, false}) {
    for (bool stop : {false, true}) {
      int faults = 0;
      // The loop has no upper bound: it relies on the first write that completes without a fault
      // to break out.
      for (int operation = 1;; ++operation) {
        SCOPED_TRACE(testing::Message() << "existed " << existed << " stop " << stop << " at " << operation);
        test::TempDir dir;
        const std::string path = dir / "save.json";
        if (existed) WriteTestFile(path, "old content");
        if (!WriteWithFault(path, operation, stop)) break;
        ++faults;
        std::string found = ReadTestFile(path);
        EXPECT_TRUE(found == NewContent() || found == (existed ? "old content" : "<missing>")) << found.size();
        // A stopped process gets no chance to clean up, so only plain failures must remove the
        // temporary file.
        if (!stop && found != NewContent()) {
          EXPECT_EQ(ReadTestFile(path + ".tmp"), "<missing>");  // a failure cleans up after itself
        }
        // The next healthy write succeeds whatever the fault left.
        OsFileSystem files;
        WriteFileAtomically(files, path, AsBytes("again"));
        EXPECT_EQ(ReadTestFile(path), "again");
      }
      EXPECT_GE(faults, 5);  // open, write, sync, close, move, and the folder's sync
    }
  }
}

}  // namespace hull::engine
