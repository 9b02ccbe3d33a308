#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull::engine {

/// A signed envelope failed its check: a wrong key, or bytes changed after signing.
HULL_DECLARE_ERROR(CodeSignatureError, Error)

/// What an envelope carries: the game's code, or metadata that the code needs.
enum class CodeKind : std::uint8_t { Code = 1, Metadata = 2 };

/// The contents of a code or metadata package (docs/formats/code-package.md).
struct CodeEnvelope {
  CodeKind Kind = CodeKind::Code;
  /// The version of the library's interface that the payload was built against.
  std::uint32_t InterfaceVersion = 0;
  /// The package's name, at most 65,535 bytes of UTF-8.
  std::string Name;
  std::vector<std::byte> Payload;
};

/// An Ed25519 key pair as 64 hexadecimal digits each. The private key is a secret of the build:
/// it is never logged, never committed, and never shipped with an application.
struct CodeKeyPair {
  std::string PublicKey;
  std::string PrivateKey;
};

/// Seals and opens signed code envelopes. Thread-safe: holds no state.
class CodeSigning {
 public:
  CodeSigning() = delete;

  /// A fresh key pair from the system's random source. Throws InvalidOperationError when the
  /// crypto library fails.
  static CodeKeyPair GenerateKeyPair();
  /// The envelope's bytes, signed with `privateKeyHex`. Throws ArgumentError for a key that is not
  /// 64 hexadecimal digits or a name longer than 65,535 bytes.
  static std::vector<std::byte> Seal(const CodeEnvelope& envelope, std::string_view privateKeyHex);
  /// Reads and checks an envelope. Throws FormatError for bytes that are not a whole envelope,
  /// CodeSignatureError when the signature does not verify with `publicKeyHex`, and ArgumentError
  /// for a key that is not 64 hexadecimal digits. Nothing of an envelope that fails is returned.
  static CodeEnvelope Open(std::span<const std::byte> bytes, std::string_view publicKeyHex);
};

}  // namespace hull::engine
