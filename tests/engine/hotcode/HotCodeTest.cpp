/*
 * Checks that signed code packages load, that altered or unsuitable ones are refused, and that
 * metadata packages are checked and recorded. Seal builds each package from a payload and a key
 * pair shared by the whole program, and the tests hand the bytes to HotCode or to
 * CodeSigning::Open. Loaded assemblies and supplied metadata are state of the process, so the
 * tests compare counts or exact lists. The real code comes from a fixture library whose path the
 * build supplies as HULL_TEST_GAMECODE.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "hull/engine/app/AppConfig.h"
#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/engine/hotcode/HotCode.h"

namespace hull::engine {
namespace {

// Reads the whole library as raw bytes. A missing file gives an empty vector and a failed
// expectation that prints the path, so a broken build setup shows up here and not as a load error.
std::vector<std::byte> GameCodeBytes() {
  std::ifstream in(HULL_TEST_GAMECODE, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(chars.empty()) << HULL_TEST_GAMECODE;
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// One key pair for the whole program: making them is the slow part.
const CodeKeyPair& Keys() {
  static const CodeKeyPair keys = CodeSigning::GenerateKeyPair();
  return keys;
}

// The defaults make a package that should load. A test overrides just the part it wants wrong,
// such as the kind, the version or the signing key.
std::vector<std::byte> Seal(std::string name, std::vector<std::byte> payload, CodeKind kind = CodeKind::Code,
                            std::uint32_t version = kHotCodeInterfaceVersion,
                            const std::string& privateKey = Keys().PrivateKey) {
  return CodeSigning::Seal({kind, version, std::move(name), std::move(payload)}, privateKey);
}

TEST(HotCodeTest, SealedCodeLoadsFromMemoryAndItsTypesJoinTheRegistry) {
  AppConfig config;
  config.CodePublicKey = Keys().PublicKey;
  // LoadCode called without a key takes the public key from the current AppConfig, so this must
  // come first.
  AppConfig::SetCurrent(config);
  const auto sealed = Seal("Scripts_HotFix", GameCodeBytes());

  auto assembly = HotCode::LoadCode(sealed);
  ASSERT_TRUE(assembly);
  EXPECT_EQ(assembly->Name(), "Scripts_HotFix");
  const Type* greeter = Type::Find("fixture.Greeter");
  ASSERT_NE(greeter, nullptr);
  // The assembly and the global registry must return the same Type object, not two equal ones.
  EXPECT_EQ(assembly->GetType("fixture.Greeter"), greeter);
  EXPECT_NE(greeter->FindField("Greeting"), nullptr);
  EXPECT_TRUE(greeter->CanCreate());
  // The symbol comes back untyped, so the signature in this cast has to match the function in the
  // fixture library.
  auto answer = reinterpret_cast<int (*)()>(assembly->Symbol("FixtureAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);

  // The same package again is the loaded one; other bytes under its name are refused.
  EXPECT_EQ(HotCode::LoadCode(sealed), assembly);
  auto changed = GameCodeBytes();
  // One extra byte makes a different payload that is then correctly signed. The refusal therefore
  // comes from the name already being in use, not from the signature.
  changed.push_back(std::byte{0});
  EXPECT_THROW(HotCode::LoadCode(Seal("Scripts_HotFix", changed)), CodeLoadError);
  EXPECT_EQ(HotCode::LoadedAssemblies().size(), 1u);
}

TEST(HotCodeTest, RefusedPackagesRunNothing) {
  // With code already loaded, so that a refused package can't be mistaken for the loaded one.
  HotCode::LoadCode(Seal("Scripts_HotFix", GameCodeBytes()), Keys().PublicKey);
  const auto other = CodeSigning::GenerateKeyPair();
  const auto good = Seal("Refused", GameCodeBytes());
  // Returns a copy of `good` with one bit changed, so the cases don't affect each other; at()
  // throws if the offset lies past the end.
  auto flip = [&](std::size_t at) {
    auto bytes = good;
    bytes.at(at) ^= std::byte{0x01};
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
    std::string key;
  };
  // Each case spoils one thing. Offset 14 is the first letter of the name, right after the 14-byte
  // head, and the last byte belongs to the signature. The signed garbage passes the signature
  // check but holds no loadable code.
  const Case cases[] = {
      {"signed with another key",
       Seal("Refused", GameCodeBytes(), CodeKind::Code, kHotCodeInterfaceVersion, other.PrivateKey), Keys().PublicKey},
      {"checked with another key", good, other.PublicKey},
      {"a flipped payload byte", flip(good.size() / 2), Keys().PublicKey},
      {"a flipped name byte", flip(14), Keys().PublicKey},
      {"a flipped signature byte", flip(good.size() - 1), Keys().PublicKey},
      {"cut short", std::vector<std::byte>(good.begin(), good.end() - 100), Keys().PublicKey},
      {"empty", {}, Keys().PublicKey},
      {"another interface version", Seal("Refused", GameCodeBytes(), CodeKind::Code, kHotCodeInterfaceVersion + 1),
       Keys().PublicKey},
      {"metadata, not code", Seal("Refused", GameCodeBytes(), CodeKind::Metadata), Keys().PublicKey},
      {"signed garbage", Seal("Refused", std::vector<std::byte>(64, std::byte{7})), Keys().PublicKey},
      {"a key that is not hexadecimal", good, std::string(64, 'z')},
  };
  // Counted here rather than assumed, as the number depends on which tests ran before.
  const auto loaded = HotCode::LoadedAssemblies().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(HotCode::LoadCode(c.bytes, c.key), CodeLoadError);
  }
  EXPECT_EQ(HotCode::LoadedAssemblies().size(), loaded);
}

TEST(HotCodeTest, EnvelopeLengthsCannotWrap) {
  auto bytes = Seal("Huge", std::vector<std::byte>(8, std::byte{1}));
  // The payload length field follows the 14-byte head and the 4-byte name.
  for (int i = 0; i < 8; ++i) bytes[18 + i] = std::byte{0xFF};
  EXPECT_THROW(CodeSigning::Open(bytes, Keys().PublicKey), FormatError);
  // The last two bytes of the head are now set to their maximum as well, and the answer must still
  // be FormatError.
  bytes[12] = std::byte{0xFF};
  bytes[13] = std::byte{0xFF};
  EXPECT_THROW(CodeSigning::Open(bytes, Keys().PublicKey), FormatError);
}

TEST(HotCodeTest, MetadataIsCheckedAndRecorded) {
  const std::vector<std::byte> payload(32, std::byte{3});
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
    MetadataMode mode;
    MetadataResult result;
  };
  const auto garbled = [&] {
    auto bytes = Seal("mscorlib", payload, CodeKind::Metadata);
    // The 8-letter name fills offsets 14 to 21, so this changes a letter of it. All lengths stay
    // valid, which is why BadSignature is expected and not BadFormat.
    bytes[20] ^= std::byte{0x10};
    return bytes;
  }();
  // Consistent accepts only this interface version. Superset also accepts a later one, but not an
  // earlier one.
  const Case cases[] = {
      {"this version, consistent", Seal("mscorlib", payload, CodeKind::Metadata), MetadataMode::Consistent,
       MetadataResult::Ok},
      {"a later version, superset", Seal("System.Core", payload, CodeKind::Metadata, kHotCodeInterfaceVersion + 1),
       MetadataMode::Superset, MetadataResult::Ok},
      {"a later version, consistent", Seal("Later", payload, CodeKind::Metadata, kHotCodeInterfaceVersion + 1),
       MetadataMode::Consistent, MetadataResult::InterfaceMismatch},
      {"an earlier version, superset", Seal("Earlier", payload, CodeKind::Metadata, kHotCodeInterfaceVersion - 1),
       MetadataMode::Superset, MetadataResult::InterfaceMismatch},
      {"code, not metadata", Seal("Code", payload), MetadataMode::Consistent, MetadataResult::NotMetadata},
      {"a changed byte", garbled, MetadataMode::Consistent, MetadataResult::BadSignature},
      {"not a package", payload, MetadataMode::Superset, MetadataResult::BadFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HotCode::SupplementMetadata(c.bytes, c.mode, Keys().PublicKey), c.result);
  }
  // Only the two cases that returned Ok are recorded, in the order they were supplied.
  EXPECT_EQ(HotCode::SuppliedMetadata(), (std::vector<std::string>{"mscorlib", "System.Core"}));
}

TEST(HotCodeTest, KeysAreHexadecimalPairs) {
  const auto pair = CodeSigning::GenerateKeyPair();
  // 64 hexadecimal digits are 32 bytes.
  EXPECT_EQ(pair.PublicKey.size(), 64u);
  EXPECT_EQ(pair.PrivateKey.size(), 64u);
  EXPECT_NE(pair.PublicKey, CodeSigning::GenerateKeyPair().PublicKey);
  EXPECT_THROW(CodeSigning::Seal({}, "abc"), ArgumentError);
  // Open returns the version as it was sealed and leaves the comparison with this program's
  // version to its callers.
  const auto opened = CodeSigning::Open(Seal("Name", {std::byte{9}}, CodeKind::Metadata, 7), Keys().PublicKey);
  EXPECT_EQ(opened.Kind, CodeKind::Metadata);
  EXPECT_EQ(opened.InterfaceVersion, 7u);
  EXPECT_EQ(opened.Name, "Name");
  EXPECT_EQ(opened.Payload, std::vector<std::byte>{std::byte{9}});
}

}  // namespace
}  // namespace hull::engine
