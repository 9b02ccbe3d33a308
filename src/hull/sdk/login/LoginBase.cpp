#include "hull/sdk/login/LoginBase.h"

#include "hull/base/format/Format.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/log/Log.h"
#include "hull/sdk/config/SDKConfigDatas.h"
#include "hull/sdk/login/FaceBookSDK.h"
#include "hull/sdk/login/GooglePlayLoginTool.h"
#include "hull/sdk/login/LoginHelper.h"

namespace hull {

void LoginBase::AutoLogin(LoginCallBack callBack) {
  _loginCallBackEvent = std::move(callBack);
  OnAutoLogin();
}

void LoginBase::StartLogin(LoginCallBack callBack) {
  _loginCallBackEvent = std::move(callBack);
  OnStartLogin();
}

void LoginBase::LinkThirdAccount(LoginCallBack callBack) {
  _loginCallBackEvent = std::move(callBack);
  OnLinkThirdAccount();
}

void LoginBase::LoginBack(bool isSuccess, const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) {
  engine::Log::Info(Format("LoginBack isSuccess:{0} data:{1}", isSuccess, DataText(data)));
  Ref<LoginUserInfo> info = isSuccess ? GetLoginUserInfo(data, loginSDKInfo) : nullptr;
  const auto callBack = _loginCallBackEvent;
  callBack.InvokeIfAny(isSuccess, info);
}

std::string LoginBase::DataText(const std::any& data) {
  if (!data.has_value()) return {};
  if (const auto* text = std::any_cast<std::string>(&data)) return *text;
  if (const auto* store = std::any_cast<Ref<GooglePlayLogin::GooglePlayLoginData>>(&data)) {
    return *store ? Type::Of<GooglePlayLogin::GooglePlayLoginData>().FullName() : std::string();
  }
  if (const auto* social = std::any_cast<Ref<FaceBookSDK::LoginBackData>>(&data)) {
    return *social ? Type::Of<FaceBookSDK::LoginBackData>().FullName() : std::string();
  }
  return {};
}

void CusGusetLogin::OnStartLogin() {
  LoginBack(true, LoginHelper::CreateCusGusetLoginAccount(), nullptr);
}

Ref<LoginUserInfo> CusGusetLogin::GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) {
  auto info = MakeRef<LoginUserInfo>();
  if (const auto* account = std::any_cast<std::string>(&data)) info->Account = *account;
  info->LoginSDKInfo = loginSDKInfo;
  return info;
}

// The account is the guest's only credential: the log shows that there is one, never what it is.
std::string CusGusetLogin::DataText(const std::any& data) {
  return data.has_value() ? "(guest account)" : std::string();
}

void GooglePlayLogin::Login() {
  // The answers arrive on the main thread, and reach nobody once the login object is gone.
  WeakRef<LoginBase> weak = weak_from_this();
  GooglePlayLoginTool::StartLogin(
      SDKConfigDatas::RequireChannelData().WEB_CLIENT_ID,
      [weak](const std::string& userId, const std::string& name, const std::string& icon) {
        auto self = weak.lock();
        if (!self) return;
        auto data = MakeRef<GooglePlayLoginData>();
        data->UserId = userId;
        data->Name = name;
        data->Icon = icon;
        self->LoginBack(true, data, MakeRef<LoginSDKInfo>());
      },
      [weak](const std::string&) {
        if (auto self = weak.lock()) self->LoginBack(false, std::any(), nullptr);
      });
}

Ref<LoginUserInfo> GooglePlayLogin::GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) {
  auto info = MakeRef<LoginUserInfo>();
  if (const auto* held = std::any_cast<Ref<GooglePlayLoginData>>(&data); held && *held) {
    info->Account = (*held)->UserId;
    info->NickName = (*held)->Name;
    info->HeadUrl = (*held)->Icon;
  }
  info->LoginPlatformType = LoginPlatformType::GooglePlay;
  info->LoginSDKInfo = loginSDKInfo;
  return info;
}

namespace {
FaceBookSDK::LoginBack SocialAnswer(LoginBase& login) {
  WeakRef<LoginBase> weak = login.weak_from_this();
  return [weak](bool isSuccess, const Ref<FaceBookSDK::LoginBackData>& data) {
    if (auto self = weak.lock()) self->LoginBack(isSuccess, data, MakeRef<LoginSDKInfo>());
  };
}
}  // namespace

void FaceBookLogin::OnAutoLogin() {
  FaceBookSDK::AutoLogin(SocialAnswer(*this));
}

void FaceBookLogin::OnStartLogin() {
  FaceBookSDK::Login(SocialAnswer(*this));
}

Ref<LoginUserInfo> FaceBookLogin::GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>&) {
  auto info = MakeRef<LoginUserInfo>();
  if (const auto* held = std::any_cast<Ref<FaceBookSDK::LoginBackData>>(&data); held && *held) {
    info->Account = (*held)->UserId;
    info->Email = (*held)->Email;
  }
  return info;
}

}  // namespace hull
