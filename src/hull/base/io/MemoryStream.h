#pragma once

#include "hull/base/io/ByteStream.h"

namespace hull {

/// A stream over bytes in memory. Either growable (it owns its bytes and grows as it is written)
/// or over a caller's fixed buffer, which must outlive the stream: its length starts as the
/// buffer's size, and writing or setting a length beyond the buffer throws NotSupportedError.
class MemoryStream : public ByteStream {
 public:
  /// Growable and empty.
  MemoryStream() = default;
  /// Growable, holding `bytes`, positioned at 0.
  explicit MemoryStream(std::vector<std::byte> bytes);
  /// Over a writable fixed buffer; with `writable` false the stream only reads.
  explicit MemoryStream(std::span<std::byte> buffer, bool writable = true);
  /// Over a read-only fixed buffer.
  explicit MemoryStream(std::span<const std::byte> buffer);

  bool CanRead() const override { return !closed_; }
  bool CanWrite() const override { return !closed_ && writable_; }
  bool CanSeek() const override { return !closed_; }
  bool IsClosed() const override { return closed_; }
  bool Expandable() const { return expandable_; }

  std::size_t Read(std::span<std::byte> buffer) override;
  void Write(std::span<const std::byte> bytes) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;
  void SetLength(std::int64_t length) override;
  void Flush() override {}
  void Close() override { closed_ = true; }

  /// The bytes from 0 to the length; valid until the next write or length change. Readable after Close.
  std::span<const std::byte> Data() const { return {base(), static_cast<std::size_t>(length_)}; }
  std::vector<std::byte> ToVector() const { return {Data().begin(), Data().end()}; }
  std::int64_t Capacity() const { return capacity_; }
  /// Reserves room; growable streams only (NotSupportedError otherwise). Never below the length.
  void SetCapacity(std::int64_t capacity);

 private:
  const std::byte* base() const { return fixedRead_ ? fixedRead_ : (fixed_ ? fixed_ : owned_.data()); }
  void CheckOpen() const;
  void EnsureCapacity(std::int64_t needed);

  std::vector<std::byte> owned_;
  std::byte* fixed_ = nullptr;
  const std::byte* fixedRead_ = nullptr;
  std::int64_t capacity_ = 0;
  std::int64_t length_ = 0;
  std::int64_t position_ = 0;
  bool expandable_ = true;
  bool writable_ = true;
  bool closed_ = false;
};

}  // namespace hull
