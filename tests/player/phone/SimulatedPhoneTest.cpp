/*
 * Checks that PhoneSettings shape the simulated device and that the SDK's platform calls get
 * answers from it. SimulatedPhone::Install puts the settings into effect; the tests then read
 * Device::Current, or call SdkTool and look for the line the phone wrote to the log. Installing
 * again with changed settings replaces the earlier answers, which both tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hull/engine/device/Device.h"
#include "hull/sdk/hub/SdkTool.h"
#include "phone/SimulatedPhone.h"
#include "support/EngineFixture.h"
#include "support/ExpectError.h"

namespace hull::player {
namespace {

class SimulatedPhoneTest : public test::EngineFixture {
 protected:
  // Matches a whole log line, so a wrong or additional field in an expected line makes the check
  // fail.
  bool Logged(const std::string& line) const {
    auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(SimulatedPhoneTest, TheCommandLineSetsTheDevice) {
  struct Case {
    std::string language;
    std::string network;
    engine::SystemLanguage expectedLanguage;
    engine::NetworkReachability expectedNetwork;
  };
  const Case cases[] = {
      {"en", "lan", engine::SystemLanguage::English, engine::NetworkReachability::ViaLocalArea},
      {"zh-Hans", "carrier", engine::SystemLanguage::ChineseSimplified, engine::NetworkReachability::ViaCarrier},
      {"ko", "none", engine::SystemLanguage::Korean, engine::NetworkReachability::NotReachable},
  };
  for (const auto& c : cases) {
    PhoneSettings settings;
    settings.language = c.language;
    settings.network = c.network;
    settings.appVersion = "2.3.4";
    SimulatedPhone::Install(settings);
    // Fetched anew after each Install, so the checks look at the device that is current for this
    // case.
    auto& device = engine::Device::Current();
    EXPECT_EQ(device.Language(), c.expectedLanguage) << c.language;
    EXPECT_EQ(device.Reachability(), c.expectedNetwork) << c.network;
    EXPECT_EQ(device.Platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(device.AppVersion(), "2.3.4");
  }

  PhoneSettings wrong;
  wrong.network = "wifi";
  test::ExpectError<ArgumentError>([&] { SimulatedPhone::Install(wrong); },
                                   "The network 'wifi' is not lan, carrier or none.");
  // Back to the defaults first; with \"wifi\" still set, the network could be the error reported
  // instead of the language.
  wrong = {};
  wrong.language = "xx";
  test::ExpectError<ArgumentError>([&] { SimulatedPhone::Install(wrong); },
                                   "The language 'xx' is not one the phone knows.");
}

// The device tools go through the Java bridge exactly as on a phone; the simulated one answers each
// call and says what it was asked to open.
TEST_F(SimulatedPhoneTest, AnswersTheShellsPlatformCalls) {
  PhoneSettings settings;
  // This identifier has to come back in the store address and in the notification settings'
  // app_package below.
  settings.appIdentifier = "com.hull.sample";
  SimulatedPhone::Install(settings);

  SdkTool::OpenStore();
  EXPECT_TRUE(
      Logged("Phone: start activity action=android.intent.action.VIEW, "
             "data=market://details?id=com.hull.sample, package=com.android.vending"));
  SdkTool::OpenNotify();
  EXPECT_TRUE(
      Logged("Phone: start activity action=android.settings.APP_NOTIFICATION_SETTINGS, "
             "app_package=com.hull.sample, app_uid=10001"));
  EXPECT_TRUE(SdkTool::IsOpenNotifySetting());
  SdkTool::Restart();
  EXPECT_TRUE(Logged("Phone: restart requested (1)"));
  EXPECT_EQ(PlatformToolBridge::GetLoginServerType(), "");
  EXPECT_EQ(PlatformToolBridge::GetLoginType(), "0");

  // Restart let its handles go; the activity is still there for the next call.
  SdkTool::OpenRate();

  // Only this flag differs from the first Install, so the answer going from true to false comes
  // from the setting.
  settings.notificationsEnabled = false;
  SimulatedPhone::Install(settings);
  EXPECT_FALSE(SdkTool::IsOpenNotifySetting());
}

}  // namespace
}  // namespace hull::player
