/*
 * Drives LoginHelper through guest, store and social logins with fake services, and checks both
 * the answers and what is remembered between runs. A login is started with a callback, the fake
 * service replies from another thread, and the reply reaches the callback only when a later frame
 * step runs. Guest logins and requests that fail up front skip that path and answer before the
 * call returns. SaveLoginInfo() sets the account that CheckLogin() later uses for the automatic
 * login. Save files go to a temporary directory, so nothing is remembered at the start of a test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/files/OsFileSystem.h"
#include "hull/sdk/login/FaceBookSDK.h"
#include "hull/sdk/login/GooglePlayLoginTool.h"
#include "hull/sdk/login/LoginHelper.h"
#include "sdk/SdkFixture.h"

namespace hull {
namespace {

using engine::JavaValue;
using engine::LogSeverity;
using T = LoginPlatformType;

// One callback as received. The pointer is kept as it came, because a null info and an empty info
// are different answers and the tests tell them apart.
struct Answer {
  bool isSuccess;
  Ref<LoginUserInfo> info;
};

struct LoginTest : test::SdkFixture {
  test::TempDir saves;
  std::vector<Answer> answers;
  // The callback of the latest store request; each StartLogin on the plugin replaces it, so a test
  // that needs an older one has to copy it first.
  Ref<engine::JavaProxy> storeCallback;
  // Grows by one with each request that reaches the store plugin, so its size counts them.
  std::vector<std::string> webClientIds;

  void SetUp() override {
    SdkFixture::SetUp();
    auto files = MakeRef<engine::OsFileSystem>();
    files->SetPersistentDataPath(saves.Path());
    engine::FileSystem::SetCurrent(files);
    engine::AppConfig config;
    config.SaveKey = "000102030405060708090a0b0c0d0e0f";
    engine::AppConfig::SetCurrent(config);
    // Comes after the file system and the save key are set, so that loading already works with the
    // temporary directory and this test's configuration.
    DataSaveHelper::LoadData(LocalDataType::System);
    phone->DefineClass(GooglePlayLoginTool::ClassName).StaticMethods["StartLogin"] =
        [this](engine::ScriptedJavaObject*, std::span<const JavaValue> args) -> JavaValue {
      webClientIds.push_back(engine::FromJava<std::string>(args[0]));
      storeCallback = Cast<engine::JavaProxy>(engine::FromJava<Ref<engine::JavaObject>>(args[1]));
      return {};
    };
  }

  LoginCallBack Record() {
    return [this](bool isSuccess, const Ref<LoginUserInfo>& info) { answers.push_back({isSuccess, info}); };
  }
  static Ref<LoginHelper> Helper() { return LoginHelper::Instance(); }

  // Replies as the plugin does, on a thread of its own. The callback and the arguments are
  // captured by reference, which relies on FromOtherThread finishing the call before it returns.
  void StoreAnswers(const std::string& method, std::vector<JavaValue> args) {
    auto callback = storeCallback;
    test::FromOtherThread([&] { callback->Invoke(method, args); });
  }
};

TEST_F(LoginTest, AFreshInstallRemembersNothingAndSavedInfoComesBack) {
  LoginPlatformType type{};
  // Filled with values that differ from the expected ones, so the checks below prove that both
  // outputs are written even when the answer is false.
  std::string account = "x";
  EXPECT_FALSE(Helper()->IsHaveLoginHis());
  EXPECT_FALSE(Helper()->GetLastLoginInfo(type, account));
  EXPECT_EQ(type, T::Null);
  EXPECT_EQ(account, "");
  // With nothing remembered the answer comes at once, false and with a null info; no frame step is
  // needed.
  Helper()->CheckLogin(Record());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].isSuccess);
  EXPECT_FALSE(answers[0].info);

  struct Case {
    T type;
    std::string account;
    bool history, info;
  };
  // The cases separate two questions. A remembered guest is no login history although its info
  // comes back, and an empty account gives no usable info although the store type counts as
  // history.
  for (const auto& c : {Case{T::CusGuest, "guest-1", false, true}, Case{T::GooglePlay, "", true, false},
                        Case{T::FaceBook, "fb", true, true}}) {
    Helper()->SaveLoginInfo(c.type, c.account);
    // Read back from the file, as after a restart.
    LocalData<std::int32_t>::ReGetData();
    LocalData<std::optional<std::string>>::ReGetData();
    DataSaveHelper::LoadData(LocalDataType::System);
    EXPECT_EQ(Helper()->IsHaveLoginHis(), c.history) << static_cast<int>(c.type);
    EXPECT_EQ(Helper()->GetLastLoginInfo(type, account), c.info) << static_cast<int>(c.type);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(account, c.account);
  }
}

TEST_F(LoginTest, EveryGuestLoginMakesANewAccountThatNoLogLineShows) {
  Helper()->StartLogin(T::CusGuest, Record());
  // The saved account is not reused: the automatic guest login must also answer with 32 hex
  // digits, which "kept" would fail.
  Helper()->SaveLoginInfo(T::CusGuest, "kept");
  Helper()->CheckLogin(Record());
  ASSERT_EQ(answers.size(), 2u);
  const std::regex hex32("[0-9a-f]{32}");
  for (const auto& answer : answers) {
    EXPECT_TRUE(answer.isSuccess);
    ASSERT_TRUE(answer.info && answer.info->Account);
    EXPECT_TRUE(std::regex_match(*answer.info->Account, hex32)) << *answer.info->Account;
    // The info of a guest leaves the platform type at zero instead of CusGuest, so this field
    // cannot be used to recognise a guest.
    EXPECT_EQ(answer.info->LoginPlatformType, static_cast<T>(0));
    EXPECT_FALSE(answer.info->LoginSDKInfo);
  }
  EXPECT_NE(*answers[0].info->Account, *answers[1].info->Account);
  // The account must not appear even as part of a line, so each whole line is searched for both
  // accounts.
  for (const auto& line : LogLines()) {
    EXPECT_EQ(line.find(*answers[0].info->Account), std::string::npos) << line;
    EXPECT_EQ(line.find(*answers[1].info->Account), std::string::npos) << line;
  }
  const auto lines = LogLines();
  // The line is compared as a whole, and the space at its end belongs to it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "StartLogin LoginType:CusGuest "), lines.end());
}

TEST_F(LoginTest, TypesWithoutALoginAnswerFalseWithAnEmptyInfo) {
  ExpectLog(LogSeverity::Error, "GetLoginBase LoginType:AppStore");
  ExpectLog(LogSeverity::Error, "GetLoginBase LoginType:0");
  ExpectLog(LogSeverity::Error, "GetLoginBase LoginType:Null");
  Helper()->StartLogin(T::AppStore, Record());
  // Zero is not one of the named types, which is why the log shows it as a number.
  Helper()->LinkThirdAccount(static_cast<T>(0), Record());
  Helper()->SaveLoginInfo(T::AppStore, "a");
  Helper()->CheckLogin(Record());
  ASSERT_EQ(answers.size(), 3u);
  for (const auto& answer : answers) {
    EXPECT_FALSE(answer.isSuccess);
    // Here the info exists but is empty, unlike the null info of a fresh install or of a failed
    // store login.
    ASSERT_TRUE(answer.info);
    EXPECT_FALSE(answer.info->Account);
    EXPECT_EQ(answer.info->NickName, "");
    EXPECT_FALSE(answer.info->LoginSDKInfo);
  }
  for (auto type : {T::Null, T::CusGuest, T::FaceBook, T::AppStore, T::GooglePlay}) {
    const bool supported = type == T::CusGuest || type == T::FaceBook || type == T::GooglePlay;
    EXPECT_EQ(Helper()->IsSupport(type), supported) << static_cast<int>(type);
    // Linking is refused for each of these types when there is no user info, including those that
    // support a login.
    EXPECT_FALSE(Helper()->IsCanLinkThirdAccount(type, nullptr));
  }
}

TEST_F(LoginTest, TheStoreAccountAnswersFromThePluginThreadInALaterFrame) {
  Helper()->StartLogin(T::GooglePlay, Record());
  EXPECT_EQ(webClientIds, std::vector<std::string>{"web-client-1"});
  // The arguments are, in order, the account, the nickname and the address of the head picture.
  StoreAnswers("LoginSuccess", {std::string("u-42"), std::string("Ann"), std::string("http://icon")});
  // The plugin has already replied, but its thread must not run the game's callback: the answer
  // waits for the next step.
  EXPECT_TRUE(answers.empty());
  Step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].isSuccess);
  EXPECT_EQ(answers[0].info->Account, "u-42");
  EXPECT_EQ(answers[0].info->NickName, "Ann");
  EXPECT_EQ(answers[0].info->HeadUrl, "http://icon");
  EXPECT_EQ(answers[0].info->LoginPlatformType, T::GooglePlay);
  EXPECT_TRUE(answers[0].info->LoginSDKInfo);

  // The remembered account logs in again through the store; a failure passes no reason on.
  Helper()->SaveLoginInfo(T::GooglePlay, "u-42");
  Helper()->CheckLogin(Record());
  StoreAnswers("LoginFail", {std::string("cancelled")});
  Step();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1].isSuccess);
  EXPECT_FALSE(answers[1].info);
  EXPECT_EQ(webClientIds.size(), 2u);

  // A newer request of the same kind takes the older one's answer.
  std::vector<int> heard;
  Helper()->StartLogin(T::GooglePlay, [&](bool, const Ref<LoginUserInfo>&) { heard.push_back(1); });
  // Keeps the first request's callback, since the link request below may replace storeCallback.
  auto first = storeCallback;
  Helper()->LinkThirdAccount(T::GooglePlay, [&](bool, const Ref<LoginUserInfo>&) { heard.push_back(2); });
  // The reply is sent through the first request's proxy, yet only the second listener hears it.
  // Login and link share one pending callback, so the first listener gets no answer at all.
  test::FromOtherThread([&] { first->Invoke("LoginFail", std::vector<JavaValue>{std::string("late")}); });
  Step();
  EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(LoginTest, TheSocialAccountStartsLogsInAndFetchesTheProfile) {
  // Before the service is up, a login fails at once.
  ExpectLog(LogSeverity::Error, "FaceBookSDK Not Init");
  Helper()->StartLogin(T::FaceBook, Record());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].isSuccess);

  FaceBookSDK::Init();
  social->FinishInit();
  // Activation and the log line follow in this frame, after the service has reported that it is
  // up.
  Step();
  EXPECT_EQ(social->activations, 1);
  const auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "FaceBookSDK SDK correctly initializated"), lines.end());
  FaceBookSDK::Init();  // already up: only an activation
  EXPECT_EQ(social->activations, 2);

  Helper()->StartLogin(T::FaceBook, Record());
  EXPECT_EQ(social->permissions, (std::vector<std::string>{"public_profile", "email"}));
  social->loggedIn = true;
  // An empty result means no error; the refused login further down passes its error text in the
  // same place.
  test::FromOtherThread([&] { social->login({}); });
  Step();
  // The login result alone does not answer the caller: it leads to a profile request, and only the
  // profile completes the login.
  ASSERT_TRUE(social->profile);
  test::FromOtherThread([&] { social->profile({"", "ann@example.com"}); });
  // Still only the early failure from before Init(); the profile came from another thread and
  // waits for the step.
  EXPECT_EQ(answers.size(), 1u);
  Step();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].isSuccess);
  EXPECT_EQ(answers[1].info->Account, "fb-user");
  EXPECT_EQ(answers[1].info->Email, "ann@example.com");
  EXPECT_FALSE(answers[1].info->LoginSDKInfo);

  // The automatic login goes straight to the profile; a failed profile still logs in.
  ExpectLog(LogSeverity::Error, "GetCurrentProfile no network");
  Helper()->SaveLoginInfo(T::FaceBook, "fb-user");
  // Cleared so that the check after CheckLogin() proves a new request and not the one left from
  // the first login.
  social->profile = nullptr;
  Helper()->CheckLogin(Record());
  // The request is there without a frame step and without a new login dialog in between.
  ASSERT_TRUE(social->profile);
  test::FromOtherThread([&] { social->profile({"no network", ""}); });
  Step();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers[2].isSuccess);
  EXPECT_EQ(answers[2].info->Email, "");

  // Refused, or nobody logged in.
  ExpectLog(LogSeverity::Error, "FaceBookSDK AuthCallback: denied");
  ExpectLog(LogSeverity::Error, "FaceBookSDK AutoLogin Fail!");
  Helper()->StartLogin(T::FaceBook, Record());
  test::FromOtherThread([&] { social->login({"denied"}); });
  Step();
  social->loggedIn = false;
  // With nobody logged in there is no service to wait for, so this answer arrives without a step.
  // It is the fifth, after three earlier ones and the refusal.
  Helper()->CheckLogin(Record());
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_FALSE(answers[3].isSuccess);
  EXPECT_FALSE(answers[4].isSuccess);
  EXPECT_FALSE(answers[4].info);
}

TEST_F(LoginTest, ASocialServiceThatFailsToStartSaysSo) {
  social->initWorks = false;
  FaceBookSDK::Init();
  social->FinishInit();
  // Expected only now because the error is written during the step, not when the service reports
  // its failure.
  ExpectLog(LogSeverity::Error, "FaceBookSDK Failed to Initialize the Facebook SDK");
  Step();
  EXPECT_EQ(social->activations, 0);
}

}  // namespace
}  // namespace hull
