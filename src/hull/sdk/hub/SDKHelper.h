#pragma once

#include <string>

#include "hull/core/collections/GameAction.h"

namespace hull {

/// The platform hub: the shell's first call starts the platform services, and the hub keeps the
/// install channel reported by the attribution service. Static state in the global store; main
/// thread only.
class SDKHelper {
 public:
  SDKHelper() = delete;

  /// False until `Init` has finished; the launcher waits for it.
  static bool& IsInit();
  /// Not used by the shell; the game code may.
  static bool& GDPR();
  /// Listeners for the install channel; each hears the first value written after it was added.
  static GameAction<std::string>& OnGetInstallChanel();

  static const std::string& InstallChanel();
  /// Stores the channel, then calls the listeners held at that moment, which are taken out first:
  /// a listener added while they run is kept for the next value.
  static void SetInstallChanel(const std::string& value);

  /// Starts, in order, the trackers and the billing connection, then marks the hub ready and
  /// starts the install attribution's reporting. Waits for nothing. Throws NullError when the
  /// application has no channel settings.
  static void Init();

  /// Kept for the game code; does nothing.
  static void OpenKeFu();
  /// Kept for the game code; does nothing and never calls `endAct`.
  static void CheckStr(const std::string& str, const GameAction<bool>& endAct);

 private:
  static void OnInit();
};

}  // namespace hull
