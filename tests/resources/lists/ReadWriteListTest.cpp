/*
 * Writes read-write lists to a temporary directory and checks their bytes, their contents when
 * read back, and what remains on disk when a write or recovery is interrupted. The fixture
 * installs a FailingFileSystem over the real one as the current file system; it counts operations
 * and can be told to fail or stop at a given one. Tests write with DownloadHelper, then compare
 * what ReadBack finds with oldInfos or newInfos. The failure number is absolute, so tests add it
 * to the count reached so far.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/files/OsFileSystem.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "resources/lists/ListBuilder.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

ResourceName Plain(const char* name) {
  return ResourceName(name, nullptr);
}

class ReadWriteListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture keeps its own reference so that tests can read the operation count and set
    // failures on the very object DownloadHelper works through.
    files = MakeRef<FailingFileSystem>(MakeRef<engine::OsFileSystem>());
    engine::FileSystem::SetCurrent(files);
  }

  std::vector<std::byte> Bytes(const std::string& path) const {
    const std::string text = ReadTestFile(path);
    return {reinterpret_cast<const std::byte*>(text.data()),
            reinterpret_cast<const std::byte*>(text.data()) + text.size()};
  }
  // Asks the operating system directly, so a check neither adds to the operation count nor sets
  // off a planned failure.
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  // The entries of the list at `path`, as the checker reads them back.
  ReadWriteResourceInfoMap ReadBack(const std::string& path) const {
    ReadWriteResourceInfoMap result;
    VersionListParseHelper::ParseResourceList(
        nullptr, Constant::ReadWriteListHeader, Bytes(path), nullptr, [&](const ParsedResourceInfo& info) {
          // emplace keeps the first entry of a name, so a duplicate in the file would show up as a
          // missing entry, not as a changed one.
          result.emplace(info.ResourceName, ReadWriteResourceInfo(info.LoadType, info.Length, info.HashCode));
        });
    return result;
  }

  // Must stay declared before list, and list before backup, because members are initialized in
  // this order and each path is built from the one before.
  TempDir dir;
  Ref<FailingFileSystem> files;
  const std::string list = dir / "AB/list.vessa3d";
  const std::string backup = list + std::string(Constant::BackupFileSuffixName);
  const ReadWriteResourceInfoMap oldInfos{{Plain("old"), ReadWriteResourceInfo(LoadType::LoadFromFile, 1, 2)}};
  // Shares no entry with oldInfos, so a list read back can be told apart. The values include a
  // variant, a negative hash code, the largest 32-bit hash code and a zero length.
  const ReadWriteResourceInfoMap newInfos{
      {Plain("ui/main"), ReadWriteResourceInfo(LoadType::LoadFromMemoryAndDecrypt, 2048, -123456)},
      {ResourceName("ui/atlas", "hd"), ReadWriteResourceInfo(LoadType::LoadFromMemory, 99, 0x7FFFFFFF)},
      {Plain("Config"), ReadWriteResourceInfo(LoadType::LoadFromMemoryAndQuickDecrypt, 0, 0)},
  };
};

TEST_F(ReadWriteListTest, WritesTheLayoutByteForByteInNameOrder) {
  // Given with "b" first; the file is expected to hold "a" first, in the map's order.
  const ReadWriteResourceInfoMap infos{
      {Plain("b"), ReadWriteResourceInfo(LoadType::LoadFromMemory, 10, -1)},
      {ResourceName("a", ""), ReadWriteResourceInfo(LoadType::LoadFromMemoryAndDecrypt, 0x01020304, 258)},
  };
  DownloadHelper::GenerateReadWriteList(infos, list, backup);
  const auto bytes = Bytes(list);
  // The head takes 8 bytes and the count 4. Each entry takes 12: two for a one-letter name with
  // its length, one for the variant, one for the load type and four each for length and hash code.
  // The size must hold before m reads the mask.
  ASSERT_EQ(bytes.size(), 8u + 4 + 2 * 12);
  // The mask differs with each write, so it is taken from bytes 4 to 7 of the file itself.
  const auto m = [&](int i) { return static_cast<int>(bytes[4 + i % 4]); };
  // Only the characters of a name are masked, not their length byte. Integers are stored lowest
  // byte first: 0x01020304 becomes 04 03 02 01, and 258, which is 0x0102, becomes 02 01 00 00.
  const std::vector<int> expected{
      0x51, 0x5A,       0x57, 0x00, m(0), m(1), m(2), m(3),  // "QZW", version 0, the random mask
      0x02, 0x00,       0x00, 0x00,                          // two entries
      0x01, 'a' ^ m(0), 0x00, 0x03,                          // "a", the empty variant as none, load type 3
      0x04, 0x03,       0x02, 0x01, 0x02, 0x01, 0x00, 0x00,  // length, hash code 258
      0x01, 'b' ^ m(0), 0x00, 0x01,                          // "b", no variant, load type 1
      0x0A, 0x00,       0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // length 10, hash code -1
  };
  std::vector<int> actual;
  for (std::byte b : bytes) actual.push_back(static_cast<int>(b));
  EXPECT_EQ(actual, expected);
  EXPECT_FALSE(Exists(backup));
}

TEST_F(ReadWriteListTest, RewritesReadBackTheSameUnderNewMasks) {
  DownloadHelper::GenerateReadWriteList(newInfos, list, backup);
  const auto first = Bytes(list);
  DownloadHelper::GenerateReadWriteList(newInfos, list, backup);
  const auto second = Bytes(list);
  // Same entries, different bytes: each write draws a new mask, which changes the head and the
  // masked names but not the size.
  EXPECT_NE(first, second);
  EXPECT_EQ(first.size(), second.size());
  EXPECT_EQ(ReadBack(list), newInfos);
  EXPECT_FALSE(Exists(backup));
  EXPECT_FALSE(Exists(list + ".tmp"));

  DownloadHelper::GenerateReadWriteList({}, list, nullptr);
  EXPECT_TRUE(ReadBack(list).empty());
  // An empty list is the 8-byte head and a 4-byte count of zero.
  EXPECT_EQ(Bytes(list).size(), 12u);
}

TEST_F(ReadWriteListTest, AStaleBackupGoesOnceTheNewListIsWritten) {
  DownloadHelper::GenerateReadWriteList(oldInfos, list, backup);
  // Not a list at all, so restoring it by mistake would make the read below fail.
  WriteTestFile(backup, "left by an unfinished write");
  DownloadHelper::GenerateReadWriteList(newInfos, list, backup);
  EXPECT_EQ(ReadBack(list), newInfos);
  EXPECT_FALSE(Exists(backup));
}

TEST_F(ReadWriteListTest, AnOverlongNameFailsBeforeAnyFileChanges) {
  DownloadHelper::GenerateReadWriteList(oldInfos, list, backup);
  // One more than the 255 that a single length byte can hold.
  const std::string longName(256, 'n');
  ReadWriteResourceInfoMap infos = newInfos;
  infos.emplace(ResourceName(longName, nullptr), ReadWriteResourceInfo(LoadType::LoadFromFile, 1, 1));
  try {
    DownloadHelper::GenerateReadWriteList(infos, list, backup);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(MessageChain(e), "Pack save exception 'Text '" + longName + "' is longer than 255 bytes.'. <- Text '" +
                                   longName + "' is longer than 255 bytes.");
  }
  EXPECT_EQ(ReadBack(list), oldInfos);
}

TEST_F(ReadWriteListTest, EveryInterruptedWriteLeavesTheOldListOrTheNew) {
  DownloadHelper::GenerateReadWriteList(oldInfos, list, backup);
  const int start = files->Operations();
  DownloadHelper::GenerateReadWriteList(newInfos, list, backup);
  // Measured, not written down, so the loop below still reaches every step if the writer gains or
  // loses one.
  const int operations = files->Operations() - start;
  // Guards against an empty loop, which would pass without testing anything.
  ASSERT_GE(operations, 5);

  for (bool stop : {false, true}) {
    for (int at = 1; at <= operations; ++at) {
      SCOPED_TRACE((stop ? "stop at " : "fail at ") + std::to_string(at));
      // A new wrapper drops the failure set in the previous round, so the old list can be written
      // again as the starting state.
      files = MakeRef<FailingFileSystem>(MakeRef<engine::OsFileSystem>());
      engine::FileSystem::SetCurrent(files);
      DownloadHelper::GenerateReadWriteList(oldInfos, list, backup);
      // With N operations done so far, round 1 breaks operation N + 1, the first of the rewrite.
      stop ? files->StopAt(files->Operations() + at) : files->FailAt(files->Operations() + at);
      bool failed = false;
      try {
        DownloadHelper::GenerateReadWriteList(newInfos, list, backup);
      } catch (const IoError& e) {
        failed = true;
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Pack save exception '", 0), 0u) << e.what();
      } catch (const ProcessStopped&) {
        // A stop is expected under its own type, not wrapped in an IoError as a failure is.
        failed = true;
      }
      EXPECT_TRUE(failed);
      // The next start, through a healthy file system, reads one whole list.
      files = MakeRef<FailingFileSystem>(MakeRef<engine::OsFileSystem>());
      engine::FileSystem::SetCurrent(files);
      const ReadWriteResourceInfoMap found = ReadBack(list);
      // Both are allowed, since the interruption may fall before or after the new list takes its
      // place. An empty or mixed list matches neither.
      EXPECT_TRUE(found == oldInfos || found == newInfos);
    }
  }
}

TEST_F(ReadWriteListTest, ABackupLeftOverComesBack) {
  // An unfinished write of an older version left only the backup: a failing write puts it back.
  DownloadHelper::GenerateReadWriteList(oldInfos, list, backup);
  std::filesystem::rename(list, backup);
  // The very first operation of the write fails, yet the backup must still end up as the list.
  files->FailAt(files->Operations() + 1);
  EXPECT_THROW(DownloadHelper::GenerateReadWriteList(newInfos, list, backup), IoError);
  EXPECT_FALSE(Exists(backup));
  EXPECT_EQ(ReadBack(list), oldInfos);

  // Recovery before a check: the backup replaces whatever list is there.
  std::filesystem::copy_file(list, backup);
  // Passing no backup path leaves the copy made above alone, so the backup holds the old entries
  // while the list holds the new ones.
  DownloadHelper::GenerateReadWriteList(newInfos, list, nullptr);
  EXPECT_TRUE(DownloadHelper::TryRecoverReadWriteList(list, backup));
  EXPECT_EQ(ReadBack(list), oldInfos);
  EXPECT_FALSE(Exists(backup));
  // The recovery above used up the backup, and without one there is nothing to recover.
  EXPECT_FALSE(DownloadHelper::TryRecoverReadWriteList(list, backup));

  // A failure while recovering answers false and keeps both files.
  std::filesystem::copy_file(list, backup);
  // The first operation goes through and the second fails, so recovery breaks off after it has
  // begun.
  files->FailAt(files->Operations() + 2);
  EXPECT_FALSE(DownloadHelper::TryRecoverReadWriteList(list, backup));
  EXPECT_TRUE(Exists(backup));
  EXPECT_EQ(ReadBack(list), oldInfos);
}

}  // namespace
}  // namespace hull::test
