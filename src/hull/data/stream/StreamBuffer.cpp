/*
 * Keeps a growable byte array with one position that reads and writes share, and a length that
 * marks the end of the data. Fixed-size writes go through Extend, which grows the storage and
 * moves the position; fixed-size reads go through Need, which throws before anything moves. Above
 * them lie two read layers: the Read methods throw at the end of the data, the Deserialize methods
 * test AtEnd first and give zero values. Every method must keep 0 <= pos_ <= length_ <=
 * buf_->size(), because the raw copies rely on it.
 */
#include "hull/data/stream/StreamBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "hull/data/stream/GBitConverter.h"

namespace hull {
namespace {
void CheckRange(std::size_t size, std::int32_t offset, std::int32_t count) {
  if (offset < 0 || count < 0) throw ArgumentError("Offset and count must not be negative.");
  // Both values are known to be non-negative here, and the sum is taken in size_t, so two large
  // 32-bit values cannot overflow into a small one.
  if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > size) {
    throw ArgumentError("Offset and count lie outside the array.");
  }
}
}  // namespace

// The size is only the initial capacity; length_ is not set from it, unlike in the constructor
// below.
StreamBuffer::StreamBuffer(std::int32_t size) {
  if (size < 0) throw ArgumentError("The size of a stream buffer must not be negative.");
  if (size > MaxCapacity) throw ArgumentError("A stream buffer cannot hold more than 1073741824 bytes.");
  buf_ = MakeRef<Storage>(static_cast<std::size_t>(size));
}

// Works directly on the given storage and treats all of it as data. Writes land in that storage
// until Reserve has to replace it with a larger one.
StreamBuffer::StreamBuffer(Ref<Storage> buf) : buf_(std::move(buf)) {
  if (!buf_) throw NullError("The buffer is null.");
  if (static_cast<std::int64_t>(buf_->size()) > MaxCapacity) {
    throw ArgumentError("A stream buffer cannot hold more than 1073741824 bytes.");
  }
  length_ = static_cast<std::int32_t>(buf_->size());
}

// Makes room for `needed` bytes in total, not for that many more. Capacity doubles until it
// suffices, so a run of small writes copies the data only now and then: from 16, a need of 50
// gives 64. The position and the length stay as they are.
void StreamBuffer::Reserve(std::int64_t needed) {
  const auto capacity = static_cast<std::int64_t>(buf_->size());
  if (needed <= capacity) return;
  if (needed > MaxCapacity) throw ArgumentError("A stream buffer cannot hold more than 1073741824 bytes.");
  // Zero would stay zero under doubling and the loop would not end, so an empty storage starts
  // from 1.
  std::int64_t grown = capacity == 0 ? 1 : capacity;
  while (grown < needed) grown *= 2;
  auto replacement = MakeRef<Storage>(static_cast<std::size_t>(grown));
  std::copy(buf_->begin(), buf_->end(), replacement->begin());
  // Growth swaps in a new storage object. Raw pointers taken from the old one must not be used
  // after any call that can get here.
  buf_ = std::move(replacement);
}

// Claims the next `count` bytes for writing and returns where they start. Reserve comes first,
// since it may throw, and then position and length are unchanged; the address is taken after it,
// since the storage may be new. The caller must fill the bytes before the next growth.
std::byte* StreamBuffer::Extend(std::int64_t count) {
  Reserve(pos_ + count);
  std::byte* at = buf_->data() + pos_;
  pos_ += static_cast<std::int32_t>(count);
  // Overwriting in the middle of the data leaves the length alone; only a write past the old end
  // moves it.
  length_ = std::max(length_, pos_);
  return at;
}

// Only checks, never moves the position, so a caller that checks before reading can fail and leave
// the stream as it was.
void StreamBuffer::Need(std::int64_t count, const char* what) const {
  if (length_ - pos_ < count) {
    throw EndOfStreamError("The stream buffer ends before the " + std::string(what) + " at " + std::to_string(pos_) +
                           ": " + std::to_string(length_ - pos_) + " of " + std::to_string(count) + " bytes are left.");
  }
}

template <class U>
U StreamBuffer::ReadFixed(const char* what) {
  Need(sizeof(U), what);
  // Loading bytes through GBitConverter applies the byte order flag and copes with unaligned
  // positions, since it copies the bytes with memcpy.
  const U value = GBitConverter::LoadFrom<U>(buf_->data() + pos_);
  pos_ += static_cast<std::int32_t>(sizeof(U));
  return value;
}

template <class U>
void StreamBuffer::WriteFixed(U value) {
  GBitConverter::StoreTo(value, Extend(sizeof(U)));
}

void StreamBuffer::SetPosition(std::int32_t value) {
  if (value < 0) throw ArgumentError("The position must not be negative.");
  // Moving past the end extends the data, which Seek refuses to do. The bytes in between are not
  // written here and show whatever the storage holds.
  if (value > length_) {
    Reserve(value);
    length_ = value;
  }
  pos_ = value;
}

std::vector<std::byte> StreamBuffer::ToArray() const {
  return {buf_->begin(), buf_->begin() + length_};
}

// Copies only the unread part and leaves the position where it is.
std::vector<std::byte> StreamBuffer::ToArrayFromPos() const {
  return {buf_->begin() + pos_, buf_->begin() + length_};
}

// Drops the bytes already passed and moves the rest to the front: position 3 and length 10 become
// 0 and 7. Capacity does not shrink, and offsets noted before the call no longer fit.
void StreamBuffer::Compact() {
  const std::int32_t remaining = length_ - pos_;
  // The two ranges can overlap, which memmove allows and memcpy does not.
  std::memmove(buf_->data(), buf_->data() + pos_, static_cast<std::size_t>(remaining));
  pos_ = 0;
  length_ = remaining;
}

// Lets a caller work on the storage directly: it skips `length` bytes, extending the data if
// needed, and reports in `offset` where they start.
const Ref<StreamBuffer::Storage>& StreamBuffer::GetBufferAndAdvance(std::int32_t length, std::int32_t& offset) {
  if (length < 0) throw ArgumentError("The length must not be negative.");
  // Added in 64 bits, as the position plus a large length can exceed the 32-bit range.
  const std::int64_t target = std::int64_t{pos_} + length;
  if (target > MaxCapacity) throw ArgumentError("A stream buffer cannot hold more than 1073741824 bytes.");
  const std::int32_t start = pos_;
  // May replace the storage, so buf_ is returned only afterwards. `offset` is also set after it,
  // so a throw leaves the caller's variable untouched.
  SetPosition(static_cast<std::int32_t>(target));
  offset = start;
  return buf_;
}

std::int64_t StreamBuffer::Seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t target = offset;
  switch (origin) {
    case SeekOrigin::Begin:
      break;
    case SeekOrigin::Current:
      target += pos_;
      break;
    case SeekOrigin::End:
      target += length_;
      break;
    default:
      throw ArgumentError("Invalid seek origin");
  }
  // Targets from 0 up to and including the length are accepted. With length 10, an offset of -4
  // from End gives 6, and a positive offset from End is refused.
  if (target < 0) throw ArgumentError("Seek before begin");
  if (target > length_) throw ArgumentError("Seek after end");
  pos_ = static_cast<std::int32_t>(target);
  return target;
}

void StreamBuffer::SetLength(std::int64_t value) {
  if (value < 0) throw ArgumentError("The length must not be negative.");
  Reserve(value);
  length_ = static_cast<std::int32_t>(value);
  // Cutting the data may leave the position past the new end, so it is pulled back to keep later
  // length_ - pos_ values from going negative.
  pos_ = std::min(pos_, length_);
}

void StreamBuffer::SetCapacityMinimum(std::int32_t neededSize) {
  // Never shrinks; a size at or below the current capacity, even a negative one, changes nothing.
  Reserve(neededSize);
}

std::int32_t StreamBuffer::Read(std::span<std::byte> buffer, std::int32_t offset, std::int32_t count) {
  CheckRange(buffer.size(), offset, count);
  // Gives as much as there is: asking for 10 with 4 left copies 4 and returns 4. At the end the
  // result is 0 and not an exception, unlike in the typed reads.
  const std::int32_t n = std::min(count, length_ - pos_);
  if (n <= 0) return 0;
  std::memcpy(buffer.data() + offset, buf_->data() + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n;
}

void StreamBuffer::Write(std::span<const std::byte> buffer, std::int32_t srcOffset, std::int32_t count) {
  CheckRange(buffer.size(), srcOffset, count);
  if (count == 0) return;
  // The source may be this buffer's own storage, which Extend can replace: copy it out first.
  const std::byte* source = buffer.data() + srcOffset;
  // The copy is also needed when the storage stays the same, because source and target may then
  // overlap, which memcpy does not allow.
  if (source >= buf_->data() && source < buf_->data() + buf_->size()) {
    Storage copy(source, source + count);
    std::memcpy(Extend(count), copy.data(), copy.size());
  } else {
    std::memcpy(Extend(count), source, static_cast<std::size_t>(count));
  }
}

std::uint8_t StreamBuffer::ReadByte() {
  if (AtEnd()) {
    throw EndOfStreamError("SteamBuffer.ReadByte() failed. pos:" + std::to_string(pos_) +
                           "len:" + std::to_string(length_));
  }
  return static_cast<std::uint8_t>((*buf_)[static_cast<std::size_t>(pos_++)]);
}

void StreamBuffer::WriteByte(std::uint8_t value) {
  *Extend(1) = std::byte{value};
}

// The WriteBytes overloads store the bytes in argument order, whatever the byte order flag says.
// One Extend for all of them means that either every byte fits or none is written.
void StreamBuffer::WriteBytes(std::uint8_t v0, std::uint8_t v1) {
  std::byte* at = Extend(2);
  at[0] = std::byte{v0};
  at[1] = std::byte{v1};
}

void StreamBuffer::WriteBytes(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2) {
  std::byte* at = Extend(3);
  at[0] = std::byte{v0};
  at[1] = std::byte{v1};
  at[2] = std::byte{v2};
}

void StreamBuffer::WriteBytes(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2, std::uint8_t v3) {
  std::byte* at = Extend(4);
  at[0] = std::byte{v0};
  at[1] = std::byte{v1};
  at[2] = std::byte{v2};
  at[3] = std::byte{v3};
}

void StreamBuffer::WriteBytes(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2, std::uint8_t v3, std::uint8_t v4,
                              std::uint8_t v5, std::uint8_t v6, std::uint8_t v7) {
  const std::uint8_t values[] = {v0, v1, v2, v3, v4, v5, v6, v7};
  std::memcpy(Extend(8), values, 8);
}

// --- The protected read layer: fails at the end of the data.

bool StreamBuffer::ReadBoolean() {
  return ReadByte() != 0;
}
std::int16_t StreamBuffer::ReadShort() {
  return ReadFixed<std::int16_t>("int16");
}
std::int32_t StreamBuffer::ReadInteger() {
  return ReadFixed<std::int32_t>("int32");
}
std::int64_t StreamBuffer::ReadLong() {
  return ReadFixed<std::int64_t>("int64");
}
float StreamBuffer::ReadFloat() {
  // The value is read as an integer so that the byte order applies, then its bits are taken as a
  // float.
  return std::bit_cast<float>(ReadFixed<std::uint32_t>("float"));
}
double StreamBuffer::ReadDouble() {
  return std::bit_cast<double>(ReadFixed<std::uint64_t>("double"));
}

std::string StreamBuffer::ReadString() {
  // Remembered so that a string cut short can put the position back before its count.
  const std::int32_t start = pos_;
  const std::int16_t count = ReadShort();
  if (count == 0) return {};
  if (count < 0) ThrowNegativeCount(count);
  if (length_ - pos_ < count) {
    pos_ = start;
    // Certain to throw here; adding 2 counts the length prefix too. A count of 5 with only 3 bytes
    // after it reports 5 of 7 bytes left.
    Need(std::int32_t{count} + 2, "string");
  }
  std::string text(reinterpret_cast<const char*>(buf_->data() + pos_), static_cast<std::size_t>(count));
  pos_ += count;
  return text;
}

std::int16_t StreamBuffer::DeserializeArrayLength() {
  // Data that ends before a count reads as an empty array, while a single leftover byte still
  // throws in ReadShort.
  return AtEnd() ? 0 : ReadShort();
}
std::int32_t StreamBuffer::DeserializeBytesArrayLength() {
  return AtEnd() ? 0 : ReadInteger();
}

void StreamBuffer::DeserializeCusInto(ISerializeAble& record) {
  if (!AtEnd()) record.DeSerialize(*this);
}

// --- The public read layer: zero values at the end of the data.

bool StreamBuffer::DeserializeBoolean() {
  return AtEnd() ? false : ReadBoolean();
}
std::uint8_t StreamBuffer::DeserializeByte() {
  return AtEnd() ? 0 : ReadByte();
}
std::int16_t StreamBuffer::DeserializeShort() {
  return AtEnd() ? 0 : ReadShort();
}
float StreamBuffer::DeserializeFloat() {
  return AtEnd() ? 0.0f : ReadFloat();
}
double StreamBuffer::DeserializeDouble() {
  return AtEnd() ? 0.0 : ReadDouble();
}
std::int32_t StreamBuffer::DeserializeInteger() {
  return AtEnd() ? 0 : ReadInteger();
}
std::int64_t StreamBuffer::DeserializeLong() {
  return AtEnd() ? 0 : ReadLong();
}
std::string StreamBuffer::DeserializeString() {
  return AtEnd() ? std::string() : ReadString();
}

namespace {
// An array of `count` elements, each read with `read`.
template <class T, class F>
std::vector<T> ReadArray(std::int16_t count, F read) {
  std::vector<T> result;
  // The count is an int16 that callers have checked for a negative value, so at most 32767
  // elements are reserved however little data follows.
  result.reserve(static_cast<std::size_t>(count));
  for (std::int16_t i = 0; i < count; ++i) result.push_back(read());
  return result;
}
}  // namespace

// Supplies the whole body of an array read. The reader passed in decides what happens when the
// elements run out: a Read method throws, a Deserialize method fills up with zero or empty values.
#define HULL_STREAM_ARRAY(Type, read)                  \
  const std::int16_t count = DeserializeArrayLength(); \
  if (count < 0) ThrowNegativeCount(count);            \
  return ReadArray<Type>(count, [this] { return read(); });

std::vector<bool> StreamBuffer::DeserializeBooleanArray(){
    HULL_STREAM_ARRAY(bool, ReadBoolean)} std::vector<std::int16_t> StreamBuffer::DeserializeShortArray(){
    HULL_STREAM_ARRAY(std::int16_t, ReadShort)} std::vector<float> StreamBuffer::DeserializeFloatArray(){
    HULL_STREAM_ARRAY(float, ReadFloat)} std::vector<double> StreamBuffer::DeserializeDoubleArray(){
    // From here the numeric arrays use the Deserialize readers: a count of 3 followed by a single
    // int32 v gives v, 0, 0, where the short and float arrays above would throw.
    HULL_STREAM_ARRAY(double, DeserializeDouble)} std::vector<std::int32_t> StreamBuffer::DeserializeIntArray(){
    HULL_STREAM_ARRAY(std::int32_t, DeserializeInteger)} std::vector<std::int64_t> StreamBuffer::DeserializeLongArray(){
    HULL_STREAM_ARRAY(std::int64_t, DeserializeLong)} std::vector<std::string> StreamBuffer::DeserializeStringArray(){
    // In the nested arrays each inner array reads its own count, so outer elements past the end of
    // the data come back empty.
    HULL_STREAM_ARRAY(std::string, ReadString)} std::vector<std::vector<float>> StreamBuffer::DeserializeFloatArrays(){
    HULL_STREAM_ARRAY(
        std::vector<float>,
        DeserializeFloatArray)} std::vector<std::vector<std::int32_t>> StreamBuffer::DeserializeIntArrays(){
    HULL_STREAM_ARRAY(
        std::vector<std::int32_t>,
        DeserializeIntArray)} std::vector<std::vector<std::string>> StreamBuffer::DeserializeStringArrays(){
    HULL_STREAM_ARRAY(std::vector<std::string>, DeserializeStringArray)}
#undef HULL_STREAM_ARRAY

std::vector<std::byte> StreamBuffer::DeserializeByteArray() {
  // Noted before the length is read, so that a failure can restore it.
  const std::int32_t start = pos_;
  const std::int32_t count = DeserializeBytesArrayLength();
  if (count < 0) ThrowNegativeCount(count);
  if (length_ - pos_ < count) {
    // Claimed bytes that are not there: nothing is allocated for them.
    pos_ = start;
    // The sum is taken in 64 bits because a claimed length near the int32 maximum plus the 4
    // prefix bytes would overflow. It always throws here, as fewer bytes remain than claimed.
    Need(std::int64_t{count} + 4, "byte array");
  }
  std::vector<std::byte> bytes(buf_->begin() + pos_, buf_->begin() + pos_ + count);
  pos_ += count;
  return bytes;
}

Vector3 StreamBuffer::DeserializeVector3() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  return {x, y, z};
}

Vector3Int StreamBuffer::DeserializeVector3Int() {
  const std::int32_t x = ReadInteger();
  const std::int32_t y = ReadInteger();
  const std::int32_t z = ReadInteger();
  return {x, y, z};
}

// --- Writes.

void StreamBuffer::WriteArrayLength(std::int32_t length) {
  if (length < 0) throw ArgumentError("A count must not be negative.");
  // CheckedCount must run before the narrowing cast, or 40000 would turn into a negative count.
  WriteShort(static_cast<std::int16_t>(CheckedCount(static_cast<std::size_t>(length))));
}

void StreamBuffer::WriteByteArrayLength(std::int32_t length) {
  if (length < 0) throw ArgumentError("A length must not be negative.");
  WriteInteger(length);
}

void StreamBuffer::WriteBoolean(bool serObject) {
  WriteByte(serObject ? 1 : 0);
}
void StreamBuffer::WriteShort(std::int16_t serObject) {
  WriteFixed(serObject);
}
void StreamBuffer::WriteInteger(std::int32_t serObject) {
  WriteFixed(serObject);
}
void StreamBuffer::WriteLong(std::int64_t serObject) {
  WriteFixed(serObject);
}
void StreamBuffer::WriteFloat(float serObject) {
  // The bit pattern is stored, so every float, including negative zero, comes back exactly from
  // ReadFloat.
  WriteFixed(std::bit_cast<std::uint32_t>(serObject));
}
void StreamBuffer::WriteDouble(double serObject) {
  WriteFixed(std::bit_cast<std::uint64_t>(serObject));
}

void StreamBuffer::WriteByteArray(std::span<const std::byte> serObject) {
  // Tested before the size is narrowed to int32, where a larger one could change its value.
  if (serObject.size() > static_cast<std::size_t>(MaxCapacity)) {
    throw ArgumentError("A stream buffer cannot hold more than 1073741824 bytes.");
  }
  WriteByteArraySegment(serObject, 0, static_cast<std::int32_t>(serObject.size()));
}

void StreamBuffer::WriteByteArraySegment(std::span<const std::byte> serObject, std::int32_t offset,
                                         std::int32_t count) {
  CheckRange(serObject.size(), offset, count);
  Reserve(std::int64_t{pos_} + 4 + count);  // refuses before the length is written
  WriteByteArrayLength(count);
  Write(serObject, offset, count);
}

namespace {
// Measures bytes and not characters, since the count on the stream is in bytes: "é" counts as 2 in
// UTF-8.
std::size_t Utf8Count(NullableText value) {
  const std::size_t size = value.View().size();
  if (size > static_cast<std::size_t>(StreamBase::MaxCount)) {
    throw NotSupportedError(
        "Strings that exceed a UTF8-encoded byte-length of 32767 (short.MaxValue) are not supported. Yours is: " +
        std::to_string(size));
  }
  return size;
}
}  // namespace

void StreamBuffer::WriteString(NullableText value) {
  // Checked before the count is written, so a text that is too long leaves the stream unchanged.
  const std::size_t count = Utf8Count(value);
  WriteShort(static_cast<std::int16_t>(count));
  if (count > 0) Write(AsBytes(value.View()), 0, static_cast<std::int32_t>(count));
}

void StreamBuffer::WriteBooleanArray(std::span<const bool> serObject) {
  // Reserving the 2 count bytes and all elements at once limits growth to one step and refuses an
  // oversized write before the count goes out. The other flat numeric arrays do the same with
  // their element width: 100 doubles reserve 802 bytes.
  Reserve(pos_ + 2 + static_cast<std::int64_t>(CheckedCount(serObject.size())) * 1);
  WriteArrayLength(CheckedCount(serObject.size()));
  for (bool value : serObject) WriteBoolean(value);
}

void StreamBuffer::WriteShortArray(std::span<const std::int16_t> serObject) {
  Reserve(pos_ + 2 + static_cast<std::int64_t>(CheckedCount(serObject.size())) * 2);
  WriteArrayLength(CheckedCount(serObject.size()));
  for (auto value : serObject) WriteShort(value);
}

void StreamBuffer::WriteFloatArray(std::span<const float> serObject) {
  Reserve(pos_ + 2 + static_cast<std::int64_t>(CheckedCount(serObject.size())) * 4);
  WriteArrayLength(CheckedCount(serObject.size()));
  for (auto value : serObject) WriteFloat(value);
}

void StreamBuffer::WriteDoubleArray(std::span<const double> serObject) {
  Reserve(pos_ + 2 + static_cast<std::int64_t>(CheckedCount(serObject.size())) * 8);
  WriteArrayLength(CheckedCount(serObject.size()));
  for (auto value : serObject) WriteDouble(value);
}

void StreamBuffer::WriteIntegerArray(std::span<const std::int32_t> serObject) {
  Reserve(pos_ + 2 + static_cast<std::int64_t>(CheckedCount(serObject.size())) * 4);
  WriteArrayLength(CheckedCount(serObject.size()));
  for (auto value : serObject) WriteInteger(value);
}

void StreamBuffer::WriteLongArray(std::span<const std::int64_t> serObject) {
  Reserve(pos_ + 2 + static_cast<std::int64_t>(CheckedCount(serObject.size())) * 8);
  WriteArrayLength(CheckedCount(serObject.size()));
  for (auto value : serObject) WriteLong(value);
}

void StreamBuffer::WriteFloatArrays(std::span<const std::vector<float>> serObject) {
  const std::int32_t count = CheckedCount(serObject.size());
  // Checks every inner size before the outer count is written, so one inner array that is too long
  // does not leave a started outer array behind.
  for (const auto& inner : serObject) CheckedCount(inner.size());
  WriteArrayLength(count);
  // Each inner array carries its own count: {{1.0}, {}} takes 2 + (2 + 4) + 2 = 10 bytes.
  for (const auto& inner : serObject) WriteFloatArray(inner);
}

void StreamBuffer::WriteIntegerArrays(std::span<const std::vector<std::int32_t>> serObject) {
  const std::int32_t count = CheckedCount(serObject.size());
  for (const auto& inner : serObject) CheckedCount(inner.size());
  WriteArrayLength(count);
  for (const auto& inner : serObject) WriteIntegerArray(inner);
}

void StreamBuffer::WriteStringArray(std::span<const std::string> serObject) {
  const std::int32_t count = CheckedCount(serObject.size());
  // A first pass only for its checks: a text that is too long is refused before the count or any
  // earlier text is written.
  for (const auto& text : serObject) Utf8Count(text);
  WriteShort(static_cast<std::int16_t>(count));
  for (const auto& text : serObject) WriteString(text);
}

void StreamBuffer::WriteStringArrays(std::span<const std::vector<std::string>> serObject) {
  const std::int32_t count = CheckedCount(serObject.size());
  for (const auto& inner : serObject) {
    CheckedCount(inner.size());
    // Goes down to the single texts, since WriteStringArray below would find one that is too long
    // only after earlier arrays were already written.
    for (const auto& text : inner) Utf8Count(text);
  }
  WriteShort(static_cast<std::int16_t>(count));
  for (const auto& inner : serObject) WriteStringArray(inner);
}

void StreamBuffer::WriteCus(const ISerializeAble& serializeAble) {
  // Adds no count or marker, so a reader must know the record's type and read its fields in the
  // same order.
  serializeAble.Serialize(*this);
}

void StreamBuffer::WriteVector3(const Vector3& serObject) {
  // The order x, y, z must match DeserializeVector3.
  WriteFloat(serObject.x);
  WriteFloat(serObject.y);
  WriteFloat(serObject.z);
}

void StreamBuffer::WriteVector3Int(const Vector3Int& serObject) {
  WriteInteger(serObject.x);
  WriteInteger(serObject.y);
  WriteInteger(serObject.z);
}

}  // namespace hull
