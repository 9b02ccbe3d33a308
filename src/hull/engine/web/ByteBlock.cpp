#include "hull/engine/web/ByteBlock.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/memory/LargeBlock.h"

namespace hull::engine {

namespace {
// Blocks start on a page, so that the system copies into them at full speed.
constexpr std::size_t kAlign = 4096;
}  // namespace

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    Reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

ByteBlock::~ByteBlock() {
  Reset();
}

void ByteBlock::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto* block = static_cast<std::byte*>(AllocateLargeBlock(capacity, kAlign));
  if (size_ > 0) std::memcpy(block, data_, size_);
  FreeLargeBlock(data_, capacity_, kAlign);
  data_ = block;
  capacity_ = capacity;
}

void ByteBlock::Append(std::span<const std::byte> bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > capacity_ - size_) {
    if (bytes.size() > static_cast<std::size_t>(-1) - size_) throw std::bad_alloc();
    const std::size_t needed = size_ + bytes.size();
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
  FreeLargeBlock(data_, capacity_, kAlign);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

}  // namespace hull::engine
