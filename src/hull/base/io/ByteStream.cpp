#include "hull/base/io/ByteStream.h"

#include <array>

#include "hull/base/error/Error.h"

namespace hull {

void ByteStream::ReadExactly(std::span<std::byte> buffer) {
  while (!buffer.empty()) {
    std::size_t count = Read(buffer);
    if (count == 0) throw EndOfStreamError("Unexpected end of stream.");
    buffer = buffer.subspan(count);
  }
}

std::int32_t ByteStream::ReadByte() {
  std::byte value{};
  return Read(std::span<std::byte>(&value, 1)) == 0 ? -1 : static_cast<std::int32_t>(value);
}

void ByteStream::WriteByte(std::uint8_t value) {
  std::byte b{value};
  Write(std::span<const std::byte>(&b, 1));
}

std::vector<std::byte> ByteStream::ReadToEnd() {
  std::vector<std::byte> result;
  if (CanSeek()) {
    std::int64_t remaining = Length() - Position();
    if (remaining > 0) result.reserve(static_cast<std::size_t>(remaining));
  }
  std::array<std::byte, 16384> chunk;
  while (std::size_t count = Read(chunk)) result.insert(result.end(), chunk.begin(), chunk.begin() + count);
  return result;
}

std::int64_t ByteStream::CopyTo(ByteStream& target) {
  std::array<std::byte, 16384> chunk;
  std::int64_t total = 0;
  while (std::size_t count = Read(chunk)) {
    target.Write(std::span<const std::byte>(chunk.data(), count));
    total += static_cast<std::int64_t>(count);
  }
  return total;
}

ForwardingByteStream::ForwardingByteStream(std::shared_ptr<ByteStream> inner) : inner_(std::move(inner)) {
  if (!inner_) throw NullError("Inner stream is null.");
}

}  // namespace hull
