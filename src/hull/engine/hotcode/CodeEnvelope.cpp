#include "hull/engine/hotcode/CodeEnvelope.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <memory>

#include "hull/base/text/Text.h"

namespace hull::engine {
namespace {

constexpr std::array<char, 4> kMagic{'H', 'C', 'P', 'K'};
constexpr std::uint16_t kFormatVersion = 1;
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;
// Magic, format version, kind, reserved byte, interface version, name length.
constexpr std::size_t kHeadBytes = 4 + 2 + 1 + 1 + 4 + 2;

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

// The 32 bytes of a key given as hexadecimal digits. The text is never put in a message.
std::array<unsigned char, kKeyBytes> KeyBytes(std::string_view hex, const char* which) {
  std::array<unsigned char, kKeyBytes> bytes{};
  bool good = hex.size() == 2 * kKeyBytes;
  for (std::size_t i = 0; good && i < kKeyBytes; ++i) {
    const int high = text::HexDigitValue(hex[2 * i]);
    const int low = text::HexDigitValue(hex[2 * i + 1]);
    good = high >= 0 && low >= 0;
    bytes[i] = static_cast<unsigned char>(high * 16 + low);
  }
  if (!good) throw ArgumentError(std::string("The ") + which + " key must be 64 hexadecimal digits.");
  return bytes;
}

std::string Hex(std::span<const unsigned char> bytes) {
  return text::ToLowerHex(std::as_bytes(bytes));
}

void PutUInt(std::vector<std::byte>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetUInt(std::span<const std::byte> bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value |= std::uint64_t(std::to_integer<std::uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

}  // namespace

CodeKeyPair CodeSigning::GenerateKeyPair() {
  std::array<unsigned char, kKeyBytes> seed{};
  if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) {
    throw InvalidOperationError("No random bytes for a key pair.");
  }
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
  std::array<unsigned char, kKeyBytes> publicKey{};
  std::size_t length = publicKey.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != kKeyBytes) {
    throw InvalidOperationError("The key pair could not be made.");
  }
  CodeKeyPair pair{Hex(publicKey), Hex(seed)};
  OPENSSL_cleanse(seed.data(), seed.size());
  return pair;
}

std::vector<std::byte> CodeSigning::Seal(const CodeEnvelope& envelope, std::string_view privateKeyHex) {
  auto seed = KeyBytes(privateKeyHex, "private");
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
  OPENSSL_cleanse(seed.data(), seed.size());
  if (!key) throw InvalidOperationError("The private key could not be read.");
  if (envelope.Name.size() > 0xFFFF) throw ArgumentError("The package name is longer than 65,535 bytes.");

  std::vector<std::byte> out;
  out.reserve(kHeadBytes + envelope.Name.size() + 8 + envelope.Payload.size() + kSignatureBytes);
  for (char c : kMagic) out.push_back(static_cast<std::byte>(c));
  PutUInt(out, kFormatVersion, 2);
  PutUInt(out, static_cast<std::uint8_t>(envelope.Kind), 1);
  PutUInt(out, 0, 1);
  PutUInt(out, envelope.InterfaceVersion, 4);
  PutUInt(out, envelope.Name.size(), 2);
  for (char c : envelope.Name) out.push_back(static_cast<std::byte>(c));
  PutUInt(out, envelope.Payload.size(), 8);
  out.insert(out.end(), envelope.Payload.begin(), envelope.Payload.end());

  std::array<unsigned char, kSignatureBytes> signature{};
  std::size_t length = signature.size();
  DigestContext context(EVP_MD_CTX_new());
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(out.data()),
                     out.size()) != 1 ||
      length != kSignatureBytes) {
    throw InvalidOperationError("The package could not be signed.");
  }
  for (unsigned char b : signature) out.push_back(static_cast<std::byte>(b));
  return out;
}

CodeEnvelope CodeSigning::Open(std::span<const std::byte> bytes, std::string_view publicKeyHex) {
  const auto publicKey = KeyBytes(publicKeyHex, "public");
  if (bytes.size() < kHeadBytes + 8 + kSignatureBytes || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
    throw FormatError("Not a code package.");
  }
  const auto format = GetUInt(bytes, 4, 2);
  if (format != kFormatVersion) {
    throw FormatError("Code package format " + std::to_string(format) + " is not supported.");
  }
  const auto kind = GetUInt(bytes, 6, 1);
  if (kind != static_cast<std::uint8_t>(CodeKind::Code) && kind != static_cast<std::uint8_t>(CodeKind::Metadata)) {
    throw FormatError("Code package kind " + std::to_string(kind) + " is unknown.");
  }
  const std::size_t nameLength = GetUInt(bytes, 12, 2);
  // The sizes are compared by subtraction, so that a huge payload length can't wrap around.
  std::size_t rest = bytes.size() - kHeadBytes - kSignatureBytes;
  if (nameLength + 8 > rest) throw FormatError("Code package is cut short.");
  rest -= nameLength + 8;
  const std::uint64_t payloadLength = GetUInt(bytes, kHeadBytes + nameLength, 8);
  if (payloadLength != rest) throw FormatError("Code package length does not match its payload.");

  const std::size_t signedBytes = bytes.size() - kSignatureBytes;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  DigestContext context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    throw InvalidOperationError("The public key could not be read.");
  }
  if (EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(bytes.data() + signedBytes),
                       kSignatureBytes, reinterpret_cast<const unsigned char*>(bytes.data()), signedBytes) != 1) {
    throw CodeSignatureError("Code package signature does not verify.");
  }

  CodeEnvelope envelope;
  envelope.Kind = static_cast<CodeKind>(kind);
  envelope.InterfaceVersion = static_cast<std::uint32_t>(GetUInt(bytes, 8, 4));
  envelope.Name.assign(reinterpret_cast<const char*>(bytes.data() + kHeadBytes), nameLength);
  const auto payload = bytes.subspan(kHeadBytes + nameLength + 8, static_cast<std::size_t>(payloadLength));
  envelope.Payload.assign(payload.begin(), payload.end());
  return envelope;
}

}  // namespace hull::engine
