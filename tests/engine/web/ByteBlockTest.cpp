/*
 * Maps parts of a file into ByteBlock views and checks which bytes they show, how writing and
 * growth part them from the file, and which ranges are refused.
 */
#include "hull/engine/web/ByteBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hull/base/error/Error.h"
#include "hull/base/io/ByteStream.h"
#include "hull/base/io/FileStream.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace hull::engine {
using test::Pattern;
using test::Text;

TEST(ByteBlockTest, AFileViewHoldsItsBytesFromAnyOffsetAndIsWrittenPrivately) {
  test::TempDir dir;
  const std::string content = Pattern(3 * 4096 + 123);
  test::WriteTestFile(dir / "list.bin", content);
  FileStream file(dir / "list.bin", FileMode::Open, FileAccess::Read);
  for (const std::size_t offset : {0, 1, 4095, 4096, 5000}) {
    SCOPED_TRACE(offset);
    // Stops 7 bytes before the end of the 12411-byte file, so a view that ran on to the end would
    // show.
    const std::size_t length = content.size() - offset - 7;
    ByteBlock view = ByteBlock::MapFile(file, static_cast<std::int64_t>(offset), length);
    EXPECT_TRUE(view.IsMapped());
    // A new view has its full capacity but size 0; Place is what makes the bytes count as content.
    EXPECT_EQ(view.Size(), 0u);
    ASSERT_EQ(view.Capacity(), length);
    view.Place(length);
    EXPECT_TRUE(Text(view.Bytes()) == content.substr(offset, length));

    // Written, it changes only itself; grown, it becomes an ordinary block with the same bytes.
    std::memcpy(view.Data(), "HEAD", 4);
    ByteBlock moved = std::move(view);
    EXPECT_FALSE(view.IsMapped());
    // The block is full here, size equal to capacity, so four more bytes force it to grow.
    moved.Append(AsBytes("tail"));
    EXPECT_FALSE(moved.IsMapped());
    EXPECT_TRUE(Text(moved.Bytes()) == "HEAD" + content.substr(offset + 4, length - 4) + "tail");
    EXPECT_TRUE(test::ReadTestFile(dir / "list.bin") == content);
  }
}

TEST(ByteBlockTest, AFileViewPastTheFileOrOfAClosedFileIsRefused) {
  test::TempDir dir;
  test::WriteTestFile(dir / "small.bin", Pattern(5000));
  FileStream file(dir / "small.bin", FileMode::Open, FileAccess::Read);
  EXPECT_THROW(ByteBlock::MapFile(file, 0, 5001), IoError);
  // Both ends count: 4999 + 2 is 5001, one byte past the file, although the offset itself lies
  // inside.
  EXPECT_THROW(ByteBlock::MapFile(file, 4999, 2), IoError);
  EXPECT_THROW(ByteBlock::MapFile(file, 6000, 1), IoError);
  EXPECT_THROW(ByteBlock::MapFile(file, -1, 1), ArgumentError);
  // An empty range exactly at the end is accepted, but gives an unmapped block.
  const ByteBlock none = ByteBlock::MapFile(file, 5000, 0);
  EXPECT_FALSE(none.IsMapped());
  EXPECT_EQ(none.Capacity(), 0u);
  file.Close();
  EXPECT_THROW(ByteBlock::MapFile(file, 0, 1), IoError);
}

}  // namespace hull::engine
