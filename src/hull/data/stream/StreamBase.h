#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/math/Vector.h"
#include "hull/core/strings/StringHelper.h"

namespace hull {

class StreamBase;

/// A record that writes itself to a stream and reads itself back. Nothing is written around a
/// record: its bytes are exactly what Serialize writes, and DeSerialize must read them in the same
/// order.
class ISerializeAble {
 public:
  virtual ~ISerializeAble() = default;
  virtual void Serialize(StreamBase& streamBuffer) const = 0;
  virtual void DeSerialize(StreamBase& streamBuffer) = 0;
};

/// A record that the stream can create for reading: default-constructible and movable.
template <class T>
concept SerializeAbleRecord = std::derived_from<T, ISerializeAble> && std::default_initializable<T> && std::movable<T>;

/// The big-endian binary serializer contract (see docs/formats/stream.md). Counts of arrays, lists
/// and strings are 16-bit, lengths of byte arrays 32-bit.
///
/// The Deserialize operations never fail merely because the data is exhausted: at the end they give
/// zero, false, "" or an empty array. The protected Read layer fails with EndOfStreamError instead,
/// leaving the position where it was. A negative count read from the data throws FormatError (a
/// list of records comes back empty). Writes check everything first and, when they refuse, write
/// nothing: more than 32767 elements or a string of more than 32767 UTF-8 bytes throws
/// NotSupportedError, a null record NullError.
///
/// A stream is used by one thread at a time.
class StreamBase {
 public:
  /// The most elements an array or list, and the most UTF-8 bytes a string, can hold.
  static constexpr std::int32_t MaxCount = 32767;

  virtual ~StreamBase() = default;
  StreamBase(const StreamBase&) = delete;
  StreamBase& operator=(const StreamBase&) = delete;

  virtual std::int32_t Position() const = 0;
  virtual void SetPosition(std::int32_t value) = 0;

  virtual bool DeserializeBoolean() = 0;
  virtual std::vector<bool> DeserializeBooleanArray() = 0;
  virtual std::uint8_t DeserializeByte() = 0;
  virtual std::vector<std::byte> DeserializeByteArray() = 0;
  virtual std::int16_t DeserializeShort() = 0;
  virtual std::vector<std::int16_t> DeserializeShortArray() = 0;
  virtual float DeserializeFloat() = 0;
  virtual std::vector<float> DeserializeFloatArray() = 0;
  virtual std::vector<std::vector<float>> DeserializeFloatArrays() = 0;
  virtual double DeserializeDouble() = 0;
  virtual std::vector<double> DeserializeDoubleArray() = 0;
  virtual std::int32_t DeserializeInteger() = 0;
  virtual std::vector<std::int32_t> DeserializeIntArray() = 0;
  virtual std::vector<std::vector<std::int32_t>> DeserializeIntArrays() = 0;
  virtual std::int64_t DeserializeLong() = 0;
  virtual std::vector<std::int64_t> DeserializeLongArray() = 0;
  virtual std::string DeserializeString() = 0;
  virtual std::vector<std::string> DeserializeStringArray() = 0;
  virtual std::vector<std::vector<std::string>> DeserializeStringArrays() = 0;
  /// Three floats read without the end-of-data check: EndOfStreamError when they are not all there.
  virtual Vector3 DeserializeVector3() = 0;
  virtual Vector3Int DeserializeVector3Int() = 0;

  /// A new T; read from the stream only when any byte remains, so at the end it is a fresh record.
  template <SerializeAbleRecord T>
  T DeserializeCus() {
    T record{};
    DeserializeCusInto(record);
    return record;
  }
  template <SerializeAbleRecord T>
  std::vector<T> DeserializeCusArray() {
    const std::int16_t count = DeserializeArrayLength();
    if (count < 0) ThrowNegativeCount(count);
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(count));
    for (std::int16_t i = 0; i < count; ++i) result.push_back(DeserializeCus<T>());
    return result;
  }
  /// As DeserializeCusArray, but a negative count gives an empty list.
  template <SerializeAbleRecord T>
  std::vector<T> DeserializeCusList() {
    const std::int16_t count = DeserializeArrayLength();
    std::vector<T> result;
    if (count <= 0) return result;
    result.reserve(static_cast<std::size_t>(count));
    for (std::int16_t i = 0; i < count; ++i) result.push_back(DeserializeCus<T>());
    return result;
  }
  /// Each element is an int32 taken as the enumeration's value.
  template <class E>
  requires std::is_enum_v<E> std::vector<E> DeserializeEnumArray() {
    const std::int16_t count = DeserializeArrayLength();
    if (count < 0) ThrowNegativeCount(count);
    std::vector<E> result;
    result.reserve(static_cast<std::size_t>(count));
    for (std::int16_t i = 0; i < count; ++i) result.push_back(static_cast<E>(DeserializeInteger()));
    return result;
  }

  virtual void WriteBoolean(bool serObject) = 0;
  virtual void WriteBooleanArray(std::span<const bool> serObject) = 0;
  void WriteBooleanArray(const std::vector<bool>& serObject);
  /// An int32 length, then the bytes.
  virtual void WriteByteArray(std::span<const std::byte> serObject) = 0;
  virtual void WriteShort(std::int16_t serObject) = 0;
  virtual void WriteShortArray(std::span<const std::int16_t> serObject) = 0;
  virtual void WriteFloat(float serObject) = 0;
  virtual void WriteFloatArray(std::span<const float> serObject) = 0;
  virtual void WriteFloatArrays(std::span<const std::vector<float>> serObject) = 0;
  virtual void WriteDouble(double serObject) = 0;
  virtual void WriteDoubleArray(std::span<const double> serObject) = 0;
  virtual void WriteInteger(std::int32_t serObject) = 0;
  virtual void WriteIntegerArray(std::span<const std::int32_t> serObject) = 0;
  virtual void WriteIntegerArrays(std::span<const std::vector<std::int32_t>> serObject) = 0;
  virtual void WriteLong(std::int64_t serObject) = 0;
  virtual void WriteLongArray(std::span<const std::int64_t> serObject) = 0;
  /// An int16 count of UTF-8 bytes, then the bytes; a missing or empty text is the count 0.
  virtual void WriteString(NullableText value) = 0;
  virtual void WriteStringArray(std::span<const std::string> serObject) = 0;
  virtual void WriteStringArrays(std::span<const std::vector<std::string>> serObject) = 0;
  /// The record's own bytes.
  virtual void WriteCus(const ISerializeAble& serializeAble) = 0;
  virtual void WriteVector3(const Vector3& serObject) = 0;
  virtual void WriteVector3Int(const Vector3Int& serObject) = 0;

  /// An int16 count, then each record's bytes. The elements are records, or Refs or pointers to
  /// records; a null one throws NullError before anything is written.
  template <class Range>
  void WriteCusArray(const Range& serializeAbles) {
    WriteRecords(serializeAbles);
  }
  template <class Range>
  void WriteCusList(const Range& serializeAbles) {
    WriteRecords(serializeAbles);
  }
  /// An int16 count, then each value as int32.
  template <class E>
  requires std::is_enum_v<E>
  void WriteEnumArray(std::span<const E> arr) {
    WriteArrayLength(CheckedCount(arr.size()));
    for (E value : arr) WriteInteger(static_cast<std::int32_t>(value));
  }
  template <class E>
  requires std::is_enum_v<E>
  void WriteEnumArray(const std::vector<E>& arr) { WriteEnumArray(std::span<const E>(arr)); }

 protected:
  StreamBase() = default;

  /// An int16 count (0 at the end of the data).
  virtual std::int16_t DeserializeArrayLength() = 0;
  /// An int32 length (0 at the end of the data).
  virtual std::int32_t DeserializeBytesArrayLength() = 0;
  virtual bool ReadBoolean() = 0;
  virtual std::int16_t ReadShort() = 0;
  virtual float ReadFloat() = 0;
  virtual double ReadDouble() = 0;
  virtual std::int32_t ReadInteger() = 0;
  virtual std::int64_t ReadLong() = 0;
  virtual std::string ReadString() = 0;
  /// Reads `record` unless the data is exhausted.
  virtual void DeserializeCusInto(ISerializeAble& record) = 0;

  /// Writes an int16 count; more than MaxCount throws NotSupportedError, a negative one ArgumentError.
  virtual void WriteArrayLength(std::int32_t length) = 0;
  virtual void WriteByteArrayLength(std::int32_t length) = 0;
  /// An int32 count, then `count` bytes of `serObject` from `offset`. A range outside the array
  /// throws ArgumentError.
  virtual void WriteByteArraySegment(std::span<const std::byte> serObject, std::int32_t offset, std::int32_t count) = 0;

  /// `size` as a count; more than MaxCount throws NotSupportedError.
  static std::int32_t CheckedCount(std::size_t size);
  [[noreturn]] static void ThrowNegativeCount(std::int32_t count);

 private:
  template <class E>
  static const ISerializeAble& Record(const E& element) {
    if constexpr (std::is_base_of_v<ISerializeAble, E>) {
      return element;
    } else {
      if (!element) throw NullError("A record to write is null.");
      return *element;
    }
  }
  template <class Range>
  void WriteRecords(const Range& records) {
    std::size_t size = 0;
    for (const auto& element : records) {
      Record(element);
      ++size;
    }
    WriteShort(static_cast<std::int16_t>(CheckedCount(size)));
    for (const auto& element : records) WriteCus(Record(element));
  }
};

}  // namespace hull
