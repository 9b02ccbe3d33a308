/*
 * Checks how the game switches read a JSON section, and how the login server is chosen between a
 * scene object and a scripted Java plugin. Both helpers are static, so within a test one step
 * builds on the values the step before it left, and the order of the steps matters. The switch
 * tests pass sections through Apply, or directly where a throw or null is wanted; the server tests
 * script the plugin's answers and wake a controller in the scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hull/engine/assets/Resources.h"
#include "hull/engine/java/ScriptedJavaBridge.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "hull/launcher/switches/GameControllerHelper.h"
#include "hull/launcher/switches/ServerPath.h"
#include "hull/sdk/hub/SdkTool.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace hull {
namespace {

using G = GameControllerHelper;

class SwitchesTest : public test::EngineFixture {
 protected:
  // The parsed section ends with this call, so the switches can't hold on to pointers into it; the
  // tests read the values afterwards.
  void Apply(const char* text) {
    const Json section = Json::parse(text);
    G::SetControllerData(&section);
  }
};

TEST_F(SwitchesTest, PaymentFollowsEachSectionsPayState) {
  struct Case {
    const char* section;
    bool canUsePay;
  };
  // The order counts: each section without PayState follows one that switched payment off, so its
  // true shows a reset and not a value left over. The number 1 and the text "1" allow payment,
  // while the boolean true does not.
  const Case cases[] = {
      {R"({"PayState": 0})", false},   {R"({})", true},  // a section without the key allows payment again
      {R"({"PayState": "0"})", false}, {R"({"PayState": 1})", true},
      {R"({"PayState": "1"})", true},  {R"({"PayState": true})", false},
      {R"({"IosPayState": 0})", true},
  };
  for (const Case& c : cases) {
    Apply(c.section);
    EXPECT_EQ(G::CanUsePay(), c.canUsePay) << c.section;
  }
}

TEST_F(SwitchesTest, KeysAreAppliedInOrderUntilOneCantBeRead) {
  // Before a section is applied there is no KeFuStr at all, and OneFrameCreate has its default of
  // 10.
  EXPECT_FALSE(G::KeFuStr().has_value());
  EXPECT_EQ(G::OneFrameCreate(), 10);
  // Numbers and text stand in for each other here: 7 is read as the text "7", "20" as the number
  // 20, "0.25" as a fraction and 0 as false.
  Apply(R"({"AdTest": "1", "IsAllFunctionOpen": true, "IsHaveGuide": false, "PayDevelop": 1,
            "CallBackServer": 7, "OneFrameCreate": "20", "KeFuStr": "help@sample", "PayQueryTokenCount": 3,
            "PayQueryTokenTemp": "0.25", "ReStartInLogin": 0, "LoginWaitTime": 2.5})");
  EXPECT_TRUE(G::AdTest().Value());
  EXPECT_TRUE(G::IsAllFunctionOpen().Value());
  EXPECT_FALSE(G::IsHaveGuide().Value());
  EXPECT_TRUE(G::IsPayDevelop());
  EXPECT_EQ(G::CallBackServer(), "7");
  EXPECT_EQ(G::OneFrameCreate(), 20);
  EXPECT_EQ(G::GetKeFuInfo(), "help@sample");
  EXPECT_EQ(G::PayQueryTokenCount(), 3);
  EXPECT_FLOAT_EQ(G::PayQueryTokenTemp(), 0.25F);
  EXPECT_FALSE(G::ReStartInLogin().Value());
  EXPECT_FLOAT_EQ(G::LoginWaitTime(), 2.5F);

  // "OneFrameCreate" can't be read: "CallBackServer" before it is applied, "KeFuStr" after it is not.
  const Json bad = Json::parse(R"({"CallBackServer": "9", "OneFrameCreate": "many", "KeFuStr": "later"})");
  EXPECT_THROW(G::SetControllerData(&bad), FormatError);
  EXPECT_EQ(G::CallBackServer(), "9");
  // Still the 20 of the first section: the throw neither changes the value that failed nor takes
  // back those applied before it.
  EXPECT_EQ(G::OneFrameCreate(), 20);
  EXPECT_EQ(G::GetKeFuInfo(), "help@sample");
  // This switch takes a JSON boolean; the text "true" is refused, although "1" was accepted for
  // AdTest above.
  const Json notBoolean = Json::parse(R"({"IsHaveGuide": "true"})");
  EXPECT_THROW(G::SetControllerData(&notBoolean), FormatError);

  // Null is logged instead of thrown, and the "9" from the half-applied section stays.
  ExpectLog(engine::LogSeverity::Error, "SetControllerData Is Null!!");
  G::SetControllerData(nullptr);
  EXPECT_EQ(G::CallBackServer(), "9");
}

TEST_F(SwitchesTest, EachReportSwitchCreatesALogViewerThatOutlivesScenes) {
  test::TempDir app;
  test::WriteTestFile(app / (std::string(G::LogViewerTemplate) + ".json"),
                      R"({"name": "LogViewer", "components": [{"type": "engine.LogViewer"}]})");
  engine::Resources::SetRoot(app.Path());
  // Two of the three sections ask for a viewer, and the second request adds another instead of
  // reusing the first, hence two kept objects.
  Apply(R"({"IsCreateReport": "1"})");
  Apply(R"({"IsCreateReport": 0})");
  Apply(R"({"IsCreateReport": 1})");
  // Kept objects live in their own scene.
  auto kept = engine::SceneManager::DontDestroyOnLoadScene()->GetRootGameObjects();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[0]->GetComponent("engine.LogViewer"));
  EXPECT_TRUE(kept[1]->GetComponent("engine.LogViewer"));
}

class ServerPathTest : public test::EngineFixture {
 protected:
  // The handlers read the fixture's members when they are called, so a test can change the
  // plugin's answers later without scripting it again.
  void SetUp() override {
    EngineFixture::SetUp();
    auto& tool = phone->DefineClass(PlatformToolBridge::ToolClass);
    tool.StaticMethods["GetLoginServerType"] = [this](engine::ScriptedJavaObject*,
                                                      std::span<const engine::JavaValue>) -> engine::JavaValue {
      return pluginServer;
    };
    tool.StaticMethods["GetLoginType"] = [this](engine::ScriptedJavaObject*,
                                                std::span<const engine::JavaValue>) -> engine::JavaValue {
      return pluginLoginType;
    };
    engine::JavaBridge::SetCurrent(phone);
  }

  // The object is inactive while the component is added and filled, so the controller wakes with
  // both server names already set. Waking it also runs the start-up of ServerPathHelper that the
  // test checks.
  Ref<ServerPathController> Wake(const std::string& loginServer, const std::string& gameServer) {
    auto object = engine::GameObject::Create("Paths");
    object->SetActive(false);
    auto controller = object->AddComponent<ServerPathController>();
    controller->LoginServer = loginServer;
    controller->GameServer = gameServer;
    object->SetActive(true);
    return controller;
  }

  Ref<engine::ScriptedJavaBridge> phone = MakeRef<engine::ScriptedJavaBridge>();
  std::string pluginServer;
  std::string pluginLoginType = "3";
};

TEST_F(ServerPathTest, ThePluginsLoginServerWinsOverTheScenes) {
  // Without a controller in the scene there is no server to start from, so Init throws.
  EXPECT_THROW(ServerPathHelper::Init(), NullError);
  auto controller = Wake("Scene", "Main");
  EXPECT_EQ(ServerPathController::Instance(), controller);
  EXPECT_EQ(ServerPathHelper::GetLoginPathType(), "Scene");
  EXPECT_EQ(ServerPathHelper::GetGamePathType(), "Main");
  EXPECT_EQ(ServerPathHelper::LoginType(), 3);

  pluginServer = "Game";
  pluginLoginType = "sixteen";
  // The second Init asks the plugin again: its "Game" replaces "Scene", and "sixteen" turns the
  // login type from 3 to 0.
  ServerPathHelper::Init();
  EXPECT_EQ(ServerPathHelper::LoginServer(), "Game");
  EXPECT_TRUE(ServerPathHelper::IsGame());
  EXPECT_EQ(ServerPathHelper::LoginType(), 0);
  // LoginServer gives a reference that can be written through. IsGame compares case, so "game"
  // doesn't count.
  ServerPathHelper::LoginServer() = "game";
  EXPECT_FALSE(ServerPathHelper::IsGame());
  EXPECT_STREQ(ProcedureDataKey::EnterModelTypeData, "EnterModelTypeData");
}

}  // namespace
}  // namespace hull
