#include "hull/launcher/switches/GameControllerHelper.h"

#include <nlohmann/json.hpp>

#include "hull/base/format/Parse.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"

namespace hull {
namespace {

struct Switches {
  std::optional<std::string> keFuStr;
  std::int32_t oneFrameCreate = 10;
  HideBool isAllFunctionOpen{false};
  HideBool isHaveGuide{true};
  HideBool reStartInLogin{true};
  float loginWaitTime = 10;
  bool isOpenSubscription = true;
  bool isPayDevelop = false;
  std::int32_t payQueryTokenCount = 5;
  float payQueryTokenTemp = 0.5F;
  std::string callBackServer = "0";
  bool canUsePay = true;
  HideBool adTest{false};
  bool isAdSafeCheck = false;
};
Switches& State() {
  return Globals::Get<Switches>();
}

// A value's text: a string without its quotes, anything else as written.
std::string TextOf(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

bool IsOne(const Json& value) {
  return TextOf(value) == "1";
}

template <class T>
T NumberOf(const Json& value, const char* key) {
  T number{};
  if (!TryParse(TextOf(value), number)) {
    throw FormatError(std::string("SetControllerData: '") + key + "' is not a number: " + TextOf(value) + ".");
  }
  return number;
}

bool BooleanOf(const Json& value, const char* key) {
  if (!value.is_boolean()) {
    throw FormatError(std::string("SetControllerData: '") + key + "' is not a boolean: " + TextOf(value) + ".");
  }
  return value.get<bool>();
}

void CreateLogViewer() {
  auto viewer = engine::Resources::Load<engine::GameObject>(GameControllerHelper::LogViewerTemplate);
  if (!viewer) {
    engine::Log::Error(std::string("The log viewer template '") + GameControllerHelper::LogViewerTemplate +
                       "' is missing.");
    return;
  }
  engine::DontDestroyOnLoad(engine::Instantiate(viewer));
}

}  // namespace

std::optional<std::string>& GameControllerHelper::KeFuStr() {
  return State().keFuStr;
}
std::int32_t& GameControllerHelper::OneFrameCreate() {
  return State().oneFrameCreate;
}
HideBool& GameControllerHelper::IsAllFunctionOpen() {
  return State().isAllFunctionOpen;
}
HideBool& GameControllerHelper::IsHaveGuide() {
  return State().isHaveGuide;
}
HideBool& GameControllerHelper::ReStartInLogin() {
  return State().reStartInLogin;
}
float& GameControllerHelper::LoginWaitTime() {
  return State().loginWaitTime;
}
bool& GameControllerHelper::IsOpenSubscription() {
  return State().isOpenSubscription;
}
bool& GameControllerHelper::IsPayDevelop() {
  return State().isPayDevelop;
}
std::int32_t& GameControllerHelper::PayQueryTokenCount() {
  return State().payQueryTokenCount;
}
float& GameControllerHelper::PayQueryTokenTemp() {
  return State().payQueryTokenTemp;
}
std::string& GameControllerHelper::CallBackServer() {
  return State().callBackServer;
}
bool GameControllerHelper::CanUsePay() {
  return State().canUsePay;
}
void GameControllerHelper::SetCanUsePay(bool value) {
  State().canUsePay = value;
}
HideBool& GameControllerHelper::AdTest() {
  return State().adTest;
}
bool& GameControllerHelper::IsAdSafeCheck() {
  return State().isAdSafeCheck;
}
std::optional<std::string> GameControllerHelper::GetKeFuInfo() {
  return KeFuStr();
}

void GameControllerHelper::SetControllerData(const Json* jObject) {
  if (!jObject) {
    engine::Log::Error("SetControllerData Is Null!!");
    return;
  }
  const Json& section = *jObject;
  engine::Log::Info("SDk使用配置 " + section.dump());
  SetCanUsePay(true);
  auto has = [&](const char* key) -> const Json* {
    if (!section.is_object()) return nullptr;
    auto found = section.find(key);
    return found == section.end() ? nullptr : &*found;
  };
  auto& state = State();
  if (const Json* v = has("PayState")) state.canUsePay = IsOne(*v);
  if (const Json* v = has("IsAllFunctionOpen")) state.isAllFunctionOpen = HideBool(BooleanOf(*v, "IsAllFunctionOpen"));
  if (const Json* v = has("IsHaveGuide")) state.isHaveGuide = HideBool(BooleanOf(*v, "IsHaveGuide"));
  if (const Json* v = has("PayDevelop")) state.isPayDevelop = IsOne(*v);
  if (const Json* v = has("CallBackServer")) state.callBackServer = TextOf(*v);
  if (const Json* v = has("OneFrameCreate")) state.oneFrameCreate = NumberOf<std::int32_t>(*v, "OneFrameCreate");
  if (const Json* v = has("AdTest")) state.adTest.SetValue(IsOne(*v));
  if (const Json* v = has("KeFuStr")) state.keFuStr = TextOf(*v);
  if (const Json* v = has("PayQueryTokenCount")) {
    state.payQueryTokenCount = NumberOf<std::int32_t>(*v, "PayQueryTokenCount");
  }
  if (const Json* v = has("PayQueryTokenTemp")) state.payQueryTokenTemp = NumberOf<float>(*v, "PayQueryTokenTemp");
  if (const Json* v = has("ReStartInLogin")) state.reStartInLogin.SetValue(IsOne(*v));
  if (const Json* v = has("LoginWaitTime")) state.loginWaitTime = NumberOf<float>(*v, "LoginWaitTime");
  if (const Json* v = has("IsCreateReport"); v && IsOne(*v)) CreateLogViewer();
}

}  // namespace hull
