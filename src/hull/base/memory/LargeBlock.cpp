#include "hull/base/memory/LargeBlock.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace hull {

namespace {
constexpr std::size_t kDefaultLargePage = std::size_t{2} << 20;

// The one size rule: from this size on, a block takes whole large pages. A fresh large page costs
// about as much to fill as 30 to 40 small ones, so a block its owner fills gains by it from a
// quarter of a large page (128 small pages of 4 KiB under a 2 MiB page).
std::size_t WholePagesFrom(BlockUse use) {
  return use == BlockUse::Filled ? LargePageSize() / 4 : LargePageSize();
}
}  // namespace

std::size_t LargePageSize() noexcept {
  static const std::size_t size = [] {
#if defined(__linux__)
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
    unsigned long long bytes = 0;
    if (file >> bytes && bytes >= 4096 && std::has_single_bit(bytes) && bytes <= (std::uint64_t{1} << 30)) {
      return static_cast<std::size_t>(bytes);
    }
#endif
    return kDefaultLargePage;
  }();
  return size;
}

LargeBlock AllocateLargeBlock(std::size_t size, std::size_t align, BlockUse use) {
  const std::size_t page = LargePageSize();
  LargeBlock block;
  block.capacity = size;
  block.alignment = align;
  const bool whole = size >= WholePagesFrom(use) && size <= static_cast<std::size_t>(-1) - page;
  if (whole) {
    block.capacity = (size + page - 1) / page * page;
    block.alignment = std::max(align, page);
  }
  block.data = block.alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                   ? ::operator new(block.capacity, std::align_val_t(block.alignment))
                   : ::operator new(block.capacity);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only a hint: where large pages are off, the block is backed by small ones as any other.
  if (whole) madvise(block.data, block.capacity, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLargeBlock(const LargeBlock& block) noexcept {
  if (block.data == nullptr) return;
  if (block.alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete(block.data, std::align_val_t(block.alignment));
  } else {
    ::operator delete(block.data);
  }
}

std::size_t SystemPageSize() noexcept {
#if defined(__linux__)
  static const std::size_t size = [] {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
  }();
  return size;
#else
  return 4096;
#endif
}

void PrepareForWriting(void* block, std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // madvise takes whole pages: the pages wholly inside the range.
  const std::uintptr_t page = SystemPageSize();
  const auto begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace hull
