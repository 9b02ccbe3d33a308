/*
 * Connects the install-attribution service to the game in both directions. Outgoing events go
 * straight to the service's current instance as a name with text parameters. Incoming reports
 * arrive at a listener that posts them to the main thread, where the scene object's script logs
 * them and may set the hub's install channel. Init must come before Start, because it hands the
 * service its key, application id and listener.
 */
#include "hull/sdk/analytics/AppsFlyerTrack.h"

#include <nlohmann/json.hpp>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/sdk/config/SDKConfigDatas.h"
#include "hull/sdk/hub/SDKHelper.h"

namespace hull {

HULL_REGISTER_TYPE(AppsFlyerObjectScript) {
  type.Base<engine::Behaviour>();
}

namespace {

using engine::InstallAttribution;

// Stands between the service and the receiver: each report reaches the receiver on the main
// thread, and none once the receiver is gone.
class ReceiverOnMainThread : public engine::IConversionDataListener {
 public:
  explicit ReceiverOnMainThread(const Ref<AppsFlyerObjectScript>& receiver) : receiver_(receiver) {}

  void onConversionDataSuccess(const std::string& text) override {
    Forward(&AppsFlyerObjectScript::onConversionDataSuccess, text);
  }
  void onConversionDataFail(const std::string& text) override {
    Forward(&AppsFlyerObjectScript::onConversionDataFail, text);
  }
  void onAppOpenAttribution(const std::string& text) override {
    Forward(&AppsFlyerObjectScript::onAppOpenAttribution, text);
  }
  void onAppOpenAttributionFailure(const std::string& text) override {
    Forward(&AppsFlyerObjectScript::onAppOpenAttributionFailure, text);
  }

 private:
  // Shared path of the four reports; the member pointer picks the receiver's method. The task
  // captures its own copy of the text and of the weak reference, and not `this`, so it depends on
  // neither the caller's string nor the listener still existing when it runs.
  void Forward(void (AppsFlyerObjectScript::*method)(const std::string&), const std::string& text) {
    engine::MainThread::Post([receiver = receiver_, method, text] {
      // The reference is locked when the task runs, not when it is posted, so a receiver destroyed
      // in between is noticed. Holding a reference is not enough: the object must also pass
      // IsAlive, or the report is dropped.
      auto alive = receiver.lock();
      if (engine::IsAlive(alive)) ((*alive).*method)(text);
    });
  }

  // Weak, so that the listener held by the service does not keep the scene object's script alive.
  WeakRef<AppsFlyerObjectScript> receiver_;
};

}  // namespace

void AppsFlyerObjectScript::onConversionDataSuccess(const std::string& conversionData) {
  InstallAttribution::Current().Log("didReceiveConversionData", conversionData);
  Json data;
  // Json::parse throws on malformed text. Catching it here turns a bad report into a warning and
  // leaves the install channel as it was.
  try {
    data = Json::parse(conversionData);
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Warning(std::string("The conversion data is no JSON: ") + error.what());
    return;
  }
  // Valid JSON need not be an object: [1] or "x" parses without error and is turned away here.
  if (!data.is_object()) {
    engine::Log::Warning("The conversion data is no JSON object: " + conversionData);
    return;
  }
  const auto source = data.find("media_source");
  if (source == data.end()) return;
  // A string is taken by value because dump() would keep its quotation marks. Other types become
  // their JSON text, so the number 5 gives "5" and null gives "null".
  SDKHelper::SetInstallChanel(source->is_string() ? source->get<std::string>() : source->dump());
}

void AppsFlyerObjectScript::onConversionDataFail(const std::string& error) {
  InstallAttribution::Current().Log("didReceiveConversionDataWithError", error);
}

void AppsFlyerObjectScript::onAppOpenAttribution(const std::string& attributionData) {
  InstallAttribution::Current().Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerObjectScript::onAppOpenAttributionFailure(const std::string& error) {
  InstallAttribution::Current().Log("onAppOpenAttributionFailure", error);
}

void AppsFlyerTrack::Init() {
  const auto& settings = SDKConfigDatas::RequireChannelData();
  engine::Log::Info("AppsFlyerTrack Init " + settings.iOSAppId);
  // The receiver has to exist before the service gets its listener, since the listener is built
  // around it.
  auto receiver = CreateAppsFlyerGameobject();
  InstallAttribution::Current().Init(settings.AppsFlyerKey, settings.iOSAppId, MakeRef<ReceiverOnMainThread>(receiver));
}

void AppsFlyerTrack::Start() {
  InstallAttribution::Current().Start();
}

Ref<AppsFlyerObjectScript> AppsFlyerTrack::CreateAppsFlyerGameobject() {
  auto object = engine::GameObject::Create("AppsFlyerObject");
  auto receiver = object->AddComponent<AppsFlyerObjectScript>();
  // Without this a scene change would destroy the object, and Forward would drop each later
  // report.
  engine::DontDestroyOnLoad(object);
  return receiver;
}

void AppsFlyerTrack::TrackLogin() {
  InstallAttribution::Current().SendEvent("af_login", {});
}

void AppsFlyerTrack::TrackPurchase(float value, const std::string& /*tranId*/, const std::string& currency) {
  InstallAttribution::Current().SendEvent("af_purchase", {{"af_currency", currency}, {"af_revenue", ToString(value)}});
}

void AppsFlyerTrack::LevelStart(const std::string& levelId) {
  InstallAttribution::Current().SendEvent("LevelStart", {{"LevelId", levelId}});
}

void AppsFlyerTrack::LevelEnd(const std::string& levelId, bool isSuccess) {
  InstallAttribution::Current().SendEvent("LevelStart", {{"LevelId", levelId}, {"success", ToString(isSuccess)}});
}

// Passes name and parameters on as they are; nothing is checked or renamed here, so the caller is
// responsible for names the service accepts.
void AppsFlyerTrack::CusEvent(const std::string& eventName, const OrderedMap<std::string, std::string>& paramDic) {
  InstallAttribution::Current().SendEvent(eventName, paramDic);
}

}  // namespace hull
