#pragma once

#include <cstdint>
#include <string>

#include "hull/engine/assets/Assets.h"
#include "hull/sdk/login/LoginPlatformType.h"

namespace hull {

enum class SDKPlatform : std::int32_t { iOS = 0, Android = 1, PC = 2, WEBGL = 3 };
enum class AreaInfo : std::int32_t { Mainland = 0, Overseas = 1 };
enum class LoginType : std::int32_t { GuestAndLink = 0, ThirdAccount = 1 };

/// The settings of one channel (a build's store, region and services), a settings asset in the
/// built-in resources at "Config/ChannelConfigData/ChannelConfigData_<channel>". The shell reads
/// `CDNPath`, `IsUseGameInitConfig`, `IsCheckGameVersion`, `IsUseCodeHot` and `StartRequestTimeout`
/// (the launcher),
/// `iOSAppId`, `AppsFlyerKey`, `AdJustAppToken`, `IsDevelop` and `WEB_CLIENT_ID` (the platform
/// services); the other fields are for the game code.
class SDKChannelConfigData : public engine::ScriptableObject {
 public:
  std::string PackingChannel;
  SDKPlatform SdkPlatform = SDKPlatform::iOS;
  hull::AreaInfo AreaInfo = hull::AreaInfo::Mainland;
  std::string ProductName;
  std::string PackageName;
  std::string iOSAppId;
  bool IsDevelop = false;
  std::string PaySign = "${0}";
  std::string CDNPath;
  bool IsUseGameInitConfig = false;
  bool GameInitConfigEditorTest = false;
  bool IsUseCodeHot = false;
  bool IsCheckGameVersion = false;
  /// Seconds each request of the start-up configuration and of the application version file may
  /// take before it counts as failed; 0 or less waits for good.
  double StartRequestTimeout = 5;
  bool IsHaveAd = false;
  bool AudienceNetwork = false;
  bool Admob = false;
  std::string AdmobId;
  bool CsjAd = false;
  std::string CsjAdId;
  bool UseMopubAd = false;
  bool LevelPanel = false;
  std::string LevelPanelAppKey;
  bool AppsFlyer = false;
  std::string AppsFlyerKey;
  bool FireBase = false;
  bool UM = true;
  std::string UMId;
  bool Bugly = true;
  std::string BuglyId;
  bool FaceBook = false;
  bool AdJust = false;
  std::string AdJustAppToken;
  bool USEWXSDK = false;
  bool UseBurialPoint = false;
  std::string UseBurialPointPath;
  bool InAppPurchasing = false;
  std::string PurchasingStr;
  bool AppstoreLogin = false;
  bool GooglePlayLogin = false;
  std::string WEB_CLIENT_ID;
  hull::LoginPlatformType loginPlatformType = static_cast<hull::LoginPlatformType>(0);
  hull::LoginType LoginType = hull::LoginType::GuestAndLink;
  std::string FeedbackURL;
};

}  // namespace hull
