#include "hull/sdk/login/FaceBookSDK.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/vendors/VendorCallback.h"

namespace hull {
namespace {

using engine::SocialLogin;

struct SocialState {
  FaceBookSDK::LoginBack loginBack;
  std::string userId;
};

SocialState& State() {
  return Globals::Get<SocialState>();
}

void Answer(bool isSuccess, const Ref<FaceBookSDK::LoginBackData>& data) {
  const auto loginBack = State().loginBack;
  if (loginBack) loginBack(isSuccess, data);
}

Ref<FaceBookSDK::LoginBackData> Empty() {
  return MakeRef<FaceBookSDK::LoginBackData>("", "");
}

}  // namespace

void FaceBookSDK::Init() {
  if (SocialLogin::Current().IsInitialized()) {
    SocialLogin::Current().ActivateApp();
    return;
  }
  SocialLogin::Current().Init(engine::PostToMainThread(Delegate<void()>(&FaceBookSDK::InitCallback)));
}

void FaceBookSDK::InitCallback() {
  if (SocialLogin::Current().IsInitialized()) {
    engine::Log::Info("FaceBookSDK SDK correctly initializated");
    SocialLogin::Current().ActivateApp();
  } else {
    engine::Log::Error("FaceBookSDK Failed to Initialize the Facebook SDK");
  }
}

void FaceBookSDK::AutoLogin(LoginBack loginBack) {
  State().loginBack = std::move(loginBack);
  if (SocialLogin::Current().IsLoggedIn()) {
    OnLoginComplete();
    return;
  }
  engine::Log::Error("FaceBookSDK AutoLogin Fail!");
  Answer(false, nullptr);
}

void FaceBookSDK::Login(LoginBack loginBack) {
  State().loginBack = std::move(loginBack);
  if (!SocialLogin::Current().IsInitialized()) {
    Answer(false, Empty());
    engine::Log::Error("FaceBookSDK Not Init");
    return;
  }
  SocialLogin::Current().LogInWithReadPermissions(
      {"public_profile", "email"},
      engine::PostToMainThread(Delegate<void(const engine::SocialLoginResult&)>(&FaceBookSDK::AuthCallback)));
}

void FaceBookSDK::AuthCallback(const engine::SocialLoginResult& result) {
  if (!result.Error.empty()) {
    engine::Log::Error("FaceBookSDK AuthCallback: " + result.Error);
    Answer(false, Empty());
    return;
  }
  OnLoginComplete();
}

void FaceBookSDK::OnLoginComplete() {
  if (!SocialLogin::Current().IsLoggedIn()) {
    engine::Log::Error("FaceBookSDK Not Login!");
    Answer(false, Empty());
    return;
  }
  State().userId = SocialLogin::Current().AccessTokenUserId();
  GetCurrentProfile();
}

void FaceBookSDK::GetCurrentProfile() {
  SocialLogin::Current().RequestCurrentProfile(engine::PostToMainThread(
      Delegate<void(const engine::SocialProfileResult&)>([](const engine::SocialProfileResult& result) {
        const auto userId = State().userId;
        if (!result.Error.empty()) {
          engine::Log::Error("GetCurrentProfile " + result.Error);
          Answer(true, MakeRef<LoginBackData>(userId, ""));
          return;
        }
        Answer(true, MakeRef<LoginBackData>(userId, result.Email));
      })));
}

}  // namespace hull
