#include "hull/engine/web/ByteBlock.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/io/FileStream.h"
#include "hull/base/memory/LargeBlock.h"

namespace hull::engine {

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      owned_(std::exchange(other.owned_, LargeBlock{})),
      mapped_(std::exchange(other.mapped_, false)) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    Reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    owned_ = std::exchange(other.owned_, LargeBlock{});
    mapped_ = std::exchange(other.mapped_, false);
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
  if (size_ > 0) std::memcpy(block.data, data_, size_);
  Free();
  owned_ = block;
  data_ = static_cast<std::byte*>(block.data);
  capacity_ = capacity;
  mapped_ = false;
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
  Free();
  data_ = nullptr;
  size_ = capacity_ = 0;
  owned_ = LargeBlock{};
  mapped_ = false;
}

void ByteBlock::Free() noexcept {
  if (!mapped_) {
    FreeLargeBlock(owned_);
    return;
  }
  // The view starts on the page that holds the first byte.
  const auto address = reinterpret_cast<std::uintptr_t>(data_);
  const std::uintptr_t start = address - address % SystemPageSize();
  munmap(reinterpret_cast<void*>(start), capacity_ + (address - start));
}

ByteBlock ByteBlock::MapFile(const FileStream& file, std::int64_t offset, std::size_t length) {
  const int fd = file.Descriptor();
  if (fd < 0) throw IoError("Cannot map a closed file: " + file.Path());
  if (offset < 0) throw ArgumentError("A file's view can't start before the file.");
  ByteBlock block;
  if (length == 0) return block;
  struct stat status {};
  if (fstat(fd, &status) != 0) throw IoError("Cannot map '" + file.Path() + "': " + std::strerror(errno));
  const auto fileLength = static_cast<std::uint64_t>(status.st_size);
  if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(offset) > fileLength ||
      length > fileLength - static_cast<std::uint64_t>(offset)) {
    throw IoError("Cannot map " + std::to_string(length) + " bytes of '" + file.Path() + "' from " +
                  std::to_string(offset) + ": it holds " + std::to_string(fileLength) + ".");
  }
  const auto start = static_cast<std::uint64_t>(offset) - static_cast<std::uint64_t>(offset) % SystemPageSize();
  const auto skip = static_cast<std::size_t>(static_cast<std::uint64_t>(offset) - start);
  // Private and writable: the block's room may be written like any other's, which copies the
  // page written and changes this view alone.
  void* view = mmap(nullptr, length + skip, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, static_cast<off_t>(start));
  if (view == MAP_FAILED) throw IoError("Cannot map '" + file.Path() + "': " + std::strerror(errno));
#ifdef MADV_POPULATE_READ
  // The cached pages are mapped now, by the caller's thread, for reading and without a copy, and not
  // one by one on first use. A system that can't do this maps them on first use instead.
  madvise(view, length + skip, MADV_POPULATE_READ);
#endif
  block.data_ = static_cast<std::byte*>(view) + skip;
  block.capacity_ = length;
  block.mapped_ = true;
  return block;
}

}  // namespace hull::engine
