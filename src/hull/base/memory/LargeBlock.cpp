#include "hull/base/memory/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace hull {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// From this size on a block its owner fills is asked for as whole large pages. A fresh large page
// costs about as much as 30 to 40 small ones, so a block of 512 KiB (128 small pages) gains by it.
constexpr std::size_t kFilledInLargePagesFrom = std::size_t{512} << 10;

bool TakesLargePages(std::size_t size) {
  return size >= kLargePage;
}
std::size_t AlignmentFor(std::size_t size, std::size_t align) {
  return TakesLargePages(size) ? std::max(align, kLargePage) : align;
}
std::size_t WholeLargePages(std::size_t size) {
  if (size > static_cast<std::size_t>(-1) - kLargePage) return size;
  return (size + kLargePage - 1) / kLargePage * kLargePage;
}
}  // namespace

std::size_t LargeBlockCapacity(std::size_t size) noexcept {
  return TakesLargePages(size) ? WholeLargePages(size) : size;
}

std::size_t FilledBlockSize(std::size_t size) noexcept {
  return size >= kFilledInLargePagesFrom ? WholeLargePages(size) : size;
}

void* AllocateLargeBlock(std::size_t size, std::size_t align) {
  const std::size_t alignment = AlignmentFor(size, align);
  const std::size_t capacity = LargeBlockCapacity(size);
  void* block = alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(capacity, std::align_val_t(alignment))
                                                             : ::operator new(capacity);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only a hint: where large pages are off, the block is backed by small ones as any other.
  if (TakesLargePages(size)) madvise(block, capacity / kLargePage * kLargePage, MADV_HUGEPAGE);
#endif
  return block;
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

void FreeLargeBlock(void* block, std::size_t size, std::size_t align) noexcept {
  if (block == nullptr) return;
  const std::size_t alignment = AlignmentFor(size, align);
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete(block, std::align_val_t(alignment));
  } else {
    ::operator delete(block);
  }
}

}  // namespace hull
