#pragma once

#include <string>

namespace hull {

/// Device tools on the phone, through the Java bridge on the current activity. Main thread only.
class SdkTool {
 public:
  SdkTool() = delete;

  /// Opens this application's page in the store application. A failing Java call throws JavaError.
  static void OpenRate();
  /// The same as OpenRate.
  static void OpenStore();
  /// Whether the application may show notifications; any failure is written to standard output and
  /// answers true.
  static bool IsOpenNotifySetting();
  /// Opens the application's notification settings; any failure is written to standard output.
  static void OpenNotify();
  /// Asks the application to restart. A failing Java call throws JavaError.
  static void Restart();
  /// Puts `value` on the system clipboard.
  static void CopyContent(const std::string& value);
  /// Switches multi-touch input on or off.
  static void MultiTouchEnabled(bool bol);
};

/// What the application's Java plugin class `Tool` says of the login. Main thread only.
class PlatformToolBridge {
 public:
  PlatformToolBridge() = delete;

  /// The plugin class's name on the Java side.
  static constexpr const char* ToolClass = "hull.plugin.Tool";

  /// The key of the login server, or empty for the server-path settings' choice.
  static std::string GetLoginServerType();
  /// The login type as decimal text.
  static std::string GetLoginType();
};

}  // namespace hull
