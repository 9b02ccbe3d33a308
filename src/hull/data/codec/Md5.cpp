/*
 * Computes an MD5 digest with one call to OpenSSL, and throws when the call fails or reports a
 * size other than 16 bytes.
 */
#include "hull/data/codec/Md5.h"

#include <openssl/evp.h>

#include "hull/base/error/Error.h"

namespace hull::detail {

std::array<std::uint8_t, 16> Md5(std::span<const std::byte> bytes) {
  std::array<std::uint8_t, 16> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != 16) {
    throw InvalidOperationError("The MD5 digest could not be computed.");
  }
  return digest;
}

}  // namespace hull::detail
