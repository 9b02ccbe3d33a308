/*
 * Checks file streams mostly against real files in a temporary directory that each test makes for
 * itself. A table runs the open modes against present and missing files; the other tests cover
 * seeking, resizing, access rights and a device that fails on writing. Results are read back from
 * the path as well as through the stream, so the checks see what reached the file.
 */
#include "hull/base/io/FileStream.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "hull/base/error/Error.h"
#include "support/TempDir.h"

namespace hull {
namespace {
using test::ReadTestFile;
using test::WriteTestFile;

// Reads from the current position, not from the start, so callers must seek first. The explicit
// size keeps zero bytes in the string.
std::string ReadAll(FileStream& stream) {
  auto bytes = stream.ReadToEnd();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
}  // namespace

TEST(FileStreamTest, ModesTreatExistingAndMissingFilesAsDocumented) {
  test::TempDir dir;
  const std::string path = dir / "file.bin";
  // The content is compared even when opening must fail, which shows that the failed open neither
  // changed nor created the file.
  struct Case {
    FileMode mode;
    bool exists;
    bool opens;
    const char* contentAfterWritingX;
  };
  // "Xld" means the old bytes were kept and writing began at offset 0; "oldX" means it began at
  // the end; a lone "X" means the file started empty.
  const Case cases[] = {
      {FileMode::CreateNew, false, true, "X"},
      {FileMode::CreateNew, true, false, "old"},
      {FileMode::Create, true, true, "X"},
      {FileMode::Open, false, false, "<missing>"},
      {FileMode::Open, true, true, "Xld"},
      {FileMode::OpenOrCreate, false, true, "X"},
      {FileMode::OpenOrCreate, true, true, "Xld"},
      {FileMode::Truncate, true, true, "X"},
      {FileMode::Truncate, false, false, "<missing>"},
      {FileMode::Append, true, true, "oldX"},
      {FileMode::Append, false, true, "X"},
  };
  for (const Case& c : cases) {
    // The last digit of the trace number tells whether the file existed; the digits before it give
    // the mode.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.exists);
    std::filesystem::remove(path);
    if (c.exists) WriteTestFile(path, "old");
    if (!c.opens) {
      EXPECT_THROW(FileStream(path, c.mode), IoError);
    } else {
      FileStream stream(path, c.mode);
      stream.Write(AsBytes("X"));
      stream.Close();
    }
    EXPECT_EQ(ReadTestFile(path), c.contentAfterWritingX);
  }
}

TEST(FileStreamTest, ReadsSeeksCutsAndExtends) {
  test::TempDir dir;
  const std::string path = dir / "file.bin";
  WriteTestFile(path, "0123456789");
  FileStream stream(path, FileMode::Open);
  EXPECT_EQ(stream.Length(), 10);
  // Three back from the end of ten bytes is offset 7. Reading then leaves the position at 10,
  // which SetLength(4) must pull back to 4.
  stream.Seek(-3, SeekOrigin::End);
  EXPECT_EQ(ReadAll(stream), "789");
  stream.SetLength(4);
  EXPECT_EQ(stream.Position(), 4);
  // This moves to offset 6, two past the end. Writing there makes the length 7 and fills offsets 4
  // and 5 with zeros.
  stream.Seek(2, SeekOrigin::Current);
  stream.Write(AsBytes("Z"));
  stream.SetPosition(0);
  EXPECT_EQ(ReadAll(stream), std::string("0123\0\0Z", 7));
  stream.Sync();
  stream.Close();
  // A second Close must do nothing, while other use of a closed stream throws.
  stream.Close();
  EXPECT_THROW(stream.Position(), DisposedError);
}

TEST(FileStreamTest, RefusesWhatItsAccessForbids) {
  test::TempDir dir;
  const std::string path = dir / "file.bin";
  WriteTestFile(path, "abc");
  FileStream reader(path, FileMode::Open, FileAccess::Read);
  EXPECT_THROW(reader.Write(AsBytes("x")), NotSupportedError);
  EXPECT_THROW(reader.SetLength(0), NotSupportedError);
  FileStream writer(path, FileMode::Open, FileAccess::Write);
  std::array<std::byte, 1> buffer;
  EXPECT_THROW(writer.Read(buffer), NotSupportedError);

  // These combinations contradict themselves and are refused as arguments. The final content check
  // also proves that the refused Create did not empty the file first.
  EXPECT_THROW(FileStream(path, FileMode::Create, FileAccess::Read), ArgumentError);
  EXPECT_THROW(FileStream(path, FileMode::Append, FileAccess::ReadWrite), ArgumentError);
  EXPECT_THROW(FileStream(dir.Path(), FileMode::Open, FileAccess::Read), IoError);

  FileStream appender(path, FileMode::Append);
  // Both calls would reach into the three bytes that were there before the appender was opened.
  EXPECT_THROW(appender.Seek(0, SeekOrigin::Begin), IoError);
  EXPECT_THROW(appender.SetLength(1), IoError);
  EXPECT_EQ(ReadTestFile(path), "abc");
}

TEST(FileStreamTest, FullDiskRaisesIoErrorWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // On Linux this device accepts being opened but fails writes as if the disk were full.
  FileStream stream("/dev/full", FileMode::Open, FileAccess::Write);
  EXPECT_FALSE(stream.CanSeek());
  try {
    stream.Write(AsBytes("data"));
    FAIL() << "the write should fail";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
  }
  stream.Close();
}

}  // namespace hull
