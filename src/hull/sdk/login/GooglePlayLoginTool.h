#pragma once

#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/java/JavaObject.h"

namespace hull {

/// The Java callback of the store-account login. The plugin may call it on any thread; each
/// answer is handed to the main thread before it reaches its callback.
class GooglePlayLoginCallBack : public engine::JavaProxy {
 public:
  static constexpr const char* InterfaceName = "hull.plugin.GooglePlayLogin.IGooglePlayLoginCallBack";

  GooglePlayLoginCallBack(Delegate<void(const std::string&, const std::string&, const std::string&)> successAct,
                          Delegate<void(const std::string&)> failAct)
      : JavaProxy(InterfaceName), _successAct(std::move(successAct)), _failAct(std::move(failAct)) {}

  /// "LoginSuccess(userId, name, icon)" or "LoginFail(errorMsg)".
  engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> args) override;

 private:
  Delegate<void(const std::string&, const std::string&, const std::string&)> _successAct;
  Delegate<void(const std::string&)> _failAct;
};

/// The plugin class of the store-account login. Main thread.
class GooglePlayLoginTool {
 public:
  GooglePlayLoginTool() = delete;
  static constexpr const char* ClassName = "hull.plugin.GooglePlayLogin.GooglePlayLoginTool";

  /// Asks the plugin to sign the player in with the web client id; exactly one of the two
  /// callbacks follows, on the main thread, in a later frame. A failing Java call throws JavaError.
  static void StartLogin(const std::string& webClientId,
                         Delegate<void(const std::string&, const std::string&, const std::string&)> successAct,
                         Delegate<void(const std::string&)> failAct);
};

}  // namespace hull
