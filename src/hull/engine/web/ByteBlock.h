#pragma once

#include <cstddef>
#include <span>

#include "hull/base/memory/LargeBlock.h"

namespace hull::engine {

/// Bytes in one page-aligned block from AllocateLargeBlock (large pages where the system has them):
/// a received body, or a file transfer's read buffer. Unlike a vector, reserved room stays unwritten until bytes land
/// in it, so each byte of a body is written once, and bytes are copied with memcpy. Growth doubles. Move only; not
/// thread-safe, but the room past Size() may be written by whoever owns it (see Place).
class ByteBlock {
 public:
  ByteBlock() = default;
  ByteBlock(ByteBlock&& other) noexcept;
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ByteBlock(const ByteBlock&) = delete;
  ByteBlock& operator=(const ByteBlock&) = delete;
  ~ByteBlock();

  std::byte* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  bool Empty() const { return size_ == 0; }
  std::span<const std::byte> Bytes() const { return {data_, size_}; }

  /// Makes room for `capacity` bytes in all; never shrinks. Throws std::bad_alloc.
  void Reserve(std::size_t capacity);
  /// Appends a copy of `bytes`, growing as needed.
  void Append(std::span<const std::byte> bytes);
  /// Counts `count` bytes already written into the room at Data() + Size() as held. Throws
  /// OverflowError when the room is smaller.
  void Place(std::size_t count);
  /// Frees the block.
  void Reset() noexcept;

 private:
  std::byte* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  LargeBlock owned_;
};

}  // namespace hull::engine
