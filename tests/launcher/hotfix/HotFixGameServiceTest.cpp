/*
 * Publishes a small game with a signed code package and runs the hot-code step of the launcher on
 * it without the steps that normally come before. SetUp installs the public key and switches hot
 * code on, PublishGame writes the assets and queues ProcedureHotInit, and
 * ProcedureGameService::Init then starts the machine. The tests step frames until
 * HotFixGameService reports itself ready or a log line appears. The key pair made in SetUp ties
 * these together: its public half is in the application's configuration, and its private half
 * signs whatever should be accepted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "gamedata/GameDataFixture.h"
#include "hull/core/fsm/FsmGameService.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/engine/scene/Scene.h"
#include "hull/launcher/hotfix/HotFixGameService.h"
#include "hull/launcher/procedure/ProcedureGameService.h"

namespace hull::test {
namespace {

// Loads the built game-code binary as raw bytes. It is read as char because that is what the
// stream yields, then copied over, as a vector of char does not convert to one of std::byte.
std::vector<std::byte> GameCode() {
  std::ifstream in(HULL_TEST_GAMECODE, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// A published game: hot code switched on, its code and one metadata package signed with the
// application's key, an entry object whose component comes from that code.
class HotFixTest : public GameDataFixture {
 protected:
  // The base fixture goes first because the paths written to here come from it. The state machine
  // service has to exist before a test calls ProcedureGameService::Init, which throws without it.
  void SetUp() override {
    GameDataFixture::SetUp();
    keys = engine::CodeSigning::GenerateKeyPair();
    engine::AppConfig config;
    config.CodePublicKey = keys.PublicKey;
    engine::AppConfig::SetCurrent(config);
    WriteTestFile(app / "builtin/Config/SDKConfigData.json", R"({"Channel": "Test"})");
    WriteTestFile(app / "builtin/Config/ChannelConfigData/ChannelConfigData_Test.json", R"({"IsUseCodeHot": true})");
    FsmGameService::Init();
  }

  std::vector<std::byte> Seal(engine::CodeKind kind, const std::string& name, std::vector<std::byte> payload,
                              const std::string& privateKey) {
    return engine::CodeSigning::Seal({kind, engine::kHotCodeInterfaceVersion, name, std::move(payload)}, privateKey);
  }

  // The given key signs the code alone; the metadata keeps the fixture's own key. A test that
  // passes a foreign key therefore sees a refusal caused by the code and not by the metadata.
  void PublishGame(const std::string& signingKey) {
    const auto code = Seal(engine::CodeKind::Code, "Scripts_HotFix", GameCode(), signingKey);
    const auto metadata = Seal(engine::CodeKind::Metadata, "mscorlib", {std::byte{1}}, keys.PrivateKey);
    Publish(
        {{"GameInfoConfig", "{}"}, {"AotDllConfig", R"({"AotDlls": ["mscorlib", "broken"]})"}},
        [&](engine::AssetPackageWriter& writer) {
          writer.AddBytes("Assets/BundleRes/HotFix/Scripts_HotFix.dll.bytes", code);
          writer.AddBytes("Assets/BundleRes/HotFix/mscorlib.dll.bytes", metadata);
          // Eight zero bytes stand where an envelope is expected. Since "broken" is also named in
          // AotDlls, the loader reaches it and reports BadFormat, which must not stop the game
          // from starting.
          writer.AddBytes("Assets/BundleRes/HotFix/broken.dll.bytes", std::vector<std::byte>(8));
          writer.AddTemplate(HotFixGameService::GameMainAsset,
                             R"({"name": "GameMain", "components": [{"type": "fixture.Greeter",)"
                             R"( "fields": {"Greeting": "from the code package"}}]})");
        },
        false);
    // ProcedureHotInit is the whole start list, so the machine begins there.
    ProcedureGameService::AddStartProcedure({MakeRef<ProcedureHotInit>()});
  }

  // Matches a fragment anywhere in a line, so callers need not know the prefix or the rest of the
  // message.
  bool Logged(const std::string& text) {
    for (const auto& line : LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  engine::CodeKeyPair keys;
};

TEST_F(HotFixTest, SignedCodeRunsAndTheEntryObjectStartsTheGame) {
  PublishGame(keys.PrivateKey);
  ExpectLog(engine::LogSeverity::Error, "Load AOT[Assets/BundleRes/HotFix/broken.dll.bytes] Failure : BadFormat");
  ProcedureGameService::Init();
  // Existing may still give null in the first frames, so the condition tests the pointer before
  // asking for the state.
  ASSERT_TRUE(FrameUntil([] {
    auto service = HotFixGameService::Existing();
    return service && service->IsInitlized();
  }));
  auto service = HotFixGameService::Existing();
  ASSERT_TRUE(service->Assembly());
  EXPECT_EQ(service->Assembly()->Name(), "Scripts_HotFix");
  EXPECT_TRUE(Logged("loadAOT"));
  EXPECT_TRUE(Logged("LoadMetadataForAOTAssembly : Assets/BundleRes/HotFix/mscorlib.dll.bytes"));
  ASSERT_TRUE(FrameUntil([&] { return Logged("Greeter says from the code package"); }));
  // The entry object has to live in the scene that survives scene changes, or loading another
  // scene would take the running game with it.
  EXPECT_EQ(service->HotFixMain()->Scene(), engine::SceneManager::DontDestroyOnLoadScene());
  EXPECT_FALSE(Logged("Greeter started again")) << "no StartHot on the first pass";

  // Entered again once the game is up: the configuration reloads, then StartHot is sent once.
  ProcedureGameService::Instance()->ChangeState<ProcedureHotInit>();
  // This line comes from the StartHot message, so seeing it shows that the second entry reached
  // the object made by the first.
  ASSERT_TRUE(FrameUntil([&] { return Logged("Greeter started again"); }));
}

TEST_F(HotFixTest, CodeSignedWithAnotherKeyNeverRuns) {
  PublishGame(engine::CodeSigning::GenerateKeyPair().PrivateKey);
  ExpectLog(engine::LogSeverity::Error, "The game code was refused");
  // The package that holds the refused code is reported as damaged.
  ExpectLog(engine::LogSeverity::Error, "is damaged");
  // This game has no launcher panels: the box can't open, and says so.
  ExpectLog(engine::LogSeverity::Error, "The message box could not be opened");
  AllowLog(engine::LogSeverity::Error, "is missing");
  ProcedureGameService::Init();
  ASSERT_TRUE(FrameUntil([&] { return Logged("The game code was refused"); }));
  // Twenty more frames let the failed start settle, so the checks below cover what happens after
  // the refusal and not just the frame that logged it.
  for (int i = 0; i < 20; ++i) Frame();
  // The service that failed is disposed: the retry brings up a new one, which loads again.
  EXPECT_FALSE(HotFixGameService::Existing());
  EXPECT_FALSE(Logged("Greeter says"));
}

}  // namespace
}  // namespace hull::test
