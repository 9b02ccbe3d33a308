#include "hull/engine/hotcode/HotCode.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

#include "hull/engine/app/AppConfig.h"
#include "hull/engine/hotcode/CodeEnvelope.h"

namespace hull::engine {
namespace {

struct Loaded {
  Ref<CodeAssembly> assembly;
  std::vector<std::byte> payload;
};

// Loaded code outlives the global store: its types are in the registry, which lives as long as
// the process, so the list of what was loaded must too.
struct Runtime {
  std::vector<Loaded> code;
  std::vector<std::string> metadata;
};

Runtime& TheRuntime() {
  static Runtime* runtime = new Runtime();
  return *runtime;
}

// The shared object's bytes in an anonymous in-memory file, opened by its descriptor's path, so that
// nothing of the code is written to storage. The system loader knows loaded objects by path, so the
// descriptor of loaded code stays open: were its number reused, a later load would be handed the old
// code instead of the new.
void* OpenFromMemory(const std::string& name, std::span<const std::byte> payload) {
  const int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
  if (fd < 0) throw CodeLoadError("Code '" + name + "' could not be placed in memory.");
  std::size_t written = 0;
  while (written < payload.size()) {
    const ssize_t n = write(fd, payload.data() + written, payload.size() - written);
    if (n <= 0) {
      close(fd);
      throw CodeLoadError("Code '" + name + "' could not be placed in memory.");
    }
    written += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    close(fd);
    const char* why = dlerror();
    throw CodeLoadError("Code '" + name + "' could not be loaded: " + (why ? why : "unknown error") + ".");
  }
  return handle;
}

}  // namespace

const Type* CodeAssembly::GetType(std::string_view fullName) const {
  for (const Type* type : types_) {
    if (type->FullName() == fullName) return type;
  }
  return nullptr;
}

void* CodeAssembly::Symbol(const char* name) const {
  return dlsym(handle_, name);
}

Ref<CodeAssembly> HotCode::LoadCode(std::span<const std::byte> bytes) {
  return LoadCode(bytes, AppConfig::Current().CodePublicKey);
}

Ref<CodeAssembly> HotCode::LoadCode(std::span<const std::byte> bytes, std::string_view publicKeyHex) {
  CodeEnvelope envelope;
  try {
    envelope = CodeSigning::Open(bytes, publicKeyHex);
  } catch (const Error& error) {
    throw CodeLoadError(std::string("Code package refused: ") + error.what());
  }
  if (envelope.Kind != CodeKind::Code) throw CodeLoadError("Code package '" + envelope.Name + "' holds no code.");
  if (envelope.InterfaceVersion != kHotCodeInterfaceVersion) {
    throw CodeLoadError("Code package '" + envelope.Name + "' was built for interface " +
                        std::to_string(envelope.InterfaceVersion) + ", this application has " +
                        std::to_string(kHotCodeInterfaceVersion) + ".");
  }

  Runtime& runtime = TheRuntime();
  for (const Loaded& loaded : runtime.code) {
    if (loaded.assembly->Name() != envelope.Name) continue;
    if (loaded.payload == envelope.Payload) return loaded.assembly;
    throw CodeLoadError("Another code package named '" + envelope.Name + "' is already loaded.");
  }

  const std::vector<const Type*> before = Type::All();
  void* handle = OpenFromMemory(envelope.Name, envelope.Payload);
  std::vector<const Type*> added = Type::All();
  const std::unordered_set<const Type*> known(before.begin(), before.end());
  std::erase_if(added, [&](const Type* type) { return known.contains(type); });

  auto assembly = MakeRef<CodeAssembly>(envelope.Name, handle, std::move(added));
  runtime.code.push_back({assembly, std::move(envelope.Payload)});
  return assembly;
}

MetadataResult HotCode::SupplementMetadata(std::span<const std::byte> bytes, MetadataMode mode) {
  return SupplementMetadata(bytes, mode, AppConfig::Current().CodePublicKey);
}

MetadataResult HotCode::SupplementMetadata(std::span<const std::byte> bytes, MetadataMode mode,
                                           std::string_view publicKeyHex) {
  CodeEnvelope envelope;
  try {
    envelope = CodeSigning::Open(bytes, publicKeyHex);
  } catch (const CodeSignatureError&) {
    return MetadataResult::BadSignature;
  } catch (const Error&) {
    return MetadataResult::BadFormat;
  }
  if (envelope.Kind != CodeKind::Metadata) return MetadataResult::NotMetadata;
  const bool fits = mode == MetadataMode::Superset ? envelope.InterfaceVersion >= kHotCodeInterfaceVersion
                                                   : envelope.InterfaceVersion == kHotCodeInterfaceVersion;
  if (!fits) return MetadataResult::InterfaceMismatch;
  auto& names = TheRuntime().metadata;
  if (std::find(names.begin(), names.end(), envelope.Name) == names.end()) names.push_back(envelope.Name);
  return MetadataResult::Ok;
}

std::vector<Ref<CodeAssembly>> HotCode::LoadedAssemblies() {
  std::vector<Ref<CodeAssembly>> result;
  for (const Loaded& loaded : TheRuntime().code) result.push_back(loaded.assembly);
  return result;
}

std::vector<std::string> HotCode::SuppliedMetadata() {
  return TheRuntime().metadata;
}

}  // namespace hull::engine
