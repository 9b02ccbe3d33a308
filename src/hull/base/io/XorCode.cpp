#include "hull/base/io/XorCode.h"

#include <cstdint>
#include <cstring>

namespace hull {

XorResult XorWithCode(const std::byte* from, std::byte* to, std::size_t count, std::span<const std::byte> code,
                      std::size_t phase) noexcept {
  std::size_t i = 0;
  unsigned char seen = 0;
  if (code.size() == 4) {
    // The key as it lines up with the first byte, twice in a word.
    unsigned char turned[4];
    for (std::size_t k = 0; k < 4; ++k) turned[k] = std::to_integer<unsigned char>(code[(phase + k) % 4]);
    std::uint32_t key;
    std::memcpy(&key, turned, 4);
    const std::uint64_t wideKey = key | static_cast<std::uint64_t>(key) << 32;
    std::uint64_t any = 0;
    for (; i + 8 <= count; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, from + i, 8);
      word ^= wideKey;
      any |= word;
      std::memcpy(to + i, &word, 8);
    }
    if (i + 4 <= count) {
      std::uint32_t word;
      std::memcpy(&word, from + i, 4);
      word ^= key;
      any |= word;
      std::memcpy(to + i, &word, 4);
      i += 4;
    }
    any |= any >> 32;
    seen = static_cast<unsigned char>((any | any >> 8 | any >> 16 | any >> 24) & 0xFF);
  }
  std::size_t k = (phase + i) % code.size();
  for (; i < count; ++i) {
    const auto byte = std::to_integer<unsigned char>(from[i] ^ code[k]);
    to[i] = std::byte{byte};
    seen |= byte;
    if (++k == code.size()) k = 0;
  }
  return {k, seen};
}

}  // namespace hull
