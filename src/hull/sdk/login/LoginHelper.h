#pragma once

#include <map>
#include <string>

#include "hull/core/service/Singleton.h"
#include "hull/data/save/LocalData.h"
#include "hull/sdk/login/LoginBase.h"

namespace hull {

/// The game code's way to log the player in: a guest, store or social account, with the last
/// type and account kept in the system save. Needs the system save loaded. Main thread.
class LoginHelper : public Singleton<LoginHelper> {
 public:
  /// For the game code; the shell never sets it.
  hull::LoginPlatformType NowLoginPlatformType = static_cast<hull::LoginPlatformType>(0);
  /// The last login type; `Null` at first.
  LocalDataInt LastLoginType{"LastLoginType", LocalDataType::System,
                             static_cast<std::int32_t>(LoginPlatformType::Null)};
  LocalDataString LastLoginAccount{"LastLoginAccount", LocalDataType::System, ""};

  /// Whether the last type is neither `Null` nor `CusGuest`.
  bool IsHaveLoginHis();
  /// Fills both from the save; false for `Null`, otherwise whether the account is non-empty.
  bool GetLastLoginInfo(hull::LoginPlatformType& loginPlatformType, std::string& account);
  /// Stores both and writes the system save at once. Throws IoError when it can't be written.
  void SaveLoginInfo(hull::LoginPlatformType loginPlatformType, const std::string& account);

  /// Logs in again with the stored type: `Null` answers (false, null) at once; a type without a
  /// login answers (false, an empty info).
  void CheckLogin(LoginCallBack callBack);
  /// Logs "StartLogin LoginType:<name> " and starts a login of that type; a type without a login
  /// answers (false, an empty info).
  void StartLogin(hull::LoginPlatformType loginPlatformType, LoginCallBack callBack);
  void LinkThirdAccount(hull::LoginPlatformType loginPlatformType, LoginCallBack callBack);
  /// False for every type; `callBack` is not used.
  bool IsCanLinkThirdAccount(hull::LoginPlatformType loginPlatformType, LoginCallBack callBack);
  /// True for `CusGuest`, `FaceBook` and `GooglePlay`.
  bool IsSupport(hull::LoginPlatformType loginPlatformType);

  /// The login of the type, made on first use; null (after the error of CreateLoginBase) for a
  /// type without one, which is never kept.
  Ref<LoginBase> GetLoginBase(hull::LoginPlatformType loginPlatformType);
  /// A new login of the type; for any type other than the three, logs the error
  /// "GetLoginBase LoginType:<name or number>" and gives null.
  Ref<LoginBase> CreateLoginBase(hull::LoginPlatformType loginPlatformType);
  /// A new random account: 32 lowercase hexadecimal digits.
  static std::string CreateCusGusetLoginAccount();

 private:
  std::map<hull::LoginPlatformType, Ref<LoginBase>> _loginBases;
};

}  // namespace hull
