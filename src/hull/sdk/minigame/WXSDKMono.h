#pragma once

#include <map>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {
class InputField;
}

namespace hull {

/// One answer of the mini-game host.
class CallBackData {
 public:
  static constexpr const char* SUCCESSCODE = "1";

  std::string MethodName;
  /// "1" is success.
  std::string Code;
  /// The payload, as the host sent it.
  std::string Data;

  /// `Code` is exactly "1".
  bool IsSuccess() const { return Code == SUCCESSCODE; }
};

/// Receives the mini-game host's answers on a named scene object that survives scene loads, and
/// hands each to the callback registered under its method name, once. Main thread: the host
/// delivers to the object there (SendMessage "OnWxCallBack" with the text).
class WXSDKMono : public engine::Behaviour {
 public:
  using WXCallBackDele = Delegate<void(const CallBackData&)>;

  /// A new object `name`, the name the host addresses, with this component, kept across scene loads.
  static Ref<WXSDKMono> Create(const std::string& name);

  /// Registers `callBack` for the next answer of `path`, replacing one registered there.
  void AddCallBack(const std::string& path, WXCallBackDele callBack);
  /// Logs "WxCallBack <data>", reads the JSON object and calls, once, the callback of its
  /// "MethodName": the entry is taken out before the call, so the callback may register again.
  /// Text that is not a JSON object with texts for its members is logged as a warning and dropped.
  void OnWxCallBack(std::string data);
  /// Does nothing.
  void WxCallBack(std::string data) { (void)data; }

 private:
  std::map<std::string, WXCallBackDele> _callBackDic;
};

/// The game's handle on the host's club button; in this shell every call does nothing.
class WxClubButton {
 public:
  WxClubButton(float top, float left, float with, float height) {
    (void)top;
    (void)left;
    (void)with;
    (void)height;
  }
  void AddClick(const Delegate<void()>& act) { (void)act; }
  void RemoveClick(const Delegate<void()>& act) { (void)act; }
  void Show() {}
  void Hide() {}
};

/// Attaches and detaches value-change listeners of text input fields.
class InputTextHelper {
 public:
  InputTextHelper() = delete;
  /// Nothing for an empty callback. Throws NullError for a missing field.
  static void AddTextInputEvent(engine::InputField* inputField,
                                const Delegate<void(const std::string&)>& onValueChange);
  static void DelTextInputEvent(engine::InputField* inputField,
                                const Delegate<void(const std::string&)>& onValueChange);
};

}  // namespace hull
