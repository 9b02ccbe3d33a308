#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "hull/base/memory/LargeBlock.h"

namespace hull {

/// Memory handed out in pieces from a few large blocks and given back only all at once, when the
/// arena goes. For many small records that live exactly as long as one owner: each piece costs no
/// allocation of its own, and the whole lot is freed in as many steps as there are blocks. Pieces
/// never move. Not copyable; one thread at a time.
class ByteArena {
 public:
  ByteArena() = default;
  ByteArena(const ByteArena&) = delete;
  ByteArena& operator=(const ByteArena&) = delete;
  ByteArena(ByteArena&& other) noexcept
      : newest_(std::exchange(other.newest_, nullptr)),
        next_(std::exchange(other.next_, nullptr)),
        end_(std::exchange(other.end_, nullptr)),
        grown_(std::exchange(other.grown_, 0)) {}
  ByteArena& operator=(ByteArena&& other) noexcept {
    if (this != &other) {
      Free();
      newest_ = std::exchange(other.newest_, nullptr);
      next_ = std::exchange(other.next_, nullptr);
      end_ = std::exchange(other.end_, nullptr);
      grown_ = std::exchange(other.grown_, 0);
    }
    return *this;
  }
  ~ByteArena() { Free(); }

  /// `size` bytes aligned to `align` (a power of two, at most that of std::max_align_t), valid
  /// until the arena goes. A size of 0 gives a valid pointer that must not be read.
  std::byte* Allocate(std::size_t size, std::size_t align = alignof(std::max_align_t)) {
    const std::size_t left = static_cast<std::size_t>(end_ - next_);
    std::size_t padding = Padding(next_, align);
    // Aligning may take more than the block has left.
    if (next_ == nullptr || padding > left || size > left - padding) {
      AddBlock(size + align);
      padding = Padding(next_, align);
    }
    std::byte* at = next_ + padding;
    next_ = at + size;
    return at;
  }

  /// Makes room for `size` more bytes in one block, so that pieces of up to that much in all take
  /// no further block: an owner that knows it will hold much skips the small blocks of the start.
  void Reserve(std::size_t size) {
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < size) AddBlock(size);
  }

  /// Bytes taken from the system so far, the blocks' heads included.
  std::size_t Reserved() const { return grown_; }

 private:
  struct Block {
    Block* older;
    LargeBlock memory;
  };
  static constexpr std::size_t kFirstBlock = std::size_t{16} << 10;
  static constexpr std::size_t kLargestBlock = std::size_t{4} << 20;

  static std::size_t Padding(const std::byte* at, std::size_t align) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return (align - address % align) % align;
  }

  // Blocks double up to a ceiling, so that a large owner takes few blocks and a small one little memory.
  void AddBlock(std::size_t atLeast) {
    const LargeBlock taken =
        AllocateLargeBlock(std::max(sizeof(Block) + atLeast, std::clamp(grown_, kFirstBlock, kLargestBlock)),
                           alignof(std::max_align_t), BlockUse::Filled);
    auto* memory = static_cast<std::byte*>(taken.data);
    auto* block = ::new (static_cast<void*>(memory)) Block{newest_, taken};
    newest_ = block;
    next_ = memory + sizeof(Block);
    end_ = memory + taken.capacity;
    grown_ += taken.capacity;
  }

  void Free() noexcept {
    for (Block* block = newest_; block != nullptr;) {
      Block* older = block->older;
      const LargeBlock memory = block->memory;
      FreeLargeBlock(memory);
      block = older;
    }
    newest_ = nullptr;
    next_ = end_ = nullptr;
    grown_ = 0;
  }

  Block* newest_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t grown_ = 0;
};

}  // namespace hull
