/*
 * Checks the in-memory stream over its three kinds of storage: a growing buffer of its own, a
 * fixed writable span and a read-only span. The tests follow one position that reads, writes and
 * seeks share, and check what happens at the end of the data and after closing.
 */
#include "hull/base/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hull/base/error/Error.h"
#include "support/Bytes.h"

namespace hull {
using test::Text;

TEST(MemoryStreamTest, GrowsOverwritesAndFillsGapsWithZeros) {
  MemoryStream stream;
  stream.Write(AsBytes("hello"));
  stream.Seek(1, SeekOrigin::Begin);
  stream.Write(AsBytes("EL"));
  EXPECT_EQ(stream.Position(), 3);
  // Two past the end of five bytes is offset 7, so the write makes the length 8 and offsets 5 and
  // 6 become zeros.
  stream.Seek(2, SeekOrigin::End);
  stream.Write(AsBytes("!"));
  EXPECT_EQ(stream.Length(), 8);
  EXPECT_EQ(Text(stream.Data()), std::string("hELlo\0\0!", 8));

  stream.SetPosition(0);
  std::array<std::byte, 3> buffer;
  EXPECT_EQ(stream.Read(buffer), 3u);
  EXPECT_EQ(Text(buffer), "hEL");
  // The position was 3 after the read, so the cut must pull it back to 2, the new end.
  stream.SetLength(2);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Read(buffer), 0u);
  EXPECT_EQ(stream.ReadByte(), -1);
  // Three back from position 2 would be -1.
  EXPECT_THROW(stream.Seek(-3, SeekOrigin::Current), ArgumentError);
}

TEST(MemoryStreamTest, FixedBufferRefusesToGrowAndReadOnlyRefusesWrites) {
  std::array<std::byte, 4> storage{};
  MemoryStream fixed{std::span<std::byte>(storage)};
  // A wrapped span counts as full from the start: its length is 4, not 0, and writing overwrites
  // from offset 0.
  EXPECT_EQ(fixed.Length(), 4);
  fixed.Write(AsBytes("abcd"));
  EXPECT_EQ(Text(storage), "abcd");
  EXPECT_THROW(fixed.Write(AsBytes("e")), NotSupportedError);
  EXPECT_THROW(fixed.SetLength(5), NotSupportedError);
  EXPECT_THROW(fixed.SetCapacity(8), NotSupportedError);

  MemoryStream readOnly{std::span<const std::byte>(AsBytes("xyz"))};
  EXPECT_FALSE(readOnly.CanWrite());
  EXPECT_THROW(readOnly.Write(AsBytes("a")), NotSupportedError);
  EXPECT_EQ(Text(readOnly.ReadToEnd()), "xyz");
}

TEST(MemoryStreamTest, ClosedStreamThrowsButKeepsItsBytes) {
  MemoryStream stream(std::vector<std::byte>(3, std::byte{7}));
  stream.Close();
  stream.Close();
  EXPECT_TRUE(stream.IsClosed());
  EXPECT_THROW(stream.ReadByte(), DisposedError);
  EXPECT_THROW(stream.Write(AsBytes("a")), DisposedError);
  // Closing ends reading and writing but does not release the content.
  EXPECT_EQ(stream.ToVector().size(), 3u);
}

TEST(MemoryStreamTest, ReadExactlyThrowsAtTheEnd) {
  MemoryStream stream{std::span<const std::byte>(AsBytes("ab"))};
  std::array<std::byte, 3> buffer;
  EXPECT_THROW(stream.ReadExactly(buffer), EndOfStreamError);
}

}  // namespace hull
