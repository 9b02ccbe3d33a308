/*
 * Runs the hull-pack command line inside the test process and judges keygen and sign by exit code,
 * error text and the files they leave. The first test follows a key pair all the way round: keygen
 * writes it, sign seals a file with the private half, and the engine opens the result with the
 * public half. The second hands over key files that must be refused and compares the folder before
 * and after each try. Each test works in its own temporary folder, and its later steps use files
 * that earlier steps wrote, so the steps can't be reordered freely.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "Packer.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/engine/hotcode/HotCode.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

// Takes the arguments by value, because argv needs pointers to writable strings that live until
// PackMain returns. Both output streams are captured and thrown away; only the exit code counts
// here.
int PackCli(std::vector<std::string> args) {
  // The program name goes in before any pointer is taken: inserting moves the strings and would
  // leave earlier pointers stale.
  args.insert(args.begin(), "hull-pack");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = pack::PackMain(static_cast<int>(argv.size()), argv.data());
  // Each capture has to be ended before the next call starts one, since GoogleTest allows a single
  // capture per stream at a time.
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return code;
}

// Drops the line ends after a key, so that its length counts the digits alone: 64 digits and a
// newline give 64. The loop tests for empty text first, as back() on an empty string is undefined.
std::string Trimmed(const std::string& path) {
  std::string text = ReadTestFile(path);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(SignCommandTest, KeysSignCodeThatTheRuntimeAccepts) {
  TempDir dir;
  // An assertion that stops the test, since every later step needs these two files.
  ASSERT_EQ(PackCli({"keygen", "--private", dir / "code.key", "--public", dir / "code.pub"}), 0);
  struct stat info {};
  ASSERT_EQ(stat((dir / "code.key").c_str(), &info), 0);
  // st_mode also carries the file type, so the mask keeps just the nine permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the private key is the owner's alone";
  EXPECT_EQ(PackCli({"keygen", "--private", dir / "code.key"}), 1) << "an existing key is never replaced";
  const std::string publicKey = Trimmed(dir / "code.pub");
  // 32 bytes written in hexadecimal take 64 characters.
  ASSERT_EQ(publicKey.size(), 64u);

  // Any bytes will do as input: sign wraps them without asking for a real library.
  WriteTestFile(dir / "game.so", "pretend shared object");
  ASSERT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "game.bytes", "--name",
                     "Scripts_HotFix"}),
            0);
  const auto sealed = engine::FileSystem::Current().ReadAllBytes(dir / "game.bytes");
  const auto envelope = engine::CodeSigning::Open(sealed, publicKey);
  // No --kind was given, so this also pins Code as the default.
  EXPECT_EQ(envelope.Kind, engine::CodeKind::Code);
  EXPECT_EQ(envelope.Name, "Scripts_HotFix");
  EXPECT_EQ(envelope.InterfaceVersion, engine::kHotCodeInterfaceVersion);
  // Built from pointer and length, so that the comparison covers the payload's exact size as well
  // as its bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(envelope.Payload.data()), envelope.Payload.size()),
            "pretend shared object");

  // The same input gives the same bytes; metadata is marked as such.
  ASSERT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "again.bytes", "--name",
                     "Scripts_HotFix"}),
            0);
  // Holds only while nothing that differs between two runs, such as a time or a random number,
  // goes into the envelope.
  EXPECT_EQ(engine::FileSystem::Current().ReadAllBytes(dir / "again.bytes"), sealed);
  ASSERT_EQ(PackCli({"sign", "--key", dir / "code.key", "--in", dir / "game.so", "--out", dir / "meta.bytes", "--name",
                     "mscorlib", "--kind", "metadata"}),
            0);
  EXPECT_EQ(engine::HotCode::SupplementMetadata(engine::FileSystem::Current().ReadAllBytes(dir / "meta.bytes"),
                                                engine::MetadataMode::Consistent, publicKey),
            engine::MetadataResult::Ok);

  // An unknown kind is a wrong command line and gives 2; the key failures that follow are
  // well-formed commands that can't be carried out, and give 1.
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

namespace hull::test {
namespace {

struct CliRun {
  int code;
  // All that the command wrote to stderr, line end included, since the cases compare it whole.
  std::string error;
};

// Works as PackCli does, but hands back the error text too, for tests that check the reason of a
// refusal and not just its code.
CliRun PackCliWithError(std::vector<std::string> args) {
  args.insert(args.begin(), "hull-pack");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = pack::PackMain(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStdout();
  return {code, testing::internal::GetCapturedStderr()};
}

// Every file below `folder` with its text.
std::map<std::string, std::string> Tree(const std::string& folder) {
  // Two such maps are equal only if paths and texts both agree, so a file added, removed or
  // rewritten shows up. A change of mode alone doesn't.
  std::map<std::string, std::string> tree;
  for (const auto& path : engine::FileSystem::Current().ListFiles(folder, true)) tree[path] = ReadTestFile(path);
  return tree;
}

TEST(SignCommandTest, RefusesKeyFilesThatWouldLoseOrMisuseAKey) {
  TempDir dir;
  ASSERT_EQ(PackCli({"keygen", "--private", dir / "code.key", "--public", dir / "code.pub"}), 0);
  struct stat info {};
  ASSERT_EQ(stat((dir / "code.pub").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "the public key is for all to read";
  WriteTestFile(dir / "game.so", "pretend shared object");
  WriteTestFile(dir / "notes.txt", "not a key");
  // A true copy of the private key, so that its permissions are the only reason left to refuse it.
  WriteTestFile(dir / "shared.key", ReadTestFile(dir / "code.key"));
  // Read access for the group is enough to be refused; 0640 differs from the accepted 0600 in that
  // one bit.
  ASSERT_EQ(chmod((dir / "shared.key").c_str(), 0640), 0);
  // Builds a sign command that is right in everything but the key, so a refusal can only be about
  // the key file.
  const auto sign = [&](const std::string& key) {
    return std::vector<std::string>{
        "sign", "--key", key, "--in", dir / "game.so", "--out", dir / "game.bytes", "--name", "Scripts_HotFix"};
  };

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;
  };
  // The cases share one folder and count on each refusal leaving it untouched. With an existing
  // public key, for example, new.key must not be left behind, so keygen has to look at both paths
  // before it writes either. For the path spelt two ways, the message quotes the --private
  // spelling.
  const std::vector<Case> cases = {
      {"one file for both keys",
       {"keygen", "--private", dir / "same.key", "--public", dir / "same.key"},
       "hull-pack keygen: --private and --public both name '" + dir / "same.key" + "': the keys need a file each.\n"},
      {"one file spelt two ways",
       {"keygen", "--private", dir / "same.key", "--public", dir.Path() + "/./same.key"},
       "hull-pack keygen: --private and --public both name '" + dir / "same.key" + "': the keys need a file each.\n"},
      {"an existing public key file",
       {"keygen", "--private", dir / "new.key", "--public", dir / "code.pub"},
       "hull-pack keygen: '" + dir / "code.pub" + "' exists already; a key is never replaced.\n"},
      {"an existing private key file",
       {"keygen", "--private", dir / "code.key", "--public", dir / "new.pub"},
       "hull-pack keygen: '" + dir / "code.key" + "' exists already; a key is never replaced.\n"},
      {"signing with the public key", sign(dir / "code.pub"),
       "hull-pack sign: '" + dir / "code.pub" +
           "' is not a private key: others may read it, as they may a public key (a private key file is its "
           "owner's alone: chmod 600 it if it is one).\n"},
      {"signing with a private key others may read", sign(dir / "shared.key"),
       "hull-pack sign: '" + dir / "shared.key" +
           "' is not a private key: others may read it, as they may a public key (a private key file is its "
           "owner's alone: chmod 600 it if it is one).\n"},
      {"signing with a file that holds no key", sign(dir / "notes.txt"),
       "hull-pack sign: '" + dir / "notes.txt" +
           "' is not a private key: it must hold 64 hexadecimal digits (hull-pack keygen --private).\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Taken afresh for each case, so a stray file is blamed on the case that wrote it.
    const auto before = Tree(dir.Path());
    const CliRun run = PackCliWithError(test.args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.error, test.error);
    EXPECT_EQ(Tree(dir.Path()), before) << "a refusal writes nothing";
  }
}

}  // namespace
}  // namespace hull::test
