/*
 * Gives fixed numbers to the property group roots, the kinds of contribution and the properties
 * themselves. The ids are plain 32-bit constants, so they pass without a cast to calls such as
 * PropertyServices::GetPropertyBase. Group ids and property ids are separate numberings: the
 * property ids here end at 91502, below the first group id 100000. The compiler accepts two
 * constants with the same value, so a new id has to be compared with its family by hand.
 */
#pragma once

#include <cstdint>

namespace hull {

/// The root groups of the property group tree.
struct PropertyGroupTypes {
  static constexpr std::int32_t BaseAll = 100000;
  // PropertyGroupInfo reads a digit 0 as any digit, so 1,0,0,0,0,0 covers 1,1,0,0,0,0. BaseAll
  // therefore includes Base once both are in the configured tree, and renumbering either one
  // changes that relation.
  static constexpr std::int32_t Base = 110000;
};

/// How a contribution changes a property: its base, a percentage (0.1 is +10 %) or a flat amount.
enum class PropertyValueType : std::int32_t { Base = 0, AddPro = 1, Add = 2 };

// The enumerators are listed again by name in PropertyServices.cpp, where the enum is registered,
// so an addition or a renaming has to be made there too.
enum class PropertyUnitType : std::int32_t { Battle = 0, Show = 1 };

/// The property ids; the thousands give the family.
struct PropertyIds {
  // Drilling yields.
  static constexpr std::int32_t DrillingGoldInc = 1001;
  // Integer division by 1000 yields the family: 1002 gives 1, 12003 gives 12.
  static constexpr std::int32_t DrillingOreInc = 1002;
  static constexpr std::int32_t DrillingBlueOreInc = 1003;
  static constexpr std::int32_t DrillingGreenOreInc = 1004;
  static constexpr std::int32_t DrillingRedOreInc = 1005;
  // Attack.
  static constexpr std::int32_t AttackPower = 10001;
  static constexpr std::int32_t CritRate = 10002;
  static constexpr std::int32_t CritDamage = 10003;
  static constexpr std::int32_t SkillCooldown = 10004;
  // Core.
  static constexpr std::int32_t Health = 11001;
  static constexpr std::int32_t CoreDR = 11002;
  static constexpr std::int32_t CoreEnergyRegen = 11003;
  // Armour.
  static constexpr std::int32_t Armor = 12001;
  static constexpr std::int32_t ArmorDRInc = 12002;
  static constexpr std::int32_t ArmorKillHeal = 12003;
  static constexpr std::int32_t ImmunityAttackCount = 12004;
  // Special effects.
  static constexpr std::int32_t HighHPEnemyDmg = 15001;
  static constexpr std::int32_t NearWallEnemyDmg = 15002;
  static constexpr std::int32_t SkillLearnDmgInc = 15003;
  static constexpr std::int32_t DebuffDurationInc = 15004;
  static constexpr std::int32_t EliteBossDmgInc = 15005;
  static constexpr std::int32_t KillMonsterHeal = 15006;
  static constexpr std::int32_t KillEliteBossHeal = 15007;
  static constexpr std::int32_t WallInjuryReduction = 15008;
  static constexpr std::int32_t WallDamageBoostLowHP = 15009;
  static constexpr std::int32_t First5WavesDamageBoost = 15010;
  static constexpr std::int32_t IgnoreDamageReduction = 15011;
  static constexpr std::int32_t DamageVariance = 15012;
  static constexpr std::int32_t UpgradeEnergyRestore = 15013;
  static constexpr std::int32_t KillXMonsters = 15014;
  static constexpr std::int32_t MonsterKillEnergyRestore = 15015;
  static constexpr std::int32_t WallHealthLossPercentage = 15016;
  static constexpr std::int32_t WallHealthLossEnergyRestore = 15017;
  // Damage by element.
  static constexpr std::int32_t TurretPhysDmgInc = 20001;
  // The elements keep the same order as the reductions further down, at a distance of 71000: 20002
  // pairs with 91002 and 20501 with 91501. A new element needs the same offset in both lists to
  // keep the pairing.
  static constexpr std::int32_t TurretFireDmgInc = 20002;
  static constexpr std::int32_t TurretIceDmgInc = 20003;
  static constexpr std::int32_t TurretPoisonDmgInc = 20004;
  static constexpr std::int32_t TurretElecDmgInc = 20005;
  static constexpr std::int32_t TurretCurseDmgInc = 20006;
  static constexpr std::int32_t TurretWaveDmgInc = 20007;
  static constexpr std::int32_t TurretWindDmgInc = 20008;
  // The numbering jumps from 20008 to 20501, so counting upwards through the elements doesn't
  // reach these two.
  static constexpr std::int32_t TurretDirectDmgInc = 20501;
  static constexpr std::int32_t TurretExplDmgInc = 20502;
  // Damage by weapon.
  static constexpr std::int32_t SteamMGunDmgInc = 21001;
  static constexpr std::int32_t FreezeCrossbowDmgInc = 21002;
  static constexpr std::int32_t GrenadeLauncherDmgInc = 21003;
  static constexpr std::int32_t SatLaserDmgInc = 21004;
  static constexpr std::int32_t WindBladeDmgInc = 21005;
  static constexpr std::int32_t HarpoonLauncherDmgInc = 21006;
  static constexpr std::int32_t GiantHammerDmgInc = 21007;
  static constexpr std::int32_t TornadoDmgInc = 21008;
  static constexpr std::int32_t ChainLightningDmgInc = 21009;
  static constexpr std::int32_t DeathCurseLineDmgInc = 21010;
  static constexpr std::int32_t ThunderExplDmgInc = 21011;
  static constexpr std::int32_t CurseWebDmgInc = 21012;
  static constexpr std::int32_t FrostNovaDmgInc = 21013;
  static constexpr std::int32_t TargetLaserDmgInc = 21014;
  static constexpr std::int32_t ArmedBalloonDmgInc = 21015;
  static constexpr std::int32_t LightningBallDmgInc = 21016;
  static constexpr std::int32_t AirThunderDmgInc = 21017;
  // These two weapons lie in the 27 thousands, so a range test on the 21 thousands alone doesn't
  // cover the whole weapon list.
  static constexpr std::int32_t SuperLaserDmgInc = 27001;
  static constexpr std::int32_t ChainsawDmgInc = 27002;
  // Movement and defence.
  static constexpr std::int32_t MoveSpeed = 90001;
  // Shares its thousands with MoveSpeed; the reductions by element start at 91001, so a test for
  // that family leaves this one out.
  static constexpr std::int32_t DmgReduction = 90002;
  static constexpr std::int32_t PhysDmgReduction = 91001;
  static constexpr std::int32_t FireDmgReduction = 91002;
  static constexpr std::int32_t IceDmgReduction = 91003;
  static constexpr std::int32_t PoisonDmgReduction = 91004;
  static constexpr std::int32_t ElecDmgReduction = 91005;
  static constexpr std::int32_t CurseDmgReduction = 91006;
  static constexpr std::int32_t WaveDmgReduction = 91007;
  static constexpr std::int32_t WindDmgReduction = 91008;
  static constexpr std::int32_t DirectDmgReduction = 91501;
  static constexpr std::int32_t ExplDmgReduction = 91502;
};

}  // namespace hull
