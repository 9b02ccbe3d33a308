#include "hull/sdk/hub/SDKHelper.h"

#include "hull/base/globals/Globals.h"
#include "hull/sdk/analytics/TrackHelper.h"
#include "hull/sdk/billing/GooglePlayBillingHelper.h"

namespace hull {
namespace {
struct HubState {
  bool isInit = false;
  bool gdpr = false;
  GameAction<std::string> onGetInstallChanel;
  std::string installChanel;
};
HubState& State() {
  return Globals::Get<HubState>();
}
}  // namespace

bool& SDKHelper::IsInit() {
  return State().isInit;
}
bool& SDKHelper::GDPR() {
  return State().gdpr;
}
GameAction<std::string>& SDKHelper::OnGetInstallChanel() {
  return State().onGetInstallChanel;
}
const std::string& SDKHelper::InstallChanel() {
  return State().installChanel;
}

void SDKHelper::SetInstallChanel(const std::string& value) {
  auto& state = State();
  state.installChanel = value;
  if (!state.onGetInstallChanel) return;
  auto listeners = std::move(state.onGetInstallChanel);
  state.onGetInstallChanel = nullptr;
  const std::string stored = state.installChanel;
  listeners(stored);
}

void SDKHelper::Init() {
  TrackHelper::Init();
  GooglePlayBillingHelper::Init();
  OnInit();
}

void SDKHelper::OnInit() {
  IsInit() = true;
  TrackHelper::Start();
}

void SDKHelper::OpenKeFu() {}

void SDKHelper::CheckStr(const std::string&, const GameAction<bool>&) {}

}  // namespace hull
