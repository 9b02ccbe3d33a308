#include "phone/SimulatedPhone.h"

#include "hull/base/error/Error.h"
#include "hull/engine/log/Log.h"
#include "hull/sdk/hub/SdkTool.h"
#include "phone/ReachabilityWebClient.h"
#include "phone/SimulatedVendors.h"

namespace hull::player {
namespace {

using engine::JavaValue;
using engine::ScriptedJavaBridge;
using engine::ScriptedJavaObject;
using Args = std::span<const JavaValue>;

constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kUriClass = "android.net.Uri";
constexpr const char* kApplicationInfoClass = "android.content.pm.ApplicationInfo";
constexpr const char* kNotificationsClass = "android.support.v4.app.NotificationManagerCompat";
// The uid Android gives the first installed application.
constexpr std::int32_t kApplicationUid = 10001;

engine::NetworkReachability ReachabilityOf(const std::string& network) {
  if (network == "lan") return engine::NetworkReachability::ViaLocalArea;
  if (network == "carrier") return engine::NetworkReachability::ViaCarrier;
  if (network == "none") return engine::NetworkReachability::NotReachable;
  throw ArgumentError("The network '" + network + "' is not lan, carrier or none.");
}

std::string TextArg(Args args, std::size_t index) {
  if (index >= args.size()) throw engine::JavaError("java.lang.IllegalArgumentException: missing argument");
  return engine::FromJava<std::string>(args[index]);
}

// An intent as the phone would describe what it opens: action, data, package and extras.
std::string DescribeIntent(const ScriptedJavaObject& intent) {
  std::string text;
  for (const auto& [key, value] : intent.Fields) {
    if (!text.empty()) text += ", ";
    text += key + "=";
    if (const auto* s = std::get_if<std::string>(&value)) {
      text += *s;
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
      text += std::to_string(*i);
    } else if (auto object = ScriptedJavaBridge::Unwrap(value)) {
      auto found = object->Fields.find("text");
      text += found != object->Fields.end() ? engine::FromJava<std::string>(found->second) : object->ClassName;
    }
  }
  return text;
}

}  // namespace

void SimulatedPhone::WaitForVendors() {
  vendors_->WaitIdle();
}

void SimulatedPhone::Say(const std::string& what) {
  engine::Log::Info("Phone: " + what);
}

Ref<SimulatedPhone> SimulatedPhone::Install(const PhoneSettings& settings) {
  const auto language = engine::LanguageFromTag(settings.language);
  if (language == engine::SystemLanguage::Unknown)
    throw ArgumentError("The language '" + settings.language + "' is not one the phone knows.");
  const auto reachability = ReachabilityOf(settings.network);

  auto& device = engine::Device::Default();
  device.SetPlatform(engine::RuntimePlatform::Android);
  device.SetAppIdentifier(settings.appIdentifier);
  device.SetAppVersion(settings.appVersion);
  if (!settings.dataFolder.empty()) device.SetPersistentDataPath(settings.dataFolder);
  if (!settings.packagesFolder.empty()) device.SetAppPath(settings.packagesFolder);
  device.SetScreenSize(settings.screenWidth, settings.screenHeight);
  device.SetLanguage(language);
  device.SetReachability(reachability);
  // The phone's network governs every request: with none, nothing reaches a server.
  if (!std::dynamic_pointer_cast<ReachabilityWebClient>(engine::WebClient::Current())) {
    engine::WebClient::SetCurrent(MakeRef<ReachabilityWebClient>(engine::WebClient::Current()));
  }

  auto phone = MakeRef<SimulatedPhone>();
  phone->settings_ = settings;
  phone->vendors_ = MakeRef<VendorThread>(settings.vendorAnswerSeconds);
  phone->DefinePlatform(settings);
  InstallVendors(*phone);
  engine::JavaBridge::SetCurrent(phone->java_);
  return phone;
}

void SimulatedPhone::DefinePlatform(const PhoneSettings& settings) {
  auto& java = *java_;

  // The engine's player class hands out the one activity.
  activity_ = MakeRef<ScriptedJavaObject>(kActivityClass);
  java.DefineClass(std::string(engine::JavaBridge::PlayerClass)).StaticFields["currentActivity"] =
      ScriptedJavaBridge::Wrap(activity_);

  auto& activity = java.DefineClass(kActivityClass);
  activity.Methods["startActivity"] = [](ScriptedJavaObject*, Args args) -> JavaValue {
    auto intent = args.empty() ? nullptr : ScriptedJavaBridge::Unwrap(args[0]);
    if (!intent) throw engine::JavaError("java.lang.NullPointerException: startActivity needs an intent");
    Say("start activity " + DescribeIntent(*intent));
    return {};
  };
  activity.Methods["getApplicationInfo"] = [](ScriptedJavaObject*, Args) -> JavaValue {
    auto info = MakeRef<ScriptedJavaObject>(kApplicationInfoClass);
    info->Fields["uid"] = kApplicationUid;
    return ScriptedJavaBridge::Wrap(info);
  };
  activity.Methods["getApplication"] = [](ScriptedJavaObject*, Args) -> JavaValue {
    return ScriptedJavaBridge::Wrap(MakeRef<ScriptedJavaObject>(ApplicationClass));
  };
  java.DefineClass(kApplicationInfoClass);

  // The application class restarts the app; a desktop run only says it was asked to.
  java.DefineClass(ApplicationClass).Methods["doRestart"] = [](ScriptedJavaObject*, Args args) -> JavaValue {
    const auto mode = args.empty() ? 0 : engine::FromJava<std::int32_t>(args[0]);
    Say("restart requested (" + std::to_string(mode) + ")");
    return {};
  };

  auto& uri = java.DefineClass(kUriClass);
  uri.StaticMethods["parse"] = [](ScriptedJavaObject*, Args args) -> JavaValue {
    auto parsed = MakeRef<ScriptedJavaObject>(kUriClass);
    parsed->Fields["text"] = TextArg(args, 0);
    return ScriptedJavaBridge::Wrap(parsed);
  };
  uri.Methods["toString"] = [](ScriptedJavaObject* self, Args) -> JavaValue { return self->Fields["text"]; };

  auto& intent = java.DefineClass(kIntentClass);
  intent.StaticFields["ACTION_VIEW"] = std::string("android.intent.action.VIEW");
  intent.Constructor = [](ScriptedJavaObject& self, Args args) {
    if (args.size() > 0) self.Fields["action"] = TextArg(args, 0);
    if (args.size() > 1) self.Fields["data"] = args[1];
  };
  intent.Methods["setAction"] = [](ScriptedJavaObject* self, Args args) -> JavaValue {
    self->Fields["action"] = TextArg(args, 0);
    return {};
  };
  intent.Methods["setPackage"] = [](ScriptedJavaObject* self, Args args) -> JavaValue {
    self->Fields["package"] = TextArg(args, 0);
    return {};
  };
  intent.Methods["putExtra"] = [](ScriptedJavaObject* self, Args args) -> JavaValue {
    if (args.size() != 2) throw engine::JavaError("java.lang.IllegalArgumentException: putExtra(name, value)");
    self->Fields[TextArg(args, 0)] = args[1];
    return {};
  };

  java.DefineClass("android.provider.Settings").StaticFields["ACTION_APP_NOTIFICATION_SETTINGS"] =
      std::string("android.settings.APP_NOTIFICATION_SETTINGS");

  const bool notifications = settings.notificationsEnabled;
  auto& manager = java.DefineClass(kNotificationsClass);
  manager.StaticMethods["from"] = [](ScriptedJavaObject*, Args) -> JavaValue {
    return ScriptedJavaBridge::Wrap(MakeRef<ScriptedJavaObject>(kNotificationsClass));
  };
  manager.Methods["areNotificationsEnabled"] = [notifications](ScriptedJavaObject*, Args) -> JavaValue {
    return notifications;
  };

  // The application's plugin: this build names no login server of its own, so the scene's holds,
  // and logs in as a guest.
  auto& tool = java.DefineClass(PlatformToolBridge::ToolClass);
  tool.StaticMethods["GetLoginServerType"] = [](ScriptedJavaObject*, Args) -> JavaValue { return std::string(); };
  tool.StaticMethods["GetLoginType"] = [](ScriptedJavaObject*, Args) -> JavaValue { return std::string("0"); };
}

}  // namespace hull::player
