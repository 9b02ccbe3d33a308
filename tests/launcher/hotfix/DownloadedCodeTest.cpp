/*
 * Puts sealed game code into a downloadable package, starts the launcher on it and checks whether
 * that code gets to run. PackWithCode publishes the package under a chosen private key; a test
 * then launches, waits on log lines or the message box, and compares request counts and the file
 * on disk. A matching key lets the entry object's Greeter speak, while a foreign key or altered
 * bytes lead to a refusal, a deleted package and a retry box. Log lines outlive Restart, so counts
 * taken after a second start include the first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/launcher/hotfix/HotFixGameService.h"
#include "launcher/LauncherFixture.h"

namespace hull::test {
namespace {

// The game code itself arrives with the downloaded resources: signed with the application's key it
// runs; signed with another it never does, and the launcher says why.
class DownloadedCodeTest : public LauncherFixture {
 protected:
  // Reads the built game-code binary whole and wraps it in a signed envelope. The result goes back
  // into a std::string with an explicit length, since sealed bytes may contain zeros that would
  // end a C string early.
  std::string SealedGameCode(const std::string& privateKey) {
    std::ifstream in(HULL_TEST_GAMECODE, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> payload(chars.size());
    std::memcpy(payload.data(), chars.data(), chars.size());
    const auto sealed = engine::CodeSigning::Seal(
        {engine::CodeKind::Code, engine::kHotCodeInterfaceVersion, "Scripts_HotFix", std::move(payload)}, privateKey);
    return std::string(reinterpret_cast<const char*>(sealed.data()), sealed.size());
  }
  void PackWithCode(const std::string& privateKey) {
    // Updatable mode with "none" shipped in the app means the code can reach the launcher by
    // download alone.
    SetMode("Updatable");
    SetChannel({.codeHot = true});
    PackGame(1, "none",
             {.gameMain = R"({"name": "GameMain", "components": [{"type": "fixture.Greeter",)"
                          R"( "fields": {"Greeting": "from the downloaded code"}}]})",
              .hotfix = {{"Scripts_HotFix.dll.bytes", SealedGameCode(privateKey)}}});
  }
};

TEST_F(DownloadedCodeTest, SignedCodeFromTheServerRunsTheGame) {
  PackWithCode(codeKeys.PrivateKey);
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Logged("Greeter says from the downloaded code"); }));
  EXPECT_TRUE(Logged("loadAOT"));
  auto service = HotFixGameService::Existing();
  ASSERT_TRUE(service && service->Assembly());
  EXPECT_TRUE(service->IsInitlized());
}

// Refused code is never run, and never kept: the box's retry downloads it again, once per press,
// and the server's same bytes are refused again.
TEST_F(DownloadedCodeTest, CodeSignedWithAnotherKeyNeverRunsAndEachRetryFetchesItOnce) {
  PackWithCode(engine::CodeSigning::GenerateKeyPair().PrivateKey);
  ExpectLog(engine::LogSeverity::Error, "The game code was refused");
  ExpectLog(engine::LogSeverity::Error, "The downloaded package 'hotfix' is damaged and was deleted");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return MsgBox() != nullptr; }));
  EXPECT_EQ(CountLogged("The game code was refused"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "data/AB/hotfix.vessa3d")) << "the refused package is deleted";
  // Thirty further frames give refused code time to show itself; a Greeter line in the log would
  // prove that it ran.
  RunFrames(30);
  EXPECT_FALSE(Logged("Greeter says"));
  EXPECT_FALSE(HotFixGameService::Existing()) << "the service that failed is gone";
  EXPECT_EQ(Current(), "ProcedureHotInit");

  // One refusal is already logged, so press 1 waits for a count of 2 and press 2 for a count of 3.
  // Waiting for the box as well makes sure the next press has something to act on.
  for (int press = 1; press <= 2; ++press) {
    const std::int32_t before = PackageRequests();
    Press(true);
    ASSERT_TRUE(RunUntil([&] { return CountLogged("The game code was refused") == press + 1 && MsgBox(); }));
    EXPECT_EQ(PackageRequests(), before + 1) << "only the refused package, once";
    RunFrames(30);
    EXPECT_EQ(CountLogged("The game code was refused"), press + 1) << "no retry without the player";
  }
  EXPECT_FALSE(Logged("Greeter says"));
}

// Bytes of the downloaded code damaged on the phone's disk: refused, deleted, and the retry (or the
// next start) downloads it again and the game runs.
TEST_F(DownloadedCodeTest, DamagedCodeOnTheDiskIsDownloadedAgainByTheRetry) {
  PackWithCode(codeKeys.PrivateKey);
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Logged("Greeter says from the downloaded code"); }));
  const auto path = dir / "data/AB/hotfix.vessa3d";
  const auto size = std::filesystem::file_size(path);
  {
    // Opening for both reading and writing keeps the existing contents; binary output alone would
    // truncate the file. Sixteen bytes are then overwritten in the middle, and the inner scope
    // closes the file before its size is read.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(size / 2));
    file.write("0123456789abcdef", 16);
  }
  // An unchanged length means the refusal must come from the contents and not from a size
  // comparison.
  ASSERT_EQ(std::filesystem::file_size(path), size);

  Restart();
  ExpectLog(engine::LogSeverity::Error, "The game code was refused");
  ExpectLog(engine::LogSeverity::Error, "The downloaded package 'hotfix' is damaged and was deleted");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return MsgBox() != nullptr; }));
  EXPECT_TRUE(Logged("The game code was refused"));
  EXPECT_EQ(CountLogged("Greeter says"), 1) << "only the start before the damage";
  EXPECT_FALSE(std::filesystem::exists(path));

  const std::int32_t before = PackageRequests();
  Press(true);
  ASSERT_TRUE(RunUntil([&] { return CountLogged("Greeter says from the downloaded code") == 2; }));
  EXPECT_EQ(PackageRequests(), before + 1);
  // The full length is back, so the retry fetched the whole package and did not leave a partial
  // file.
  EXPECT_EQ(std::filesystem::file_size(path), size);
}

}  // namespace
}  // namespace hull::test
