/*
 * Keeps a growable run of bytes in a single owned block, with the held bytes at the front and
 * unwritten room behind them. Append copies bytes in and grows through Reserve, while Place only
 * counts bytes that were written straight into the room. The size never exceeds the capacity, so
 * their difference can't wrap.
 */
#include "hull/engine/web/ByteBlock.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/memory/LargeBlock.h"

namespace hull::engine {

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      owned_(std::exchange(other.owned_, LargeBlock{})) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  // Without this check, Reset would free the very block about to be taken over.
  if (this != &other) {
    Reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    owned_ = std::exchange(other.owned_, LargeBlock{});
  }
  return *this;
}

ByteBlock::~ByteBlock() {
  Reset();
}

void ByteBlock::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  // Blocks start on a page, so that the system copies into them at full speed.
  const LargeBlock block = AllocateLargeBlock(capacity, SystemPageSize(), BlockUse::Partial);
  // Only counted bytes move to the new block, so Place must come before any growth.
  if (size_ > 0) std::memcpy(block.data, data_, size_);
  FreeLargeBlock(owned_);
  owned_ = block;
  data_ = static_cast<std::byte*>(block.data);
  capacity_ = capacity;
}

void ByteBlock::Append(std::span<const std::byte> bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > capacity_ - size_) {
    if (bytes.size() > static_cast<std::size_t>(-1) - size_) throw std::bad_alloc();
    const std::size_t needed = size_ + bytes.size();
    // With 90 of 100 bytes held, adding 20 reserves 200, while adding 150 reserves 240.
    Reserve(std::max(needed, capacity_ <= static_cast<std::size_t>(-1) / 2 ? capacity_ * 2 : needed));
  }
  std::memcpy(data_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void ByteBlock::Place(std::size_t count) {
  if (count > capacity_ - size_) throw OverflowError("More bytes placed than the block has room for.");
  size_ += count;
}

void ByteBlock::Reset() noexcept {
  FreeLargeBlock(owned_);
  data_ = nullptr;
  size_ = capacity_ = 0;
  owned_ = LargeBlock{};
}

}  // namespace hull::engine
