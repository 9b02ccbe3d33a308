#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"

namespace hull::engine {

/// Code could not be loaded: a bad or foreign envelope, the wrong interface version, or a shared
/// object that the system loader refused. The message says which.
HULL_DECLARE_ERROR(CodeLoadError, Error)

/// The version of the library's interface that game code is built against. A code package built
/// against another version is never loaded. Raise it whenever a public header changes incompatibly.
inline constexpr std::uint32_t kHotCodeInterfaceVersion = 4;

/// Game code loaded from a code package. It stays loaded for the rest of the process: its types are
/// in the registry and its objects may be alive anywhere, so it is never unloaded.
class CodeAssembly {
 public:
  CodeAssembly(std::string name, void* handle, std::vector<const Type*> types)
      : name_(std::move(name)), handle_(handle), types_(std::move(types)) {}

  /// The package's name, as it was sealed.
  const std::string& Name() const { return name_; }
  /// The types that the code registered while it was loaded, in registration order.
  const std::vector<const Type*>& GetTypes() const { return types_; }
  /// One of GetTypes() by full name, or null.
  const Type* GetType(std::string_view fullName) const;
  /// The address of an exported symbol of the code, or null.
  void* Symbol(const char* name) const;

 private:
  std::string name_;
  void* handle_;
  std::vector<const Type*> types_;
};

/// How supplied metadata must relate to this build's interface.
enum class MetadataMode : std::int32_t {
  /// Built against exactly this interface version.
  Consistent = 0,
  /// Built against this interface version or a later one, which keeps everything of this one.
  Superset = 1,
};

/// The result of supplying metadata; `Ok` is the only success.
enum class MetadataResult : std::int32_t {
  Ok = 0,
  BadFormat = 1,
  BadSignature = 2,
  NotMetadata = 3,
  InterfaceMismatch = 4,
};

/// Loads signed game code into the running process. Main thread only.
///
/// Code arrives as a code package (docs/formats/code-package.md): a shared object built against the
/// library, sealed with the interface version and an Ed25519 signature. The signature is checked
/// against the application's CodePublicKey (app.json) and the version against
/// kHotCodeInterfaceVersion before a byte of it is run; the shared object is then loaded from
/// memory, and the types it registers join the type registry.
class HotCode {
 public:
  HotCode() = delete;

  /// Loads a code package checked with the application's CodePublicKey. Loading a package whose
  /// name is already loaded gives the loaded assembly when the bytes are the same, and throws
  /// CodeLoadError when they differ. Throws CodeLoadError for every other failure.
  static Ref<CodeAssembly> LoadCode(std::span<const std::byte> bytes);
  /// The same, checked with `publicKeyHex` (64 hexadecimal digits).
  static Ref<CodeAssembly> LoadCode(std::span<const std::byte> bytes, std::string_view publicKeyHex);

  /// Checks a metadata package against the application's CodePublicKey and records it. Never
  /// throws for bad input: the result says what was wrong.
  static MetadataResult SupplementMetadata(std::span<const std::byte> bytes, MetadataMode mode);
  static MetadataResult SupplementMetadata(std::span<const std::byte> bytes, MetadataMode mode,
                                           std::string_view publicKeyHex);

  /// Every code package loaded so far, in load order.
  static std::vector<Ref<CodeAssembly>> LoadedAssemblies();
  /// The names of the metadata packages accepted so far, in order.
  static std::vector<std::string> SuppliedMetadata();
};

}  // namespace hull::engine
