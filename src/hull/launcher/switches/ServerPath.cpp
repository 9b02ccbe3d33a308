#include "hull/launcher/switches/ServerPath.h"

#include "hull/base/format/Parse.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/sdk/hub/SdkTool.h"

namespace hull {

HULL_REGISTER_TYPE(ServerPathController) {
  type.Base<engine::Behaviour>()
      .Field("LoginServer", &ServerPathController::LoginServer)
      .Field("GameServer", &ServerPathController::GameServer)
      .Field("ServerId", &ServerPathController::ServerId);
}
HULL_REGISTER_ENUM(ProcedureId, Login, Game);

namespace {
struct Paths {
  WeakRef<ServerPathController> instance;
  std::string loginServer;
  std::string gameServer;
  std::int32_t loginType = 0;
};
Paths& State() {
  return Globals::Get<Paths>();
}

ServerPathController& LiveInstance() {
  auto instance = ServerPathController::Instance();
  if (!instance) throw NullError("There is no ServerPathController in a loaded scene.");
  return *instance;
}
}  // namespace

Ref<ServerPathController> ServerPathController::Instance() {
  auto instance = State().instance.lock();
  return engine::IsAlive(instance) ? instance : nullptr;
}

void ServerPathController::Awake() {
  State().instance = Cast<ServerPathController>(shared_from_this());
  ServerPathHelper::GetLoginType();
  ServerPathHelper::GetGameServerType();
  ServerPathHelper::GetLoginServerType();
}

std::string& ServerPathHelper::LoginServer() {
  return State().loginServer;
}
std::string& ServerPathHelper::GameServer() {
  return State().gameServer;
}
std::int32_t ServerPathHelper::LoginType() {
  return State().loginType;
}
void ServerPathHelper::SetLoginType(std::int32_t value) {
  State().loginType = value;
}

void ServerPathHelper::Init() {
  GetLoginType();
  GetGameServerType();
  GetLoginServerType();
}

void ServerPathHelper::GetLoginType() {
  std::int32_t type = 0;
  if (!TryParse(PlatformToolBridge::GetLoginType(), type)) type = 0;
  SetLoginType(type);
}

void ServerPathHelper::GetGameServerType() {
  GameServer() = LiveInstance().GameServer;
}

void ServerPathHelper::GetLoginServerType() {
  std::string fromPlugin = PlatformToolBridge::GetLoginServerType();
  LoginServer() = fromPlugin.empty() ? LiveInstance().LoginServer : std::move(fromPlugin);
}

}  // namespace hull
