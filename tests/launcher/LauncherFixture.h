#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "hull/base/globals/Globals.h"
#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/hotcode/CodeEnvelope.h"
#include "hull/engine/java/ScriptedJavaBridge.h"
#include "hull/engine/loop/Clock.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/prefs/PlayerPrefs.h"
#include "hull/engine/scene/Scene.h"
#include "hull/engine/ui/text/Font.h"
#include "hull/launcher/procedure/ProcedureGameService.h"
#include "hull/resources/download/DownloadGameService.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/sdk/billing/GooglePlayBillingHelper.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/PackTool.h"
#include "support/TempDir.h"

namespace hull::test {

/// The launcher's switches in the channel settings.
struct ChannelSwitches {
  bool initConfig = false;
  bool checkVersion = false;
  bool codeHot = false;
};

/// What a pack holds besides the configuration and the lobby's welcome text.
struct PackOptions {
  /// Manifest keys of the version file, as JSON members followed by a comma.
  std::string versionFile = "";
  /// Whether the entry objects are packed.
  bool entry = true;
  /// The entry object's template; by default one whose component is compiled into the test.
  std::string gameMain = R"({"name": "GameMain", "components": [{"type": "launchertest.GameEntry"}]})";
  /// More files of the entry objects' package, by name below "Assets/BundleRes/HotFix/".
  std::map<std::string, std::string> hotfix = {};
};

/// A phone running the launcher from its first scene against a content server on loopback: the
/// sample's built-in panels and texts, channel and resource settings written by the test, a game
/// packed by hull-pack (configuration, a lobby package and an entry object whose component is
/// compiled into the test), persistent storage in a temporary folder, and a scripted Java side
/// that records the store being opened. Frames run on a clock of the fixture's own, so that a
/// test can end the "process" and start it again on the same files.
class LauncherFixture : public EngineFixture {
 protected:
  static std::filesystem::path SourceRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  }

  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::copy(SourceRoot() / "sample/app/builtin", dir / "builtin",
                          std::filesystem::copy_options::recursive);
    // Entry lines are written at the debug level of the Procedure tag.
    WriteTestFile(dir / "builtin/Config/LogConfigs.json",
                  R"({"LogSettings": [{"logTags": "Procedure", "LogLevel": "LogLevelDebug"},)"
                  R"( {"logTags": "Default", "LogLevel": "LogLevelDebug"}]})");
    WriteTestFile(dir / "builtin/Config/SDKConfigData.json", R"({"Channel": "Test"})");
    server.ServeFolder(dir / "cdn");
    // The version list update names the update folder in an error line.
    AllowLog(engine::LogSeverity::Error, server.Url("/Android/1.0.0/res/"));
    // Packages hold no shader: a box with two buttons asks the resources for the buttons' shader
    // in vain once they are set up.
    AllowLog(engine::LogSeverity::Warning,
             "LoadAsset failure : Assets/BundleRes/Shader/UIShaders/UI_SuperDefault.shader");
    SetChannel({});
    SetMode("Package");
    UseScene("GameController");
    Boot();
  }

  void TearDown() override {
    for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    EngineFixture::TearDown();
  }

  /// What a new process sets up before the first scene loads.
  void Boot() {
    clock = std::make_shared<engine::ManualClock>();
    engine::Loop::Instance().SetClock(clock);
    engine::MainThread::BindToCurrentThread();
    auto& device = engine::Device::Default();
    device.SetAppPath(dir / "app/packages");
    device.SetPersistentDataPath(dir / "data");
    device.SetScreenSize(720, 1280);
    device.SetSafeArea({0, 0, 720, 1280});
    device.SetReachability(network);
    engine::Fonts::SetDefault(MakeRef<engine::FixedFont>());
    engine::Resources::SetRoot(dir / "builtin");
    engine::PlayerPrefs::SetFilePath(dir / "data/PlayerPrefs.json");
    engine::AppConfig app;
    app.Identifier = "com.hull.app";
    app.Version = "1.0.0";
    app.SaveKey = "00112233445566778899aabbccddeeff";
    app.CodePublicKey = codeKeys.PublicKey;
    engine::AppConfig::SetCurrent(app);
    ScriptPhone();
  }

  void SetChannel(const ChannelSwitches& switches) {
    auto flag = [](bool on) { return on ? "true" : "false"; };
    WriteTestFile(dir / "builtin/Config/ChannelConfigData/ChannelConfigData_Test.json",
                  std::string(R"({"CDNPath": ")") + server.Url("") + R"(", "IsUseGameInitConfig": )" +
                      flag(switches.initConfig) + R"(, "IsCheckGameVersion": )" + flag(switches.checkVersion) +
                      R"(, "IsUseCodeHot": )" + flag(switches.codeHot) + "}");
  }
  /// Package, Updatable, WebAsset, HotDownload or Unspecified.
  void SetMode(const std::string& mode) {
    WriteTestFile(dir / "builtin/Config/UseResourceTypeConfig.json",
                  R"({"ResourceMode": ")" + mode + R"(", "LoadAgentCount": 3})");
  }
  /// The first scene: one object with the named controller.
  void UseScene(const std::string& controller) {
    WriteTestFile(dir / "builtin/Scenes/Launch.json",
                  R"([{"name": "Launcher", "components": [{"type": ")" + controller + R"("}]}])");
  }

  /// Packs the game as resource version `version`; `ship` is "all" (the package mode's app), or
  /// "none" (everything is downloaded).
  void PackGame(std::int32_t version, const std::string& ship, const PackOptions& options = {}) {
    const std::string content = dir / ("content-" + std::to_string(version));
    WriteTestFile(content + "/Assets/BundleRes/GameInfoConfig/GameInfoConfig.asset", "{}");
    WriteTestFile(content + "/Assets/BundleRes/GameInfoConfig/AotDllConfig.asset", R"({"AotDlls": []})");
    for (const auto& [name, bytes] : options.hotfix) WriteTestFile(content + "/Assets/BundleRes/HotFix/" + name, bytes);
    if (options.entry) {
      WriteTestFile(content + "/Assets/BundleRes/HotFix/GameMain.prefab", options.gameMain);
      WriteTestFile(content + "/Assets/BundleRes/HotFix/TestGameMain.prefab",
                    R"({"name": "TestGameMain", "components": [{"type": "launchertest.GameEntry"}]})");
    } else {
      WriteTestFile(content + "/Assets/BundleRes/HotFix/Readme.txt", "no entry here");
    }
    WriteTestFile(content + "/Assets/Lobby/Welcome.txt", "version " + std::to_string(version));
    const std::string manifest = content + ".json";
    WriteTestFile(manifest, R"({"AppVersion": "1.0.0", )" + options.versionFile + R"( "InternalResourceVersion": )" +
                                std::to_string(version) +
                                R"(, "UpdatePrefixUri": "res/", "Packages": [)"
                                R"({"Name": "gameinfoconfigfolder", "LoadType": 1, "Files": [)"
                                R"({"Files": "Assets/BundleRes/GameInfoConfig/GameInfoConfig.asset", "Kind": )"
                                R"("Settings", "Class": "GameInfoConfig"},)"
                                R"({"Files": "Assets/BundleRes/GameInfoConfig/AotDllConfig.asset", "Kind": )"
                                R"("Settings", "Class": "AotDllConfig"}]},)"
                                R"({"Name": "hotfix", "LoadType": 1, "Files": "Assets/BundleRes/HotFix/*"},)"
                                R"({"Name": "lobby", "LoadType": 1, "Files": "Assets/Lobby/*"}]})");
    RunPackTool(content, manifest, dir / "cdn", dir / "app", ship);
  }

  /// The served file of the package (or "version" for the version list), which must exist.
  std::string ServedFile(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(dir / "cdn/Android/1.0.0/res")) {
      if (entry.path().filename().string().starts_with(name + "_")) return entry.path().string();
    }
    ADD_FAILURE() << "no served file for " << name;
    return {};
  }

  /// Loads the first scene; its controller wakes and starts at once.
  void Launch() { engine::SceneManager::LoadScene("Scenes/Launch"); }

  void Frame(double seconds = 1.0 / 60) {
    clock->Advance(seconds);
    engine::Loop::Instance().RunFrame();
  }
  /// Frames, a little apart in real time for the transfer threads, until `done` or 20 s.
  bool RunUntil(const std::function<bool()>& done, int limitMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  /// `frames` frames, a little apart, for a test that checks that nothing happens.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }

  /// The current procedure's type name, or "" before the service runs.
  static std::string Current() {
    auto service = ProcedureGameService::Existing();
    if (!service || !service->ProcedureFsm()) return {};
    auto current = service->CurrentProcedure();
    return current ? std::string(Type::Of(*current).FullName()) : std::string();
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : LogLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::int32_t CountLogged(const std::string& text) const {
    std::int32_t count = 0;
    for (const auto& line : LogLines())
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }
  /// The procedures entered so far, by their entry lines, in order.
  std::vector<std::string> Entered() const {
    std::vector<std::string> names;
    for (const auto& line : LogLines()) {
      if (!line.starts_with("Procedure") && !line.starts_with("TestProcedure")) continue;
      const auto space = line.find(' ');
      if (space != std::string::npos) names.push_back(line.substr(0, space));
    }
    return names;
  }

  /// The open message box, or null.
  static Ref<UISystem::View::UIMsgPanel> MsgBox() {
    auto services = UIServices::Current();
    Ref<UIPanelBase> panel;
    if (!services || !services->TryGetOpeningPanel("Panel_Msg", panel)) return nullptr;
    return std::dynamic_pointer_cast<UISystem::View::UIMsgPanel>(panel);
  }
  /// The open box's text, or "" when none is open.
  static std::string MsgText() {
    auto box = MsgBox();
    return box && box->_inquiryMsg ? box->_inquiryMsg->Desc : std::string();
  }
  /// Presses a button of the open box; fails the test when none is open or the button is hidden.
  static void Press(bool confirm) {
    auto box = MsgBox();
    ASSERT_TRUE(box);
    const auto& button = confirm ? box->Btn_OK : box->Btn_Cancel;
    ASSERT_TRUE(button->GameObject()->ActiveInHierarchy()) << (confirm ? "confirm" : "cancel") << " is hidden";
    button->Press();
  }
  /// Whether the open box shows its cancel button.
  static bool ShowsCancel() {
    auto box = MsgBox();
    return box && box->Btn_Cancel->GameObject()->ActiveInHierarchy();
  }

  /// Ends this "process" as a kill would leave it: services and downloads go, the files stay.
  void Restart() {
    auto quietly = [](const std::function<void()>& step) {
      try {
        step();
      } catch (const std::exception&) {
      }
    };
    quietly([] {
      for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    });
    quietly([] {
      if (auto downloads = DownloadGameService::Existing()) {
        downloads->RemoveAllDownloads();
        downloads->Dispose();
      }
    });
    quietly([] {
      if (auto resources = ResourceService::Existing()) resources->Dispose();
    });
    engine::MainThread::Clear();
    Globals::Reset();
    Boot();
  }

  /// The store pages the player was sent to.
  std::int32_t StoreOpenings() const {
    std::int32_t count = 0;
    for (const auto& call : phone->Calls())
      if (call.find("startActivity") != std::string::npos) ++count;
    return count;
  }

  /// Requests for package files (the version list and the packages) since the server started.
  std::int32_t PackageRequests() const {
    std::int32_t count = 0;
    for (const auto& request : server.Requests())
      if (request.path.ends_with(".vessa3d")) ++count;
    return count;
  }

  TempDir dir;
  LoopbackServer server;
  std::shared_ptr<engine::ManualClock> clock;
  /// The application's code signing keys.
  engine::CodeKeyPair codeKeys = engine::CodeSigning::GenerateKeyPair();
  engine::NetworkReachability network = engine::NetworkReachability::ViaLocalArea;
  Ref<engine::ScriptedJavaBridge> phone;

 private:
  // The part of Android that opening the store page reaches.
  void ScriptPhone() {
    phone = MakeRef<engine::ScriptedJavaBridge>();
    auto& uri = phone->DefineClass("android.net.Uri");
    uri.StaticMethods["parse"] = [](engine::ScriptedJavaObject*, std::span<const engine::JavaValue>) {
      return engine::ScriptedJavaBridge::Wrap(MakeRef<engine::ScriptedJavaObject>("android.net.Uri"));
    };
    auto& intent = phone->DefineClass("android.content.Intent");
    intent.Constructor = [](engine::ScriptedJavaObject&, std::span<const engine::JavaValue>) {};
    intent.Methods["setPackage"] = [](engine::ScriptedJavaObject*, std::span<const engine::JavaValue>) {
      return engine::JavaValue{};
    };
    intent.StaticFields["ACTION_VIEW"] = std::string("android.intent.action.VIEW");
    auto& activity = phone->DefineClass("android.app.Activity");
    activity.Methods["startActivity"] = [](engine::ScriptedJavaObject*, std::span<const engine::JavaValue>) {
      return engine::JavaValue{};
    };
    // The store's billing plugin connects at once and holds no purchases.
    auto& billing = phone->DefineClass(GooglePlayBillBridge::ClassName);
    billing.StaticMethods["Init"] = [](engine::ScriptedJavaObject*, std::span<const engine::JavaValue> args) {
      Cast<engine::JavaProxy>(engine::FromJava<Ref<engine::JavaObject>>(args[0]))->Invoke("InitSuccess", {});
      return engine::JavaValue{};
    };
    billing.StaticMethods["QueryPurchases"] = [](engine::ScriptedJavaObject*, std::span<const engine::JavaValue>) {
      return engine::JavaValue{};
    };
    auto& player = phone->DefineClass(std::string(engine::JavaBridge::PlayerClass));
    player.StaticFields["currentActivity"] =
        engine::ScriptedJavaBridge::Wrap(MakeRef<engine::ScriptedJavaObject>("android.app.Activity"));
    engine::JavaBridge::SetCurrent(phone);
  }
};

}  // namespace hull::test
