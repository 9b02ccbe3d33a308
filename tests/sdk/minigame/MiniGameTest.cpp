/*
 * Checks how JSON answers from the mini-game host are routed to callbacks registered by method
 * name, and how text input listeners are attached and detached. An answer is sent as a message to
 * a named scene object, parsed there, and handed to the callback waiting for its method, which is
 * used up by it. Answers that cannot be read are logged and leave the waiting callback in place.
 */
#include <gtest/gtest.h>

#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/InputField.h"
#include "hull/sdk/minigame/WXSDKMono.h"
#include "support/EngineFixture.h"

namespace hull {
namespace {

using engine::LogSeverity;

struct MiniGameTest : test::EngineFixture {
  Ref<WXSDKMono> host;
  std::vector<std::string> heard;

  void SetUp() override {
    EngineFixture::SetUp();
    // The name has to match the one in Deliver(), which finds the object by it.
    host = WXSDKMono::Create("WXSDKObject");
  }
  // The host addresses its answers to the object by name.
  static void Deliver(const std::string& text) {
    engine::GameObject::Find("WXSDKObject")->SendMessage("OnWxCallBack", std::string(text));
  }
  WXSDKMono::WXCallBackDele Record(const std::string& tag) {
    return [this, tag](const CallBackData& data) {
      heard.push_back(tag + " " + data.MethodName + "|" + data.Code + "|" + data.Data +
                      (data.IsSuccess() ? " ok" : " failed"));
    };
  }
};

TEST_F(MiniGameTest, EachAnswerReachesTheCallbackOfItsMethodOnce) {
  host->AddCallBack("login", Record("old"));
  // A second registration for a method replaces the first, so "old" is never heard.
  host->AddCallBack("login", Record("new"));
  host->AddCallBack("share", Record("share"));
  // Data is itself JSON inside a string: one level of escaping is removed, and the callback gets
  // the inner text unparsed.
  Deliver(R"({"MethodName": "login", "Code": "1", "Data": "{\"code\":\"abc\"}"})");
  Deliver(R"({"MethodName": "login", "Code": "1", "Data": "again"})");
  // Missing fields arrive as empty strings, and an empty code counts as a failure.
  Deliver(R"({"MethodName": "share"})");
  EXPECT_EQ(heard, (std::vector<std::string>{R"(new login|1|{"code":"abc"} ok)", "share share|| failed"}));
  const auto lines = LogLines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), R"(WxCallBack {"MethodName": "login", "Code": "1", "Data": "again"})"),
      lines.end());
}

// The code is compared as text, so neither padding nor a leading zero is forgiven.
TEST_F(MiniGameTest, OnlyExactlyOneIsSuccess) {
  auto success = [](const char* code) { return CallBackData{"m", code, ""}.IsSuccess(); };
  EXPECT_TRUE(success("1"));
  for (const char* code : {"0", "01", " 1", "1 ", "", "true"}) EXPECT_FALSE(success(code)) << code;
}

TEST_F(MiniGameTest, ACallbackMayRegisterForTheNextAnswerOfItsOwnMethod) {
  host->AddCallBack("pay", [&](const CallBackData& data) {
    heard.push_back("first " + data.Data);
    // This works only if the used callback is removed before it runs; removing it afterwards would
    // take the new registration with it. So "b" reaches the second callback and "c" nobody.
    host->AddCallBack("pay", Record("second"));
  });
  Deliver(R"({"MethodName": "pay", "Code": "0", "Data": "a"})");
  Deliver(R"({"MethodName": "pay", "Code": "1", "Data": "b"})");
  Deliver(R"({"MethodName": "pay", "Code": "1", "Data": "c"})");
  EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second pay|1|b ok"}));
}

TEST_F(MiniGameTest, MalformedAnswersAreLoggedAndDropped) {
  host->AddCallBack("pay", Record("pay"));
  ExpectLog(LogSeverity::Warning, "WxCallBack dropped");
  // Four ways to fail: no JSON, an array instead of an object, and a number where the method name
  // or the code must be text.
  for (const char* text : {"not json", R"(["pay"])", R"({"MethodName": 7})", R"({"MethodName": "pay", "Code": 1})"}) {
    Deliver(text);
  }
  EXPECT_TRUE(heard.empty());
  // Null, unlike a number, is accepted and read as empty. That the callback hears this also shows
  // the dropped answers did not use it up.
  Deliver(R"({"MethodName": "pay", "Code": null, "Data": "x"})");
  EXPECT_EQ(heard, std::vector<std::string>{"pay pay||x failed"});
}

TEST_F(MiniGameTest, InputListenersAreAttachedAndDetachedWhenGiven) {
  auto field = engine::GameObject::Create("Input")->AddComponent<engine::InputField>();
  InputTextHelper::AddTextInputEvent(field.get(), nullptr);
  EXPECT_FALSE(field->OnValueChanged());
  // Kept in a variable because the same delegate has to be given again to detach it.
  Delegate<void(const std::string&)> listener = [&](const std::string& text) { heard.push_back(text); };
  InputTextHelper::AddTextInputEvent(field.get(), listener);
  field->SetText("hi");
  InputTextHelper::DelTextInputEvent(field.get(), listener);
  field->SetText("gone");
  EXPECT_EQ(heard, std::vector<std::string>{"hi"});
  // A missing listener is ignored, but a missing field is an error.
  EXPECT_THROW(InputTextHelper::AddTextInputEvent(nullptr, listener), NullError);

  WxClubButton button(1, 2, 3, 4);
  button.AddClick([] {});
  button.Show();
  button.Hide();
}

}  // namespace
}  // namespace hull
