#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/motion/AnimationCurve.h"

namespace hull {

/// The base of every game configuration asset: one settings asset per class, in the package
/// "gameinfoconfigfolder" at "Assets/BundleRes/GameInfoConfig/<class name>.asset".
class IGameInfoConfigBase : public engine::ScriptableObject {};

/// How the main camera is fitted to the screen.
struct UseCameraData {
  float DesignResolutionX = 0;
  float DesignResolutionY = 0;
  float DefaultSize = 15;
  Vector3 CameraStartPos{0, 0, 0};
};

/// The main game constants.
class GameInfoConfig : public IGameInfoConfigBase {
 public:
  std::vector<engine::SystemLanguage> UseLanguage;
  engine::SystemLanguage DefaultLanguage = static_cast<engine::SystemLanguage>(0);
  float DropSpeed = 0.5F;
  float JumpSpeed = 1.5F;
  float JumpAngleSpeedScale = 2;
  float StartJumpPos = -0.5F;
  float FrameLen = 0.047F;
  std::int32_t MaxAudioNum = 50;
  Vector2 SceneSqrX{-1.3F, 1.3F};
  Vector2 SceneSqrY{-1.6F, 3.5F};
  Vector2 PosCheck{3, 6};
  hull::UseCameraData UseCameraData{720, 1280, 3.5F, Vector3(0, 0, -1)};
};

/// The metadata packages of the game code, in load order, without ".dll".
class AotDllConfig : public IGameInfoConfigBase {
 public:
  std::vector<std::string> AotDlls;
};

struct ArrowAtlasConfig {
  std::int32_t Index = 0;
  std::int32_t Num = 0;
};

/// How arrow levels are spread over numbered sprite atlases.
class ArrowAtlasConfigs : public IGameInfoConfigBase {
 public:
  std::int32_t FirstCount = 50;
  std::int32_t DefaultCount = 35;
  std::int32_t AtlasCount = 100;
  std::vector<ArrowAtlasConfig> ArrowAtlasConfigList;
  std::int32_t SpecialArrowLevel = 50000;
};

/// The on-screen joystick.
class HandControlConfig : public IGameInfoConfigBase {
 public:
  float HandShankSize = 250;
  float DeadLength = 20;
  float RemoteMoveDistance = 250;
  float RemoteReleaseTimer = 0.2F;

  float GetOffset() const { return HandShankSize * 0.5F; }
};

struct ServerPath {
  std::string Key;
  std::string Path;
};

/// Server addresses by key.
class ServerPathConfig : public IGameInfoConfigBase {
 public:
  std::vector<ServerPath> LoginServerPath;
  std::vector<ServerPath> DefaultGameServerPath;

  /// A text that begins with "http" as it is; else the address under that key, or the first one.
  /// Throws InvalidOperationError when there are no addresses.
  std::string GetLoginPath(const std::string& pathType) const;
  /// The same over the game servers, with "ws".
  std::string GetGamePath(const std::string& pathType) const;
  /// Choices for the editing tool's drop-down: a new, empty list.
  static std::vector<std::string> GetLoginPaths() { return {}; }
  static std::vector<std::string> GetGamePaths() { return {}; }
  static void Editor() {}
};

struct HpNumEffect {
  std::int32_t AniType = 0;
  hull::Color Color{1, 1, 1, 1};
  std::int32_t FontSize = 24;
  Vector2 XPosRandom{0, 0};
  Vector2 YPosRandom{0, 0};
  Vector2 Speed{0, 0};
  std::optional<std::string> Icon;
};

struct CGAwardItemEffect {
  float CreateTempTime = 0;
  float MoveSpeed = 0;
  float CreateDelayTime = 0.4F;
  float ScaleAdd = 0.05F;
  float ScaleAniTime = 0.1F;
};

class EffectValueConfig : public IGameInfoConfigBase {
 public:
  std::vector<HpNumEffect> HpNumEffects;
  hull::CGAwardItemEffect CGAwardItemEffect;
};

/// Two curves of the built-in resources, at "Config/PlayGameConfig".
class PlayGameConfig : public engine::ScriptableObject {
 public:
  engine::AnimationCurve RangeSkillSpeed;
  engine::AnimationCurve RangeSkillLightTime;

  /// The asset, loaded from the built-in resources on first use and again when it is gone; null
  /// when the application has none.
  static Ref<PlayGameConfig> Config();
};

/// Which sprite atlas holds the arrow of a level.
class ArrowAtlasHelper {
 public:
  ArrowAtlasHelper() = delete;

  /// The highest level of each atlas; empty until the first lookup builds it. Clearing it forces a
  /// rebuild at the next lookup.
  static std::vector<std::int32_t>& _arrowAtlasMax();

  /// "Assets/BundleRes/Art/Texture/Arrow/<f>/<f>.spriteatlas" with f the folder of the level's atlas.
  static std::string GetArrowAtlasPath(std::int32_t level);
  /// The atlas number, or -1 for the special atlas. Throws IndexError for a level beyond the table
  /// and below the special level, and InvalidOperationError when there is no atlas configuration.
  static std::int32_t GetArrowAtlasIndex(std::int32_t level);
  /// "ArrowSkill" for -1, else "Arrow" and the number in at least three digits.
  static std::string GetSpriteAtlasFoldName(std::int32_t index);

 private:
  static void Init();
  static std::int32_t GetSpriteAtlasDefaultIndex(std::int32_t arrowId);
  static std::int32_t GetRealIndex(std::int32_t defaultIndex, std::int32_t id);
};

}  // namespace hull
