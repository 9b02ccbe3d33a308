#pragma once

#include <cstdint>

namespace hull::test {

/// Counts the allocations made on this thread through the global operator new while it lives.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::int64_t Count() const;

 private:
  std::int64_t start_;
};

}  // namespace hull::test
