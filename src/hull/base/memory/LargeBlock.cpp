#include "hull/base/memory/LargeBlock.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace hull {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t AlignmentFor(std::size_t size, std::size_t align) {
  return size >= kLargePage ? std::max(align, kLargePage) : align;
}
}  // namespace

void* AllocateLargeBlock(std::size_t size, std::size_t align) {
  const std::size_t alignment = AlignmentFor(size, align);
  void* block = alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size, std::align_val_t(alignment))
                                                             : ::operator new(size);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only a hint: where large pages are off, the block is backed by small ones as any other.
  if (size >= kLargePage) madvise(block, size / kLargePage * kLargePage, MADV_HUGEPAGE);
#endif
  return block;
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
