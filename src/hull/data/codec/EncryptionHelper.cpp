/*
 * XORs bytes with a repeating code, in place or on a copy, and runs RC4. Both undo themselves when
 * repeated with the same arguments, and no state is kept from one call to the next.
 */
#include "hull/data/codec/EncryptionHelper.h"

#include <array>
#include <numeric>

#include "hull/base/error/Error.h"
#include "hull/base/io/XorCode.h"

namespace hull {

void EncryptionHelper::GetSelfXorBytes(std::span<std::byte> bytes, std::span<const std::byte> code,
                                       std::int32_t length) {
  if (code.empty()) throw ArgumentError("Code length is invalid.");
  std::size_t count = bytes.size();
  // The sign is tested before the cast, so a negative length leaves the count at the full size.
  if (length >= 0 && static_cast<std::size_t>(length) < count) count = static_cast<std::size_t>(length);
  XorWithCode(bytes.data(), bytes.data(), count, code);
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
    // The cast keeps j modulo 256 and so a valid index. With the key "A" (65), j is 65 in the
    // first round and 65 + 1 + 65 = 131 in the second.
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
    // Must follow the swap; reading the sum before or after gives the same index, but state at
    // that index may have changed.
    const std::uint8_t k = state[static_cast<std::uint8_t>(state[a] + state[b])];
    out[n] = data[n] ^ std::byte{k};
  }
  return out;
}

}  // namespace hull
