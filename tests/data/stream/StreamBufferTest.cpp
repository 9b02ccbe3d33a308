/*
 * Pins the exact bytes, positions and exceptions of StreamBuffer and GBitConverter. Round-trip
 * tests write into one buffer, go back with ResetPos and read in the same order, because the bytes
 * carry no type marks and one wrong size shifts all that follows. Failure tests mostly start from
 * bytes spelled out by hand, so the reading side is checked without relying on the writing side.
 * The byte order is one static flag that the stream's output follows too, so a test that changes
 * it must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hull/data/stream/GBitConverter.h"
#include "hull/data/stream/StreamBuffer.h"

namespace hull::test {
namespace {

// Takes ints because std::byte has no implicit conversion from them; the cast lets 0xFF and 'a'
// stand in one list.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> out;
  for (int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

// The callers pass temporaries, so the buffer gets storage of its own that outlives them. Reading
// starts at position 0 and the whole input counts as data.
StreamBuffer Over(const std::vector<std::byte>& bytes) {
  return StreamBuffer(MakeRef<StreamBuffer::Storage>(bytes));
}

// A record with two fields, counting how often it was read.
struct Change final : ISerializeAble {
  std::int32_t property = 0;
  std::int32_t kind = 0;
  // Tells a record that was merely default-made from one that was read as zeros; the two fields
  // would look the same in both cases.
  int reads = 0;
  void Serialize(StreamBase& stream) const override {
    stream.WriteInteger(property);
    stream.WriteInteger(kind);
  }
  void DeSerialize(StreamBase& stream) override {
    ++reads;
    property = stream.DeserializeInteger();
    kind = stream.DeserializeInteger();
  }
};

// Blue doesn't fit in 16 bits: elements written as shorts would bring 70000 back as 4464.
enum class Color : std::int32_t { Red = 1, Blue = 70000 };

// Restores the converter's byte order when a test ends.
struct ByteOrder {
  explicit ByteOrder(bool little) { GBitConverter::IsLittleEndians = little; }
  // Sets big-endian outright instead of the value found before, so an inner guard would also end
  // the effect of an outer one.
  ~ByteOrder() { GBitConverter::IsLittleEndians = false; }
};

TEST(StreamBufferTest, WritesTheBigEndianWireFormat) {
  StreamBuffer buffer(0);
  buffer.WriteInteger(1);
  buffer.WriteFloat(1.0f);
  buffer.WriteShort(-2);
  buffer.WriteBoolean(true);
  buffer.WriteString("é");
  // Null and empty text produce the same two zero bytes, so a reader can't tell them apart.
  buffer.WriteString(nullptr);
  buffer.WriteString("");
  buffer.WriteLong(-1);
  buffer.WriteDouble(1.0);
  buffer.WriteByteArray(Bytes({7, 8}));
  const std::vector<std::int32_t> ints{5};
  buffer.WriteIntegerArray(ints);
  // Texts and integer arrays start with a two-byte count, the byte array with a four-byte one. "é"
  // has count 2, its UTF-8 bytes and not its characters: 0, 2, C3, A9. The four zeros after it are
  // the null and the empty text, and the tail reads 0 0 0 2, 7, 8 for the byte array, then 0 1, 0
  // 0 0 5 for one integer.
  EXPECT_EQ(buffer.ToArray(), Bytes({0, 0, 0, 1,    0x3F, 0x80, 0,    0,    0xFF, 0xFE, 1,    0,    2,    0xC3, 0xA9, 0,
                                     0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 0xF0, 0,    0,    0,
                                     0, 0, 0, 0,    0,    0,    2,    7,    8,    0,    1,    0,    0,    0,    5}));
}

TEST(StreamBufferTest, RoundTripsEveryForm) {
  // Four bytes hold far less than what follows, so the buffer has to grow between and within these
  // writes without losing data.
  StreamBuffer buffer(4);
  const std::vector<bool> flags{true, false, true};
  const std::vector<std::int16_t> shorts{-1, 300};
  const std::vector<float> floats{0.5f, -0.0f};
  const std::vector<double> doubles{1e300};
  const std::vector<std::int64_t> longs{std::numeric_limits<std::int64_t>::min()};
  const std::vector<std::string> texts{"a", "", "中文"};
  // The empty row in the middle checks that each row carries its own count and that reading goes
  // on correctly after a count of zero.
  const std::vector<std::vector<float>> floatRows{{1}, {}, {2, 3}};
  const std::vector<std::vector<std::int32_t>> intRows{{4, 5}};
  const std::vector<std::vector<std::string>> textRows{{"x"}, {"y", "z"}};
  const std::vector<Color> colors{Color::Blue, Color::Red};
  std::vector<Change> changes(2);
  // Different fields are set in the two records, so swapped fields or a shift between records
  // would show.
  changes[0].property = 3;
  changes[1].kind = 9;

  buffer.WriteBooleanArray(flags);
  buffer.WriteShortArray(shorts);
  buffer.WriteFloatArray(floats);
  buffer.WriteDoubleArray(doubles);
  buffer.WriteLongArray(longs);
  buffer.WriteStringArray(texts);
  buffer.WriteFloatArrays(floatRows);
  buffer.WriteIntegerArrays(intRows);
  buffer.WriteStringArrays(textRows);
  buffer.WriteEnumArray(colors);
  buffer.WriteCusArray(changes);
  buffer.WriteCusList(std::vector<Ref<Change>>{MakeRef<Change>()});
  buffer.WriteVector3({1, 2, 3});
  buffer.WriteVector3Int({-1, 0, 1});
  buffer.WriteByte(200);

  buffer.ResetPos();
  EXPECT_EQ(buffer.DeserializeBooleanArray(), flags);
  EXPECT_EQ(buffer.DeserializeShortArray(), shorts);
  const auto readFloats = buffer.DeserializeFloatArray();
  EXPECT_EQ(readFloats, floats);
  // -0.0f equals 0.0f, so the comparison above would pass even if the sign were lost.
  EXPECT_TRUE(std::signbit(readFloats[1]));
  EXPECT_EQ(buffer.DeserializeDoubleArray(), doubles);
  EXPECT_EQ(buffer.DeserializeLongArray(), longs);
  EXPECT_EQ(buffer.DeserializeStringArray(), texts);
  EXPECT_EQ(buffer.DeserializeFloatArrays(), floatRows);
  EXPECT_EQ(buffer.DeserializeIntArrays(), intRows);
  EXPECT_EQ(buffer.DeserializeStringArrays(), textRows);
  EXPECT_EQ(buffer.DeserializeEnumArray<Color>(), colors);
  const auto readChanges = buffer.DeserializeCusArray<Change>();
  ASSERT_EQ(readChanges.size(), 2u);
  EXPECT_EQ(readChanges[0].property, 3);
  EXPECT_EQ(readChanges[1].kind, 9);
  EXPECT_EQ(buffer.DeserializeCusList<Change>().size(), 1u);
  EXPECT_EQ(buffer.DeserializeVector3(), Vector3(1, 2, 3));
  EXPECT_EQ(buffer.DeserializeVector3Int(), Vector3Int(-1, 0, 1));
  // Above 127 on purpose: a byte read back as signed would give -56.
  EXPECT_EQ(buffer.DeserializeByte(), 200);
  // Nothing may be left over; a reader that took too few bytes at the very end would otherwise go
  // unnoticed.
  EXPECT_EQ(buffer.Position(), buffer.Length());
}

TEST(StreamBufferTest, ExhaustedDataReadsAsZeros) {
  // The 8 is capacity, not data: the length is still 0, as the message at the end of this test
  // shows.
  StreamBuffer buffer(8);
  EXPECT_EQ(buffer.DeserializeInteger(), 0);
  EXPECT_EQ(buffer.DeserializeLong(), 0);
  EXPECT_EQ(buffer.DeserializeDouble(), 0.0);
  EXPECT_FALSE(buffer.DeserializeBoolean());
  EXPECT_EQ(buffer.DeserializeString(), "");
  EXPECT_TRUE(buffer.DeserializeFloatArray().empty());
  EXPECT_TRUE(buffer.DeserializeByteArray().empty());
  const Change fresh = buffer.DeserializeCus<Change>();
  // With no data left the record's own DeSerialize isn't called at all, instead of being run on
  // zeros.
  EXPECT_EQ(fresh.reads, 0);
  try {
    // Unlike the Deserialize calls above, ReadByte throws at the end of the data. The try block is
    // there because the message is compared as well as the type.
    buffer.ReadByte();
    FAIL();
  } catch (const EndOfStreamError& error) {
    EXPECT_STREQ(error.what(), "SteamBuffer.ReadByte() failed. pos:0len:0");
  }
}

TEST(StreamBufferTest, ShortReadsFailAndKeepThePosition) {
  auto buffer = Over(Bytes({0, 0}));
  // Two bytes remain where four are needed. Zeros stand in for data that has run out completely,
  // not for a value cut in half.
  EXPECT_THROW(buffer.DeserializeInteger(), EndOfStreamError);
  EXPECT_EQ(buffer.Position(), 0);

  // A string whose count promises more bytes than there are.
  auto text = Over(Bytes({0, 5, 'a', 'b'}));
  EXPECT_THROW(text.DeserializeString(), EndOfStreamError);
  // The count itself could be read, yet the position must be back in front of it, at 0 and not at
  // 2.
  EXPECT_EQ(text.Position(), 0);

  // A byte array that claims more than is left: refused without allocating it.
  auto bytes = Over(Bytes({0x7F, 0xFF, 0xFF, 0xFF, 1}));
  EXPECT_THROW(bytes.DeserializeByteArray(), EndOfStreamError);
  EXPECT_EQ(bytes.Position(), 0);
}

TEST(StreamBufferTest, ArraysCutShortReadZerosOnlyForTheZeroTolerantElements) {
  StreamBuffer ints(0);
  // Written by hand as the array's count: three elements are promised and two follow.
  ints.WriteShort(3);
  ints.WriteInteger(10);
  ints.WriteInteger(20);
  ints.ResetPos();
  // The third element starts exactly at the end of the data, so it reads as 0 like a single
  // integer there.
  EXPECT_EQ(ints.DeserializeIntArray(), (std::vector<std::int32_t>{10, 20, 0}));

  StreamBuffer floats(0);
  floats.WriteShort(3);
  floats.WriteFloat(1);
  floats.WriteFloat(2);
  floats.ResetPos();
  // The same shortage is an error for floats.
  EXPECT_THROW(floats.DeserializeFloatArray(), EndOfStreamError);
}

TEST(StreamBufferTest, NegativeCountsAreErrorsButAListOfRecordsComesBackEmpty) {
  // As a two-byte count these bytes are -1. The byte array below needs four of them because its
  // count is four bytes wide.
  auto array = Over(Bytes({0xFF, 0xFF}));
  EXPECT_THROW(array.DeserializeIntArray(), FormatError);
  auto list = Over(Bytes({0xFF, 0xFF}));
  EXPECT_TRUE(list.DeserializeCusList<Change>().empty());
  auto bytes = Over(Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(bytes.DeserializeByteArray(), FormatError);
}

TEST(StreamBufferTest, RefusedWritesWriteNothing) {
  StreamBuffer buffer(0);
  // Gives every refusal below a known state to preserve: length 1, position 1.
  buffer.WriteByte(1);

  // 32767 is the largest count a signed 16-bit number holds; the next attempt is one above it.
  EXPECT_NO_THROW(buffer.WriteString(std::string(32767, 'a')));
  // Drops the accepted text again and pulls the position back to 1 with it.
  buffer.SetLength(1);
  try {
    buffer.WriteString(std::string(32768, 'a'));
    FAIL();
  } catch (const NotSupportedError& error) {
    EXPECT_TRUE(std::string(error.what()).ends_with("Yours is: 32768"));
  }
  const std::vector<std::int32_t> tooMany(32768);
  EXPECT_THROW(buffer.WriteIntegerArray(tooMany), NotSupportedError);
  // The bad text comes after a good row, so the refusal must come before the first row is written,
  // or "ok" would stay in the buffer. The null in the list below is placed last for the same
  // reason.
  const std::vector<std::vector<std::string>> longInner{{"ok"}, {std::string(40000, 'x')}};
  EXPECT_THROW(buffer.WriteStringArrays(longInner), NotSupportedError);
  const std::vector<Ref<Change>> withNull{MakeRef<Change>(), nullptr};
  EXPECT_THROW(buffer.WriteCusList(withNull), NullError);
  EXPECT_EQ(buffer.Length(), 1);
  EXPECT_EQ(buffer.Position(), 1);

  EXPECT_THROW(buffer.SetPosition(-1), ArgumentError);
  EXPECT_THROW(buffer.SetLength(-1), ArgumentError);
  EXPECT_THROW(buffer.SetLength(StreamBuffer::MaxCapacity + 1), ArgumentError);
  EXPECT_THROW(StreamBuffer(-1), ArgumentError);
  EXPECT_EQ(buffer.Length(), 1);
}

TEST(StreamBufferTest, GrowsByDoublingAndSharesTheCallersArrayUntilThen) {
  // Doubling zero gives zero, so the first growth has to take the size needed: 4 for the integer.
  // The fifth byte then doubles it to 8.
  StreamBuffer empty(0);
  empty.WriteInteger(7);
  EXPECT_EQ(empty.GetBuffer()->size(), 4u);
  empty.WriteByte(1);
  EXPECT_EQ(empty.GetBuffer()->size(), 8u);

  auto shared = MakeRef<StreamBuffer::Storage>(Bytes({1, 2}));
  StreamBuffer wrapped(shared);
  wrapped.WriteByte(9);
  EXPECT_EQ((*shared)[0], std::byte{9});
  // Position 2 is the end of the caller's array. The third byte doesn't fit, so the buffer moves
  // to new storage and the caller keeps its two bytes.
  wrapped.SetPosition(2);
  wrapped.WriteByte(3);
  EXPECT_NE(wrapped.GetBuffer(), shared);
  EXPECT_EQ(shared->size(), 2u);
  EXPECT_EQ(wrapped.ToArray(), Bytes({9, 2, 3}));
}

TEST(StreamBufferTest, PositionLengthSeekAndCompact) {
  auto buffer = Over(Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(buffer.Seek(0, SeekOrigin::End), 10);
  EXPECT_EQ(buffer.Seek(-2, SeekOrigin::Current), 8);
  // One past the end is refused, and the position stays at 8 through all three failures.
  EXPECT_THROW(buffer.Seek(1, SeekOrigin::End), ArgumentError);
  EXPECT_THROW(buffer.Seek(-1, SeekOrigin::Begin), ArgumentError);
  EXPECT_THROW(buffer.Seek(0, static_cast<SeekOrigin>(7)), ArgumentError);
  EXPECT_EQ(buffer.Position(), 8);

  // Cuts the data below the position, which moves from 8 to the new end.
  buffer.SetLength(5);
  EXPECT_EQ(buffer.Position(), 5);
  buffer.SetPosition(6);  // unlike Seek, extends the data
  EXPECT_EQ(buffer.Length(), 6);

  buffer.SetPosition(3);
  EXPECT_EQ(buffer.ToArrayFromPos(), Bytes({3, 4, 5}));
  buffer.Compact();
  EXPECT_EQ(buffer.Position(), 0);
  EXPECT_EQ(buffer.ToArray(), Bytes({3, 4, 5}));

  // Starts at -1 so that the 0 expected below must have been set by the call: it is the position
  // before advancing. Going on by 4 over 3 bytes of data also extends the length to 4.
  std::int32_t offset = -1;
  auto storage = buffer.GetBufferAndAdvance(4, offset);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(buffer.Position(), 4);
  EXPECT_EQ(buffer.Length(), 4);

  std::vector<std::byte> out(4);
  buffer.ResetPos();
  EXPECT_EQ(buffer.Read(out, 1, 3), 3);
  // One byte is left after the first read, so a request for four returns 1, and the next returns 0
  // instead of throwing.
  EXPECT_EQ(buffer.Read(out, 0, 4), 1);
  EXPECT_EQ(buffer.Read(out, 0, 4), 0);
  // Offset 2 plus count 3 exceeds the four-byte target. The data has run out here too, so the
  // arguments must be checked before the end is.
  EXPECT_THROW(buffer.Read(out, 2, 3), ArgumentError);
}

TEST(StreamBufferTest, WritesInPlaceBelowTheLengthAndFromItsOwnStorage) {
  StreamBuffer buffer(0);
  buffer.WriteBytes(1, 2, 3, 4);
  buffer.SetPosition(1);
  buffer.WriteBytes(9, 9);
  EXPECT_EQ(buffer.ToArray(), Bytes({1, 9, 9, 4}));
  // The overwrite left the position at 3; without this the copy would replace the last byte
  // instead of following it.
  buffer.Seek(0, SeekOrigin::End);
  const auto storage = buffer.GetBuffer();
  buffer.Write(*storage, 0, 4);  // grows while copying from the old storage
  EXPECT_EQ(buffer.ToArray(), Bytes({1, 9, 9, 4, 1, 9, 9, 4}));
}

TEST(GBitConverterTest, ConvertsInEitherByteOrder) {
  EXPECT_EQ(GBitConverter::GetBytes(std::int32_t{0x01020304}), Bytes({1, 2, 3, 4}));
  EXPECT_EQ(GBitConverter::GetBytes(1.0f), Bytes({0x3F, 0x80, 0, 0}));
  EXPECT_EQ(GBitConverter::GetBytes(u'A'), Bytes({0, 0x41}));
  EXPECT_EQ(GBitConverter::GetBytes("é"), Bytes({0xC3, 0xA9}));
  // Index 1 skips the 9, and 0, 0, 1, 0 is 256.
  EXPECT_EQ(GBitConverter::ToInt(Bytes({9, 0, 0, 1, 0}), 1), 256);
  EXPECT_THROW(GBitConverter::ToInt(Bytes({0, 0, 1}), 0), IndexError);
  EXPECT_THROW(GBitConverter::ToLong(Bytes({0, 0, 0, 0, 0, 0, 0, 0}), -1), IndexError);
  {
    // Lives in its own block so that the order is big-endian again for the checks after it.
    ByteOrder little(true);
    EXPECT_EQ(GBitConverter::GetBytes(std::int16_t{0x0102}), Bytes({2, 1}));
    StreamBuffer buffer(0);
    buffer.WriteInteger(1);
    EXPECT_EQ(buffer.ToArray(), Bytes({1, 0, 0, 0}));
    buffer.ResetPos();
    EXPECT_EQ(buffer.DeserializeInteger(), 1);
  }
  // A NaN doesn't equal itself, so the bits are compared. The low 0x123 must survive too, which a
  // conversion through the numeric value wouldn't promise.
  const auto nan = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});
  EXPECT_EQ(std::bit_cast<std::uint64_t>(GBitConverter::ToDouble(GBitConverter::GetBytes(nan))), 0x7FF8000000000123u);
}

TEST(GBitConverterTest, WritesHexTexts) {
  EXPECT_EQ(GBitConverter::ToHexString(nullptr), "null");
  EXPECT_EQ(GBitConverter::ToHexString(std::vector<std::byte>{}), "[]");
  EXPECT_EQ(GBitConverter::ToHexString(Bytes({0x00, 0x7F, 0x80})), "[00, 7f, 80]");
  // The arguments are a start and a count, not a start and an end, which would give "b".
  EXPECT_EQ(GBitConverter::ToString(Bytes({'a', 'b', 'c'}), 1, 2), "bc");
}

}  // namespace
}  // namespace hull::test
