#include "SignCommand.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "hull/base/error/Error.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/engine/hotcode/HotCode.h"

namespace hull::pack {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Runs `cli` over the arguments after the subcommand's name; `run` does the work.
template <class Run>
int RunCommand(CLI::App& cli, int argc, char** argv, const char* command, Run run) {
  try {
    cli.parse(argc - 1, argv + 1);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "hull-pack %s: %s\n", command, error.what());
    return kExitUsage;
  }
  try {
    run();
    return kExitOk;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hull-pack %s: %s\n", command, error.what());
    return kExitFailed;
  }
}

std::span<const std::byte> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

// The key file's text without surrounding white space.
std::string ReadKey(const std::string& path) {
  std::string text = engine::FileSystem::Current().ReadAllText(path);
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool IsKeyText(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The private key of `path`. A public key file holds the same 64 digits, so what tells them apart is
// who may read it: keygen writes the private key for its owner alone and the public key for all, and
// a private key that others may read is no longer private either. Throws IoError naming the file.
std::string ReadPrivateKey(const std::string& path) {
  const std::string key = ReadKey(path);
  if (!IsKeyText(key)) {
    throw IoError("'" + path +
                  "' is not a private key: it must hold 64 hexadecimal digits (hull-pack keygen --private).");
  }
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    throw IoError("'" + path +
                  "' is not a private key: others may read it, as they may a public key (a private key file is "
                  "its owner's alone: chmod 600 it if it is one).");
  }
  return key;
}

// Whether `a` and `b` name one file, though it does not exist yet.
bool SamePath(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto left = fs::weakly_canonical(fs::absolute(a, error), error);
  const auto right = fs::weakly_canonical(fs::absolute(b, error), error);
  return left == right;
}

}  // namespace

int KeygenMain(int argc, char** argv) {
  CLI::App cli{"hull-pack keygen: makes a key pair for signing code packages"};
  std::string privatePath;
  std::string publicPath;
  cli.add_option("--private", privatePath, "where the private key goes; an existing file is never replaced")
      ->required();
  cli.add_option("--public", publicPath, "where the public key (app.json's CodePublicKey) goes");
  return RunCommand(cli, argc, argv, "keygen", [&] {
    auto& files = engine::FileSystem::Current();
    if (!publicPath.empty() && SamePath(privatePath, publicPath)) {
      throw ArgumentError("--private and --public both name '" + privatePath + "': the keys need a file each.");
    }
    for (const std::string& path : {privatePath, publicPath}) {
      if (!path.empty() && files.Exists(path)) throw IoError("'" + path + "' exists already; a key is never replaced.");
    }
    const engine::CodeKeyPair pair = engine::CodeSigning::GenerateKeyPair();
    {
      // Owner-only from its first byte: the file (and the temporary one it is renamed from) is made
      // under a mask that leaves the group and others nothing.
      struct MaskGuard {
        mode_t old = umask(S_IRWXG | S_IRWXO);
        ~MaskGuard() { umask(old); }
      } mask;
      engine::WriteFileAtomically(files, privatePath, Bytes(pair.PrivateKey + "\n"));
    }
    if (!publicPath.empty()) {
      engine::WriteFileAtomically(files, publicPath, Bytes(pair.PublicKey + "\n"));
      // Readable by all whatever the mask: that is what sign tells it from the private key by.
      std::filesystem::permissions(publicPath,
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                       std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    }
    std::printf("%s\n", pair.PublicKey.c_str());
  });
}

int SignMain(int argc, char** argv) {
  CLI::App cli{"hull-pack sign: seals code or metadata into a signed code package"};
  std::string keyPath;
  std::string inPath;
  std::string outPath;
  std::string name;
  std::string kind = "code";
  std::uint32_t interfaceVersion = engine::kHotCodeInterfaceVersion;
  cli.add_option("--key", keyPath, "the private key file (hull-pack keygen)")->required();
  cli.add_option("--in", inPath, "the shared object or metadata file")->required();
  cli.add_option("--out", outPath, "the signed package to write")->required();
  cli.add_option("--name", name, "the package's name")->required();
  cli.add_option("--kind", kind, "code or metadata")->check(CLI::IsMember({"code", "metadata"}));
  cli.add_option("--interface-version", interfaceVersion, "the library interface the input was built against");
  return RunCommand(cli, argc, argv, "sign", [&] {
    auto& files = engine::FileSystem::Current();
    const std::string privateKey = ReadPrivateKey(keyPath);
    engine::CodeEnvelope envelope;
    envelope.Kind = kind == "metadata" ? engine::CodeKind::Metadata : engine::CodeKind::Code;
    envelope.InterfaceVersion = interfaceVersion;
    envelope.Name = name;
    envelope.Payload = files.ReadAllBytes(inPath);
    const auto sealed = engine::CodeSigning::Seal(envelope, privateKey);
    engine::WriteFileAtomically(files, outPath, sealed);
    std::printf("signed %s: %zu bytes\n", outPath.c_str(), sealed.size());
  });
}

}  // namespace hull::pack
