#include "hull/data/codec/EncryptionHelper.h"

#include <array>
#include <numeric>

#include "hull/base/error/Error.h"

namespace hull {

std::size_t detail::XorWithCode(std::span<std::byte> bytes, std::span<const std::byte> code, std::size_t phase) {
  const std::size_t period = code.size();
  if (period == 4) {
    // The resource key: four bytes, masked a word at a time.
    std::array<std::byte, 4> word{};
    for (std::size_t i = 0; i < 4; ++i) word[i] = code[(phase + i) % 4];
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
      bytes[i] ^= word[0];
      bytes[i + 1] ^= word[1];
      bytes[i + 2] ^= word[2];
      bytes[i + 3] ^= word[3];
    }
    for (std::size_t j = 0; i < bytes.size(); ++i, ++j) bytes[i] ^= word[j];
    return (phase + bytes.size()) % 4;
  }
  std::size_t k = phase;
  for (auto& value : bytes) {
    value ^= code[k];
    if (++k == period) k = 0;
  }
  return k;
}

void EncryptionHelper::GetSelfXorBytes(std::span<std::byte> bytes, std::span<const std::byte> code,
                                       std::int32_t length) {
  if (code.empty()) throw ArgumentError("Code length is invalid.");
  std::size_t count = bytes.size();
  if (length >= 0 && static_cast<std::size_t>(length) < count) count = static_cast<std::size_t>(length);
  detail::XorWithCode(bytes.first(count), code, 0);
}

std::vector<std::byte> EncryptionHelper::GetXorBytes(std::span<const std::byte> bytes, std::span<const std::byte> code,
                                                     std::int32_t length) {
  std::vector<std::byte> copy(bytes.begin(), bytes.end());
  GetSelfXorBytes(copy, code, length);
  return copy;
}

std::vector<std::byte> EncryptionHelper::RC4Encrypt(std::string_view key, std::span<const std::byte> data) {
  if (key.empty()) throw ArgumentError("The RC4 key is empty.");
  // Key schedule.
  std::array<std::uint8_t, 256> state;
  std::iota(state.begin(), state.end(), std::uint8_t{0});
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < 256; ++i) {
    j = static_cast<std::uint8_t>(j + state[i] + static_cast<std::uint8_t>(key[i % key.size()]));
    std::swap(state[i], state[j]);
  }
  // Key stream.
  std::vector<std::byte> out(data.size());
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  for (std::size_t n = 0; n < data.size(); ++n) {
    a = static_cast<std::uint8_t>(a + 1);
    b = static_cast<std::uint8_t>(b + state[a]);
    std::swap(state[a], state[b]);
    const std::uint8_t k = state[static_cast<std::uint8_t>(state[a] + state[b])];
    out[n] = data[n] ^ std::byte{k};
  }
  return out;
}

}  // namespace hull
