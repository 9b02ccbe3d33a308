#pragma once

#include <cstdint>
#include <string>

#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// The scene's choice of servers. When it wakes it becomes the instance and fills ServerPathHelper.
class ServerPathController : public engine::Behaviour {
 public:
  std::string LoginServer;
  std::string GameServer;
  /// Not read by the shell.
  std::int32_t ServerId = 0;

  /// The controller that woke last, or null when none lives.
  static Ref<ServerPathController> Instance();

  void Awake() override;
};

/// The keys of the login and game servers and the login type, for the game code. Static state in
/// the global store; main thread only.
class ServerPathHelper {
 public:
  ServerPathHelper() = delete;

  static std::string& LoginServer();
  static std::string& GameServer();
  static std::int32_t LoginType();
  static void SetLoginType(std::int32_t value);

  /// GetLoginType, GetGameServerType and GetLoginServerType, in this order.
  static void Init();
  /// The plugin's login type as a whole number; 0 when its text is not one.
  static void GetLoginType();
  /// Takes the scene's game server. Throws NullError when no ServerPathController lives.
  static void GetGameServerType();
  /// Takes the plugin's login server, or the scene's when the plugin's is empty. Throws NullError
  /// when the scene's is needed and no ServerPathController lives.
  static void GetLoginServerType();
  static std::string GetLoginPathType() { return LoginServer(); }
  static std::string GetGamePathType() { return GameServer(); }
  /// Whether the login server is exactly "Game".
  static bool IsGame() { return LoginServer() == "Game"; }
};

/// Names of the procedure state machine's data entries that the game code uses.
struct ProcedureDataKey {
  static constexpr const char* ToProcedure = "ToProcedure";
  static constexpr const char* EnterModelType = "EnterModelType";
  static constexpr const char* EnterModelTypeData = "EnterModelTypeData";
};

enum class ProcedureId : std::int32_t { Login = 0, Game = 1 };

}  // namespace hull
