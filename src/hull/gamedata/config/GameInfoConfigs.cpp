/*
 * Registers the configuration assets for reflection and answers three kinds of lookup: a server
 * address for a key, the cached curve asset, and the sprite atlas of an arrow level. The arrow
 * lookup reads a table in global storage, which Init builds from the configuration whenever it is
 * found empty. A level then goes through an estimated index, a correction against that table and a
 * folder name to the final path.
 */
#include "hull/gamedata/config/GameInfoConfigs.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Resources.h"
#include "hull/gamedata/config/GameInfoConfigServices.h"

namespace hull {

HULL_REGISTER_TYPE(IGameInfoConfigBase) {
  type.Base<engine::ScriptableObject>();
}
HULL_REGISTER_TYPE(UseCameraData) {
  type.Field("DesignResolutionX", &UseCameraData::DesignResolutionX)
      .Field("DesignResolutionY", &UseCameraData::DesignResolutionY)
      .Field("DefaultSize", &UseCameraData::DefaultSize)
      .Field("CameraStartPos", &UseCameraData::CameraStartPos);
}
// The registered names are plain strings, separate from the C++ members: renaming a member leaves
// the name here as it was.
HULL_REGISTER_TYPE(GameInfoConfig) {
  using C = GameInfoConfig;
  type.Base<IGameInfoConfigBase>()
      .Field("UseLanguage", &C::UseLanguage)
      .Field("DefaultLanguage", &C::DefaultLanguage)
      .Field("DropSpeed", &C::DropSpeed)
      .Field("JumpSpeed", &C::JumpSpeed)
      .Field("JumpAngleSpeedScale", &C::JumpAngleSpeedScale)
      .Field("StartJumpPos", &C::StartJumpPos)
      .Field("FrameLen", &C::FrameLen)
      .Field("MaxAudioNum", &C::MaxAudioNum)
      .Field("SceneSqrX", &C::SceneSqrX)
      .Field("SceneSqrY", &C::SceneSqrY)
      .Field("PosCheck", &C::PosCheck)
      .Field("UseCameraData", &C::UseCameraData);
}
HULL_REGISTER_TYPE(AotDllConfig) {
  type.Base<IGameInfoConfigBase>().Field("AotDlls", &AotDllConfig::AotDlls);
}
HULL_REGISTER_TYPE(ArrowAtlasConfig) {
  type.Field("Index", &ArrowAtlasConfig::Index).Field("Num", &ArrowAtlasConfig::Num);
}
HULL_REGISTER_TYPE(ArrowAtlasConfigs) {
  using C = ArrowAtlasConfigs;
  type.Base<IGameInfoConfigBase>()
      .Field("FirstCount", &C::FirstCount)
      .Field("DefaultCount", &C::DefaultCount)
      .Field("AtlasCount", &C::AtlasCount)
      .Field("ArrowAtlasConfigList", &C::ArrowAtlasConfigList)
      .Field("SpecialArrowLevel", &C::SpecialArrowLevel);
}
HULL_REGISTER_TYPE(HandControlConfig) {
  using C = HandControlConfig;
  type.Base<IGameInfoConfigBase>()
      .Field("HandShankSize", &C::HandShankSize)
      .Field("DeadLength", &C::DeadLength)
      .Field("RemoteMoveDistance", &C::RemoteMoveDistance)
      .Field("RemoteReleaseTimer", &C::RemoteReleaseTimer);
}
HULL_REGISTER_TYPE(ServerPath) {
  type.Field("Key", &ServerPath::Key).Field("Path", &ServerPath::Path);
}
HULL_REGISTER_TYPE(ServerPathConfig) {
  type.Base<IGameInfoConfigBase>()
      .Field("LoginServerPath", &ServerPathConfig::LoginServerPath)
      .Field("DefaultGameServerPath", &ServerPathConfig::DefaultGameServerPath);
}
HULL_REGISTER_TYPE(HpNumEffect) {
  type.Field("AniType", &HpNumEffect::AniType)
      .Field("Color", &HpNumEffect::Color)
      .Field("FontSize", &HpNumEffect::FontSize)
      .Field("XPosRandom", &HpNumEffect::XPosRandom)
      .Field("YPosRandom", &HpNumEffect::YPosRandom)
      .Field("Speed", &HpNumEffect::Speed)
      .Field("Icon", &HpNumEffect::Icon);
}
HULL_REGISTER_TYPE(CGAwardItemEffect) {
  using C = CGAwardItemEffect;
  type.Field("CreateTempTime", &C::CreateTempTime)
      .Field("MoveSpeed", &C::MoveSpeed)
      .Field("CreateDelayTime", &C::CreateDelayTime)
      .Field("ScaleAdd", &C::ScaleAdd)
      .Field("ScaleAniTime", &C::ScaleAniTime);
}
HULL_REGISTER_TYPE(EffectValueConfig) {
  type.Base<IGameInfoConfigBase>()
      .Field("HpNumEffects", &EffectValueConfig::HpNumEffects)
      .Field("CGAwardItemEffect", &EffectValueConfig::CGAwardItemEffect);
}
HULL_REGISTER_TYPE(PlayGameConfig) {
  type.Base<engine::ScriptableObject>()
      .Field("RangeSkillSpeed", &PlayGameConfig::RangeSkillSpeed)
      .Field("RangeSkillLightTime", &PlayGameConfig::RangeSkillLightTime);
}

namespace {

// Keys are compared exactly and the first match wins when a key occurs twice. An unknown key falls
// back to the first entry instead of failing; `what` only fills the error text.
std::string PathOf(const std::vector<ServerPath>& paths, const std::string& pathType, const char* prefix,
                   const char* what) {
  // Comes before the empty check, so a full address works even with no servers configured. The
  // test respects case: "HTTP" is looked up as a key.
  if (pathType.starts_with(prefix)) return pathType;
  if (paths.empty()) throw InvalidOperationError(Format("There are no {0} server addresses.", what));
  for (const auto& path : paths) {
    if (path.Key == pathType) return path.Path;
  }
  return paths.front().Path;
}

struct HeldPlayGameConfig {
  Ref<PlayGameConfig> config;
};

struct ArrowTable {
  std::vector<std::int32_t> max;
  Ref<ArrowAtlasConfigs> configs;
  OrderedMap<std::int32_t, std::int32_t> indexCount;
};
ArrowTable& Arrows() {
  return Globals::Get<ArrowTable>();
}

}  // namespace

std::string ServerPathConfig::GetLoginPath(const std::string& pathType) const {
  // "http" covers "https" too.
  return PathOf(LoginServerPath, pathType, "http", "login");
}

std::string ServerPathConfig::GetGamePath(const std::string& pathType) const {
  // "ws" covers "wss", and also a key that begins with these letters, which is returned as it is
  // and not looked up.
  return PathOf(DefaultGameServerPath, pathType, "ws", "game");
}

Ref<PlayGameConfig> PlayGameConfig::Config() {
  auto& held = Globals::Get<HeldPlayGameConfig>().config;
  // The reference can outlast the asset it points to, so the asset's life is tested and a dead one
  // is replaced.
  if (!engine::IsAlive(held)) held = engine::Resources::Load<PlayGameConfig>("Config/PlayGameConfig");
  return held;
}

std::vector<std::int32_t>& ArrowAtlasHelper::_arrowAtlasMax() {
  return Arrows().max;
}

// Turns the counts per atlas into running sums, the highest level of each atlas. With a first
// count of 50, a default of 35 and an entry of 10 for atlas 2, the table begins 50, 85, 95, 130.
void ArrowAtlasHelper::Init() {
  auto& table = Arrows();
  table.configs = GameInfoConfigServices::GetConfig<ArrowAtlasConfigs>();
  if (!table.configs) throw InvalidOperationError("There is no arrow atlas configuration.");
  const ArrowAtlasConfigs& configs = *table.configs;
  if (configs.AtlasCount <= 0) throw InvalidOperationError("The arrow atlas configuration has no atlases.");
  // Emptied first, because entries left from an earlier build would be reported as duplicates
  // below.
  table.indexCount = {};
  for (const auto& entry : configs.ArrowAtlasConfigList) {
    if (!table.indexCount.try_emplace(entry.Index, entry.Num).second) {
      throw DuplicateKeyError(Format("Arrow atlas {0} is configured twice.", entry.Index));
    }
  }
  std::vector<std::int32_t> max(static_cast<std::size_t>(configs.AtlasCount));
  for (std::size_t k = 0; k < max.size(); ++k) {
    // Atlas 0 takes FirstCount, so a list entry with index 0 has no effect; nor has one at or
    // beyond AtlasCount.
    if (k == 0) {
      max[k] = configs.FirstCount;
      continue;
    }
    auto found = table.indexCount.find(static_cast<std::int32_t>(k));
    // Summed in 64 bits and then clamped, so large counts level off at the 32-bit maximum instead
    // of wrapping to negative levels.
    const std::int64_t sum =
        std::int64_t{max[k - 1]} + (found != table.indexCount.end() ? found->second : configs.DefaultCount);
    max[k] = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
  }
  // Stored last: when a check above throws, `max` is still empty and the next lookup builds again.
  table.max = std::move(max);
}

// Estimates the atlas as if each one after the first held DefaultCount levels; GetRealIndex
// corrects the result. With counts of 50 and 35, level 86 gives 36 / 35 + 1 = 2, which is right,
// while level 85 also gives 2, one too high.
std::int32_t ArrowAtlasHelper::GetSpriteAtlasDefaultIndex(std::int32_t arrowId) {
  const ArrowAtlasConfigs& configs = *Arrows().configs;
  if (arrowId <= configs.FirstCount) return 0;
  const std::int64_t guess =
      configs.DefaultCount == 0 ? 1 : (std::int64_t{arrowId} - configs.FirstCount) / configs.DefaultCount + 1;
  // A first guess beyond the last atlas steps down from the last one.
  return static_cast<std::int32_t>(std::min<std::int64_t>(guess, configs.AtlasCount));
}

// Walks from the estimate to the atlas d with max[d - 1] < id <= max[d]. For level 85 over 50, 85,
// 120 it starts at 2, steps down because max[1] is not below 85, and stops at 1. After a step down
// max[d] >= id is already known, so the walk can't swing back and forth.
std::int32_t ArrowAtlasHelper::GetRealIndex(std::int32_t defaultIndex, std::int32_t id) {
  const auto& max = Arrows().max;
  const auto size = static_cast<std::int32_t>(max.size());
  std::int32_t d = defaultIndex;
  while (d != 0) {
    if (max.at(static_cast<std::size_t>(d - 1)) < id) {
      // d equals the size when the estimate was capped or the walk passed the last atlas; this
      // test keeps the next read inside the table.
      if (d >= size) throw IndexError(Format("Arrow level {0} is beyond the last atlas.", id));
      if (max[static_cast<std::size_t>(d)] >= id) break;
      ++d;
    } else {
      --d;
    }
  }
  return d;
}

std::int32_t ArrowAtlasHelper::GetArrowAtlasIndex(std::int32_t level) {
  if (Arrows().max.empty()) Init();
  if (level >= Arrows().configs->SpecialArrowLevel) return -1;
  return GetRealIndex(GetSpriteAtlasDefaultIndex(level), level);
}

// Pads to three digits by hand: 7 gives "Arrow007", 42 gives "Arrow042" and 123 gives "Arrow123".
std::string ArrowAtlasHelper::GetSpriteAtlasFoldName(std::int32_t index) {
  if (index == -1) return "ArrowSkill";
  if (index <= 9) return "Arrow00" + std::to_string(index);
  if (index <= 99) return "Arrow0" + std::to_string(index);
  return "Arrow" + std::to_string(index);
}

std::string ArrowAtlasHelper::GetArrowAtlasPath(std::int32_t level) {
  const std::string folder = GetSpriteAtlasFoldName(GetArrowAtlasIndex(level));
  return "Assets/BundleRes/Art/Texture/Arrow/" + folder + "/" + folder + ".spriteatlas";
}

}  // namespace hull
