/*
 * Exercises the start-up hub, the channel settings and the device tools with a scripted Java
 * bridge standing in for the phone. The scripted classes answer calls and record them as text, and
 * the tests compare those records with the exact calls expected. Start-up is split in two: Init()
 * only asks the services, and the test delivers their answers later from another thread, followed
 * by a frame step. The settings tests write JSON files into a temporary directory and make it the
 * resource root before the settings are first read.
 */
#include <gtest/gtest.h>

#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/java/ScriptedJavaBridge.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/sdk/billing/GooglePlayBillingHelper.h"
#include "hull/sdk/config/SDKConfigDatas.h"
#include "hull/sdk/hub/SDKHelper.h"
#include "hull/sdk/hub/SdkTool.h"
#include "sdk/SdkFixture.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace hull {
namespace {

using engine::JavaObject;
using engine::JavaValue;
using engine::ScriptedJavaBridge;
using engine::ScriptedJavaObject;

using PlatformHubTest = test::EngineFixture;

// Listeners are one-shot: a value goes to those registered when it is set, and they are then
// dropped. Here "organic" reaches a, b and c, "ads" reaches late and d, which joined in between,
// and "again" finds nobody.
TEST_F(PlatformHubTest, EachInstallChannelListenerHearsOneValue) {
  std::vector<std::string> heard;
  auto listen = [&](const std::string& tag) {
    // The tag is copied because it is a parameter of listen and is gone by the time a value
    // arrives; heard lives as long as the test and is taken by reference.
    SDKHelper::OnGetInstallChanel() += [&heard, tag](const std::string& value) { heard.push_back(tag + value); };
  };
  SDKHelper::SetInstallChanel("unheard");  // no listener: only stored
  // A stored value is not replayed: the listeners added below never hear "unheard", so a late
  // subscriber has to read InstallChanel() itself.
  EXPECT_EQ(SDKHelper::InstallChanel(), "unheard");

  listen("a:");
  listen("b:");
  // A listener that adds another while it runs: the new one waits for the next value.
  SDKHelper::OnGetInstallChanel() += [&](const std::string& value) {
    heard.push_back("c:" + value);
    listen("late:");
  };
  SDKHelper::SetInstallChanel("organic");
  listen("d:");
  SDKHelper::SetInstallChanel("ads");
  SDKHelper::SetInstallChanel("again");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:organic", "b:organic", "c:organic", "late:ads", "d:ads"}));
  EXPECT_EQ(SDKHelper::InstallChanel(), "again");
}

// The hub's start-up over scripted services and a billing plugin that keeps its callback.
struct HubStartTest : test::SdkFixture {
  // The callback handed to the billing plugin, held here so that the test decides when, and from
  // which thread, the plugin answers.
  Ref<engine::JavaProxy> billingInit;
  void SetUp() override {
    SdkFixture::SetUp();
    auto& tool = phone->DefineClass(GooglePlayBillBridge::ClassName);
    tool.StaticMethods["Init"] = [this](ScriptedJavaObject*, std::span<const JavaValue> args) -> JavaValue {
      // The first argument arrives as a plain Java object; the cast gives back the proxy behind
      // it, on which interface methods can be invoked by name.
      billingInit = Cast<engine::JavaProxy>(engine::FromJava<Ref<JavaObject>>(args[0]));
      return {};
    };
    // Scripted so that a purchase query would find its method, though the recorded calls show that
    // Init() alone makes none.
    tool.StaticMethods["QueryPurchases"] = [](ScriptedJavaObject*, std::span<const JavaValue>) -> JavaValue {
      return {};
    };
  }
};

// Covers both halves of start-up: each service is asked during Init(), and the hub counts as ready
// before and after they all report failure.
TEST_F(HubStartTest, InitStartsEveryServiceAndIsReadyWithoutWaitingForThem) {
  EXPECT_FALSE(SDKHelper::IsInit());
  SDKHelper::Init();
  EXPECT_TRUE(SDKHelper::IsInit());
  // Trackers, social login, analytics and billing were all asked, whatever the channel's switches.
  EXPECT_EQ(installs->devKey, "secret-dev-key");
  EXPECT_EQ(installs->starts, 1);
  EXPECT_EQ(attribution->inits.size(), 1u);
  EXPECT_TRUE(social->init);
  // The dependency check has been requested but not answered: the fake holds the callback, which
  // is invoked further down.
  EXPECT_TRUE(analytics->check);
  ASSERT_TRUE(billingInit);
  // The full list is compared, so an extra call to the plugin during start-up fails the test as
  // much as a missing one.
  EXPECT_EQ(phone->Calls(),
            std::vector<std::string>{"hull.plugin.GooglePlayBill.GooglePlayBillTool.Init(hull.plugin.GooglePlayBill."
                                     "IGPBInitCallBack)"});

  // Every service reports a failed start later: the hub stays ready.
  ExpectLog(engine::LogSeverity::Error, "Could not resolve all Firebase dependencies");
  ExpectLog(engine::LogSeverity::Error, "FaceBookSDK Failed to Initialize");
  ExpectLog(engine::LogSeverity::Error, "GooglePlayBilling init fail!!");
  ExpectLog(engine::LogSeverity::Error, "no billing");
  social->initWorks = false;
  social->FinishInit();
  // Analytics and billing report from a thread other than the test's, so the step below gives the
  // main thread a frame in which to handle their answers.
  test::FromOtherThread([&] {
    analytics->check(engine::DependencyStatus::UnavailableOther);
    billingInit->Invoke("InitError", std::vector<JavaValue>{std::string("no billing")});
  });
  Step();
  EXPECT_TRUE(SDKHelper::IsInit());
  bool called = false;
  // The callback has not run by the end of the test, so a caller cannot count on an immediate
  // answer from CheckStr.
  SDKHelper::CheckStr("text", [&](bool) { called = true; });
  SDKHelper::OpenKeFu();
  EXPECT_FALSE(called);
}

// Settings are found in two steps: SDKConfigData.json names the channel, and the name completes
// the path of the file with that channel's settings. "Sample" therefore leads to
// ChannelConfigData_Sample.json.
TEST_F(PlatformHubTest, TheChannelSettingsComeFromTheBuiltInResources) {
  test::TempDir app;
  test::WriteTestFile(app / "Config/SDKConfigData.json", R"({"Channel": "Sample"})");
  test::WriteTestFile(app / "Config/ChannelConfigData/ChannelConfigData_Sample.json",
                      R"({"CDNPath": "http://127.0.0.1:8000", "IsUseCodeHot": true, "SdkPlatform": "Android"})");
  // This has to precede the first Instance(), which already returns with the channel's settings
  // loaded.
  engine::Resources::SetRoot(app.Path());

  auto config = SDKConfigDatas::Instance();
  ASSERT_TRUE(config);
  EXPECT_EQ(SDKConfigDatas::Instance(), config);
  const auto& data = config->SdkConfigData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->CDNPath, "http://127.0.0.1:8000");
  EXPECT_TRUE(data->IsUseCodeHot);
  // IsCheckGameVersion and UM are both absent from the file, yet one ends false and the other
  // true: a missing key leaves the field's own default, which is not false for every switch.
  EXPECT_FALSE(data->IsCheckGameVersion);
  // The enum is written in the file by name, not by number.
  EXPECT_EQ(data->SdkPlatform, SDKPlatform::Android);
  EXPECT_EQ(data->PaySign, "${0}");
  EXPECT_TRUE(data->UM);
  auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SDKConfigDatas Sample"), lines.end());

  // A channel without settings keeps what is held.
  ExpectLog(engine::LogSeverity::Error, "Not Find Channel Other");
  config->GetChooseData("Other");
  EXPECT_EQ(config->SdkConfigData(), data);
  // The resource path has no ending, while the file on disk carries .json.
  EXPECT_EQ(SDKConfigDatas::GetFilePath("X"), "Config/ChannelConfigData/ChannelConfigData_X");
}

// An unknown channel still yields an instance; only its settings are null, so users of
// SdkConfigData() have to check the pointer. Nothing was held before, so there is nothing to fall
// back on.
TEST_F(PlatformHubTest, AMissingChannelLeavesNoSettings) {
  test::TempDir app;
  test::WriteTestFile(app / "Config/SDKConfigData.json", R"({"Channel": "Nowhere"})");
  engine::Resources::SetRoot(app.Path());
  ExpectLog(engine::LogSeverity::Error, "Not Find Channel Nowhere");
  ASSERT_TRUE(SDKConfigDatas::Instance());
  EXPECT_FALSE(SDKConfigDatas::Instance()->SdkConfigData());
}

// The phone's side of the device tools: an activity that records what it starts.
struct DeviceToolsTest : test::EngineFixture {
  Ref<ScriptedJavaBridge> phone = MakeRef<ScriptedJavaBridge>();

  // Stands in for Java methods whose result does not matter. The bridge still records the call, so
  // the tests can check it.
  static JavaValue Ignore(ScriptedJavaObject*, std::span<const JavaValue>) { return {}; }

  void SetUp() override {
    EngineFixture::SetUp();
    // This identifier reappears in the store address and in the app_package extra.
    engine::Device::Default().SetAppIdentifier("com.hull.sample");
    // The tools reach the activity through this static field of the player class, so without it
    // they would have nothing to start pages with.
    phone->DefineClass(std::string(engine::JavaBridge::PlayerClass)).StaticFields["currentActivity"] =
        ScriptedJavaBridge::Wrap(MakeRef<ScriptedJavaObject>("android.app.Activity"));
    auto& activity = phone->DefineClass("android.app.Activity");
    activity.Methods["startActivity"] = &Ignore;
    activity.Methods["getApplicationInfo"] = [](ScriptedJavaObject*, std::span<const JavaValue>) -> JavaValue {
      auto info = MakeRef<ScriptedJavaObject>("android.content.pm.ApplicationInfo");
      // Stored as a 32-bit integer, the width of a Java int; the same number must come back in the
      // app_uid extra.
      info->Fields["uid"] = std::int32_t{10123};
      return ScriptedJavaBridge::Wrap(info);
    };
    activity.Methods["getApplication"] = [](ScriptedJavaObject*, std::span<const JavaValue>) -> JavaValue {
      return ScriptedJavaBridge::Wrap(MakeRef<ScriptedJavaObject>("hull.plugin.App"));
    };
    phone->DefineClass("android.content.pm.ApplicationInfo");
    phone->DefineClass("android.net.Uri").StaticMethods["parse"] = [](ScriptedJavaObject*,
                                                                      std::span<const JavaValue>) -> JavaValue {
      return ScriptedJavaBridge::Wrap(MakeRef<ScriptedJavaObject>("android.net.Uri"));
    };
    auto& intent = phone->DefineClass("android.content.Intent");
    // One empty constructor serves both forms used below: an Intent with an action and a Uri, and
    // one without arguments.
    intent.Constructor = [](ScriptedJavaObject&, std::span<const JavaValue>) {};
    intent.StaticFields["ACTION_VIEW"] = std::string("android.intent.action.VIEW");
    intent.Methods["setPackage"] = &Ignore;
    intent.Methods["setAction"] = &Ignore;
    intent.Methods["putExtra"] = &Ignore;
    phone->DefineClass("android.provider.Settings").StaticFields["ACTION_APP_NOTIFICATION_SETTINGS"] =
        std::string("android.settings.APP_NOTIFICATION_SETTINGS");
    auto& tool = phone->DefineClass(PlatformToolBridge::ToolClass);
    tool.StaticMethods["GetLoginServerType"] = [](ScriptedJavaObject*, std::span<const JavaValue>) -> JavaValue {
      return std::string("eu");
    };
    tool.StaticMethods["GetLoginType"] = [](ScriptedJavaObject*, std::span<const JavaValue>) -> JavaValue {
      return std::string("16");
    };
    // Makes the scripted phone the bridge that the tools' static functions use; from here on their
    // calls land in phone->Calls().
    engine::JavaBridge::SetCurrent(phone);
  }
};

TEST_F(DeviceToolsTest, StoreAndNotificationPagesAreOpenedThroughTheActivity) {
  SdkTool::OpenStore();
  // Only constructor and method calls are recorded. Reads of fields, such as currentActivity or
  // ACTION_VIEW, leave no entry, though their values show up as arguments.
  EXPECT_EQ(phone->Calls(), (std::vector<std::string>{
                                "android.net.Uri.parse(\"market://details?id=com.hull.sample\")",
                                "android.content.Intent.<init>(\"android.intent.action.VIEW\", android.net.Uri)",
                                "android.content.Intent.setPackage(\"com.android.vending\")",
                                "android.app.Activity.startActivity(android.content.Intent)",
                            }));
  // Without this the next comparison would also see the four calls of OpenStore().
  phone->ClearCalls();
  SdkTool::OpenNotify();
  // The order matters to the comparison: the uid is fetched between the two extras, and the
  // activity is started last, once the intent is complete.
  EXPECT_EQ(phone->Calls(), (std::vector<std::string>{
                                "android.content.Intent.<init>()",
                                "android.content.Intent.setAction(\"android.settings.APP_NOTIFICATION_SETTINGS\")",
                                "android.content.Intent.putExtra(\"app_package\", \"com.hull.sample\")",
                                "android.app.Activity.getApplicationInfo()",
                                "android.content.Intent.putExtra(\"app_uid\", 10123)",
                                "android.app.Activity.startActivity(android.content.Intent)",
                            }));
}

// Two policies side by side: the notification query swallows a Java error and answers true, while
// Restart() lets it through to the caller.
TEST_F(DeviceToolsTest, FailuresOfTheJavaSideAreCaughtOnlyWhereSaid) {
  // The compatibility class is missing on this phone: notifications count as allowed.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(SdkTool::IsOpenNotifySetting());
  // The swallowed error goes to standard output, and its text names the class that was not found,
  // which is why the output is captured.
  EXPECT_NE(testing::internal::GetCapturedStdout().find("NotificationManagerCompat"), std::string::npos);
  // The application class lacks doRestart: the error reaches the caller.
  EXPECT_THROW(SdkTool::Restart(), engine::JavaError);

  // getApplication makes a new object of this class on each call, so the next Restart() finds the
  // method that was missing a moment ago.
  phone->DefineClass("hull.plugin.App").Methods["doRestart"] = &Ignore;
  SdkTool::Restart();
  // Only the last entry is checked, because the failed attempts above have left their own calls in
  // the record.
  EXPECT_EQ(phone->Calls().back(), "hull.plugin.App.doRestart(1)");
  SdkTool::OpenRate();  // the disposed handles were the restart's own
}

TEST_F(DeviceToolsTest, LoginAnswersClipboardAndTouch) {
  EXPECT_EQ(PlatformToolBridge::GetLoginServerType(), "eu");
  // The login type stays text on its way from Java; turning it into a number is left to the
  // caller.
  EXPECT_EQ(PlatformToolBridge::GetLoginType(), "16");
  SdkTool::CopyContent("invite code");
  EXPECT_EQ(engine::Device::Current().Clipboard(), "invite code");
  SdkTool::MultiTouchEnabled(false);
  EXPECT_FALSE(engine::EventSystem::Current().MultiTouchEnabled());
}

}  // namespace
}  // namespace hull
