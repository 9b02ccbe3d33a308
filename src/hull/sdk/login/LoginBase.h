#pragma once

#include <any>
#include <memory>
#include <string>

#include "hull/sdk/login/LoginUserInfo.h"

namespace hull {

/// One kind of login. Each keeps only the callback of its latest request: a result that arrives
/// later goes to the newest one. Results reach it on the main thread. Main thread.
class LoginBase : public std::enable_shared_from_this<LoginBase> {
 public:
  explicit LoginBase(hull::LoginPlatformType loginPlatformType) : LoginPlatformType(loginPlatformType) {}
  virtual ~LoginBase() = default;

  /// Replace the stored callback with `callBack`, then start the automatic login, the login or the
  /// linking of this kind.
  void AutoLogin(LoginCallBack callBack);
  void StartLogin(LoginCallBack callBack);
  void LinkThirdAccount(LoginCallBack callBack);

  /// The stored callback, which `+=` and `-=` change.
  LoginCallBack& LoginCallBackEvent() { return _loginCallBackEvent; }

  /// The one exit of every login: logs "LoginBack isSuccess:<True|False> data:<data>" (a guest's
  /// account is never written) and calls the stored callback with, on success, the account that
  /// `data` describes, else null.
  void LoginBack(bool isSuccess, const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo);

  virtual void OnAutoLogin() = 0;
  virtual void OnStartLogin() = 0;
  virtual void OnLinkThirdAccount() = 0;
  virtual bool IsCanLinkThirdAccount() { return false; }
  virtual Ref<LoginUserInfo> GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) = 0;
  virtual bool IsSupport() = 0;

  const hull::LoginPlatformType LoginPlatformType;

 protected:
  /// The text of `data` for the log line of LoginBack.
  virtual std::string DataText(const std::any& data);

  LoginCallBack _loginCallBackEvent;
};

/// A guest account made on the device: every login, automatic or not, makes a new one.
class CusGusetLogin : public LoginBase {
 public:
  CusGusetLogin() : LoginBase(LoginPlatformType::CusGuest) {}
  void OnAutoLogin() override { OnStartLogin(); }
  void OnStartLogin() override;
  void OnLinkThirdAccount() override { OnStartLogin(); }
  /// `data` is the account text.
  Ref<LoginUserInfo> GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) override;
  bool IsSupport() override { return true; }

 protected:
  std::string DataText(const std::any& data) override;
};

/// The store account, through the application's Java plugin.
class GooglePlayLogin : public LoginBase {
 public:
  /// What the plugin says of the account.
  class GooglePlayLoginData {
   public:
    std::string UserId;
    std::string Name;
    std::string Icon;
  };

  GooglePlayLogin() : LoginBase(LoginPlatformType::GooglePlay) {}
  void OnAutoLogin() override { Login(); }
  void OnStartLogin() override { Login(); }
  void OnLinkThirdAccount() override { Login(); }
  /// `data` is a Ref<GooglePlayLoginData>.
  Ref<LoginUserInfo> GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) override;
  bool IsSupport() override { return true; }

 private:
  void Login();
};

/// The social account, through the social-login service.
class FaceBookLogin : public LoginBase {
 public:
  FaceBookLogin() : LoginBase(LoginPlatformType::FaceBook) {}
  void OnAutoLogin() override;
  void OnStartLogin() override;
  void OnLinkThirdAccount() override { OnStartLogin(); }
  /// `data` is a Ref<FaceBookSDK::LoginBackData>.
  Ref<LoginUserInfo> GetLoginUserInfo(const std::any& data, const Ref<LoginSDKInfo>& loginSDKInfo) override;
  bool IsSupport() override { return true; }
};

}  // namespace hull
