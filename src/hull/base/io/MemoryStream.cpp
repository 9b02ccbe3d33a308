#include "hull/base/io/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "hull/base/error/Error.h"

namespace hull {

MemoryStream::MemoryStream(std::vector<std::byte> bytes)
    : owned_(std::move(bytes)),
      capacity_(static_cast<std::int64_t>(owned_.size())),
      length_(static_cast<std::int64_t>(owned_.size())) {}

MemoryStream::MemoryStream(std::span<std::byte> buffer, bool writable)
    : fixed_(buffer.data()),
      capacity_(static_cast<std::int64_t>(buffer.size())),
      length_(static_cast<std::int64_t>(buffer.size())),
      expandable_(false),
      writable_(writable) {}

MemoryStream::MemoryStream(std::span<const std::byte> buffer)
    : fixedRead_(buffer.data()),
      capacity_(static_cast<std::int64_t>(buffer.size())),
      length_(static_cast<std::int64_t>(buffer.size())),
      expandable_(false),
      writable_(false) {}

void MemoryStream::CheckOpen() const {
  if (closed_) throw DisposedError("Stream is closed.");
}

std::size_t MemoryStream::Read(std::span<std::byte> buffer) {
  CheckOpen();
  if (position_ >= length_) return 0;
  std::size_t count = std::min(buffer.size(), static_cast<std::size_t>(length_ - position_));
  if (count) std::memcpy(buffer.data(), base() + position_, count);
  position_ += static_cast<std::int64_t>(count);
  return count;
}

void MemoryStream::EnsureCapacity(std::int64_t needed) {
  if (needed <= capacity_) return;
  if (!expandable_) throw NotSupportedError("Memory stream is not expandable.");
  std::int64_t grown = std::max<std::int64_t>({needed, capacity_ * 2, 256});
  owned_.resize(static_cast<std::size_t>(grown));
  capacity_ = grown;
}

void MemoryStream::Write(std::span<const std::byte> bytes) {
  CheckOpen();
  if (!writable_) throw NotSupportedError("Stream does not support writing.");
  if (bytes.empty()) return;
  if (static_cast<std::uint64_t>(bytes.size()) >
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - position_)) {
    throw OverflowError("Stream would grow too long.");
  }
  std::int64_t end = position_ + static_cast<std::int64_t>(bytes.size());
  EnsureCapacity(end);
  std::byte* data = fixed_ ? fixed_ : owned_.data();
  // A write past the end leaves a gap that reads as zeros.
  if (position_ > length_) std::memset(data + length_, 0, static_cast<std::size_t>(position_ - length_));
  std::memcpy(data + position_, bytes.data(), bytes.size());
  position_ = end;
  length_ = std::max(length_, end);
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  CheckOpen();
  std::int64_t start = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position_ : length_;
  if ((offset < 0 && start + offset < 0) || (offset > 0 && start > std::numeric_limits<std::int64_t>::max() - offset)) {
    throw ArgumentError("Seek position is out of range.");
  }
  position_ = start + offset;
  return position_;
}

std::int64_t MemoryStream::Position() const {
  CheckOpen();
  return position_;
}

std::int64_t MemoryStream::Length() const {
  CheckOpen();
  return length_;
}

void MemoryStream::SetLength(std::int64_t length) {
  CheckOpen();
  if (!writable_) throw NotSupportedError("Stream does not support writing.");
  if (length < 0) throw ArgumentError("Length must not be negative.");
  EnsureCapacity(length);
  std::byte* data = fixed_ ? fixed_ : owned_.data();
  if (length > length_) std::memset(data + length_, 0, static_cast<std::size_t>(length - length_));
  length_ = length;
  position_ = std::min(position_, length_);
}

void MemoryStream::SetCapacity(std::int64_t capacity) {
  CheckOpen();
  if (!expandable_) throw NotSupportedError("Memory stream is not expandable.");
  if (capacity < length_) throw ArgumentError("Capacity is below the length.");
  owned_.resize(static_cast<std::size_t>(capacity));
  owned_.shrink_to_fit();
  capacity_ = capacity;
}

}  // namespace hull
