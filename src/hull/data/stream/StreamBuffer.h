#pragma once

#include "hull/base/io/ByteStream.h"
#include "hull/base/memory/Ref.h"
#include "hull/data/stream/StreamBase.h"

namespace hull {

/// The growable in-memory implementation of StreamBase: a byte array (its size is the capacity),
/// a position and a length, with 0 <= Position <= Length <= capacity after every operation.
/// Writing below Length overwrites in place; writing past it extends it. The capacity doubles as
/// needed and never shrinks; it can't exceed MaxCapacity.
///
/// Every refused call throws and changes nothing: a negative size, position, offset or count
/// throws ArgumentError, growth past MaxCapacity ArgumentError, a range outside a caller's span
/// ArgumentError. Not synchronised: one thread at a time.
class StreamBuffer final : public StreamBase {
 public:
  using Storage = std::vector<std::byte>;
  static constexpr std::int64_t MaxCapacity = std::int64_t{1} << 30;

  /// Empty, with room for `size` bytes.
  explicit StreamBuffer(std::int32_t size);
  /// Over the caller's array without a copy: Length is its size, Position 0. The array is shared,
  /// and sees the writes, until the buffer has to grow. Null throws NullError.
  explicit StreamBuffer(Ref<Storage> buf);

  bool CanRead() const { return true; }
  bool CanSeek() const { return true; }
  bool CanWrite() const { return true; }
  std::int32_t Length() const { return length_; }

  std::int32_t Position() const override { return pos_; }
  /// Past Length, the length grows to `value` (and the capacity with it); the bytes in between are
  /// what the storage held there, zeros where nothing was ever written.
  void SetPosition(std::int32_t value) override;
  void ResetPos() { pos_ = 0; }

  /// A copy of the Length content bytes.
  std::vector<std::byte> ToArray() const;
  /// A copy of the bytes from Position to Length.
  std::vector<std::byte> ToArrayFromPos() const;
  /// Moves the unread bytes to the front; then Position is 0 and Length their count.
  void Compact();
  /// The storage itself; its size is the capacity, not Length.
  const Ref<Storage>& GetBuffer() const { return buf_; }
  /// Sets `offset` to Position, moves Position `length` further (growing as SetPosition does) and
  /// returns the storage, for the caller to fill those bytes in place.
  const Ref<Storage>& GetBufferAndAdvance(std::int32_t length, std::int32_t& offset);
  void Flush() {}
  /// Moves to `offset` from the origin. Throws ArgumentError "Invalid seek origin", "Seek before
  /// begin" or "Seek after end": unlike SetPosition, seeking never extends the data.
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
  /// Cuts or extends the content; a Position beyond it is pulled back.
  void SetLength(std::int64_t value);
  void SetCapacityMinimum(std::int32_t neededSize);

  /// Copies up to `count` bytes from Position into `buffer` at `offset`; returns the count copied,
  /// 0 at the end.
  std::int32_t Read(std::span<std::byte> buffer, std::int32_t offset, std::int32_t count);
  /// Writes `count` bytes of `buffer` from `srcOffset` at Position.
  void Write(std::span<const std::byte> buffer, std::int32_t srcOffset, std::int32_t count);
  /// The byte at Position. At the end it throws EndOfStreamError naming the position and length.
  std::uint8_t ReadByte();
  void WriteByte(std::uint8_t value);
  void WriteBytes(std::uint8_t v0, std::uint8_t v1);
  void WriteBytes(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2);
  void WriteBytes(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2, std::uint8_t v3);
  void WriteBytes(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2, std::uint8_t v3, std::uint8_t v4, std::uint8_t v5,
                  std::uint8_t v6, std::uint8_t v7);

  bool DeserializeBoolean() override;
  std::vector<bool> DeserializeBooleanArray() override;
  std::uint8_t DeserializeByte() override;
  std::vector<std::byte> DeserializeByteArray() override;
  std::int16_t DeserializeShort() override;
  std::vector<std::int16_t> DeserializeShortArray() override;
  float DeserializeFloat() override;
  std::vector<float> DeserializeFloatArray() override;
  std::vector<std::vector<float>> DeserializeFloatArrays() override;
  double DeserializeDouble() override;
  std::vector<double> DeserializeDoubleArray() override;
  std::int32_t DeserializeInteger() override;
  std::vector<std::int32_t> DeserializeIntArray() override;
  std::vector<std::vector<std::int32_t>> DeserializeIntArrays() override;
  std::int64_t DeserializeLong() override;
  std::vector<std::int64_t> DeserializeLongArray() override;
  std::string DeserializeString() override;
  std::vector<std::string> DeserializeStringArray() override;
  std::vector<std::vector<std::string>> DeserializeStringArrays() override;
  Vector3 DeserializeVector3() override;
  Vector3Int DeserializeVector3Int() override;

  using StreamBase::WriteBooleanArray;
  void WriteBoolean(bool serObject) override;
  void WriteBooleanArray(std::span<const bool> serObject) override;
  void WriteByteArray(std::span<const std::byte> serObject) override;
  void WriteShort(std::int16_t serObject) override;
  void WriteShortArray(std::span<const std::int16_t> serObject) override;
  void WriteFloat(float serObject) override;
  void WriteFloatArray(std::span<const float> serObject) override;
  void WriteFloatArrays(std::span<const std::vector<float>> serObject) override;
  void WriteDouble(double serObject) override;
  void WriteDoubleArray(std::span<const double> serObject) override;
  void WriteInteger(std::int32_t serObject) override;
  void WriteIntegerArray(std::span<const std::int32_t> serObject) override;
  void WriteIntegerArrays(std::span<const std::vector<std::int32_t>> serObject) override;
  void WriteLong(std::int64_t serObject) override;
  void WriteLongArray(std::span<const std::int64_t> serObject) override;
  void WriteString(NullableText value) override;
  void WriteStringArray(std::span<const std::string> serObject) override;
  void WriteStringArrays(std::span<const std::vector<std::string>> serObject) override;
  void WriteCus(const ISerializeAble& serializeAble) override;
  void WriteVector3(const Vector3& serObject) override;
  void WriteVector3Int(const Vector3Int& serObject) override;

 protected:
  std::int16_t DeserializeArrayLength() override;
  std::int32_t DeserializeBytesArrayLength() override;
  bool ReadBoolean() override;
  std::int16_t ReadShort() override;
  float ReadFloat() override;
  double ReadDouble() override;
  std::int32_t ReadInteger() override;
  std::int64_t ReadLong() override;
  std::string ReadString() override;
  void DeserializeCusInto(ISerializeAble& record) override;
  void WriteArrayLength(std::int32_t length) override;
  void WriteByteArrayLength(std::int32_t length) override;
  void WriteByteArraySegment(std::span<const std::byte> serObject, std::int32_t offset, std::int32_t count) override;

 private:
  bool AtEnd() const { return pos_ >= length_; }
  /// Grows the storage to hold `needed` bytes; throws before changing anything when it can't.
  void Reserve(std::int64_t needed);
  /// Makes room for `count` bytes at Position and returns where they go; Length and Position
  /// move past them.
  std::byte* Extend(std::int64_t count);
  /// Throws EndOfStreamError unless `count` bytes remain.
  void Need(std::int64_t count, const char* what) const;
  template <class U>
  U ReadFixed(const char* what);
  template <class U>
  void WriteFixed(U value);

  Ref<Storage> buf_;
  std::int32_t pos_ = 0;
  std::int32_t length_ = 0;
};

}  // namespace hull
