// The stored-text cipher of StringHelper: AES-128 in ECB mode under the application's save key,
// carried as Base64.

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "hull/base/error/Error.h"
#include "hull/base/text/Text.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/app/AppConfig.h"

namespace hull {

namespace {

// One AES block and one AES-128 key are both 16 bytes, so this size serves the key, the padding
// and the spare buffer room.
constexpr std::size_t kBlock = 16;
using Key = std::array<unsigned char, kBlock>;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The save key as bytes. Its text is never put in a message.
Key SaveKey() {
  const std::string& text = engine::AppConfig::Current().SaveKey;
  // Two digits per byte make 32 characters. With the length settled here, HexToBytes gives exactly
  // 16 bytes and the copy loop below stays in range.
  if (text.size() != 2 * kBlock) throw InvalidOperationError("The save key is not set.");
  std::vector<std::byte> bytes;
  try {
    bytes = StringHelper::HexToBytes(text);
  } catch (const Error&) {
    // HexToBytes quotes the faulty digits in its error text, so that error is replaced by one that
    // tells nothing of the key.
    throw InvalidOperationError("The save key is not hexadecimal.");
  }
  Key key;
  for (std::size_t i = 0; i < kBlock; ++i) key[i] = static_cast<unsigned char>(bytes[i]);
  return key;
}

// ECB uses no initialization vector, so that argument stays null. OpenSSL pads by default, which
// Encode relies on and Uncode turns off.
CipherContext NewContext(const Key& key, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    throw InvalidOperationError("The cipher could not be set up.");
  }
  return context;
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
  // Each started group of 3 bytes becomes 4 characters: 16 bytes give 4 * (18 / 3) = 24.
  // EVP_EncodeBlock also writes a closing zero byte, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict Base64 with padding; blanks and line breaks are skipped.
std::vector<unsigned char> FromBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    compact.push_back(c);
  }
  const auto invalid = [] { return FormatError("The text is not valid Base64."); };
  if (compact.size() % 4 != 0) throw invalid();
  // At most two "=" count as padding, so in "A===" the one left at index 1 fails the letter check
  // below.
  std::size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i + padding < compact.size(); ++i) {
    if (!IsBase64Letter(compact[i])) throw invalid();
  }
  std::vector<unsigned char> out(compact.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                      static_cast<int>(compact.size()));
  if (written < 0) throw invalid();
  // EVP_DecodeBlock counts padding as zero bytes: "QUI=" decodes to 3 bytes, and taking off 1
  // leaves the real 2.
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace

std::string StringHelper::Encode(std::string_view input) {
  const Key key = SaveKey();
  CipherContext context = NewContext(key, true);
  // Padding adds 1 to 16 bytes, so one spare block is enough: 16 input bytes become 32, and an
  // empty input becomes 16.
  std::vector<unsigned char> out(input.size() + kBlock);
  int length = 0;
  int tail = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &length, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + length, &tail) != 1) {
    throw InvalidOperationError("The text could not be encrypted.");
  }
  out.resize(static_cast<std::size_t>(length + tail));
  return ToBase64(out);
}

std::string StringHelper::Uncode(std::string_view valueDense) {
  // Decoding comes before the key is read, so malformed text gives FormatError even when no key is
  // set.
  const std::vector<unsigned char> data = FromBase64(valueDense);
  const auto damaged = [] { return FormatError("Padding is invalid and cannot be removed."); };
  if (data.empty() || data.size() % kBlock != 0) throw damaged();
  const Key key = SaveKey();
  CipherContext context = NewContext(key, false);
  EVP_CIPHER_CTX_set_padding(context.get(), 0);  // the padding is removed below, by its last byte only
  std::vector<unsigned char> plain(data.size() + kBlock);
  int length = 0;
  int tail = 0;
  if (EVP_CipherUpdate(context.get(), plain.data(), &length, data.data(), static_cast<int>(data.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), plain.data() + length, &tail) != 1) {
    throw damaged();
  }
  plain.resize(static_cast<std::size_t>(length + tail));
  // The last byte tells how many were added: a stored "abc" ends in 13 bytes of value 13, and 16 -
  // 13 = 3 remain. The emptiness check above ensures there is a last byte.
  const std::size_t padding = plain.back();
  if (padding == 0 || padding > kBlock || padding > plain.size()) throw damaged();
  plain.resize(plain.size() - padding);
  return text::RepairUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

}  // namespace hull
