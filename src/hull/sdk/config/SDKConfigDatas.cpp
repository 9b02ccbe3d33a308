#include "hull/sdk/config/SDKConfigDatas.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/log/Log.h"

namespace hull {

HULL_REGISTER_ENUM(SDKPlatform, iOS, Android, PC, WEBGL);
HULL_REGISTER_ENUM(AreaInfo, Mainland, Overseas);
HULL_REGISTER_ENUM(LoginType, GuestAndLink, ThirdAccount);
HULL_REGISTER_ENUM(LoginPlatformType, Null, CusGuest, FaceBook, AppStore, GooglePlay);

HULL_REGISTER_TYPE(SDKChannelConfigData) {
  using C = SDKChannelConfigData;
  type.Base<engine::ScriptableObject>()
      .Field("PackingChannel", &C::PackingChannel)
      .Field("SdkPlatform", &C::SdkPlatform)
      .Field("AreaInfo", &C::AreaInfo)
      .Field("ProductName", &C::ProductName)
      .Field("PackageName", &C::PackageName)
      .Field("iOSAppId", &C::iOSAppId)
      .Field("IsDevelop", &C::IsDevelop)
      .Field("PaySign", &C::PaySign)
      .Field("CDNPath", &C::CDNPath)
      .Field("IsUseGameInitConfig", &C::IsUseGameInitConfig)
      .Field("GameInitConfigEditorTest", &C::GameInitConfigEditorTest)
      .Field("IsUseCodeHot", &C::IsUseCodeHot)
      .Field("IsCheckGameVersion", &C::IsCheckGameVersion)
      .Field("StartRequestTimeout", &C::StartRequestTimeout)
      .Field("IsHaveAd", &C::IsHaveAd)
      .Field("AudienceNetwork", &C::AudienceNetwork)
      .Field("Admob", &C::Admob)
      .Field("AdmobId", &C::AdmobId)
      .Field("CsjAd", &C::CsjAd)
      .Field("CsjAdId", &C::CsjAdId)
      .Field("UseMopubAd", &C::UseMopubAd)
      .Field("LevelPanel", &C::LevelPanel)
      .Field("LevelPanelAppKey", &C::LevelPanelAppKey)
      .Field("AppsFlyer", &C::AppsFlyer)
      .Field("AppsFlyerKey", &C::AppsFlyerKey)
      .Field("FireBase", &C::FireBase)
      .Field("UM", &C::UM)
      .Field("UMId", &C::UMId)
      .Field("Bugly", &C::Bugly)
      .Field("BuglyId", &C::BuglyId)
      .Field("FaceBook", &C::FaceBook)
      .Field("AdJust", &C::AdJust)
      .Field("AdJustAppToken", &C::AdJustAppToken)
      .Field("USEWXSDK", &C::USEWXSDK)
      .Field("UseBurialPoint", &C::UseBurialPoint)
      .Field("UseBurialPointPath", &C::UseBurialPointPath)
      .Field("InAppPurchasing", &C::InAppPurchasing)
      .Field("PurchasingStr", &C::PurchasingStr)
      .Field("AppstoreLogin", &C::AppstoreLogin)
      .Field("GooglePlayLogin", &C::GooglePlayLogin)
      .Field("WEB_CLIENT_ID", &C::WEB_CLIENT_ID)
      .Field("loginPlatformType", &C::loginPlatformType)
      .Field("LoginType", &C::LoginType)
      .Field("FeedbackURL", &C::FeedbackURL);
}

HULL_REGISTER_TYPE(SDKConfigDatas) {
  type.Base<engine::ScriptableObject>().Field("Channel", &SDKConfigDatas::Channel);
}

namespace {
struct HeldConfig {
  Ref<SDKConfigDatas> instance;
};
}  // namespace

Ref<SDKConfigDatas> SDKConfigDatas::Instance() {
  auto& held = Globals::Get<HeldConfig>().instance;
  if (!engine::IsAlive(held)) {
    held = engine::Resources::Load<SDKConfigDatas>("Config/SDKConfigData");
    // Loading the asset enables it, and an enabled asset chooses its channel.
    if (held) held->GetChooseData(held->Channel);
  }
  return held;
}

SDKChannelConfigData& SDKConfigDatas::RequireChannelData() {
  auto config = Instance();
  if (!config || !config->SdkConfigData()) throw NullError("The channel settings are missing.");
  return *config->SdkConfigData();
}

void SDKConfigDatas::GetChooseData(const std::string& sdkChannel) {
  engine::Log::Info("SDKConfigDatas " + sdkChannel);
  auto data = engine::Resources::Load<SDKChannelConfigData>(GetFilePath(sdkChannel));
  if (!data) {
    engine::Log::Error("Not Find Channel " + sdkChannel);
    return;
  }
  sdkConfigData_ = std::move(data);
}

std::string SDKConfigDatas::GetFilePath(const std::string& channel) {
  return "Config/ChannelConfigData/ChannelConfigData_" + channel;
}

}  // namespace hull
