#pragma once

#include <optional>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/sdk/login/LoginPlatformType.h"

namespace hull {

/// Which provider and platform an account came through; the shell leaves both empty.
class LoginSDKInfo {
 public:
  std::string provider;
  std::string platform;
};

/// The account a login produced.
class LoginUserInfo {
 public:
  /// Only the store-account login fills it; 0 otherwise.
  hull::LoginPlatformType LoginPlatformType = static_cast<hull::LoginPlatformType>(0);
  /// None until a login fills it.
  std::optional<std::string> Account;
  std::string NickName;
  std::string HeadUrl;
  std::string Email;
  Ref<hull::LoginSDKInfo> LoginSDKInfo;
};

/// A linked account, for the game code; the shell never reads it.
class ThridAccountInfo {
 public:
  hull::LoginPlatformType LoginPlatformType = static_cast<hull::LoginPlatformType>(0);
  std::string ThridAccount;
};

/// The answer of every login: success and, on success, the account (null otherwise, or an empty
/// info when the login type has no login).
using LoginCallBack = Multicast<void(bool isSuccess, const Ref<LoginUserInfo>& loginUserInfo)>;

/// Tells the game code which login a button starts; no behaviour.
class LoginBtnInfoMono : public engine::Behaviour {
 public:
  hull::LoginPlatformType loginPlatformType = static_cast<hull::LoginPlatformType>(0);
};

}  // namespace hull
