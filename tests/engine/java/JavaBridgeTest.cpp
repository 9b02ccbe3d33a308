/*
 * Checks the Java bridge against a scripted phone whose classes are lambdas and field maps. SetUp
 * defines those classes and makes the phone current, so JavaClass::Find and the handles it returns
 * lead to them. Calls go out through handles and come back through a proxy, and the phone records
 * the method and constructor calls as text. Failures must surface as JavaError with the Java
 * exception's name in the message.
 */
#include <gtest/gtest.h>

#include "hull/engine/java/ScriptedJavaBridge.h"
#include "support/ExpectError.h"

namespace hull::engine {
namespace {

using test::ExpectError;

// A small phone: an activity that starts intents, a URI parser, and a plugin that answers through
// a callback interface.
struct ScriptedJavaBridgeTest : ::testing::Test {
  Ref<ScriptedJavaBridge> phone = MakeRef<ScriptedJavaBridge>();
  std::vector<std::string> started;

  void SetUp() override {
    auto& uri = phone->DefineClass("android.net.Uri");
    // Static methods share the signature of instance methods, so the object parameter is there but
    // unused.
    uri.StaticMethods["parse"] = [](ScriptedJavaObject*, std::span<const JavaValue> args) -> JavaValue {
      auto parsed = MakeRef<ScriptedJavaObject>("android.net.Uri");
      parsed->Fields["text"] = args[0];
      // Wrap turns a scripted object into a value that can cross the bridge, and Unwrap in
      // startActivity gets the object back.
      return ScriptedJavaBridge::Wrap(parsed);
    };
    auto& intent = phone->DefineClass("android.content.Intent");
    // With any number of arguments other than two, the constructor succeeds but leaves action and
    // data unset.
    intent.Constructor = [](ScriptedJavaObject& self, std::span<const JavaValue> args) {
      if (args.size() == 2) {
        self.Fields["action"] = args[0];
        self.Fields["data"] = args[1];
      }
    };
    intent.Methods["setPackage"] = [](ScriptedJavaObject* self, std::span<const JavaValue> args) -> JavaValue {
      self->Fields["package"] = args[0];
      return {};
    };
    intent.StaticFields["ACTION_VIEW"] = std::string("android.intent.action.VIEW");
    auto& activity = phone->DefineClass("android.app.Activity");
    // Captures the fixture to fill `started`, so this lambda must not run once the test is over.
    // It reads the package and data fields, so the intent needs its two-argument constructor and
    // setPackage first.
    activity.Methods["startActivity"] = [this](ScriptedJavaObject*, std::span<const JavaValue> args) -> JavaValue {
      auto intent = ScriptedJavaBridge::Unwrap(args[0]);
      auto data = ScriptedJavaBridge::Unwrap(intent->Fields["data"]);
      started.push_back(FromJava<std::string>(intent->Fields["package"]) + " " +
                        FromJava<std::string>(data->Fields["text"]));
      return {};
    };
    auto& player = phone->DefineClass(std::string(JavaBridge::PlayerClass));
    // The activity lives in a static field, so disposing of one handle to it doesn't end the
    // object.
    player.StaticFields["currentActivity"] =
        ScriptedJavaBridge::Wrap(MakeRef<ScriptedJavaObject>("android.app.Activity"));
    auto& tool = phone->DefineClass("plugin.Tool");
    tool.StaticMethods["GetLoginType"] = [](ScriptedJavaObject*, std::span<const JavaValue>) -> JavaValue {
      return std::string("2");
    };
    tool.StaticMethods["StartLogin"] = [](ScriptedJavaObject*, std::span<const JavaValue> args) -> JavaValue {
      // The callback arrives as a plain JavaObject and must be cast back to a proxy before Invoke
      // can be called on it.
      auto callback = Cast<JavaProxy>(FromJava<Ref<JavaObject>>(args[1]));
      const JavaValue answer[] = {FromJava<std::string>(args[0]) + "-user", std::string("Name")};
      // The callback runs inside StartLogin, so the answer is already stored when the caller's
      // CallStatic returns.
      callback->Invoke("LoginSuccess", answer);
      return {};
    };
    JavaBridge::SetCurrent(phone);
  }
};

// Handles LoginSuccess and keeps only its first argument, the user. Any other method goes to
// JavaProxy::Invoke, which raises AbstractMethodError.
struct LoginCallBack : JavaProxy {
  LoginCallBack() : JavaProxy("plugin.ILoginCallBack") {}
  std::string user;
  JavaValue Invoke(std::string_view method, std::span<const JavaValue> args) override {
    if (method != "LoginSuccess") return JavaProxy::Invoke(method, args);
    user = FromJava<std::string>(args[0]);
    return {};
  }
};

TEST_F(ScriptedJavaBridgeTest, CallsReachTheScriptedClassesAndAreRecorded) {
  auto activity = JavaClass::Find(JavaBridge::PlayerClass)->GetStatic<Ref<JavaObject>>("currentActivity");
  auto uriClass = JavaClass::Find("android.net.Uri");
  auto uri = uriClass->CallStatic<Ref<JavaObject>>("parse", std::string("market://details?id=app"));
  auto intentClass = JavaClass::Find("android.content.Intent");
  auto intent = JavaClass::New("android.content.Intent", intentClass->GetStatic<std::string>("ACTION_VIEW"), uri);
  intent->Call("setPackage", std::string("com.android.vending"));
  activity->Call("startActivity", intent);
  // Handles are references of their own: letting one go leaves the object to the others.
  activity->Dispose();
  // The disposed handle throws before the call reaches the phone, so this attempt appears neither
  // in `started` nor in the recorded calls.
  EXPECT_THROW(activity->Call("startActivity", intent), DisposedError);
  // Reading the field again gives a new handle to the same activity, which still works.
  JavaClass::Find(JavaBridge::PlayerClass)
      ->GetStatic<Ref<JavaObject>>("currentActivity")
      ->Call("startActivity", intent);

  EXPECT_EQ(started, (std::vector<std::string>(2, "com.android.vending market://details?id=app")));
  // Strings are recorded in quotes, objects by class name and constructors as <init>. Class
  // lookups and static field reads are not recorded.
  EXPECT_EQ(phone->Calls(), (std::vector<std::string>{
                                "android.net.Uri.parse(\"market://details?id=app\")",
                                "android.content.Intent.<init>(\"android.intent.action.VIEW\", android.net.Uri)",
                                "android.content.Intent.setPackage(\"com.android.vending\")",
                                "android.app.Activity.startActivity(android.content.Intent)",
                                "android.app.Activity.startActivity(android.content.Intent)",
                            }));
  // A class handle's own calls are static calls.
  EXPECT_EQ(JavaClass::Find("plugin.Tool")->Call<std::string>("GetLoginType"), "2");
}

TEST_F(ScriptedJavaBridgeTest, ProxiesReceiveTheJavaSidesCalls) {
  auto callback = MakeRef<LoginCallBack>();
  JavaClass::Find("plugin.Tool")->CallStatic("StartLogin", std::string("client"), Ref<JavaObject>(callback));
  // StartLogin appends -user to its first argument, so client comes back as client-user.
  EXPECT_EQ(callback->user, "client-user");
  ExpectError<JavaError>(
      [&] { callback->Invoke("LoginFail", {}); },
      "java.lang.AbstractMethodError: plugin.ILoginCallBack.LoginFail has no handler in this proxy.");
}

TEST_F(ScriptedJavaBridgeTest, FailuresAreJavaErrors) {
  auto tool = JavaClass::Find("plugin.Tool");
  ExpectError<JavaError>([] { JavaClass::Find("com.example.Missing"); },
                         "java.lang.ClassNotFoundException: com.example.Missing");
  ExpectError<JavaError>([&] { tool->CallStatic("Nothing"); }, "java.lang.NoSuchMethodError: plugin.Tool.Nothing");
  ExpectError<JavaError>([&] { tool->GetStatic<int>("FIELD"); }, "java.lang.NoSuchFieldError: plugin.Tool.FIELD");
  // GetLoginType returns the string 2. The bridge checks the type and doesn't parse text, so
  // asking for an int fails.
  ExpectError<JavaError>([&] { tool->CallStatic<std::int32_t>("GetLoginType"); },
                         "java.lang.ClassCastException: String is not int.");
  // The scripted Uri class has a parse method but no constructor, so New has nothing to run.
  ExpectError<JavaError>([] { JavaClass::New("android.net.Uri", 1); },
                         "java.lang.NoSuchMethodException: android.net.Uri.<init>");
  // Class handles can be disposed of as well, and later calls through them fail in the same way as
  // on objects.
  tool->Dispose();
  EXPECT_THROW(tool->CallStatic<std::string>("GetLoginType"), DisposedError);

  // An int widens to a long without loss. An empty value, standing for Java's null, becomes an
  // empty string or a null reference.
  EXPECT_EQ(FromJava<std::int64_t>(JavaValue(std::int32_t{7})), 7);
  EXPECT_EQ(FromJava<std::string>(JavaValue()), "");
  EXPECT_EQ(FromJava<Ref<JavaObject>>(JavaValue()), nullptr);
}

// Needs a current bridge without Java. The phone from SetUp would not do, since it defines this
// very class and the lookup would succeed.
TEST(JavaBridgeTest, WithoutAPhoneEveryCallFails) {
  ExpectError<JavaError>([] { JavaClass::Find("android.net.Uri"); },
                         "java.lang.UnsupportedOperationException: There is no Java on this platform.");
  EXPECT_THROW(JavaBridge::SetCurrent(nullptr), NullError);
}

}  // namespace
}  // namespace hull::engine
