#pragma once

#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/vendors/SocialLogin.h"

namespace hull {

/// The shell's side of the social-login service: start-up and the login steps. The service's
/// answers are handed to the main thread before they reach the steps. Main thread.
class FaceBookSDK {
 public:
  FaceBookSDK() = delete;

  class LoginBackData {
   public:
    LoginBackData(std::string userId, std::string email) : UserId(std::move(userId)), Email(std::move(email)) {}
    std::string UserId;
    std::string Email;
  };
  /// Success and the account; null only when an automatic login finds nobody logged in.
  using LoginBack = Delegate<void(bool isSuccess, const Ref<LoginBackData>& data)>;

  /// Reports an app activation when the service is up, otherwise starts it.
  static void Init();
  /// Logs "FaceBookSDK SDK correctly initializated" and reports an activation, or logs the error
  /// "FaceBookSDK Failed to Initialize the Facebook SDK".
  static void InitCallback();
  /// Continues with the logged-in user, or logs the error "FaceBookSDK AutoLogin Fail!" and
  /// answers (false, null).
  static void AutoLogin(LoginBack loginBack);
  /// Asks for "public_profile" and "email"; before start-up answers (false, empty data) and logs
  /// the error "FaceBookSDK Not Init".
  static void Login(LoginBack loginBack);
  static void AuthCallback(const engine::SocialLoginResult& result);
  /// Keeps the user id and asks for the profile, or logs the error "FaceBookSDK Not Login!" and
  /// answers (false, empty data).
  static void OnLoginComplete();
  /// Answers (true, user id and e-mail); a failed profile request still answers true, without
  /// e-mail, after the error "GetCurrentProfile <error>".
  static void GetCurrentProfile();
};

}  // namespace hull
