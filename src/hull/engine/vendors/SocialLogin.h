#pragma once

#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// The end of a login request: an empty `Error` is a success.
struct SocialLoginResult {
  std::string Error;
};

/// The current user's profile, or the reason there is none.
struct SocialProfileResult {
  std::string Error;
  std::string Email;
};

/// The social-login service. Calls come from the main thread; its callbacks may arrive on any
/// thread, each once, never inside the call that asked for it.
class ISocialLogin {
 public:
  virtual ~ISocialLogin() = default;
  virtual bool IsInitialized() = 0;
  /// Starts the service; `done` runs when it has tried, after which IsInitialized tells the result.
  virtual void Init(Delegate<void()> done) = 0;
  /// Reports that the application was opened.
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        Delegate<void(const SocialLoginResult&)> done) = 0;
  /// The user id of the current access token; empty when nobody is logged in.
  virtual std::string AccessTokenUserId() = 0;
  virtual void RequestCurrentProfile(Delegate<void(const SocialProfileResult&)> done) = 0;
};

/// The current social-login service; by default none is present: its start never finishes, nobody
/// is logged in, and a login or profile request fails in a later frame.
class SocialLogin {
 public:
  static ISocialLogin& Current();
  /// Null throws NullError.
  static void SetCurrent(Ref<ISocialLogin> service);
};

}  // namespace hull::engine
