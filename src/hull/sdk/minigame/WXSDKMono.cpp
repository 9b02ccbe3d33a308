/*
 * Routes each answer of the mini-game host to the callback waiting under its method name. Game
 * code creates the named object and registers a callback before it makes a request. The host's
 * text then arrives as JSON, is read into a plain record, and the matching entry is used up by the
 * call. An answer nobody waits for is only logged. The input field helpers at the end share no
 * state with this.
 */
#include "hull/sdk/minigame/WXSDKMono.h"

#include <nlohmann/json.hpp>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/InputField.h"

namespace hull {

HULL_REGISTER_TYPE(WXSDKMono) {
  type.Base<engine::Behaviour>()
      .Method("OnWxCallBack", &WXSDKMono::OnWxCallBack)
      .Method("WxCallBack", &WXSDKMono::WxCallBack);
}

Ref<WXSDKMono> WXSDKMono::Create(const std::string& name) {
  auto object = engine::GameObject::Create(name);
  auto component = object->AddComponent<WXSDKMono>();
  engine::DontDestroyOnLoad(object);
  return component;
}

void WXSDKMono::AddCallBack(const std::string& path, WXCallBackDele callBack) {
  _callBackDic[path] = std::move(callBack);
}

void WXSDKMono::OnWxCallBack(std::string data) {
  engine::Log::Info("WxCallBack " + data);
  CallBackData answer;
  try {
    const auto json = Json::parse(data);
    if (!json.is_object()) throw std::invalid_argument("not a JSON object");
    // A missing or null member leaves its field empty. A member of another kind, such as a numeric
    // Code, makes the conversion throw, so the whole answer is dropped and its callback stays
    // registered.
    auto take = [&](const char* key, std::string& field) {
      if (auto found = json.find(key); found != json.end() && !found->is_null()) field = found->get<std::string>();
    };
    take("MethodName", answer.MethodName);
    take("Code", answer.Code);
    take("Data", answer.Data);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("WxCallBack dropped an answer that is not a JSON object of texts: ") +
                         error.what());
    return;
  }
  auto found = _callBackDic.find(answer.MethodName);
  if (found == _callBackDic.end()) return;
  // Moved out first, because erasing the entry destroys the stored delegate.
  auto callBack = std::move(found->second);
  _callBackDic.erase(found);
  if (callBack) callBack(answer);
}

void InputTextHelper::AddTextInputEvent(engine::InputField* inputField,
                                        const Delegate<void(const std::string&)>& onValueChange) {
  if (!onValueChange) return;
  if (!inputField) throw NullError("The input field is null.");
  inputField->OnValueChanged() += onValueChange;
}

void InputTextHelper::DelTextInputEvent(engine::InputField* inputField,
                                        const Delegate<void(const std::string&)>& onValueChange) {
  if (!onValueChange) return;
  if (!inputField) throw NullError("The input field is null.");
  inputField->OnValueChanged() -= onValueChange;
}

}  // namespace hull
