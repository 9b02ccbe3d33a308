/*
 * Checks the simulated device: its defaults, its setters, its language table and how it is
 * replaced. Default() and Current() reach the same device until SetCurrent installs another, and
 * its state outlives a single test. A check that sets a value on one and reads it from the other
 * therefore has to run before the replacement.
 */
#include "hull/engine/device/Device.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/engine/files/FileSystem.h"

namespace hull::engine {

TEST(DeviceTest, TheSimulatedPhoneIsAConfigurableAndroidDevice) {
  DefaultDevice& device = Device::Default();
  EXPECT_EQ(Device::Current().Platform(), RuntimePlatform::Android);
  EXPECT_EQ(ToString(device.Platform()), "Android");
  EXPECT_EQ(device.Reachability(), NetworkReachability::ViaLocalArea);
  EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 1080, 1920}));

  device.SetScreenSize(720, 1280);  // a whole-screen safe area follows the screen
  EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 720, 1280}));
  // This area is shorter than the 720 by 1280 screen, so it counts as set by hand and the next
  // resize leaves it alone.
  device.SetSafeArea({0, 0, 720, 1200});
  device.SetScreenSize(1440, 2560);  // a notch stays as set
  EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 720, 1200}));
  EXPECT_THROW(device.SetScreenSize(0, 10), ArgumentError);

  device.SetReachability(NetworkReachability::NotReachable);
  device.SetClipboard("copied");
  EXPECT_EQ(Device::Current().Reachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Device::Current().Clipboard(), "copied");
  EXPECT_EQ(ToString(NetworkReachability::ViaCarrier), "ViaCarrier");
}

// Paths set on the device are read back through the current file system, so both share one pair of
// roots.
TEST(DeviceTest, FoldersAreTheFileSystemsRoots) {
  Device::Default().SetPersistentDataPath("/tmp/data");
  Device::Default().SetAppPath("/tmp/app");
  EXPECT_EQ(FileSystem::Current().PersistentDataPath(), "/tmp/data");
  EXPECT_EQ(Device::Current().AppPath(), "/tmp/app");
}

// Tags match in either case and with a hyphen or an underscore. For Chinese, a script or a region
// picks the written form, and a bare zh stays neutral.
TEST(DeviceTest, LanguageTagsMapToFixedCodes) {
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"en", SystemLanguage::English},
      {"en-GB", SystemLanguage::English},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"KO", SystemLanguage::Korean},
      {"pt-BR", SystemLanguage::Portuguese},
      {"xx", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& [tag, language] : cases) EXPECT_EQ(LanguageFromTag(tag), language) << tag;
  // These numbers are pinned so that reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Korean), 23);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
  EXPECT_EQ(ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

namespace {
// Overrides one answer and inherits the rest from DefaultDevice.
struct OfflinePhone : DefaultDevice {
  NetworkReachability Reachability() override { return NetworkReachability::NotReachable; }
};
}  // namespace

TEST(DeviceTest, CurrentIsReplaceable) {
  Device::SetCurrent(MakeRef<OfflinePhone>());
  EXPECT_EQ(Device::Current().Reachability(), NetworkReachability::NotReachable);
  EXPECT_THROW(Device::SetCurrent(nullptr), NullError);
}

}  // namespace hull::engine
