#pragma once

// Our one door to the MD5 of OpenSSL's libcrypto.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace hull::detail {

/// The MD5 digest of `bytes`. Thread-safe.
std::array<std::uint8_t, 16> Md5(std::span<const std::byte> bytes);

}  // namespace hull::detail
