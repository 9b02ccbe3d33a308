/*
 * Builds a resource root in a temporary directory, then installs the scripted phone and vendors as
 * the current ones, so that code under test reaches them through the engine's global access
 * points.
 */
#include "sdk/SdkFixture.h"

#include "hull/engine/assets/Resources.h"

namespace hull::test {

void SdkFixture::SetUp() {
  EngineFixture::SetUp();
  // "Test" matches the suffix of the file WriteChannel writes; change both together.
  WriteTestFile(app / "Config/SDKConfigData.json", R"({"Channel": "Test"})");
  WriteChannel(R"({"iOSAppId": "app-7", "AppsFlyerKey": "secret-dev-key", "AdJustAppToken": "adjust-token",
                   "IsDevelop": true, "WEB_CLIENT_ID": "web-client-1"})");
  WriteTestFile(app / "Adjust.json", R"({"components": [{"type": "engine.EventAttributionSdk"}]})");
  engine::Resources::SetRoot(app.Path());
  engine::JavaBridge::SetCurrent(phone);
  engine::InstallAttribution::SetCurrent(installs);
  engine::EventAttribution::SetCurrent(attribution);
  engine::Analytics::SetCurrent(analytics);
  engine::SocialLogin::SetCurrent(social);
  engine::RewardedAdNetwork::SetCurrent(ads);
}

void SdkFixture::WriteChannel(const std::string& json) {
  WriteTestFile(app / "Config/ChannelConfigData/ChannelConfigData_Test.json", json);
}

}  // namespace hull::test
