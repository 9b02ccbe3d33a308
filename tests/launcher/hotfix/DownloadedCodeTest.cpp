#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(DownloadedCodeTest, CodeSignedWithAnotherKeyNeverRuns) {
  PackWithCode(engine::CodeSigning::GenerateKeyPair().PrivateKey);
  ExpectLog(engine::LogSeverity::Error, "The game code was refused");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Logged("The game code was refused"); }));
  RunFrames(30);
  EXPECT_FALSE(Logged("Greeter says"));
  EXPECT_FALSE(HotFixGameService::Existing()->IsInitlized());
}

}  // namespace
}  // namespace hull::test
