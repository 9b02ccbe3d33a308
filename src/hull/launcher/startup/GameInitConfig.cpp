/*
 * Fetches two JSON files from the content server, the game configuration and the application
 * version file, and keeps the results in global state. Both follow the same path: a Start method
 * sets the attempts and may skip the request by channel setting, a routine waits for the answer,
 * and the text goes to a parser or the error to a failure handler that retries or opens a box. The
 * outcome is read by polling: IsGetGameInitConfig turns true, or CheckState leaves -1. Text that
 * arrives but can't be used is logged and lets the launcher go on.
 */
#include "hull/launcher/startup/GameInitConfig.h"

#include <nlohmann/json.hpp>

#include "hull/base/format/Parse.h"
#include "hull/base/globals/Globals.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/web/WebRequest.h"
#include "hull/launcher/switches/GameControllerHelper.h"
#include "hull/launcher/switches/ServerPath.h"
#include "hull/resources/version/VersionInfoHelper.h"
#include "hull/sdk/config/SDKConfigDatas.h"
#include "hull/ui/launcher/LauncherPanels.h"

namespace hull::GameInitConfig {
namespace {

// Requests in one series, the first included. The count starts at 5 and each failure takes one
// off: after the first failure it is 4 and a new request starts, after the fifth it is 0 and the
// box opens.
constexpr std::int32_t kAttempts = 5;

struct InitState {
  bool isGetGameInitConfig = false;
  std::string configKey;
  std::int32_t totalRetryCount = 0;
  std::optional<hull::GameInitConfig::GameInfo> gameInfo;
};
struct VersionState {
  // -1 while no result is known, 0 when nothing stands in the way, 1 when the application is older
  // than the newest version but not below the minimum, and 2 when it is below the minimum.
  std::int32_t checkState = -1;
  std::int32_t totalRetryCount = 0;
  std::optional<GameAppVersionInfo> info;
};
InitState& Init() {
  return Globals::Get<InitState>();
}
VersionState& Version() {
  return Globals::Get<VersionState>();
}

const SDKChannelConfigData& Channel() {
  auto config = SDKConfigDatas::Instance();
  if (!config || !config->SdkConfigData()) throw InvalidOperationError("The channel settings are missing.");
  return *config->SdkConfigData();
}

// A request that ends on its own when the server takes the connection and never answers.
Ref<engine::WebRequest> StartRequest(const std::string& url) {
  auto request = engine::WebRequest::Get(url);
  // A timeout of zero or less leaves the request with the limit it was created with.
  if (const double timeout = Channel().StartRequestTimeout; timeout > 0) request->SetTimeout(timeout);
  request->Send();
  return request;
}

// Typed reading: an absent key keeps its default; a value of another kind throws FormatError.
template <class T>
void Take(const Json& object, const char* key, T& field) {
  auto found = object.find(key);
  // A JSON null is treated like an absent key, so the caller's default stands in both cases.
  if (found == object.end() || found->is_null()) return;
  try {
    field = found->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw FormatError(std::string("'") + key + "' has the wrong kind: " + found->dump() + ".");
  }
}

hull::GameInitConfig::GameInfo ReadGameInfo(const Json& json) {
  if (!json.is_object()) throw FormatError("A section is not an object.");
  hull::GameInitConfig::GameInfo info;
  Take(json, "LoginType", info.LoginType);
  Take(json, "ServerType", info.ServerType);
  Take(json, "NewestAppVersion", info.NewestAppVersion);
  Take(json, "IsForceUpdateApp", info.IsForceUpdateApp);
  return info;
}

GameAppVersionInfo ReadVersionInfo(const Json& json) {
  if (!json.is_object()) throw FormatError("A section is not an object.");
  GameAppVersionInfo info;
  Take(json, "IsCheckGameAppVersion", info.IsCheckGameAppVersion);
  Take(json, "NewestAppVersion", info.NewestAppVersion);
  Take(json, "MinNeedAppVersion", info.MinNeedAppVersion);
  Take(json, "ShowAppUpdateTip", info.ShowAppUpdateTip);
  return info;
}

std::vector<std::string> TestAccounts(const Json& json) {
  std::vector<std::string> accounts;
  Take(json, "TestAccountList", accounts);
  return accounts;
}

// Handles failed transfers only; a text that arrives but does not parse uses up no attempt. The
// new request is started from here, not awaited, so each attempt is a routine of its own.
void OnGameInitConfigFailed(const std::string& error) {
  auto& state = Init();
  --state.totalRetryCount;
  engine::Log::Error("GetGameInitConfig " + error);
  if (state.totalRetryCount > 0) {
    GameInitConfigHelper::DoGetGameInitConfig();
    return;
  }
  MainUIOpenHelper::OpenMsgPanel(
      9, 0,
      [] {
        // A confirmed box grants a full new series. The section key is still in the state, so the
        // same section is looked up.
        Init().totalRetryCount = kAttempts;
        GameInitConfigHelper::DoGetGameInitConfig();
      },
      true);
}

void OnGameAppVersionFailed(const std::string& error) {
  auto& state = Version();
  --state.totalRetryCount;
  engine::Log::Error("GetGameAppVersion " + error);
  if (state.totalRetryCount > 0) {
    GameAppVersionConfigHelper::DoGetGameAppVersion();
    return;
  }
  MainUIOpenHelper::OpenMsgPanel(
      9, 0,
      [] {
        Version().totalRetryCount = kAttempts;
        GameAppVersionConfigHelper::DoGetGameAppVersion();
      },
      true);
}

}  // namespace

bool GameInitConfigHelper::IsGetGameInitConfig() {
  return Init().isGetGameInitConfig;
}
void GameInitConfigHelper::SetIsGetGameInitConfig(bool value) {
  Init().isGetGameInitConfig = value;
}
const std::optional<hull::GameInitConfig::GameInfo>& GameInitConfigHelper::GameInfo() {
  return Init().gameInfo;
}
void GameInitConfigHelper::SetGameInfo(std::optional<hull::GameInitConfig::GameInfo> info) {
  Init().gameInfo = std::move(info);
}

void GameInitConfigHelper::StartGetGameInitConfig(const std::string& configKey) {
  auto& state = Init();
  state.totalRetryCount = kAttempts;
  // With the configuration switched off for the channel, the flag goes up at once, no request is
  // sent and the stored GameInfo stays as it was.
  if (!Channel().IsUseGameInitConfig) {
    state.isGetGameInitConfig = true;
    return;
  }
  state.isGetGameInitConfig = false;
  // Kept in the state because the answer comes in a later frame and each retry needs the key
  // again.
  state.configKey = configKey;
  engine::Log::Info("StartGetGameInitConfig");
  DoGetGameInitConfig();
}

void GameInitConfigHelper::DoGetGameInitConfig() {
  CoroutineMonoHelper::Instance()->StartCoroutine(GetGameInitConfig());
}

engine::Routine GameInitConfigHelper::GetGameInitConfig() {
  engine::Log::Info("StartGetGameInitConfig2");
  // The random number gives each request a different address, so that a cache that goes by the
  // full address does not answer with an older copy of the file.
  auto request = StartRequest(StringHelper::FormatS(
      "{0}GameInitConfig.txt?random={1}", AssetPathHelper::GetCDNPath(Channel().CDNPath), RandomHelper::RandInt64()));
  // A named wait: the compiler must not end it before the routine resumes.
  engine::WaitUntil done([request] { return request->IsDone(); });
  co_await done;
  if (request->Result() == engine::WebResult::Success) {
    ParseConfigData(request->Text());
  } else {
    OnGameInitConfigFailed(request->Error());
  }
}

void GameInitConfigHelper::ParseConfigData(const std::string& text) {
  auto& state = Init();
  // From here on the launcher goes on, whatever the text holds.
  state.isGetGameInitConfig = true;
  engine::Log::Info("ParseConfigData configKey " + state.configKey);
  try {
    const Json root = Json::parse(text);
    // Points into root, which therefore has to live until the section has been read. The section
    // under the configured key wins and "0" is the fallback: with the key "7" and a file holding
    // only "0" and "3", section "0" is used. A root that is not an object ends as not found.
    const Json* section = nullptr;
    if (root.is_object()) {
      if (auto found = root.find(state.configKey); found != root.end()) {
        section = &*found;
      } else if (auto fallback = root.find("0"); fallback != root.end()) {
        section = &*fallback;
      }
    }
    if (!section) {
      engine::Log::Error("未找到GameInitConfig配置 key：" + state.configKey);
      return;
    }
    ParseGameInitConfig(*section);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("ParseConfigData failed: ") + error.what());
  }
}

void GameInitConfigHelper::ParseGameInitConfig(const Json& data) {
  engine::Log::Info(StringHelper::FormatS("ParseConfigData {0}", data.dump()));
  if (!data.is_object()) throw FormatError("The configuration is not an object.");
  // The file carries two variants of the same data. The list inside the file decides through
  // CheckWhiteList which one applies, and the chosen one has to exist: there is no fallback from
  // one to the other.
  const bool listed = VersionInfoHelper::CheckWhiteList(TestAccounts(data));
  const char* key = listed ? "TestGameInfo" : "GameInfo";
  auto found = data.find(key);
  if (found == data.end() || found->is_null()) throw FormatError(std::string("The section '") + key + "' is missing.");
  const auto info = ReadGameInfo(*found);
  Init().gameInfo = info;
  ServerPathHelper::LoginServer() = info.ServerType;
  std::int32_t loginType = 0;
  // LoginType comes as text; anything that does not parse as a whole number selects login type 0.
  if (!TryParse(info.LoginType, loginType)) loginType = 0;
  ServerPathHelper::SetLoginType(loginType);
  GameControllerHelper::SetControllerData(&*found);
}

std::int32_t GameAppVersionConfigHelper::CheckState() {
  return Version().checkState;
}
void GameAppVersionConfigHelper::SetCheckState(std::int32_t state) {
  Version().checkState = state;
}
const std::optional<GameAppVersionInfo>& GameAppVersionConfigHelper::GameAppVersionInfo() {
  return Version().info;
}
void GameAppVersionConfigHelper::SetGameAppVersionInfo(std::optional<hull::GameInitConfig::GameAppVersionInfo> info) {
  Version().info = std::move(info);
}

void GameAppVersionConfigHelper::StartGetGameAppVersion() {
  auto& state = Version();
  state.totalRetryCount = kAttempts;
  // With the check switched off for the channel the state is 0 straight away, so nobody polling it
  // waits for a request that was not sent.
  if (!Channel().IsCheckGameVersion) {
    state.checkState = 0;
    return;
  }
  // Back to pending, so that the result of an earlier check is not taken for the new one.
  state.checkState = -1;
  engine::Log::Info("StartGameAppVersionCon");
  DoGetGameAppVersion();
}

void GameAppVersionConfigHelper::DoGetGameAppVersion() {
  CoroutineMonoHelper::Instance()->StartCoroutine(GetGameAppVersion());
}

engine::Routine GameAppVersionConfigHelper::GetGameAppVersion() {
  engine::Log::Info("StartGameAppVersionCon2");
  auto request = StartRequest(AssetPathHelper::GetCDNPathWithOutVersion(Channel().CDNPath) + "GameAppVersion.txt");
  // A named wait: the compiler must not end it before the routine resumes.
  engine::WaitUntil done([request] { return request->IsDone(); });
  co_await done;
  if (request->Result() == engine::WebResult::Success) {
    ParseGameAppVersion(request->Text());
  } else {
    OnGameAppVersionFailed(request->Error());
  }
}

void GameAppVersionConfigHelper::ParseGameAppVersion(const std::string& text) {
  engine::Log::Info("ParseGameAppVersion " + text);
  auto& state = Version();
  try {
    const Json root = Json::parse(text);
    if (!root.is_object()) throw FormatError("The version file is not an object.");
    const bool listed = VersionInfoHelper::CheckWhiteList(TestAccounts(root));
    auto found = root.find(listed ? "TestGameInfo" : "GameInfo");
    if (found == root.end() || found->is_null()) throw FormatError("The version file's section is missing.");
    const auto info = ReadVersionInfo(*found);
    // Stored before the versions are compared, so the data remains available even when a malformed
    // version number makes the comparison throw.
    state.info = info;
    if (!info.IsCheckGameAppVersion) {
      state.checkState = 0;
      return;
    }
    const std::string now = engine::Device::Current().AppVersion();
    // The minimum is tested first because it is the stronger result. For application 1.2.0, a
    // minimum of 1.3.0 gives 2; a minimum of 1.1.0 with a newest version of 1.3.0 gives 1; a
    // minimum of 1.1.0 with a newest version of 1.2.0 gives 0.
    if (CheckVersion(now, info.MinNeedAppVersion) == 2) {
      state.checkState = 2;
    } else if (CheckVersion(now, info.NewestAppVersion) == 2) {
      state.checkState = 1;
    } else {
      state.checkState = 0;
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("ParseGameAppVersion failed: ") + error.what());
    // A broken file must not leave the state at -1, where a caller polling for a result would wait
    // on; it counts as no update needed.
    state.checkState = 0;
  }
}

// Returns 2 when newestVersion is higher, 1 when nowVersion is higher and 0 when they are equal or
// can't be compared because they have different numbers of parts, as with 1.2 and 1.2.1.
std::int32_t GameAppVersionConfigHelper::CheckVersion(const std::string& nowVersion, const std::string& newestVersion) {
  const auto now = StringHelper::ToStringArr(nowVersion, '.');
  const auto newest = StringHelper::ToStringArr(newestVersion, '.');
  if (now.size() != newest.size()) return 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!TryParse(now[i], a) || !TryParse(newest[i], b)) {
      throw FormatError("Version '" + nowVersion + "' or '" + newestVersion +
                        "' has a part that is not a whole number.");
    }
    // The first differing part decides, compared as a number and not as text: 1.10.0 against 1.9.0
    // gives 1 because 10 is greater than 9. Parts after it are not parsed, so a malformed one
    // there does not throw.
    if (a != b) return b > a ? 2 : 1;
  }
  return 0;
}

}  // namespace hull::GameInitConfig
