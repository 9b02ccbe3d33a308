#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace hull {

enum class SeekOrigin { Begin, Current, End };

/// A sequence of bytes with a position. Every operation throws: DisposedError once closed,
/// NotSupportedError for a capability the stream lacks (see CanRead, CanWrite, CanSeek),
/// ArgumentError for a negative position or length, IoError when the device fails.
/// A stream is used by one thread at a time.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  ByteStream() = default;
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
  virtual bool CanSeek() const = 0;
  virtual bool IsClosed() const = 0;

  /// Reads up to `buffer.size()` bytes at the position and advances it. Returns the count read,
  /// which is 0 only at the end of the stream (or for an empty buffer); it may be short.
  virtual std::size_t Read(std::span<std::byte> buffer) = 0;
  /// Writes all of `bytes` at the position and advances it; never writes part silently.
  virtual void Write(std::span<const std::byte> bytes) = 0;
  /// Moves the position and returns the new one. A position past the end is allowed; a write
  /// there fills the gap with zeros.
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  virtual std::int64_t Position() const = 0;
  void SetPosition(std::int64_t position) { Seek(position, SeekOrigin::Begin); }
  virtual std::int64_t Length() const = 0;
  /// Cuts or extends (with zeros) the stream; a position beyond the new end moves to it.
  virtual void SetLength(std::int64_t length) = 0;
  /// Hands buffered writes to the device.
  virtual void Flush() = 0;
  /// Flush, then waits until the device holds the bytes durably. Streams without a durable
  /// device only flush.
  virtual void Sync() { Flush(); }
  /// Flushes and releases the device; reports a failure of either. Closing twice does nothing.
  virtual void Close() = 0;

  /// Reads exactly `buffer.size()` bytes; throws EndOfStreamError when the stream ends first.
  void ReadExactly(std::span<std::byte> buffer);
  /// The next byte (0 to 255), or -1 at the end.
  std::int32_t ReadByte();
  void WriteByte(std::uint8_t value);
  /// Everything from the position to the end.
  std::vector<std::byte> ReadToEnd();
  /// Copies from the position to the end into `target`; returns the count copied.
  std::int64_t CopyTo(ByteStream& target);
};

/// Passes every call to another stream, so that a wrapper overrides only what it changes.
/// Holds the inner stream strongly.
class ForwardingByteStream : public ByteStream {
 public:
  explicit ForwardingByteStream(std::shared_ptr<ByteStream> inner);

  bool CanRead() const override { return inner_->CanRead(); }
  bool CanWrite() const override { return inner_->CanWrite(); }
  bool CanSeek() const override { return inner_->CanSeek(); }
  bool IsClosed() const override { return inner_->IsClosed(); }
  std::size_t Read(std::span<std::byte> buffer) override { return inner_->Read(buffer); }
  void Write(std::span<const std::byte> bytes) override { inner_->Write(bytes); }
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override { return inner_->Seek(offset, origin); }
  std::int64_t Position() const override { return inner_->Position(); }
  std::int64_t Length() const override { return inner_->Length(); }
  void SetLength(std::int64_t length) override { inner_->SetLength(length); }
  void Flush() override { inner_->Flush(); }
  void Sync() override { inner_->Sync(); }
  void Close() override { inner_->Close(); }

  ByteStream& Inner() const { return *inner_; }

 private:
  std::shared_ptr<ByteStream> inner_;
};

/// The bytes of a text, without a copy.
inline std::span<const std::byte> AsBytes(std::string_view text) {
  return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

}  // namespace hull
