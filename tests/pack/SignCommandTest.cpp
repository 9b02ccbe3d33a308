#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Packer.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/engine/hotcode/HotCode.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

int PackCli(std::vector<std::string> args) {
  args.insert(args.begin(), "hull-pack");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = pack::PackMain(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return code;
}

std::string Trimmed(const std::string& path) {
  std::string text = ReadTestFile(path);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(SignCommandTest, KeysSignCodeThatTheRuntimeAccepts) {
  TempDir dir;
  ASSERT_EQ(PackCli({"keygen", "--private", dir / "code.key", "--public", dir / "code.pub"}), 0);
  struct stat info {};
  ASSERT_EQ(stat((dir / "code.key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the private key is the owner's alone";
  EXPECT_EQ(PackCli({"keygen", "--private", dir / "code.key"}), 1) << "an existing key is never replaced";
  const std::string publicKey = Trimmed(dir / "code.pub");
  ASSERT_EQ(publicKey.size(), 64u);

  WriteTestFile(dir / "game.so", "pretend shared object");
  ASSERT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "game.bytes", "--name",
                     "Scripts_HotFix"}),
            0);
  const auto sealed = engine::FileSystem::Current().ReadAllBytes(dir / "game.bytes");
  const auto envelope = engine::CodeSigning::Open(sealed, publicKey);
  EXPECT_EQ(envelope.Kind, engine::CodeKind::Code);
  EXPECT_EQ(envelope.Name, "Scripts_HotFix");
  EXPECT_EQ(envelope.InterfaceVersion, engine::kHotCodeInterfaceVersion);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(envelope.Payload.data()), envelope.Payload.size()),
            "pretend shared object");

  // The same input gives the same bytes; metadata is marked as such.
  ASSERT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "again.bytes", "--name",
                     "Scripts_HotFix"}),
            0);
  EXPECT_EQ(engine::FileSystem::Current().ReadAllBytes(dir / "again.bytes"), sealed);
  ASSERT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "meta.bytes", "--name",
                     "mscorlib", "--kind", "metadata"}),
            0);
  EXPECT_EQ(engine::HotCode::SupplementMetadata(engine::FileSystem::Current().ReadAllBytes(dir / "meta.bytes"),
                                                engine::MetadataMode::Consistent, publicKey),
            engine::MetadataResult::Ok);

  EXPECT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "x", "--name", "n",
                     "--kind", "script"}),
            2);
  EXPECT_EQ(PackCli({"sign", "--key", dir / "missing.key", "--in", dir / "game.so", "--out", dir / "x", "--name", "n"}),
            1);
  WriteTestFile(dir / "bad.key", "not a key");
  EXPECT_EQ(PackCli({"sign", "--key", dir / "bad.key", "--in", dir / "game.so", "--out", dir / "x", "--name", "n"}), 1);
}

}  // namespace
}  // namespace hull::test
