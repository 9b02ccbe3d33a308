#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace hull::test {

/// `size` letters in a pattern that doesn't repeat within a page, so that a byte out of place shows.
inline std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return text;
}

/// The bytes as text, for comparing them with a string.
inline std::string Text(std::span<const std::byte> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace hull::test
