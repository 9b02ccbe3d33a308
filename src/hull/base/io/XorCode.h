#pragma once

#include <cstddef>
#include <span>

namespace hull {

/// What XorWithCode leaves: the code index after the last byte, and the OR of every byte it wrote,
/// whose high bit tells whether any of them is outside ASCII.
struct XorResult {
  std::size_t phase = 0;
  unsigned char seen = 0;
};

/// Writes `count` bytes of `from` XORed with the repeating `code`, from code index `phase` (below
/// the code's size, which must not be 0), to `to`, which may be `from` itself but must not overlap
/// it otherwise. A four-byte code, the resource key, goes eight bytes a step.
XorResult XorWithCode(const std::byte* from, std::byte* to, std::size_t count, std::span<const std::byte> code,
                      std::size_t phase = 0) noexcept;

}  // namespace hull
