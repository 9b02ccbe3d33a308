#pragma once

#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/java/ScriptedJavaBridge.h"

namespace hull::player {

/// What the phone is told by the command line.
struct PhoneSettings {
  /// A language tag ("en", "zh-Hans", "ko", ...); one the device doesn't know throws ArgumentError.
  std::string language = "en";
  /// "lan", "carrier" or "none"; anything else throws ArgumentError.
  std::string network = "lan";
  std::string appIdentifier = "com.hull.app";
  std::string appVersion = "1.0.0";
  /// The persistent storage and the application's read-only folder.
  std::string dataFolder;
  std::string packagesFolder;
  std::int32_t screenWidth = 1080;
  std::int32_t screenHeight = 1920;
  /// What the notification settings answer.
  bool notificationsEnabled = true;
  /// How long the simulated vendors take to answer, in seconds of real time.
  double vendorAnswerSeconds = 0.3;
  /// Every Nth advert load finds no advert ("No fill."), so that the game's no-fill path shows;
  /// 0 fills every load.
  std::int32_t advertNoFillEvery = 3;
};

class VendorThread;

/// The phone the desktop player pretends to be: an Android device whose state comes from the
/// command line, and a Java side that answers what the shell asks of the platform (the current
/// activity, intents, notification settings, the application class and the app's plugin class).
/// Store pages, settings screens and restarts are not opened: each is written to the log as the
/// phone's own line, so that a run shows what the shell asked for. Main thread only.
class SimulatedPhone {
 public:
  /// The Java class of the application, whose object the activity hands out.
  static constexpr const char* ApplicationClass = "hull.plugin.App";

  /// Configures the current device (which must be a DefaultDevice, as the player's are) and makes
  /// the phone's Java side the process's bridge, with every vendor of `InstallVendors` on it.
  static Ref<SimulatedPhone> Install(const PhoneSettings& settings);

  engine::ScriptedJavaBridge& Java() { return *java_; }
  const Ref<engine::ScriptedJavaBridge>& JavaRef() const { return java_; }
  /// The phone's activity, for vendors that hang objects on it.
  const Ref<engine::ScriptedJavaObject>& Activity() const { return activity_; }

  const PhoneSettings& Settings() const { return settings_; }
  /// The thread the simulated vendors answer on.
  const Ref<VendorThread>& Vendors() const { return vendors_; }
  /// Blocks until the vendors have given every answer asked for so far (each reaches the shell on
  /// the main thread in a later frame).
  void WaitForVendors();

  /// Writes one of the phone's own lines ("Phone: ...") to the engine log. Any thread: vendors
  /// also speak from theirs.
  static void Say(const std::string& what);

 private:
  void DefinePlatform(const PhoneSettings& settings);

  Ref<engine::ScriptedJavaBridge> java_ = MakeRef<engine::ScriptedJavaBridge>();
  Ref<engine::ScriptedJavaObject> activity_;
  PhoneSettings settings_;
  Ref<VendorThread> vendors_;
};

/// The one registration point of the simulated vendors (login, billing, adverts, analytics): each
/// installs itself (Java classes on the phone, or the engine's vendor seams) with one call here.
/// Runs at the end of Install.
void InstallVendors(SimulatedPhone& phone);

}  // namespace hull::player
