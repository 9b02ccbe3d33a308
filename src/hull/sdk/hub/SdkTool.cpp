#include "hull/sdk/hub/SdkTool.h"

#include <cstdio>

#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/java/JavaBridge.h"
#include "hull/engine/ui/input/EventSystem.h"

namespace hull {
namespace {

using engine::JavaClass;
using engine::JavaObject;

Ref<JavaObject> CurrentActivity(Ref<JavaObject>& player) {
  player = JavaClass::Find(engine::JavaBridge::PlayerClass);
  return player->GetStatic<Ref<JavaObject>>("currentActivity");
}

std::string PackageName() {
  return engine::Device::Current().AppIdentifier();
}

void WriteToStandardOutput(const std::exception& error) {
  std::fprintf(stdout, "%s\n", error.what());
  std::fflush(stdout);
}

struct ToolHandle {
  Ref<JavaObject> tool;
};

// The one handle to the plugin class, made on first use.
JavaObject& Tool() {
  auto& held = Globals::Get<ToolHandle>().tool;
  if (!held || held->IsDisposed()) held = JavaClass::Find(PlatformToolBridge::ToolClass);
  return *held;
}

}  // namespace

void SdkTool::OpenRate() {
  Ref<JavaObject> player;
  auto activity = CurrentActivity(player);
  auto uri =
      JavaClass::Find("android.net.Uri")->CallStatic<Ref<JavaObject>>("parse", "market://details?id=" + PackageName());
  auto action = JavaClass::Find("android.content.Intent")->GetStatic<std::string>("ACTION_VIEW");
  auto intent = JavaClass::New("android.content.Intent", action, uri);
  intent->Call("setPackage", std::string("com.android.vending"));
  activity->Call("startActivity", intent);
}

void SdkTool::OpenStore() {
  OpenRate();
}

bool SdkTool::IsOpenNotifySetting() {
  try {
    Ref<JavaObject> player;
    auto activity = CurrentActivity(player);
    auto manager = JavaClass::Find("android.support.v4.app.NotificationManagerCompat")
                       ->CallStatic<Ref<JavaObject>>("from", activity);
    return manager->Call<bool>("areNotificationsEnabled");
  } catch (const std::exception& error) {
    WriteToStandardOutput(error);
    return true;
  }
}

void SdkTool::OpenNotify() {
  try {
    Ref<JavaObject> player;
    auto activity = CurrentActivity(player);
    auto intent = JavaClass::New("android.content.Intent");
    auto action =
        JavaClass::Find("android.provider.Settings")->GetStatic<std::string>("ACTION_APP_NOTIFICATION_SETTINGS");
    intent->Call("setAction", action);
    intent->Call("putExtra", std::string("app_package"), PackageName());
    const auto uid = activity->Call<Ref<JavaObject>>("getApplicationInfo")->Get<std::int32_t>("uid");
    intent->Call("putExtra", std::string("app_uid"), uid);
    activity->Call("startActivity", intent);
  } catch (const std::exception& error) {
    WriteToStandardOutput(error);
  }
}

void SdkTool::Restart() {
  Ref<JavaObject> player;
  auto activity = CurrentActivity(player);
  auto application = activity->Call<Ref<JavaObject>>("getApplication");
  application->Call("doRestart", std::int32_t{1});
  application->Dispose();
  activity->Dispose();
  player->Dispose();
}

void SdkTool::CopyContent(const std::string& value) {
  engine::Device::Current().SetClipboard(value);
}

void SdkTool::MultiTouchEnabled(bool bol) {
  engine::EventSystem::Current().SetMultiTouchEnabled(bol);
}

std::string PlatformToolBridge::GetLoginServerType() {
  return Tool().CallStatic<std::string>("GetLoginServerType");
}

std::string PlatformToolBridge::GetLoginType() {
  return Tool().CallStatic<std::string>("GetLoginType");
}

}  // namespace hull
