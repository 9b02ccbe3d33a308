// Replaces the global allocation functions of the core test program with counting ones.

#include "core/log/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Kept per thread, so work on other threads doesn't disturb a count. It is never reset; each
// counter subtracts the value it started from.
thread_local std::int64_t allocations = 0;
// How many counters live on this thread. A number rather than a flag lets them nest.
thread_local int counters = 0;

void* Allocate(std::size_t size) {
  if (counters > 0) ++allocations;
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counters > 0) ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc is given a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16
  // = 32. Size 0 stays 0 and is replaced by one full alignment below.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Allocate reports failure by throwing, while this form has to return null.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  // Memory from aligned_alloc is released by plain free, so the delete forms can all do the same.
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace hull::test {

AllocationCounter::AllocationCounter() : start_(allocations) {
  ++counters;
}

AllocationCounter::~AllocationCounter() {
  --counters;
}

std::int64_t AllocationCounter::Count() const {
  return allocations - start_;
}

}  // namespace hull::test
