#include "hull/sdk/login/LoginHelper.h"

#include <random>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/log/LogHelper.h"
#include "hull/engine/log/Log.h"

namespace hull {

HULL_REGISTER_TYPE(LoginBtnInfoMono) {
  type.Base<engine::Behaviour>().Field("loginPlatformType", &LoginBtnInfoMono::loginPlatformType);
}

bool LoginHelper::IsHaveLoginHis() {
  const auto type = static_cast<hull::LoginPlatformType>(LastLoginType.Value());
  return type != LoginPlatformType::Null && type != LoginPlatformType::CusGuest;
}

bool LoginHelper::GetLastLoginInfo(hull::LoginPlatformType& loginPlatformType, std::string& account) {
  loginPlatformType = static_cast<hull::LoginPlatformType>(LastLoginType.Value());
  account = LastLoginAccount.Value().value_or("");
  if (loginPlatformType == LoginPlatformType::Null) return false;
  return !account.empty();
}

void LoginHelper::SaveLoginInfo(hull::LoginPlatformType loginPlatformType, const std::string& account) {
  LastLoginType.SetValue(static_cast<std::int32_t>(loginPlatformType));
  LastLoginAccount.SetValue(account);
  DataSaveHelper::SaveData(LocalDataType::System);
}

void LoginHelper::CheckLogin(LoginCallBack callBack) {
  const auto type = static_cast<hull::LoginPlatformType>(LastLoginType.Value());
  if (type == LoginPlatformType::Null) {
    callBack.InvokeIfAny(false, nullptr);
    return;
  }
  auto login = GetLoginBase(type);
  if (!login) {
    callBack.InvokeIfAny(false, MakeRef<LoginUserInfo>());
    return;
  }
  login->AutoLogin(std::move(callBack));
}

void LoginHelper::StartLogin(hull::LoginPlatformType loginPlatformType, LoginCallBack callBack) {
  engine::Log::Info(Format("StartLogin LoginType:{0} ", loginPlatformType));
  auto login = GetLoginBase(loginPlatformType);
  if (!login) {
    callBack.InvokeIfAny(false, MakeRef<LoginUserInfo>());
    return;
  }
  login->StartLogin(std::move(callBack));
}

void LoginHelper::LinkThirdAccount(hull::LoginPlatformType loginPlatformType, LoginCallBack callBack) {
  auto login = GetLoginBase(loginPlatformType);
  if (!login) {
    callBack.InvokeIfAny(false, MakeRef<LoginUserInfo>());
    return;
  }
  login->LinkThirdAccount(std::move(callBack));
}

bool LoginHelper::IsCanLinkThirdAccount(hull::LoginPlatformType loginPlatformType, LoginCallBack) {
  auto login = GetLoginBase(loginPlatformType);
  return login && login->IsCanLinkThirdAccount();
}

bool LoginHelper::IsSupport(hull::LoginPlatformType loginPlatformType) {
  auto login = GetLoginBase(loginPlatformType);
  return login && login->IsSupport();
}

Ref<LoginBase> LoginHelper::GetLoginBase(hull::LoginPlatformType loginPlatformType) {
  if (auto found = _loginBases.find(loginPlatformType); found != _loginBases.end()) return found->second;
  auto login = CreateLoginBase(loginPlatformType);
  if (login) _loginBases.emplace(loginPlatformType, login);
  return login;
}

Ref<LoginBase> LoginHelper::CreateLoginBase(hull::LoginPlatformType loginPlatformType) {
  switch (loginPlatformType) {
    case LoginPlatformType::CusGuest:
      return MakeRef<CusGusetLogin>();
    case LoginPlatformType::GooglePlay:
      return MakeRef<GooglePlayLogin>();
    case LoginPlatformType::FaceBook:
      return MakeRef<FaceBookLogin>();
    default:
      LogHelper::LogError(Format("GetLoginBase LoginType:{0}", loginPlatformType), LogTags::Default);
      return nullptr;
  }
}

std::string LoginHelper::CreateCusGusetLoginAccount() {
  // A version-4 random identifier, written without separators.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t halves[2] = {generator(), generator()};
  halves[0] = (halves[0] & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  halves[1] = (halves[1] & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (auto half : halves) {
    for (int shift = 60; shift >= 0; shift -= 4) text.push_back(kDigits[(half >> shift) & 0xF]);
  }
  return text;
}

}  // namespace hull
