#include <atomic>

#include "hull/engine/vendors/SocialLogin.h"
#include "hull/sdk/login/GooglePlayLoginTool.h"
#include "phone/SimulatedVendors.h"

namespace hull::player {
namespace {

using engine::JavaValue;
using Args = std::span<const JavaValue>;

// The accounts the phone is signed in to.
constexpr const char* kStoreUserId = "gp-1001";
constexpr const char* kStoreUserName = "Hull Player";
constexpr const char* kSocialUserId = "fb-1001";
constexpr const char* kSocialEmail = "player@example.com";

// The social network's login: it starts, logs in with whatever permissions are asked for, and
// knows one profile.
class SimulatedSocialLogin : public engine::ISocialLogin {
 public:
  explicit SimulatedSocialLogin(Ref<VendorThread> vendors) : vendors_(std::move(vendors)) {}

  bool IsInitialized() override { return state_->initialized; }

  void Init(Delegate<void()> done) override {
    SimulatedPhone::Say("social login starts");
    vendors_->Run([state = state_, done] {
      state->initialized = true;
      if (done) done();
    });
  }

  void ActivateApp() override { SimulatedPhone::Say("social login: the app was opened"); }

  bool IsLoggedIn() override { return state_->loggedIn; }

  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                Delegate<void(const engine::SocialLoginResult&)> done) override {
    std::string asked;
    for (const auto& permission : permissions) asked += (asked.empty() ? "" : ", ") + permission;
    SimulatedPhone::Say("social login as " + std::string(kSocialUserId) + " (" + asked + ")");
    vendors_->Run([state = state_, done] {
      state->loggedIn = true;
      if (done) done(engine::SocialLoginResult{});
    });
  }

  std::string AccessTokenUserId() override { return state_->loggedIn ? kSocialUserId : ""; }

  void RequestCurrentProfile(Delegate<void(const engine::SocialProfileResult&)> done) override {
    SimulatedPhone::Say("social login: profile asked for");
    vendors_->Run([state = state_, done] {
      engine::SocialProfileResult result;
      if (state->loggedIn) {
        result.Email = kSocialEmail;
      } else {
        result.Error = "Nobody is logged in.";
      }
      if (done) done(result);
    });
  }

 private:
  // Shared with the answers, which change it on the vendor thread.
  struct State {
    std::atomic<bool> initialized = false;
    std::atomic<bool> loggedIn = false;
  };
  Ref<VendorThread> vendors_;
  Ref<State> state_ = MakeRef<State>();
};

}  // namespace

void InstallSimulatedLogin(SimulatedPhone& phone) {
  auto vendors = phone.Vendors();
  auto& tool = phone.Java().DefineClass(GooglePlayLoginTool::ClassName);
  tool.StaticMethods["StartLogin"] = [vendors](engine::ScriptedJavaObject*, Args args) -> JavaValue {
    auto callback = CallbackArg(args, 1);
    SimulatedPhone::Say("store login as " + std::string(kStoreUserId));
    vendors->Run([callback] {
      Answer(callback, "LoginSuccess", {std::string(kStoreUserId), std::string(kStoreUserName), std::string()});
    });
    return {};
  };
  engine::SocialLogin::SetCurrent(MakeRef<SimulatedSocialLogin>(vendors));
}

}  // namespace hull::player
